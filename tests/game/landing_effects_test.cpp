// The three special pieces: what each kind removes, their odd cases, and that their own removal
// scores nothing while the search after the next piece scores what the drop formed.
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quonder;
using namespace quonder::testing;

// One case: "before" is written from firstRow down, one 11-character string per row with dots for
// empty cells, "after" is checked over the same rows, and removalSteps counts the expected
// RemovalStep call sequences.
struct SpecialCase {
    const char* name;
    int16_t kind;
    int pieceRow, pieceCol;
    int firstRow;
    std::vector<std::string> before, after;
    int removalSteps;
};

TEST(UseSpecialPiece, RemovesWhatItsKindRemoves) {
    // In the first case the piece fills rows 18 to 20 of column 6 and rests on a red, so every red
    // goes; the green left at row 21, column 3 then falls onto the blue at row 23, giving
    // "..G..B....." at row 22.
    const SpecialCase cases[] = {
        {"Colour Genocide on red: every red of the well and the piece go",
         SpecialColourGenocide,
         18,
         6,
         18,
         {".....S.....", ".....S.....", ".....S.....", "..G..R.....", "..R..B..R..", "RGBR.G.RR.B"},
         {"...........", "...........", "...........", "...........", "..G..B.....", ".GB..G....B"},
         1},
        {"Colour Genocide leaves a red above the well, which drops one row",
         SpecialColourGenocide,
         4,
         6,
         3,
         {"R..........", ".....S.....", ".....S.....", ".....S.....", "R....R....."},
         {"...........", "R..........", "...........", "...........", "..........."},
         1},
        {"Colour Genocide on the floor does nothing at all",
         SpecialColourGenocide,
         21,
         6,
         21,
         {"R....S.....", "R....S.....", "R....S....R"},
         {"R....S.....", "R....S.....", "R....S....R"},
         0},
        {"Colour Genocide on a special block takes every special block",
         SpecialColourGenocide,
         19,
         6,
         19,
         {".....S.....", ".....S.....", ".....S.....", "..S..S.....", "S.G..R....."},
         {"...........", "...........", "...........", "...........", "..G..R....."},
         1},
        {"Colour Genocide over an empty cell only empties its own cells",
         SpecialColourGenocide,
         10,
         6,
         10,
         {".....S.....", ".....S.....", ".....S.....", "...........", "RR........."},
         {"...........", "...........", "...........", "...........", "RR........."},
         1},
        {"Column Buster, special in the middle: its top block falls to the floor",
         SpecialColumnBuster,
         18,
         3,
         18,
         {"..G........", "..S........", "..B........", "..R.Y......", "..Y.Y......", "..GYY......"},
         {"...........", "...........", "...........", "....Y......", "....Y......", "..GYY......"},
         1},
        {"Column Buster without its block in the well stops at an empty cell",
         SpecialColumnBuster,
         1,
         6,
         19,
         {"...........", ".....R.....", ".....G.....", ".....B.....", "....PY....."},
         {"...........", "...........", "...........", "...........", "....P......"},
         1},
        {"Column Buster stops at the first special block from the floor",
         SpecialColumnBuster,
         16,
         6,
         16,
         {".....Y.....", ".....Y.....", ".....S.....", ".....P.....", ".....R.....", ".....S.....",
          ".....G.....", ".....B....."},
         {"...........", "...........", "...........", ".....Y.....", ".....Y.....", ".....S.....",
          ".....P.....", ".....R....."},
         1},
        {"Row Eater empties its row and everything above drops one row",
         SpecialRowEater,
         20,
         6,
         19,
         {"..R........", "..G..G.....", "P.B..S...Y.", "P.B..B...Y.", "PGBOYRYOBYR"},
         {"...........", "..R........", "..G..G.....", "P.B..B...Y.", "PGBOYRYOBYR"},
         1},
        {"Row Eater takes the lowest of its special cells",
         SpecialRowEater,
         21,
         6,
         21,
         {".....S.....", "R....S.....", "RG...R....."},
         {"...........", ".....S.....", "RG...R....."},
         1},
        {"Row Eater with its special block in row 2 removes nothing",
         SpecialRowEater,
         2,
         6,
         2,
         {".....S.....", ".....G.....", ".....B.....", ".....Y....."},
         {".....S.....", ".....G.....", ".....B.....", ".....Y....."},
         1},
        {"Row Eater with its special block in row 3 removes nothing",
         SpecialRowEater,
         2,
         6,
         2,
         {".....R.....", ".....S.....", ".....B.....", ".....Y....."},
         {".....R.....", ".....S.....", ".....B.....", ".....Y....."},
         1},
        {"Row Eater with no special block at its place removes nothing",
         SpecialRowEater,
         1,
         6,
         1,
         {".....R.....", ".....G.....", ".....B.....", ".....Y....."},
         {".....R.....", ".....G.....", ".....B.....", ".....Y....."},
         1},
    };
    // Each case gets a fresh fixture, so no board, score or view call carries over from one case
    // to the next.
    for (const auto& c : cases) {
        RulesFixture f;
        SetRows(f.m.Board, c.firstRow, c.before);
        f.m.SpecialKind = c.kind;
        f.m.PieceIsSpecial = True;
        f.m.PieceRow = static_cast<int16_t>(c.pieceRow);
        f.m.PieceCol = static_cast<int16_t>(c.pieceCol);
        // A score of 500 lets the checks below show that a special piece's own removal adds
        // nothing.
        f.m.Score = 500;

        f.rules.UseSpecialPiece();

        // For example, firstRow 18 with six "after" rows gives lastRow 23, the floor.
        const int lastRow = c.firstRow + static_cast<int>(c.after.size()) - 1;
        EXPECT_EQ(Rows(f.m.Board, c.firstRow, lastRow), c.after) << c.name;
        // Rows above and below the described span must stay empty, so a block moved outside the
        // span is caught.
        for (int row = 1; row < c.firstRow; ++row)
            EXPECT_EQ(Rows(f.m.Board, row, row)[0], "...........") << c.name << ": row " << row;
        for (int row = lastRow + 1; row <= BoardRows; ++row)
            EXPECT_EQ(Rows(f.m.Board, row, row)[0], "...........") << c.name << ": row " << row;

        // A case whose removal does nothing, such as Colour Genocide on the floor, expects 0 steps
        // and so no view calls at all.
        std::vector<std::string> expected;
        for (int i = 0; i < c.removalSteps; ++i)
            expected.insert(expected.end(), RemovalStep.begin(), RemovalStep.end());
        EXPECT_EQ(f.view.calls, expected) << c.name;
        EXPECT_EQ(f.m.Score, 500) << c.name;
        EXPECT_EQ(f.m.PendingPoints, 0) << c.name;
        EXPECT_EQ(f.m.SetCount, 0) << c.name;
        // No mark may remain in the visible rows, 4 to the floor, after the removal.
        for (int row = 4; row <= BoardRows; ++row)
            for (int col = 1; col <= BoardCols; ++col)
                ASSERT_EQ(f.m.Marks(row, col), MarkNone) << c.name << " (" << row << ", " << col << ")";
    }
}

