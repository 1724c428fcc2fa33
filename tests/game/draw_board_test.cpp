// Drawing the well and the next-piece box, checked pixel by pixel against small synthetic tile
// sheets in which every tile, and every pixel of a tile, has its own colour.
#include "game/draw_board.h"

#include <gtest/gtest.h>

#include <vector>

namespace quonder {
namespace {

constexpr int WellWidth = 11 * TileSize;  // 319
constexpr int WellHeight = 20 * TileSize; // 580

// The empty cell: shaded, so a tile copied from a wrong offset shows.
Color EmptyCell(int u, int v) {
    return Rgb(60 + u, 60 + v, 90);
}

// The four corners that a disc-shaped sprite leaves free.
bool Corner(int u, int v) {
    const int du = u < 14 ? 14 - u : u - 14, dv = v < 14 ? 14 - v : v - 14;
    return du + dv > 20;
}

// Sprite pixel (u, v) of the tile in sheet column a, row b: unique to the tile and the pixel.
Color Sprite(int a, int b, int u, int v) {
    return Rgb(128 + 4 * u, 4 * v, 16 + 60 * a + 15 * b);
}

Surface Tiled(int columns, int rows) {
    Surface s(columns * TileSize, rows * TileSize);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.at(x, y) = EmptyCell(x % TileSize, y % TileSize);
    return s;
}

// A 4 by 4 tile sheet. `ground` gives a free pixel; tiles for which `blank` says so hold no
// sprite at all.
template <class Ground, class Blank> Surface Sheet(Ground ground, Blank blank) {
    Surface s(4 * TileSize, 4 * TileSize);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int a = x / TileSize, b = y / TileSize, u = x % TileSize, v = y % TileSize;
            s.at(x, y) = blank(a, b) || Corner(u, v) ? ground(u, v) : Sprite(a, b, u, v);
        }
    return s;
}

// Something else than any picture: what a picture area might hold before drawing.
Surface Scribble(int w, int h) {
    Surface s(w, h);
    for (int i = 0; i < w * h; ++i)
        s.pixels[i] = static_cast<Color>(i * 2654435761u) & 0xFFFFFF;
    return s;
}

class DrawBoardTest : public testing::Test {
  protected:
    DrawBoardTest()
        : Picture1(Sheet(EmptyCell, [](int, int b) { return b == 3; })),
          // The next-piece sheet: black around every sprite, and black throughout at (0, 58) and in
          // the bottom row.
          Picture4(Sheet([](int, int) { return Rgb(0, 0, 0); },
                         [](int a, int b) { return b == 3 || (a == 0 && b == 2); })),
          Picture3(Tiled(11, 20)), Picture2(Scribble(WellWidth, WellHeight)), picNextPiece(Scribble(29, 87)) {
    }

    void Draw() { DrawBoard(state, TileXYPositions, {Picture2, picNextPiece, Picture1, Picture3, Picture4}); }

    // The 29 by 29 block of `dst` at (x, y) equals the one of `src` at (sx, sy).
    static testing::AssertionResult SameTile(const Surface& dst, int x, int y, const Surface& src, int sx,
                                             int sy) {
        for (int v = 0; v < TileSize; ++v)
            for (int u = 0; u < TileSize; ++u)
                if (dst.at(x + u, y + v) != src.at(sx + u, sy + v))
                    return testing::AssertionFailure() << "pixel (" << u << ", " << v << ") of the cell at ("
                                                       << x << ", " << y << ") differs";
        return testing::AssertionSuccess();
    }

    // Every cell of the well except those listed shows the empty cell.
    void ExpectEmptyBesides(const std::vector<std::pair<int, int>>& drawn) {
        for (int y = 0; y < WellHeight; y += TileSize)
            for (int x = 0; x < WellWidth; x += TileSize) {
                bool listed = false;
                for (const auto& [dx, dy] : drawn)
                    listed = listed || (dx == x && dy == y);
                if (!listed) {
                    EXPECT_TRUE(SameTile(Picture2, x, y, Picture3, 0, 0));
                }
            }
    }

