// The falling piece: its sideways and downward tests, its writing into the well, rotation, and
// the choice of the next piece from the random sequence.
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quonder;
using namespace quonder::testing;

namespace {

// One cell to set in the well before a case runs: 1-based row and column, and a character read
// through CellFromChar, such as 'R' for a block or 'x' for a removed cell.
struct Cell {
    int row, col;
    char ch;
};

// Spells the piece from its top block down, so a piece reads as three letters such as "RGB" and
// rotations or previews compare as plain strings.
std::string PieceText(const PieceCells& p) {
    return {CharFromCell(p(1)), CharFromCell(p(2)), CharFromCell(p(3))};
}

// Sets the three blocks from the first three characters, top first; the text must hold at least
// three.
void SetPiece(PieceCells& p, std::string_view text) {
    for (int i = 1; i <= 3; ++i)
        p(i) = CellFromChar(text[i - 1]);
}

} // namespace

// pieceRow is the row of the top block; the piece always stands in column 6 here, so its bottom
// block is at pieceRow + 2.
struct MoveDownCase {
    const char* name;
    int pieceRow;
    std::vector<Cell> cells;
    bool expected;
};

// The cases show that the one cell read is at row pieceRow + 3 in the piece's column: from row 10
// that is (13, 6). From row 21 the bottom block is on the floor row 23, so the answer is false
// even in an empty well; from row 1 the cell read is (4, 6), the top visible cell, and (5, 6) does
// not count.
TEST(CanMoveDown, TestsOnlyTheCellUnderTheBottomBlock) {
    const MoveDownCase cases[] = {
        {"on the floor, without reading the well", 21, {}, false},
        {"one row above the floor, floor free", 20, {}, true},
        {"one row above the floor, floor taken", 20, {{23, 6, 'R'}}, false},
        {"at the entry, top visible cell free", 1, {{5, 6, 'R'}}, true},
        {"at the entry, top visible cell taken", 1, {{4, 6, 'R'}}, false},
        {"a removed cell is not free", 10, {{13, 6, 'x'}}, false},
        {"blocks beside the piece do not matter", 10, {{13, 5, 'R'}, {13, 7, 'R'}}, true},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.m.PieceRow = static_cast<int16_t>(c.pieceRow);
        f.m.PieceCol = 6;
        for (const auto& cell : c.cells)
            f.m.Board(cell.row, cell.col) = CellFromChar(cell.ch);
        EXPECT_EQ(f.rules.CanMoveDown(), c.expected) << c.name;
    }
}

// direction is passed on as it stands; only the exact texts "Left" and "Right" are directions, as
// the last four cases show.
struct MoveCase {
    const char* name;
    int pieceRow, pieceCol;
    const char* direction;
    std::vector<Cell> cells;
    bool expected;
};

// Besides the diagonal cell, a move fails at a wall (column 1 going left, column 11 going right)
// and whenever the bottom block is on the floor, so from row 21 both sides fail in an empty well.
TEST(CanMove, TestsOnlyTheCellDiagonallyBelowTheBottomBlock) {
    // The piece stands in rows 10 to 12; the cell tested is in row 13 of the neighbouring column.
    const MoveCase cases[] = {
        {"left, free", 10, 6, "Left", {}, true},
        {"right, free", 10, 6, "Right", {}, true},
        {"left, neighbour's top one row below the piece", 10, 6, "Left", {{13, 5, 'R'}}, false},
        {"right, neighbour's top one row below the piece", 10, 6, "Right", {{13, 7, 'R'}}, false},
        {"left, neighbour's top two rows below the piece", 10, 6, "Left", {{14, 5, 'R'}}, true},
        {"right, neighbour's top two rows below the piece", 10, 6, "Right", {{14, 7, 'R'}}, true},
        {"blocks beside the piece itself are not tested", 10, 6, "Left", {{10, 5, 'R'}, {12, 5, 'G'}}, true},
        {"a removed cell is not free", 10, 6, "Right", {{13, 7, 'x'}}, false},
        {"left at the left wall", 10, 1, "Left", {}, false},
        {"right at the right wall", 10, 11, "Right", {}, false},
        {"right at the left wall", 10, 1, "Right", {}, true},
        {"bottom block on the floor, left", 21, 6, "Left", {}, false},
        {"bottom block on the floor, right", 21, 6, "Right", {}, false},
        {"bottom block one row above the floor", 20, 6, "Left", {}, true},
        {"lower case is no direction", 10, 6, "left", {}, false},
        {"RIGHT is no direction", 10, 6, "RIGHT", {}, false},
        {"Down is no sideways direction", 10, 6, "Down", {}, false},
        {"empty text", 10, 6, "", {}, false},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.m.PieceRow = static_cast<int16_t>(c.pieceRow);
        f.m.PieceCol = static_cast<int16_t>(c.pieceCol);
        for (const auto& cell : c.cells)
            f.m.Board(cell.row, cell.col) = CellFromChar(cell.ch);
        EXPECT_EQ(f.rules.CanMove(c.direction), c.expected) << c.name;
    }
}