TEST(UseSpecialPiece, AColumnBusterThatNeverEnteredTakesTheWholeColumn) {
    RulesFixture f;
    for (int row = 4; row <= BoardRows; ++row)
        f.m.Board(row, 6) = row % 2 ? CellRed : CellGreen;
    // Rows 1 and 2 never move, while row 3 drops down the emptied column; the expected grid shows
    // the blue still at row 2 and the yellow at row 23.
    f.m.Board(2, 6) = CellBlue;   // rows 1 and 2 never move
    f.m.Board(3, 6) = CellYellow; // row 3 drops with the column
    f.m.SpecialKind = SpecialColumnBuster;
    // With the piece at row 1, its block never entered the well, so every block from row 4 to the
    // floor in column 6 goes.
    f.m.PieceRow = 1;
    f.m.PieceCol = 6;

    f.rules.UseSpecialPiece();

    Grid expected;
    expected(2, 6) = CellBlue;
    expected(23, 6) = CellYellow;
    EXPECT_EQ(f.m.Board, expected);
}

// The landing of a special piece as the play screen runs it: the piece's removal, the next
// piece, then the search, which scores what the removal formed.
struct LandingCase {
    const char* name;
    int16_t kind;
    int pieceRow;
    // Each "before" holds five rows written from row 19 to the floor, and "after" is compared from
    // row 19 down.
    std::vector<std::string> before; // rows 19 to 23
    std::vector<std::string> after;
    int32_t points;
};

// The calls run in the play screen's order: removal, then the next piece, then the search. For
// example, in the second case the reds at column 3 go, the green above falls into "GGG" at row 23,
// and the search scores that set as 30.
TEST(UseSpecialPiece, TheSearchAfterTheNextPieceScoresWhatTheDropFormed) {
    const LandingCase cases[] = {
        {"Colour Genocide on the floor: its own three blocks are a set",
         SpecialColourGenocide,
         21,
         {"...........", "...........", ".....S.....", ".....S.....", ".....S....."},
         {"...........", "...........", "...........", "...........", "..........."},
         30},
        {"Colour Genocide drops a green into a row of three",
         SpecialColourGenocide,
         19,
         {".....S.....", ".....S.....", "..G..S.....", "..R..R.....", "GGR..B....."},
         {"...........", "...........", "...........", "...........", ".....B....."},
         30},
        {"Row Eater drops a column onto a red, making three",
         SpecialRowEater,
         19,
         {"....RG.....", "....RB.....", "....BS.....", "....RY.....", "....OO....."},
         {"...........", ".....G.....", ".....B.....", ".....Y.....", "....OO....."},
         30},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        SetBottom(f.m.Board, c.before);
        f.m.SpecialKind = c.kind;
        f.m.PieceIsSpecial = True;
        f.m.PieceRow = static_cast<int16_t>(c.pieceRow);
        f.m.PieceCol = 6;
        f.m.NextPiece(1) = CellRed;
        f.m.NextPiece(2) = CellGreen;
        f.m.NextPiece(3) = CellBlue;
        // Fixed random values make the new piece drawn by NewPiece the same on every run.
        f.random = FixedRandom({0.5, 0.5, 0.5, 0.5});

        f.rules.UseSpecialPiece();
        f.rules.NewPiece();
        f.rules.CheckForSets();

        EXPECT_EQ(Rows(f.m.Board, 19), c.after) << c.name;
        EXPECT_EQ(f.m.Score, c.points) << c.name;
        // The last view call must report the new total, so the score is shown after the search.
        EXPECT_EQ(f.view.calls.back(), "score " + std::to_string(c.points)) << c.name;
    }
}
