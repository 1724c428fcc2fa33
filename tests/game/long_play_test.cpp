// Thousands of steps of play on the rules alone, from one seeded random sequence: ticks with
// keys in between, a fresh well at every game over, and what the rules promise checked after each
// step.
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace quonder;
using namespace quonder::testing;

namespace {

// The same values in [0, 1) on every run.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

// Draws nothing and never waits.
class SilentView : public BoardView {
  public:
    void DrawBoard() override {}
    void Refresh() override {}
    void Pause(int) override {}
    void ShowScore(const std::string&) override {}
};

bool IsBlock(int16_t v) {
    return (v >= CellRed && v <= CellYellow) || v == CellSpecial;
}

bool HoldsSpecial(const PieceCells& p) {
    return p(1) == CellSpecial || p(2) == CellSpecial || p(3) == CellSpecial;
}

enum Key : int16_t { KeyLeft = 37, KeyRotate = 38, KeyRight = 39, KeyDown = 40, KeyOther = 65 };

struct LongPlay {
    Module1 m;
    SeededRandom random{31};
    SilentView view;
    Rules rules{m, random, view};

    int Pick(int n) { return static_cast<int>(random.next() * n); }

    // What a new game and the play screen's load do, with up to five of the lowest rows filled
    // at random: a full well gives runs from the first landings, an empty one levels complete.
    void NewGame() {
        m.Board.fill(CellEmpty);
        m.Marks.fill(MarkNone);
        m.Score = 0;
        m.Level = 1;
        m.GameInProgress = True;
        for (int row = BoardRows - Pick(6) + 1; row <= BoardRows; ++row)
            for (int col = 1; col <= BoardCols; ++col)
                m.Board(row, col) = static_cast<int16_t>(Pick(6) + 1);
        for (int i = 1; i <= 3; ++i)
            m.NextPiece(i) = static_cast<int16_t>(Pick(6) + 1);
        rules.NewPiece();
    }
};

// What holds after every step of play, wherever the game stands.
void ExpectSettled(const Module1& m, int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    for (int row = 1; row <= BoardRows; ++row)
        for (int col = 1; col <= BoardCols; ++col) {
            const int16_t v = m.Board(row, col);
            ASSERT_TRUE(v == CellEmpty || IsBlock(v)) << "cell (" << row << ", " << col << ") holds " << v;
            // A mark above the well removes nothing and may stay; in the well none is left.
            if (row >= FirstVisibleRow) {
                ASSERT_EQ(m.Marks(row, col), MarkNone) << "(" << row << ", " << col << ")";
            }
        }
    ASSERT_GE(m.PieceRow, 1);
    ASSERT_LE(m.PieceRow, BoardRows - 2);
    ASSERT_GE(m.PieceCol, 1);
    ASSERT_LE(m.PieceCol, BoardCols);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(IsBlock(m.Piece(i))) << "piece cell " << i << " holds " << m.Piece(i);
        ASSERT_TRUE(IsBlock(m.NextPiece(i))) << "preview cell " << i << " holds " << m.NextPiece(i);
    }
    ASSERT_EQ(static_cast<bool>(m.PieceIsSpecial), HoldsSpecial(m.Piece));
    if (m.PieceIsSpecial) {
        ASSERT_GE(m.SpecialKind, SpecialColourGenocide);
        ASSERT_LE(m.SpecialKind, SpecialRowEater);
    }
    ASSERT_EQ(m.PendingPoints, 0);
    ASSERT_EQ(m.SetCount, 0);
}

} // namespace

