// A cleared well: the level-complete notice, and the next level's fill and speed.
#include "play_fixture.h"
#include "screens/new_game.h"

namespace quonder::testing {
namespace {

using Levels = PlayFixture;
constexpr int16_t VK_Y = 'Y', VK_N = 'N';

// A game whose first piece, of one colour, lands in the empty well and clears it: the ticks up to
// the landing, and the draws of the piece after it and of level 2's fill (rows 23, 22 and 21, left
// to right, bottom row first). The landing tick, 250 ms on, waits in the notice.
void PlayToTheLandingThatClearsTheWell(PlayFixture& f) {
    f.NewGame({1, 1, 1}, {4, 5, 6});
    f.Ticks(20);
    f.ThenPiece(2, 3, 4);
    for (int i = 0; i < 33; ++i)
        f.random.Append({Rounded(1 + i % 6)});
}

TEST_F(Levels, AClearedWellLeadsThroughTheNoticeToTheNextLevel) {
    PlayToTheLandingThatClearsTheWell(*this);
    desktop.ThenWait(250); // the landing tick, which waits in the notice
    desktop.Then([&] {
        EXPECT_TRUE(desktop.IsVisible(app.frmdialog.hWnd()));
        EXPECT_EQ(desktop.WindowRect(app.frmdialog.hWnd()).w, 361);
        EXPECT_EQ(desktop.WindowRect(app.frmdialog.hWnd()).h, 89);
        EXPECT_FALSE(game.Timer1.Enabled());
        desktop.Key(VK_RETURN);
        desktop.Key(VK_ESCAPE);
        desktop.Key(VK_N);
        desktop.Click(app.frmdialog.Label1);
    });
    desktop.ThenWait(1000);
    desktop.Then([&] {
        EXPECT_TRUE(app.frmdialog.IsLoaded()); // only Space continues
        EXPECT_EQ(m.Level, 1);
        desktop.Key(VK_SPACE);
    });
    Ticks(1);
    EXPECT_TRUE(desktop.ScriptDone());

    EXPECT_EQ(m.DialogKind, dlgLevelComplete);
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_EQ(m.Score, 30);
    EXPECT_EQ(m.Level, 2);
    EXPECT_EQ(game.lblLevel.Caption(), "2");
    EXPECT_EQ(game.Timer1.Interval(), 250);
    EXPECT_TRUE(game.Timer1.Enabled());
    EXPECT_EQ(Rows(m.Board, 20),
              (std::vector<std::string>{"...........", "OYRGBPOYRGB", "YRGBPOYRGBP", "RGBPOYRGBPO"}));
    // Not drawn until the first tick of the new level, which is a fall.
    EXPECT_TRUE(ShowsEmpty(23, 1));
    Ticks(1);
    EXPECT_FALSE(ShowsEmpty(23, 1));
    EXPECT_EQ(m.PieceRow, 2);
}

TEST_F(Levels, ACloseRequestOnTheNoticeGoesOnAsSpaceDoes) {
    PlayToTheLandingThatClearsTheWell(*this);
    desktop.ThenWait(250);
    desktop.Then([&] { desktop.RequestClose(app.frmdialog.hWnd()); });
    Ticks(1);
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_EQ(m.Level, 2);
    EXPECT_TRUE(game.Timer1.Enabled());
    EXPECT_FALSE(app.application.Ended());
}

TEST(EvenRoundedColour, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, int16_t>> cases = {
        {0.0, 1}, {0.099, 1}, {0.1, 2}, {0.29, 2},  {0.3, 2},  {0.31, 3}, {0.5, 4},
        {0.7, 4}, {0.71, 5},  {0.9, 6}, {0.999, 6}, {-0.5, 1}, {7.0, 6}, // a source that breaks its promise
                                                                         // still gives a colour
    };
    for (const auto& [r, colour] : cases)
        EXPECT_EQ(EvenRoundedColour(r), colour) << "r = " << r;
}

struct NextLevelCase {
    int16_t level;    // before Space
    int32_t interval; // before Space
    int16_t nextLevel;
    int firstFullRow; // the highest row that the fill reaches
    int32_t nextInterval;
};

TEST_F(Levels, TheNextLevelFillsRowsAndEveryThirdLevelFallsFaster) {
    const std::vector<NextLevelCase> cases = {
        {1, 250, 2, 21, 250},         {2, 250, 3, 20, 240},   {5, 240, 6, 17, 230},   {13, 210, 14, 9, 210},
        {14, 210, 15, 10, 200},       {20, 190, 21, 10, 180}, {44, 110, 45, 10, 100}, {47, 100, 48, 10, 100},
        {32767, 100, 32767, 10, 100}, // the level stops at its largest
    };
    NewGame();
    for (const NextLevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        m.Board.fill(CellEmpty);
        m.Level = c.level;
        game.Timer1.Interval = c.interval;
        for (int i = 0; i < (BoardRows - c.firstFullRow + 1) * BoardCols; ++i)
            random.Append({Rounded(2)});
        LevelCompleteKeyDown(app, VK_SPACE);
        EXPECT_EQ(m.Level, c.nextLevel);
        EXPECT_EQ(game.lblLevel.Caption(), std::to_string(c.nextLevel));
        EXPECT_EQ(game.Timer1.Interval(), c.nextInterval);
        for (int row = 1; row <= BoardRows; ++row)
            EXPECT_EQ(Rows(m.Board, row, row)[0], std::string(11, row >= c.firstFullRow ? 'G' : '.'))
                << "row " << row;
    }
    EXPECT_EQ(random.used(), 7u + 11u * (3 + 4 + 7 + 15 + 14 + 14 + 14 + 14 + 14));
}

TEST_F(Levels, KeysOtherThanSpaceLeaveTheLevelAlone) {
    NewGame();
    for (int16_t key : {VK_RETURN, VK_ESCAPE, VK_Y, VK_N, VK_P, VK_DOWN}) {
        LevelCompleteKeyDown(app, key);
        EXPECT_EQ(m.Level, 1);
        EXPECT_EQ(Rows(m.Board, 23)[0], "...........");
    }
}

} // namespace
} // namespace quonder::testing
