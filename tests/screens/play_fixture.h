// A program on the headless desktop whose play screen draws from a fixed random sequence, with
// helpers to spell that sequence as pieces and to start and play a game as a player would.
#pragma once

#include "assets/pictures.h"
#include "tests/support/program_fixture.h"
#include "tests/support/rules_fixture.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace quonder::testing {

// Hands out the values of a FixedRandom that the test keeps, across every load.
class Borrowed : public RandomSource {
  public:
    explicit Borrowed(FixedRandom& source) : source_(source) {}
    double next() override { return source_.next(); }

  private:
    FixedRandom& source_;
};

// The value that makes a draw of Int(r * 6) + 1 give `colour`.
inline double Drawn(int colour) {
    return (colour - 0.5) / 6;
}
// The value that r * 5 + 1, rounded half to even, turns into `colour`.
inline double Rounded(int colour) {
    return colour == 6 ? 0.95 : (colour - 1) / 5.0;
}
// The four draws of an ordinary next piece, top block first.
inline std::vector<double> NextOrdinary(int top, int middle, int bottom) {
    return {0.0, Drawn(top), Drawn(middle), Drawn(bottom)};
}

// The program with a top-scores file in a folder of the test's own, its play screen drawing
// from `random`.
struct PlayFixture : ::testing::Test, TestProgram {
    FixedRandom random;
    frmGame& game = app.frmGame;

    PlayFixture()
        : TestProgram({.scores = TopScoresPlace{(Folder() / "TopScores.txt").string()},
                       .folder = Folder().string(),
                       .random = [this] { return std::make_unique<Borrowed>(random); }}) {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        Start();
    }
    ~PlayFixture() override { std::filesystem::remove_all(Folder()); }
    static std::filesystem::path Folder() {
        return std::filesystem::path(::testing::TempDir()) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void Ticks(int n) { app.application.RunFor(static_cast<uint64_t>(n) * game.Timer1.Interval); }

    // "New Game" on a fresh program: the first piece is `first` (from the load's rounded
    // draws), the one after it `next`.
    void NewGame(std::array<int, 3> first = {1, 2, 3}, std::array<int, 3> next = {4, 5, 6}) {
        random.Append({Rounded(first[0]), Rounded(first[1]), Rounded(first[2])});
        for (double r : NextOrdinary(next[0], next[1], next[2]))
            random.Append({r});
        desktop.Click(menu.lblNewGame);
        Settle();
    }
    // The draws of the piece that comes after the next landing.
    void ThenPiece(int top, int middle, int bottom) {
        for (double r : NextOrdinary(top, middle, bottom))
            random.Append({r});
    }

    // Does the well show cell (row, column) empty?
    bool ShowsEmpty(int row, int col) {
        const Surface empty = PaintEmptyCell();
        const Surface& well = game.Picture2.Image();
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x)
                if (well.at((col - 1) * TileSize + x, (row - 4) * TileSize + y) != empty.at(x, y))
                    return false;
        return true;
    }
    std::vector<int16_t> PieceCells() { return {m.Piece(1), m.Piece(2), m.Piece(3)}; }
    // The places the desktop was told to move `f` to since the last call. A screen that takes
    // another's place goes there in one move, with its Left and Top together: never by a place
    // with only one of them taken.
    std::vector<std::pair<int, int>> MovesSinceLast(const Form& f) {
        auto& moves = desktop.moves[f.hWnd()];
        std::vector<std::pair<int, int>> since;
        since.swap(moves);
        return since;
    }
    using Moves = std::vector<std::pair<int, int>>;
};

} // namespace quonder::testing