TEST(LongPlay, EveryStepKeepsTheWellSound) {
    LongPlay play;
    Module1& m = play.m;
    Rules& rules = play.rules;
    m.KeyMoveLeft = KeyLeft;
    m.KeyMoveRight = KeyRight;
    m.KeyMoveDown = KeyDown;
    m.KeyRotate = KeyRotate;
    play.NewGame();

    int landings = 0, specialLandings = 0, scoringLandings = 0, games = 1, levels = 0, sideMoves = 0;
    for (int step = 0; step < 20000; ++step) {
        const int32_t scoreBefore = m.Score;
        if (play.Pick(3) > 0) {
            const bool lands = !rules.CanMoveDown();
            const bool special = m.PieceIsSpecial;
            const TickEnd end = rules.Tick();
            ASSERT_NO_FATAL_FAILURE(ExpectSettled(m, step));
            if (lands) {
                ++landings;
                specialLandings += special;
                scoringLandings += m.Score > scoreBefore;
                ASSERT_GE(m.Score, scoreBefore) << "step " << step;
                // The next piece waits at the top of the middle column.
                ASSERT_EQ(m.PieceRow, 1);
                ASSERT_EQ(m.PieceCol, 6);
                // The search ran until no run was left: a look at a copy finds none.
                Module1 copy = m;
                Rules look{copy, play.random, play.view};
                ASSERT_FALSE(look.ScanPass()) << "step " << step << ": a run is left in\n"
                                              << ::testing::PrintToString(Rows(m.Board, 1));
            } else {
                ASSERT_EQ(m.Score, scoreBefore) << "step " << step << ": a fall scored";
                // The piece that fell stands in the well in its order.
                for (int i = 1; i <= 3; ++i)
                    ASSERT_EQ(m.Board(m.PieceRow + i - 1, m.PieceCol), m.Piece(i)) << "step " << step;
            }
            ASSERT_EQ(end == TickEnd::LevelComplete, rules.IsLevelComplete()) << "step " << step;
            if (end == TickEnd::GameOver) {
                ASSERT_TRUE(rules.IsGameOver());
                ++games;
                play.NewGame();
            } else if (end == TickEnd::LevelComplete) {
                ++levels; // the well is empty; play goes on in it
            } else {
                ASSERT_FALSE(rules.IsGameOver()) << "step " << step;
            }
        } else {
            // One key, through the rules' parts of the key handler in its order.
            static constexpr int16_t keys[] = {KeyLeft, KeyRight, KeyRotate, KeyDown, KeyOther};
            const int16_t key = keys[play.Pick(5)];
            const int16_t shift = static_cast<int16_t>(key == KeyDown ? play.Pick(2) : 0);
            const int16_t col = m.PieceCol;
            const PieceCells piece = m.Piece;
            rules.RotateKey(key);
            rules.MoveDownKey(key, shift);
            const bool moved = rules.SidewaysKey(key);
            ASSERT_NO_FATAL_FAILURE(ExpectSettled(m, step));
            ASSERT_EQ(m.Score, scoreBefore) << "step " << step << ": a key scored";
            ASSERT_EQ(moved, m.PieceCol != col) << "step " << step;
            if (moved) {
                ++sideMoves;
                ASSERT_EQ(std::abs(m.PieceCol - col), 1);
                ASSERT_GE(m.PieceRow, 3);
                // The piece left its old column and may fall in its new one.
                for (int i = 0; i < 3; ++i)
                    ASSERT_EQ(m.Board(m.PieceRow + i, col), CellEmpty);
                ASSERT_TRUE(rules.CanMoveDown()) << "step " << step;
            }
            if (key == KeyDown && shift != 0) {
                ASSERT_FALSE(rules.CanMoveDown()) << "step " << step;
            }
            if (key == KeyRotate) {
                PieceCells turned;
                turned(1) = piece(2);
                turned(2) = piece(3);
                turned(3) = piece(1);
                ASSERT_EQ(m.Piece, turned) << "step " << step;
            } else {
                ASSERT_EQ(m.Piece, piece) << "step " << step;
            }
        }
    }
    // The sequence reached every kind of step more than once.
    EXPECT_GT(games, 5);
    EXPECT_GT(levels, 0);
    EXPECT_GT(landings, 500);
    EXPECT_GT(scoringLandings, 50);
    EXPECT_GT(specialLandings, 5);
    EXPECT_GT(sideMoves, 500);
    std::printf("%d games, %d levels complete, %d landings (%d scoring, %d special), %d sideways moves\n",
                games, levels, landings, scoringLandings, specialLandings, sideMoves);
}
