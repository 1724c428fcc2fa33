// The end of a game: a full entry column, the game-over notice and the way back to the menu, and
// a final score that enters the top-scores table.
#include "play_fixture.h"

namespace quonder::testing {
namespace {

using GameOver = PlayFixture;

// Column 6 filled from row 7 to the floor with colours that make no run: the next piece fills it
// to row 4 at its third fall.
void FillColumn6FromRow7(Module1& m) {
    for (int row = 7; row <= BoardRows; ++row)
        m.Board(row, 6) = row % 2 ? CellRed : CellGreen;
}

TEST_F(GameOver, AFullEntryColumnEndsTheGameAndSpaceBringsTheMenuToThePlayScreensPlace) {
    NewGame({4, 5, 4}, {1, 2, 3});
    Drag(game, 400, 300, -100, -30);
    const Rect place = Place(game);
    FillColumn6FromRow7(m);
    Ticks(2);
    EXPECT_EQ(m.PieceRow, 3);

    desktop.ThenWait(250); // the third fall, which waits in the notice
    desktop.Then([&] {
        EXPECT_EQ(m.DialogKind, dlgGameOver);
        EXPECT_EQ(desktop.WindowRect(app.frmdialog.hWnd()).w, 361);
        EXPECT_EQ(desktop.WindowRect(app.frmdialog.hWnd()).h, 89);
        EXPECT_EQ(m.GameInProgress, False);
        EXPECT_FALSE(menu.lblContinue.Enabled());
        EXPECT_FALSE(game.Timer1.Enabled());
        desktop.Click(app.frmdialog.Label2); // the notice takes no clicks
        desktop.Key(VK_RETURN);
        desktop.Key(VK_ESCAPE);
    });
    desktop.Then([&] {
        EXPECT_TRUE(app.frmdialog.IsLoaded());
        desktop.Key(VK_SPACE, 1); // with Shift held, like Space alone
    });
    Ticks(1);
    EXPECT_TRUE(desktop.ScriptDone());

    EXPECT_EQ(m.PieceRow, 4); // the game ended at the end of the fall, before any landing
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_FALSE(game.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(Place(menu), place);
    EXPECT_FALSE(menu.lblContinue.Enabled());
    EXPECT_EQ(m.GameInProgress, False);
    EXPECT_EQ(m.NewHighScore, False);
    EXPECT_EQ(m.Score, 0);

    // The next game starts as the first of the run did.
    NewGame({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(m.Level, 1);
    EXPECT_EQ(game.Timer1.Interval(), 250);
    EXPECT_EQ(m.PieceRow, 1);
    EXPECT_EQ(game.Picture2.Image(), PaintEmptyWell());
    EXPECT_TRUE(menu.lblContinue.Enabled());
}

TEST_F(GameOver, AScoreThatEntersTheTableLeavesThePlayScreenAsItEnded) {
    NewGame({4, 5, 4}, {1, 2, 3});
    FillColumn6FromRow7(m);
    m.Score = 500;
    Ticks(3);
    EXPECT_EQ(m.NewHighScore, True);
    EXPECT_EQ(m.GameInProgress, False);
    EXPECT_FALSE(menu.lblContinue.Enabled());
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_EQ(m.Score, 500);
    EXPECT_FALSE(app.frmdialog.IsLoaded());

    // A finished game does not start again from the play screen.
    desktop.ClickAt(game, 400, 300);
    Key(VK_P);
    Key(VK_DOWN);
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_EQ(m.PieceRow, 4);
}

} // namespace
} // namespace quonder::testing
