// How long one drawing of the well and the next-piece box takes on a full board, beside a plain
// memcpy of as many pixel bytes: the limit that no drawing can beat.
#include "game/draw_board.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace quonder {
namespace {

struct Pictures {
    Surface Picture1{4 * TileSize, 4 * TileSize, Rgb(200, 40, 40)};
    Surface Picture3{11 * TileSize, 20 * TileSize, Rgb(90, 90, 90)};
    Surface Picture4{4 * TileSize, 4 * TileSize, Rgb(0, 0, 0)};
    Surface Picture2{11 * TileSize, 20 * TileSize};
    Surface picNextPiece{TileSize, 3 * TileSize};
};

// Every visible cell holds a block, and the next piece has three ordinary blocks (the most copies).
Module1 FullBoard() {
    Module1 m;
    for (int row = 1; row <= BoardRows; ++row)
        for (int col = 1; col <= BoardCols; ++col)
            m.Board(row, col) = static_cast<int16_t>(1 + (row + col) % 6);
    m.NextPiece(1) = CellRed;
    m.NextPiece(2) = CellBlue;
    m.NextPiece(3) = CellYellow;
    return m;
}

// 220 cells of the well and 3 of the box, each 29 by 29 pixels.
constexpr std::size_t DrawnBytes = (220 + 3) * TileSize * TileSize * sizeof(Color);

void BM_DrawBoardFull(benchmark::State& run) {
    Pictures p;
    const Module1 m = FullBoard();
    for (auto _ : run) {
        DrawBoard(m, TileXYPositions, {p.Picture2, p.picNextPiece, p.Picture1, p.Picture3, p.Picture4});
        benchmark::DoNotOptimize(p.Picture2.pixels.data());
        benchmark::DoNotOptimize(p.picNextPiece.pixels.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * DrawnBytes));
}
BENCHMARK(BM_DrawBoardFull);

void BM_PlainCopySameBytes(benchmark::State& run) {
    std::vector<unsigned char> from(DrawnBytes, 7), to(DrawnBytes);
    for (auto _ : run) {
        std::memcpy(to.data(), from.data(), DrawnBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * DrawnBytes));
}
BENCHMARK(BM_PlainCopySameBytes);

} // namespace
} // namespace quonder
