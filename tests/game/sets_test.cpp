// The run search: which runs are sets, what they score over the passes of one landing, what
// stays and what drops, and the drawing and pausing of each removal step.
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace quonder;
using namespace quonder::testing;

namespace {

// Every row of the well above `firstRow` must be empty.
void ExpectEmptyAbove(const Module1& m, int firstRow, const char* name) {
    // Row 1 is checked too, so a case whose text starts lower proves that nothing was left or
    // dropped above it.
    for (int row = 1; row < firstRow; ++row)
        EXPECT_EQ(Rows(m.Board, row, row)[0], "...........") << name << ": row " << row;
}

} // namespace

// One landing's search: the text rows are written from firstRow down and every other row starts
// empty.
struct SetsCase {
    const char* name;
    int firstRow;                    // the row of the first text row
    std::vector<std::string> before; // rows from firstRow down
    std::vector<std::string> after;  // the same rows once every pass is done
    int32_t points;
    int passes; // removal steps, the last one finding nothing
};

// The points follow one rule across the cases: each set adds 10 per cell to a sum kept over all
// passes, and the score gains that sum times the number of sets found. Two sets of 3 give (30 +
// 30) x 2 = 120, three give 90 x 3 = 270, and a diagonal of 5, counted as sets of 5, 4 and 3,
// gives 120 x 3 = 360.
TEST(CheckForSets, FindsScoresAndRemovesSets) {
    const SetsCase cases[] = {
        {"an empty well has no set",
         22,
         {"...........", "..........."},
         {"...........", "..........."},
         0,
         1},
        {"no run of three",
         21,
         {"RG.........", "GR.........", "RGBRGBRGBRG"},
         {"RG.........", "GR.........", "RGBRGBRGBRG"},
         0,
         1},
        {"five in a row are one set of 5",
         22,
         {"..G........", "RRRRRB....."},
         {"...........", "..G..B....."},
         50,
         2},
        {"a full row is one set of 11", 23, {"RRRRRRRRRRR"}, {"..........."}, 110, 2},
        {"two sets of 3 in one pass", 23, {"RRR.GGG...."}, {"..........."}, 120, 2},
        {"three sets of 3 in one pass", 23, {"RRR.GGG.BBB"}, {"..........."}, 270, 2},
        {"a set of 3 and a set of 4 in one pass", 23, {"RRR.GGGG..."}, {"..........."}, 140, 2},
        {"a set of 3 whose removal drops blocks into another set of 3",
         20,
         {"..G........", "..R........", "..R........", "GGR........"},
         {"...........", "...........", "...........", "..........."},
         120,
         3},
        {"a set of 3, then a set of 4 formed by the drop",
         20,
         {"..G........", "..R........", "..R........", "GGRG......."},
         {"...........", "...........", "...........", "..........."},
         140,
         3},
        {"a row and a column sharing a cell both score",
         21,
         {"R..........", "R..........", "RRR........"},
         {"...........", "...........", "..........."},
         120,
         2},
        {"up-right diagonal of 4 gives sets of 4 and 3",
         20,
         {"...R.......", "..RP.......", ".RBO.......", "RGYG......."},
         {"...........", "...P.......", "..BO.......", ".GYG......."},
         140,
         2},
        {"up-right diagonal of 5 gives sets of 5, 4 and 3",
         19,
         {"....B......", "...B.......", "..B........", ".B.........", "B.........."},
         {"...........", "...........", "...........", "...........", "..........."},
         360,
         2},
        {"down-right diagonal of 4 gives sets of 4 and 3",
         20,
         {"Y..........", ".Y.........", "..Y........", "...Y......."},
         {"...........", "...........", "...........", "..........."},
         140,
         2},
        {"down-right diagonal of 5 gives sets of 5, 4 and 3",
         19,
         {"......P....", ".......P...", "........P..", ".........P.", "..........P"},
         {"...........", "...........", "...........", "...........", "..........."},
         360,
         2},
        {"three special blocks in a column are a set",
         21,
         {".....S.....", ".....S.....", ".....S....."},
         {"...........", "...........", "..........."},
         30,
         2},
        {"a column run reaching row 3: its top block stays and drops",
         3,
         {".....R.....", ".....R.....", ".....R.....", ".....G....."},
         {"...........", "...........", ".....R.....", ".....G....."},
         30,
         2},
        {"an up-right run ending in row 3: that cell stays",
         3,
         {"..R........", ".R.........", "R.........."},
         {"..R........", "...........", "..........."},
         30,
         2},
        {"an up-right run from row 4 reaching row 1 scores all 4 cells",
         1,
         {"...O.......", "..O........", ".O.........", "O.........."},
         {"...O.......", "..O........", ".O.........", "..........."},
         40,
         2},
        {"a down-right run from row 3: only rows 4 and below form the set",
         3,
         {"G..........", ".G.........", "..G........", "...G......."},
         {"G..........", "...........", "...........", "..........."},
         30,
         2},
        {"a row above the well is never searched",
         3,
         {"RRR........", "..........."},
         {"RRR........", "..........."},
         0,
         1},
        {"a column wholly above the well is never a set",
         1,
         {"B..........", "B..........", "B..........", "G.........."},
         {"B..........", "B..........", "B..........", "G.........."},
         0,
         1},
    };
    // The cases near the top show a run is only found from a start cell in row 4 or below, yet may
    // reach above it and count those cells; only cells in row 4 and below are removed, and a block
    // left in row 3 falls into the gap under it.
    for (const auto& c : cases) {
        RulesFixture f;
        SetRows(f.m.Board, c.firstRow, c.before);
        // A non-zero score shows the points are added to it, not written over it.
        f.m.Score = 1000;

        f.rules.CheckForSets();

        const int lastRow = c.firstRow + static_cast<int>(c.after.size()) - 1;
        EXPECT_EQ(Rows(f.m.Board, c.firstRow, lastRow), c.after) << c.name;
        if (c.firstRow > 1) ExpectEmptyAbove(f.m, c.firstRow, c.name);
        EXPECT_EQ(f.m.Score, 1000 + c.points) << c.name;
        // The expected calls come from PassesThenScore with the case's pass count and the new
        // score as text; even a well with no set makes one pass and shows the score.
        EXPECT_EQ(f.view.calls, PassesThenScore(c.passes, std::to_string(1000 + c.points))) << c.name;
        // Both counters hold a landing's totals only while it runs and are zero again after it.
        EXPECT_EQ(f.m.PendingPoints, 0) << c.name;
        EXPECT_EQ(f.m.SetCount, 0) << c.name;
        // Marks are checked only from row 4 down; a mark in rows 1 to 3 removes nothing and may
        // stay, as RemoveMarked shows.
        for (int row = 4; row <= BoardRows; ++row)
            for (int col = 1; col <= BoardCols; ++col)
                ASSERT_EQ(f.m.Marks(row, col), MarkNone) << c.name << " (" << row << ", " << col << ")";
    }
}