    Module1 state;
    const Surface Picture1, Picture4, Picture3;
    Surface Picture2, picNextPiece;
};

TEST_F(DrawBoardTest, EmptyOrRemovedWellLooksLikeTheEmptyWellPicture) {
    for (const int16_t code : {CellEmpty, CellRemoved}) {
        SCOPED_TRACE(code);
        Picture2 = Scribble(WellWidth, WellHeight);
        state.Board.fill(code);
        Draw();
        EXPECT_EQ(Picture2, Picture3);
    }
}

TEST_F(DrawBoardTest, EachCellShowsItsTileAtItsPlace) {
    struct Case {
        const char* name;
        int row, col;
        int16_t code, kind;
        int x, y;       // where the cell lies in the well
        bool fromSheet; // a sprite of Picture1, else the empty cell
        int sheetX, sheetY;
    };
    const Case cases[] = {
        {"red, top left", 4, 1, CellRed, 0, 0, 0, true, 0, 0},
        {"yellow, bottom right", 23, 11, CellYellow, 0, 290, 551, true, 29, 29},
        {"green", 5, 2, CellGreen, 0, 29, 29, true, 29, 0},
        {"blue", 12, 6, CellBlue, 0, 145, 232, true, 58, 0},
        {"purple", 23, 1, CellPurple, 0, 0, 551, true, 87, 0},
        {"orange", 4, 11, CellOrange, 0, 290, 0, true, 0, 29},
        {"removed", 20, 5, CellRemoved, 0, 116, 464, false, 0, 0},
        {"colour genocide", 15, 3, CellSpecial, SpecialColourGenocide, 58, 319, true, 87, 29},
        {"column buster", 15, 3, CellSpecial, SpecialColumnBuster, 58, 319, true, 87, 58},
        {"row eater", 15, 3, CellSpecial, SpecialRowEater, 58, 319, true, 58, 58},
        {"special block without a kind", 15, 3, CellSpecial, 0, 58, 319, false, 0, 0},
        {"code without a tile", 9, 9, 7, 0, 232, 145, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture2 = Scribble(WellWidth, WellHeight);
        state.Board.fill(CellEmpty);
        state.Board(c.row, c.col) = c.code;
        state.SpecialKind = c.kind;
        Draw();
        if (c.fromSheet)
            EXPECT_TRUE(SameTile(Picture2, c.x, c.y, Picture1, c.sheetX, c.sheetY));
        else
            EXPECT_TRUE(SameTile(Picture2, c.x, c.y, Picture3, 0, 0));
        ExpectEmptyBesides({{c.x, c.y}});
    }
}

TEST_F(DrawBoardTest, OnlyRowsFourToTwentyThreeAreDrawn) {
    // A piece at row 2 of column 6: only its bottom block reaches the top visible row.
    state.Board(1, 1) = CellYellow;
    state.Board(2, 6) = CellRed;
    state.Board(3, 6) = CellGreen;
    state.Board(4, 6) = CellBlue;
    Draw();
    EXPECT_TRUE(SameTile(Picture2, 145, 0, Picture1, 58, 0));
    ExpectEmptyBesides({{145, 0}});

    // At row 1 it is not drawn at all.
    state.Board(4, 6) = CellEmpty;
    Draw();
    EXPECT_EQ(Picture2, Picture3);
}

TEST_F(DrawBoardTest, SpecialBlocksFollowTheCurrentKind) {
    // Blocks left by earlier special pieces take the tile of whichever kind is falling now.
    const std::vector<std::pair<int, int>> cells = {{4, 1}, {22, 6}, {23, 6}, {23, 11}};
    for (const auto& [row, col] : cells)
        state.Board(row, col) = CellSpecial;
    const TilePos tiles[] = {{87, 29}, {87, 58}, {58, 58}};
    for (const int16_t kind : {SpecialColumnBuster, SpecialRowEater, SpecialColourGenocide}) {
        SCOPED_TRACE(kind);
        state.SpecialKind = kind;
        Draw();
        std::vector<std::pair<int, int>> drawn;
        for (const auto& [row, col] : cells) {
            const int x = (col - 1) * TileSize, y = (row - 4) * TileSize;
            EXPECT_TRUE(SameTile(Picture2, x, y, Picture1, tiles[kind - 1].X, tiles[kind - 1].Y));
            drawn.emplace_back(x, y);
        }
        ExpectEmptyBesides(drawn);
    }
}

TEST_F(DrawBoardTest, NextPieceShowsItsSpritesOnBlack) {
    struct Case {
        const char* name;
        std::array<int16_t, 3> cells;
        int16_t nextKind;
        std::array<TilePos, 3> tiles; // the Picture4 tile each cell must show, top first
    };
    const Case cases[] = {
        {"three colours", {CellRed, CellGreen, CellPurple}, 0, {{{0, 0}, {29, 0}, {87, 0}}}},
        {"orange and yellow",
         {CellOrange, CellYellow, CellOrange},
         SpecialRowEater,
         {{{0, 29}, {29, 29}, {0, 29}}}},
        {"colour genocide",
         {CellSpecial, CellSpecial, CellSpecial},
         SpecialColourGenocide,
         {{{87, 29}, {87, 29}, {87, 29}}}},
        {"column buster at the bottom",
         {CellBlue, CellRed, CellSpecial},
         SpecialColumnBuster,
         {{{58, 0}, {0, 0}, {87, 58}}}},
        {"row eater in the middle",
         {CellYellow, CellSpecial, CellGreen},
         SpecialRowEater,
         {{{29, 29}, {58, 58}, {29, 0}}}},
        {"a cell with no sprite stays black", {CellEmpty, CellSpecial, 7}, 0, {{{0, 58}, {0, 58}, {0, 58}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picNextPiece = Scribble(29, 87);
        for (int i = 1; i <= 3; ++i)
            state.NextPiece(i) = c.cells[i - 1];
        state.NextSpecialKind = c.nextKind;
        state.SpecialKind = SpecialColourGenocide; // the falling piece's kind plays no part here
        Draw();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SameTile(picNextPiece, 0, i * TileSize, Picture4, c.tiles[i].X, c.tiles[i].Y))
                << "cell " << i + 1;
    }
}

TEST_F(DrawBoardTest, OrdinaryNextPieceCellIsMaskedThenPainted) {
    // With a mask tile that is not plain black, the result shows both steps and their order:
    // (what was there AND the mask) OR the sprite.
    Surface sheet = Picture4;
    for (int v = 0; v < TileSize; ++v)
        for (int u = 0; u < TileSize; ++u)
            sheet.at(u, 58 + v) = Rgb(0xF0, 0x0F, 0x3C) ^ static_cast<Color>(u * 0x010101);
    const Surface before = Scribble(29, 87);
    picNextPiece = before;
    state.NextPiece(1) = CellGreen;
    state.NextPiece(2) = CellSpecial;
    state.NextPiece(3) = CellBlue;
    state.NextSpecialKind = SpecialColumnBuster;
    DrawBoard(state, TileXYPositions, {Picture2, picNextPiece, Picture1, Picture3, sheet});

    for (int v = 0; v < TileSize; ++v)
        for (int u = 0; u < TileSize; ++u) {
            const Color mask = sheet.at(u, 58 + v);
            ASSERT_EQ(picNextPiece.at(u, v), (before.at(u, v) & mask) | sheet.at(29 + u, v));
            ASSERT_EQ(picNextPiece.at(u, 29 + v), sheet.at(87 + u, 58 + v)); // a special cell: one copy
            ASSERT_EQ(picNextPiece.at(u, 58 + v), (before.at(u, 58 + v) & mask) | sheet.at(58 + u, v));
        }
}

} // namespace
} // namespace quonder
