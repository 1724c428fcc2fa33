// The program-wide state starts at zero and guards its grids' bounds.
#include "state/module1.h"

#include <gtest/gtest.h>

using namespace quonder;

// Rows and columns count from 1, so the loops run from 1 up to BoardRows and BoardCols inclusive;
// place 15 is the last one that GridAccessOutsideTheWellThrows shows the table accepts.
TEST(Module1, EverythingStartsAtZero) {
    Module1 m;
    for (int r = 1; r <= BoardRows; ++r)
        for (int c = 1; c <= BoardCols; ++c) {
            EXPECT_EQ(m.Board(r, c), CellEmpty);
            EXPECT_EQ(m.Marks(r, c), MarkNone);
        }
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.Level, 0);
    EXPECT_EQ(m.GameInProgress, False);
    EXPECT_EQ(m.KeyMoveLeft, 0);
    EXPECT_EQ(m.TopScores(15), TopScoreEntry{});
}

TEST(Module1, GridAccessOutsideTheWellThrows) {
    // Each pair is one step past a side of the well: rows 0 and 24 around rows 1 to 23, and
    // columns 0 and 12 around the 11 columns.
    Module1 m;
    for (auto [r, c] : {std::pair{0, 1}, {24, 1}, {1, 0}, {1, 12}})
        EXPECT_THROW(m.Board(r, c), std::out_of_range) << r << "," << c;
    EXPECT_THROW(m.Piece(0), std::out_of_range);
    EXPECT_THROW(m.Piece(4), std::out_of_range);
    EXPECT_THROW(m.TopScores(16), std::out_of_range);
    // The far corner (23, 11) still lies inside, and Board gives a cell that can be written and
    // read back.
    m.Board(23, 11) = CellYellow;
    EXPECT_EQ(m.Board(23, 11), CellYellow);
}