// Each call writes the three blocks in rows PieceRow to PieceRow + 2 and empties the cell at
// PieceRow - 1, the one the top block left. Stepping from row 2 to row 5 therefore clears the
// yellow block in row 1 and every earlier copy, leaving R, G, B only in rows 5 to 7.
TEST(PlacePiece, AFallWritesThePieceAndEmptiesTheCellItLeft) {
    RulesFixture f;
    SetPiece(f.m.Piece, "RGB");
    f.m.PieceCol = 6;
    f.m.Board(1, 6) = CellYellow; // whatever lay above the well before the piece passed
    for (int row = 2; row <= 5; ++row) {
        ASSERT_TRUE(f.rules.CanMoveDown());
        f.m.PieceRow = static_cast<int16_t>(row);
        f.rules.PlacePiece();
    }
    EXPECT_EQ(Rows(f.m.Board, 1, 8),
              (std::vector<std::string>{"...........", "...........", "...........", "...........",
                                        ".....R.....", ".....G.....", ".....B.....", "..........."}));
}

// With the piece at row 1 there is no row above it to empty, so only rows 1 to 3 of column 11
// change.
TEST(PlacePiece, AtTheEntryRowItWritesOnlyThePiece) {
    RulesFixture f;
    SetPiece(f.m.Piece, "RGB");
    f.m.PieceRow = 1;
    f.m.PieceCol = 11;
    f.rules.PlacePiece();
    EXPECT_EQ(Rows(f.m.Board, 1, 4),
              (std::vector<std::string>{"..........R", "..........G", "..........B", "..........."}));
}

// Each turn moves the top block to the bottom: RGB, then GBR, then BRG, and the third turn gives
// RGB again. Only m.Piece changes; the blocks already written at rows 5 to 7 stay as they were.
TEST(RotatePiece, MovesTheTopBlockToTheBottomAndLeavesTheWellAlone) {
    RulesFixture f;
    SetPiece(f.m.Piece, "RGB");
    f.m.PieceRow = 5;
    f.m.PieceCol = 3;
    f.rules.PlacePiece();
    const Grid before = f.m.Board;

    std::vector<std::string> orders;
    for (int i = 0; i < 3; ++i) {
        f.rules.RotatePiece();
        orders.push_back(PieceText(f.m.Piece));
    }
    EXPECT_EQ(orders, (std::vector<std::string>{"GBR", "BRG", "RGB"}));
    EXPECT_EQ(f.m.Board, before);
}

// Int(r * 40) + 1 is 40 for r from 0.975 on; Int(r * 6) + 1 gives R for r < 1/6, ..., Y for r >= 5/6.
struct NextPieceCase {
    const char* name;
    // Values handed out in order: the roll; for a special roll the kind; for kind 2 or 3 the
    // position of the special block; and for any piece but Colour Genocide three colours, top
    // first. Kind and position split [0, 1) into thirds, so 0.34 gives kind 2 and 0.80 kind 3.
    std::vector<double> draws;
    const char* next;
    // The expected NextSpecialKind; an ordinary roll leaves the 2 that each case sets before the
    // call.
    int nextKind;
};