// With two passes the view draws four times: first the marked cells as 'x' gaps before anything
// falls, then the well after G has dropped into row 23, and the last two drawings show that same
// settled bottom.
TEST(CheckForSets, TheWellShowsRemovedCellsBeforeTheBlocksDrop) {
    RulesFixture f;
    SetBottom(f.m.Board, {"..G........", "RRRRRB....."});
    f.rules.CheckForSets();

    ASSERT_EQ(f.view.drawn.size(), 4u);
    // The last two rows of a drawing, rows 22 and 23.
    const auto bottom = [](const std::vector<std::string>& well) {
        return std::vector<std::string>(well.end() - 2, well.end());
    };
    EXPECT_EQ(bottom(f.view.drawn[0]), (std::vector<std::string>{"..G........", "xxxxxB....."}));
    EXPECT_EQ(bottom(f.view.drawn[1]), (std::vector<std::string>{"...........", "..G..B....."}));
    EXPECT_EQ(bottom(f.view.drawn[2]), bottom(f.view.drawn[1]));
    EXPECT_EQ(bottom(f.view.drawn[3]), bottom(f.view.drawn[1]));
}

// GGG is one set of 3, so 30 points make 1234597, written with no separators.
TEST(CheckForSets, TheScoreLabelIsAPlainNumber) {
    RulesFixture f;
    f.m.Score = 1234567;
    SetBottom(f.m.Board, {"GGG........"});
    f.rules.CheckForSets();
    EXPECT_EQ(f.view.calls.back(), "score 1234597");
}

// Each counter saturates instead of wrapping. In the set-count case, 100030 pending points times
// 32767 sets is about 3.28 billion, past the limit, so the score stops at 2147483647; afterwards
// both counters are zero.
TEST(CheckForSets, CountersStopAtTheirLimits) {
    constexpr int32_t maxScore = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t score, pending;
        int16_t sets;
    };
    const Case cases[] = {
        {"score near its limit", maxScore - 5, 0, 0},
        {"pending points near their limit", 0, maxScore - 5, 0},
        {"set count at its limit", 0, 100000, std::numeric_limits<int16_t>::max()},
        {"all at their limits", maxScore, maxScore, std::numeric_limits<int16_t>::max()},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        SetBottom(f.m.Board, {"BBB........"});
        f.m.Score = c.score;
        f.m.PendingPoints = c.pending;
        f.m.SetCount = c.sets;
        f.rules.CheckForSets();
        EXPECT_EQ(f.m.Score, maxScore) << c.name;
        EXPECT_EQ(f.view.calls.back(), "score 2147483647") << c.name;
        EXPECT_EQ(f.m.PendingPoints, 0) << c.name;
        EXPECT_EQ(f.m.SetCount, 0) << c.name;
    }
}

