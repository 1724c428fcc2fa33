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
    const Rect place = PlaceOf(game);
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
        MovesSinceLast(menu);
        desktop.Key(VK_SPACE, 1); // with Shift held, like Space alone
    });
    Ticks(1);
    EXPECT_TRUE(desktop.ScriptDone());
    // The notice puts the menu at the play screen's place, in one move.
    EXPECT_EQ(MovesSinceLast(menu), (Moves{{place.x, place.y}}));

    EXPECT_EQ(m.PieceRow, 4); // the game ended at the end of the fall, before any landing
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_FALSE(game.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(PlaceOf(menu), place);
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

TEST_F(GameOver, AScoreThatEntersTheTableOpensTheNameEntryOverThePlayScreen) {
    NewGame({4, 5, 4}, {1, 2, 3});
    Drag(game, 400, 300, 60, 40);
    const Rect place = PlaceOf(game);
    FillColumn6FromRow7(m);
    m.Level = 4;
    game.Timer1.Interval = 240;
    m.Score = 500;
    Ticks(3);

    frmHighScores& scores = app.frmHighScores;
    EXPECT_EQ(m.NewHighScore, True);
    EXPECT_EQ(m.GameInProgress, False);
    EXPECT_FALSE(menu.lblContinue.Enabled());
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(scores.hWnd()));
    EXPECT_EQ(PlaceOf(scores), place);
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_EQ(PlaceOf(game), place);
    EXPECT_EQ(m.Score, 500);

    // Dragged aside, the high-score screen uncovers the finished game, which keys do not restart.
    Drag(scores, 3, 3, 0, 300);
    desktop.ClickAt(game, 400, 100);
    Key(VK_P);
    Key(VK_DOWN);
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_EQ(m.PieceRow, 4);
    EXPECT_EQ(m.NewHighScore, True);

    // The name goes into the table; "Ok" brings the menu over the play screen's old place.
    desktop.ClickAt(scores, 3, 320); // below the play screen
    Settle();
    desktop.Type("Ada");

    Key(VK_RETURN);
    EXPECT_EQ(m.TopScores(1).Name, "Ada");
    EXPECT_EQ(m.TopScores(1).Score, 500);
    EXPECT_EQ(m.TopScores(1).Level, 4);
    desktop.Click(scores.lblOk);
    Settle();
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));

    // A new game goes on at the finished game's level and speed, in an empty well.
    desktop.Click(menu.lblNewGame);
    Settle();
    EXPECT_EQ(m.GameInProgress, True);
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.Level, 4);
    EXPECT_EQ(game.Timer1.Interval(), 240);
    EXPECT_EQ(Rows(m.Board, 1), Rows(Grid{}, 1));
    EXPECT_TRUE(game.Timer1.Enabled());
}

TEST_F(GameOver, EscapeOnTheFinishedGameLeadsBackToTheMenuAndTheResultIsEnteredOnce) {
    NewGame({4, 5, 4}, {1, 2, 3});
    FillColumn6FromRow7(m);
    m.Score = 500;
    Ticks(3);
    frmHighScores& scores = app.frmHighScores;
    ASSERT_TRUE(desktop.IsVisible(scores.hWnd()));

    // The high-score screen dragged aside, the finished game brought to the front.
    Drag(scores, 3, 3, 0, 300);
    desktop.ClickAt(game, 400, 100);
    Settle();
    Drag(game, 400, 300, -80, -20);
    const Rect place = PlaceOf(game);
    MovesSinceLast(menu);

    Key(VK_ESCAPE);
    EXPECT_EQ(MovesSinceLast(menu), (Moves{{place.x, place.y}})); // in one move, to its place
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(PlaceOf(menu), place);
    EXPECT_EQ(desktop.KeyboardWindow(), menu.hWnd());
    EXPECT_FALSE(desktop.IsVisible(game.hWnd()));
    EXPECT_TRUE(game.IsLoaded());
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_FALSE(menu.lblContinue.Enabled());
    EXPECT_EQ(m.GameInProgress, False);
    EXPECT_TRUE(desktop.IsVisible(scores.hWnd()));

    // The finished game stays as it ended: time passing neither moves it nor ends it again.
    app.application.RunFor(3000);
    EXPECT_EQ(m.PieceRow, 4);
    EXPECT_EQ(m.NewHighScore, True);

    desktop.ClickAt(scores, 3, 320);
    Settle();
    desktop.Type("Ada");
    Key(VK_RETURN);
    EXPECT_EQ(m.TopScores(1).Name, "Ada");
    EXPECT_EQ(m.TopScores(1).Score, 500);
    EXPECT_EQ(m.TopScores(2).Score, 0);
}

} // namespace
} // namespace quonder::testing