// Traced: {0.5, 0.0, 0.2, 0.9} rolls Int(20) + 1 = 21, ordinary, then Int(0) + 1 = R, Int(1.2) + 1
// = G and Int(5.4) + 1 = Y, giving "RGY". The last case shows values outside [0, 1) are held to
// the nearest code: 1.5 gives Row Eater, 7.0 the bottom and -0.5 red.
TEST(NewPiece, DrawsTheNextPieceInItsOrder) {
    const NextPieceCase cases[] = {
        {"ordinary: roll, then three colours top first", {0.5, 0.0, 0.2, 0.9}, "RGY", 2},
        {"the highest ordinary roll", {0.974, 0.4, 0.6, 0.7}, "BPO", 2},
        {"Colour Genocide: roll and kind only", {0.99, 0.1}, "SSS", SpecialColourGenocide},
        {"Column Buster, special block on top", {0.99, 0.5, 0.1, 0.0, 0.2, 0.4}, "SGB", SpecialColumnBuster},
        {"Column Buster, special block in the middle",
         {0.999, 0.34, 0.5, 0.9, 0.9, 0.9},
         "YSY",
         SpecialColumnBuster},
        {"Row Eater, special block at the bottom", {0.99, 0.9, 0.9, 0.0, 0.2, 0.4}, "RGS", SpecialRowEater},
        {"a source outside [0, 1) still gives codes in range",
         {1.0, 1.5, 7.0, -0.5, 2.0, 99.0},
         "RYS",
         SpecialRowEater},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        SetPiece(f.m.NextPiece, "POB");
        f.m.NextSpecialKind = 2;
        f.m.PieceRow = 12;
        f.m.PieceCol = 3;
        SetBottom(f.m.Board, {".....R.....", "....GBY...."});
        const Grid before = f.m.Board;
        // FixedRandom hands out the case's values in order and counts them, so used() shows how
        // many one call took: 4 for an ordinary piece, 2 for Colour Genocide, 6 otherwise.
        f.random = FixedRandom(c.draws);

        f.rules.NewPiece();

        EXPECT_EQ(f.random.used(), c.draws.size()) << c.name;
        EXPECT_EQ(PieceText(f.m.NextPiece), c.next) << c.name;
        EXPECT_EQ(f.m.NextSpecialKind, c.nextKind) << c.name;
        EXPECT_EQ(PieceText(f.m.Piece), "POB") << c.name;
        EXPECT_EQ(f.m.PieceRow, 1) << c.name;
        EXPECT_EQ(f.m.PieceCol, 6) << c.name;
        EXPECT_EQ(f.m.Board, before) << c.name;
        EXPECT_EQ(f.view.calls, std::vector<std::string>{"draw"}) << c.name;
    }
}

struct EntryCase {
    const char* name;
    const char* next;
    int nextKind;
    int kindBefore;
    int16_t expectedSpecial;
    int expectedKind;
};

// An entering piece is special when any of its three blocks is S, and only then does SpecialKind
// take NextSpecialKind; an ordinary piece clears PieceIsSpecial, set to True before each call, and
// keeps the old kind.
TEST(NewPiece, AnEnteringPieceIsSpecialWhenAnyBlockIsSpecial) {
    const EntryCase cases[] = {
        {"special block on top", "SRG", 3, 0, True, 3},
        {"special block only at the bottom", "RGS", 2, 1, True, 2},
        {"three special blocks", "SSS", 1, 3, True, 1},
        {"ordinary piece keeps the previous kind", "RGB", 2, 3, False, 3},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        SetPiece(f.m.NextPiece, c.next);
        f.m.NextSpecialKind = static_cast<int16_t>(c.nextKind);
        f.m.SpecialKind = static_cast<int16_t>(c.kindBefore);
        f.m.PieceIsSpecial = True;
        f.random = FixedRandom({0.0, 0.0, 0.0, 0.0});
        f.rules.NewPiece();
        EXPECT_EQ(f.m.PieceIsSpecial, c.expectedSpecial) << c.name;
        EXPECT_EQ(f.m.SpecialKind, c.expectedKind) << c.name;
    }
}

// Each call turns the preview into the piece and draws a new preview, so each line's next is the
// following line's piece. 0.976 is past the 0.975 threshold and so special; the seven calls take 4
// + 2 + 4 + 6 + 4 + 6 + 4 = 30 values.
TEST(NewPiece, AFixedSequenceReplaysTheSamePieces) {
    RulesFixture f;
    SetPiece(f.m.NextPiece, "BBR"); // the first preview of the game
    f.random = FixedRandom({
        0.10,  0.0,  0.2,  0.4,           // ordinary: R G B
        0.99,  0.05,                      // Colour Genocide
        0.50,  0.9,  0.9,  0.7,           // ordinary: Y Y O
        0.98,  0.80, 0.50, 0.6, 0.6, 0.6, // Row Eater, special block in the middle: P S P
        0.00,  0.3,  0.3,  0.3,           // ordinary: G G G
        0.976, 0.5,  0.95, 0.1, 0.1, 0.1, // Column Buster, special block at the bottom: R R S
        0.30,  0.4,  0.4,  0.4,           // ordinary: B B B
    });

    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        f.rules.NewPiece();
        seen.push_back(PieceText(f.m.Piece) + (f.m.PieceIsSpecial ? " special " : " ordinary ") +
                       std::to_string(f.m.SpecialKind) + " next " + PieceText(f.m.NextPiece));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "BBR ordinary 0 next RGB",
                        "RGB ordinary 0 next SSS",
                        "SSS special 1 next YYO",
                        "YYO ordinary 1 next PSP",
                        "PSP special 3 next GGG",
                        "GGG ordinary 3 next RRS",
                        "RRS special 2 next BBB",
                    }));
    EXPECT_EQ(f.random.used(), 30u);
}

// A loose check over 10000 values: each lies in [0, 1), and the smallest and largest come within
// 0.01 of the ends.
TEST(ClockRandom, GivesValuesFromZeroUpToOne) {
    ClockRandom random;
    double low = 1.0, high = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}
