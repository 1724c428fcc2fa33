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

// A game that ends at its third fall with a score of 500, which enters the empty table: the name
// entry opens over the play screen.
void EndOnTheNameEntry(PlayFixture& f) {
    f.NewGame({4, 5, 4}, {1, 2, 3});
    FillColumn6FromRow7(f.m);
    f.m.Score = 500;
    f.Ticks(3);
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

    // Dragged aside, the high-score screen uncovers the finished game. A press on it (a window
    // manager raises it and gives it the keyboard) brings the name entry back in front, with the
    // keyboard; the finished game neither moves nor restarts.
    Drag(scores, 3, 3, 0, 300);
    desktop.ShowWindow(game.hWnd());
    Drag(game, 400, 100, 50, 50);
    Settle();
    EXPECT_EQ(PlaceOf(game), place);
    EXPECT_EQ(desktop.TopWindow(), scores.hWnd());
    EXPECT_EQ(desktop.KeyboardWindow(), scores.hWnd());
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_EQ(m.PieceRow, 4);
    EXPECT_EQ(m.NewHighScore, True);

    // The name goes into the table; "Ok" brings the menu over the play screen's old place.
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

TEST_F(GameOver, TheFinishedGameTakesNoInputAndTheResultIsEnteredOnce) {
    EndOnTheNameEntry(*this);
    frmHighScores& scores = app.frmHighScores;
    ASSERT_TRUE(desktop.IsVisible(scores.hWnd()));

    // The high-score screen dragged aside; a press on the finished game and keys after it reach
    // the name entry, which keeps them (Escape leaves nothing while a name is wanted).
    Drag(scores, 3, 3, 0, 300);
    const Rect place = PlaceOf(game);
    desktop.ShowWindow(game.hWnd());
    desktop.ClickAt(game, 400, 100);
    Key(VK_ESCAPE);
    Key(VK_P);
    EXPECT_EQ(PlaceOf(game), place);
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(desktop.KeyboardWindow(), scores.hWnd());
    EXPECT_FALSE(game.Timer1.Enabled());

    // The finished game stays as it ended: time passing neither moves it nor ends it again.
    app.application.RunFor(3000);
    EXPECT_EQ(m.PieceRow, 4);
    EXPECT_EQ(m.NewHighScore, True);

    desktop.Type("Ada");
    Key(VK_RETURN);
    EXPECT_EQ(m.TopScores(1).Name, "pAda"); // the P typed above went to the name box
    EXPECT_EQ(m.TopScores(1).Score, 500);
    EXPECT_EQ(m.TopScores(2).Score, 0);
}

TEST_F(GameOver, ACloseRequestOnTheNoticeGoesOnAsSpaceDoes) {
    NewGame({4, 5, 4}, {1, 2, 3});
    FillColumn6FromRow7(m);
    Ticks(2);
    desktop.ThenWait(250); // the third fall, which waits in the notice
    desktop.Then([&] { desktop.RequestClose(app.frmdialog.hWnd()); });
    Ticks(1);
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_FALSE(game.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_FALSE(app.application.Ended());
}

// At the name entry, a close request on the entry or on the finished game behind it saves the
// result with the name typed so far, then ends the program.
TEST_F(GameOver, ACloseRequestAtTheNameEntrySavesTheNameTypedAndEnds) {
    EndOnTheNameEntry(*this);
    ASSERT_TRUE(desktop.IsVisible(app.frmHighScores.hWnd()));
    desktop.Type("Cy");
    desktop.RequestClose(game.hWnd());
    Settle();
    EXPECT_TRUE(app.application.Ended());
    Module1 saved;
    LoadScores(saved, app.TopScoresFile);
    EXPECT_EQ(saved.TopScores(1).Name, "Cy");
    EXPECT_EQ(saved.TopScores(1).Score, 500);
}

} // namespace
} // namespace quonder::testing