// One pass only: the R column at rows 21 to 23 and the R row at row 23 are sets of 3 sharing (23,
// 1), so 5 cells are marked and the GG pair is not. The counters start near their limits to show
// the 60 points and 2 sets saturate there.
TEST(ScanPass, MarksAndCountsWithoutTouchingTheWell) {
    RulesFixture f;
    SetBottom(f.m.Board, {"R..........", "R..........", "RRR.GG....."});
    const Grid before = f.m.Board;
    f.m.PendingPoints = std::numeric_limits<int32_t>::max() - 10;
    f.m.SetCount = std::numeric_limits<int16_t>::max() - 1;

    EXPECT_TRUE(f.rules.ScanPass());
    EXPECT_EQ(f.m.Board, before);
    EXPECT_EQ(f.m.PendingPoints, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(f.m.SetCount, std::numeric_limits<int16_t>::max());
    int marked = 0;
    for (int row = 1; row <= BoardRows; ++row)
        for (int col = 1; col <= BoardCols; ++col)
            marked += f.m.Marks(row, col) == MarkRemove;
    EXPECT_EQ(marked, 5);
    EXPECT_TRUE(f.view.calls.empty());

    // Pairs alone never make a run of three, so the pass reports false and counts nothing.
    RulesFixture quiet;
    SetBottom(quiet.m.Board, {"RRGGBBRRGGB"});
    EXPECT_FALSE(quiet.rules.ScanPass());
    EXPECT_EQ(quiet.m.SetCount, 0);
}

// first and last run along the direction and line fixes the other coordinate: a row for Across, a
// column for Down, and the starting row for the diagonals, whose columns go from first to last.
struct MarkCase {
    const char* direction;
    int first, last, line;
    std::vector<std::pair<int, int>> cells;
};

TEST(MarkSet, MarksTheCellsOfOneSet) {
    const MarkCase cases[] = {
        {"Across", 3, 5, 23, {{23, 3}, {23, 4}, {23, 5}}},
        {"Down", 23, 21, 4, {{23, 4}, {22, 4}, {21, 4}}},
        {"DiagUp", 1, 4, 5, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        {"DiagDown", 2, 4, 4, {{4, 2}, {5, 3}, {6, 4}}},
        {"across", 3, 5, 23, {}},
        {"Diagonal", 3, 5, 10, {}},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.rules.MarkSet(static_cast<int16_t>(c.first), static_cast<int16_t>(c.last),
                        static_cast<int16_t>(c.line), c.direction);
        for (const auto& [row, col] : c.cells)
            EXPECT_EQ(f.m.Marks(row, col), MarkRemove) << c.direction;
        int count = 0;
        for (int row = 1; row <= BoardRows; ++row)
            for (int col = 1; col <= BoardCols; ++col)
                count += f.m.Marks(row, col) != MarkNone;
        EXPECT_EQ(count, static_cast<int>(c.cells.size())) << c.direction;
    }
}

// Every marked cell in row 4 or below becomes an 'x' gap and loses its mark; the mark in row 3
// stays and its red block is kept.
TEST(RemoveMarked, RemovesOnlyInTheVisibleWell) {
    RulesFixture f;
    SetRows(f.m.Board, 3, {"RG.........", "BY........."});
    f.m.Marks(3, 1) = MarkRemove;
    f.m.Marks(4, 2) = MarkRemove;
    f.m.Marks(4, 3) = MarkRemove; // an empty cell that a set never holds; still turned into a gap
    f.rules.RemoveMarked();
    EXPECT_EQ(Rows(f.m.Board, 3, 4), (std::vector<std::string>{"RG.........", "Bxx........"}));
    EXPECT_EQ(f.m.Marks(3, 1), MarkRemove);
    EXPECT_EQ(f.m.Marks(4, 2), MarkNone);
    EXPECT_EQ(f.m.Marks(4, 3), MarkNone);
}

// Each column closes its gaps by moving the blocks above down: in the first case G drops two rows
// past both gaps and B one row past the lower. Blocks in row 2 do not move, so row 3 falls into
// the gap at row 4 and is left empty.
TEST(DropBlocks, ClosesEveryGapFromTheTopDown) {
    struct Case {
        const char* name;
        int firstRow;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {"a block above two gaps falls two rows, one between them one row",
         19,
         {"G..........", "x..........", "B..........", "x..........", "R.........."},
         {"...........", "...........", "G..........", "B..........", "R.........."}},
        {"row 3 moves down, row 2 stays and row 3 becomes empty",
         2,
         {"R..........", "G..........", "x.........."},
         {"R..........", "...........", "G.........."}},
        {"gaps in several columns at once",
         21,
         {"YP.O.......", "xxBx.......", "RxxG......."},
         {"...........", "Y..O.......", "RPBG......."}},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        SetRows(f.m.Board, c.firstRow, c.before);
        f.rules.DropBlocks();
        const int lastRow = c.firstRow + static_cast<int>(c.after.size()) - 1;
        EXPECT_EQ(Rows(f.m.Board, c.firstRow, lastRow), c.after) << c.name;
    }
}
