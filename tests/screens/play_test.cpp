// The play screen as a player meets it: the start of a game, the fall tick by tick and the
// landing, the keys, the pause, Escape and "Continue Game", and the menu's questions during a game.
#include "play_fixture.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace quonder::testing {
namespace {

using PlayScreen = PlayFixture;

// The menu is first dragged away from where it opens, so that the play screen's place can only
// match the menu if it copies the menu's current place rather than a fixed one.
TEST_F(PlayScreen, NewGameOpensThePlayScreenInTheMenusPlaceWithTheBuiltInPicturesUntilTheFirstTick) {
    Drag(menu, 100, 300, -150, -60);
    NewGame({1, 2, 3}, {4, 5, 6});

    EXPECT_EQ(PlaceOf(game), (Rect{menu.Left, menu.Top, 470, 600}));
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    EXPECT_TRUE(menu.lblContinue.Enabled());
    EXPECT_EQ(m.GameInProgress, True);
    EXPECT_EQ(m.Level, 1);
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(game.lblLevel.Caption(), "1");
    EXPECT_EQ(game.lblScore.Caption(), "0");
    EXPECT_EQ(game.Timer1.Interval(), 250);
    EXPECT_TRUE(game.Timer1.Enabled());
    EXPECT_EQ(PieceCells(), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ((std::array{m.PieceRow, m.PieceCol}), (std::array<int16_t, 2>{1, 6}));
    EXPECT_EQ((std::vector<int16_t>{m.NextPiece(1), m.NextPiece(2), m.NextPiece(3)}),
              (std::vector<int16_t>{4, 5, 6}));
    // Before the first tick, the well and the preview still show the built-in pictures; nothing of
    // the piece is drawn yet.
    EXPECT_EQ(game.Picture2.Image(), PaintEmptyWell());
    EXPECT_EQ(game.picNextPiece.Image(), PaintNextBox());

    // With an interval of 250 the first fall comes at exactly 250 ms: after 249 ms the piece is
    // still at row 1.
    app.application.RunFor(249);
    EXPECT_EQ(m.PieceRow, 1);
    app.application.RunFor(1);
    EXPECT_EQ(m.PieceRow, 2);
    // At PieceRow 2 the three blocks fill rows 2 to 4; only row 4 lies inside the drawn well,
    // which begins at row 4, so only the bottom block shows.
    EXPECT_FALSE(ShowsEmpty(4, 6)); // the bottom block has entered the well
    EXPECT_TRUE(ShowsEmpty(5, 6));
    EXPECT_NE(game.picNextPiece.Image(), PaintNextBox());
    EXPECT_EQ(game.Picture3.Image(), PaintEmptyWell()); // the well's source, untouched by its drawing
}

TEST_F(PlayScreen, APieceFallsARowPerTickAndItsLandingBringsTheNextPiece) {
    NewGame({1, 2, 3}, {4, 5, 6});
    // Twenty falls bring the top block from row 1 to row 21, which puts the bottom block on the
    // floor at row 23, in the middle of the eleven columns.
    Ticks(20);
    EXPECT_EQ(m.PieceRow, 21);
    EXPECT_EQ(Rows(m.Board, 21), (std::vector<std::string>{".....R.....", ".....G.....", ".....B....."}));

    // The next piece's four draws must be queued before the landing tick, because that tick makes
    // the piece after the next one.
    ThenPiece(2, 2, 3);
    const uint64_t before = desktop.Now();
    Ticks(1);
    // Two searches that find nothing, each with its removal step of two pauses.
    EXPECT_EQ(desktop.Now() - before, 250u + 4 * 250u);
    // The new piece enters at row 1; the tick that fell due during the pauses comes late and
    // lets it fall once.
    EXPECT_EQ((std::array{m.PieceRow, m.PieceCol}), (std::array<int16_t, 2>{2, 6}));
    EXPECT_EQ(PieceCells(), (std::vector<int16_t>{4, 5, 6}));
    EXPECT_EQ(Rows(m.Board, 21), (std::vector<std::string>{".....R.....", ".....G.....", ".....B....."}));
    EXPECT_EQ(m.Score, 0);
    EXPECT_TRUE(game.Timer1.Enabled());
}

// The red bottom block lands at row 23, column 6, beside the two reds placed in columns 4 and 5,
// which makes a run of three in that row.
TEST_F(PlayScreen, ALandingThatMakesARunRemovesItWithItsPausesAndScores) {
    NewGame({2, 3, 1}, {4, 5, 6});
    SetBottom(m.Board, {"...RR......"});
    Ticks(20);
    ThenPiece(2, 2, 3);
    const uint64_t before = desktop.Now();
    Ticks(1);
    // A pass that removes the run, one that finds nothing, and the search after the new piece.
    EXPECT_EQ(desktop.Now() - before, 250u + 6 * 250u);
    // Once the run is removed, the green and blue above column 6 drop one row each, leaving row 21
    // empty.
    EXPECT_EQ(Rows(m.Board, 21), (std::vector<std::string>{"...........", ".....G.....", ".....B....."}));
    EXPECT_EQ(m.Score, 30);
    EXPECT_EQ(game.lblScore.Caption(), "30");
    // Column 6 of row 23 now holds the blue block, while column 4 has been drawn empty after the
    // removal.
    EXPECT_FALSE(ShowsEmpty(23, 6));
    EXPECT_TRUE(ShowsEmpty(23, 4));
}

// One key press on a new game, and where the piece and column 6 of the board stand after it.
struct KeyCase {
    const char* what;
    int ticks; // ticks before the key: the piece's top is then at row 1 + ticks
    int16_t key;
    // The shift state sent with the key: 0 for none, 1 for Shift and 2 for Ctrl, going by the case
    // names.
    int16_t shift;
    int16_t row, col;
    std::vector<int16_t> piece;
    std::string column6; // rows 1 to 23 of column 6 afterwards, top first
};

// Spells one column from row 1 down to the last row, one character per cell, so that the board's
// copy of the piece can be compared as text.
std::string Column(const Grid& g, int col) {
    std::string s;
    for (int row = 1; row <= BoardRows; ++row)
        s += CharFromCell(g(row, col));
    return s;
}

// The board holds the piece's blocks only as of the last fall. A sideways move or a rotation
// therefore changes PieceCol or the piece, but column 6 keeps its old blocks or is already
// cleared.
TEST_F(PlayScreen, KeysMoveRotateAndDropThePiece) {
    const std::string empty(23, '.');
    const std::vector<KeyCase> cases = {
        {"left before the second fall is refused", 1, VK_LEFT, 0, 2, 6, {1, 2, 3}, ".RGB" + empty.substr(4)},
        {"right before the second fall is refused",
         1,
         VK_RIGHT,
         0,
         2,
         6,
         {1, 2, 3},
         ".RGB" + empty.substr(4)},
        {"left after the second fall leaves column 6", 2, VK_LEFT, 0, 3, 5, {1, 2, 3}, empty},
        {"right after the second fall leaves column 6", 2, VK_RIGHT, 0, 3, 7, {1, 2, 3}, empty},
        {"rotate changes the piece, not the well", 2, VK_UP, 0, 3, 6, {2, 3, 1}, "..RGB" + empty.substr(5)},
        {"soft drop falls one row", 1, VK_DOWN, 0, 3, 6, {1, 2, 3}, "..RGB" + empty.substr(5)},
        {"shift drops to the floor", 1, VK_DOWN, 1, 21, 6, {1, 2, 3}, empty.substr(3) + "RGB"},
        {"ctrl drops to the floor", 0, VK_DOWN, 2, 21, 6, {1, 2, 3}, empty.substr(3) + "RGB"},
    };
    // Each case on a game of its own, on a freshly loaded play screen.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing GameInProgress, "New Game" would ask whether to abandon the running
        // game; unloading makes the next case start on a freshly loaded play screen.
        if (m.GameInProgress) {
            Key(VK_ESCAPE);
            m.GameInProgress = False;
            game.Unload();
        }
        NewGame({1, 2, 3}, {4, 5, 6});
        Ticks(c.ticks);
        Key(c.key, c.shift);
        EXPECT_EQ(m.PieceRow, c.row);
        EXPECT_EQ(m.PieceCol, c.col);
        EXPECT_EQ(PieceCells(), c.piece);
        EXPECT_EQ(Column(m.Board, 6), c.column6);
        EXPECT_TRUE(game.Timer1.Enabled());
    }
}

TEST_F(PlayScreen, ASidewaysMoveShowsOnlyAtTheNextFall) {
    NewGame({1, 2, 3}, {4, 5, 6});
    // After two falls the piece fills rows 3 to 5 of column 6, and only rows 4 and 5 of it are
    // visible.
    Ticks(2); // rows 3 to 5
    Key(VK_LEFT);
    EXPECT_FALSE(ShowsEmpty(4, 6)); // not redrawn: the piece still shows in its old column
    EXPECT_TRUE(ShowsEmpty(4, 5));
    Ticks(1);
    // The fall both moves the piece to rows 4 to 6 and redraws it in column 5.
    EXPECT_EQ(Column(m.Board, 5).substr(0, 7), "...RGB.");
    EXPECT_TRUE(ShowsEmpty(4, 6));
    EXPECT_FALSE(ShowsEmpty(4, 5));
}

TEST_F(PlayScreen, PPausesAndAnyKeyResumesAndDoesItsOwnWork) {
    NewGame({1, 2, 3}, {4, 5, 6});
    Ticks(2);
    Key(VK_P);
    EXPECT_FALSE(game.Timer1.Enabled());
    // While paused, no time makes the piece fall: 2000 ms would be eight falls at 250 ms.
    app.application.RunFor(2000);
    EXPECT_EQ(m.PieceRow, 3);

    Key(VK_P);
    EXPECT_TRUE(game.Timer1.Enabled());
    Ticks(1);
    EXPECT_EQ(m.PieceRow, 4);

    // A key pressed while paused resumes play and still does its own binding, so Left both resumes
    // and moves.
    Key(VK_P);
    Key(VK_LEFT); // resumes and moves
    EXPECT_TRUE(game.Timer1.Enabled());
    EXPECT_EQ(m.PieceCol, 5);
    Ticks(1);
    EXPECT_EQ(m.PieceRow, 5);
}

TEST_F(PlayScreen, AKeyThatIsNoBindingOnlyRedraws) {
    NewGame({1, 2, 3}, {4, 5, 6});
    Key(VK_A);
    EXPECT_EQ((std::array{m.PieceRow, m.PieceCol}), (std::array<int16_t, 2>{1, 6}));
    EXPECT_EQ(PieceCells(), (std::vector<int16_t>{1, 2, 3}));
    // Before the first tick the preview still shows the built-in picture, so any difference here
    // comes from the redraw the key caused.
    EXPECT_NE(game.picNextPiece.Image(), PaintNextBox()); // the preview is drawn now
}

TEST_F(PlayScreen, EscapeSuspendsAtTheDraggedPlaceAndContinueResumesAtTheMenusPlace) {
    NewGame();
    Ticks(2);
    // Pausing first shows at the end that "Continue Game" restarts the timer even though P had
    // stopped it.
    Key(VK_P);
    Drag(game, 400, 300, -120, -50);
    const Rect dragged = PlaceOf(game);
    // Empties the menu's recorded moves so that the check after Escape sees only the move Escape
    // itself made.
    MovesSinceLast(menu);

    Key(VK_ESCAPE);
    EXPECT_EQ(MovesSinceLast(menu), (Moves{{dragged.x, dragged.y}})); // Left and Top together
    EXPECT_FALSE(desktop.IsVisible(game.hWnd()));
    EXPECT_TRUE(game.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(PlaceOf(menu), dragged);
    EXPECT_FALSE(game.Timer1.Enabled());
    EXPECT_EQ(m.GameInProgress, True);
    EXPECT_TRUE(menu.lblContinue.Enabled());
    // While the game is suspended the piece stays at row 3.
    app.application.RunFor(2000);
    EXPECT_EQ(m.PieceRow, 3);

    // The menu is moved after the suspend, so "Continue Game" has to place the play screen at the
    // menu's new place and not at the one it left.
    Drag(menu, 100, 300, 200, 80);
    MovesSinceLast(game);
    desktop.Click(menu.lblContinue);
    Settle();
    EXPECT_EQ(MovesSinceLast(game), (Moves{{PlaceOf(menu).x, PlaceOf(menu).y}}));
    EXPECT_EQ(PlaceOf(game), PlaceOf(menu));
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(menu.lblContinue.ForeColor(), Yellow);
    EXPECT_TRUE(game.Timer1.Enabled()); // the pause is not remembered
    Ticks(1);
    EXPECT_EQ(m.PieceRow, 4);
}

// Unlike the menu's background, pressing on the well or a label and moving the pointer 40 pixels
// each way leaves the window where it was.
TEST_F(PlayScreen, ThePlayScreensWellAndLabelsDoNotDragIt) {
    NewGame();
    const Rect before = PlaceOf(game);
    for (const Control* c : std::initializer_list<const Control*>{&game.Picture2, &game.lblScore}) {
        desktop.PressOn(*c);
        desktop.MoveTo(desktop.PointerX() + 40, desktop.PointerY() + 40);
        desktop.Release();
        Settle();
        EXPECT_EQ(PlaceOf(game), before);
    }
}

TEST_F(PlayScreen, NewGameDuringAGameAsksAndNoLeavesEverythingAsItWas) {
    NewGame();
    Ticks(3);
    Key(VK_ESCAPE);
    const Grid board = m.Board;
    // The queued step runs once the question is up, which is while the click on "New Game" is
    // still waiting for its answer.
    desktop.Then([&] {
        EXPECT_EQ(app.frmdialog.lblText.Caption(), "Game in progress, start new anyway?");
        desktop.Click(app.frmdialog.lblNo);
    });
    desktop.Click(menu.lblNewGame);
    Settle();
    EXPECT_EQ(m.DialogAnswer, ansNo);
    EXPECT_FALSE(app.frmdialog.IsLoaded());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_FALSE(desktop.IsVisible(game.hWnd()));
    EXPECT_EQ(menu.lblNewGame.ForeColor(), Yellow);
    EXPECT_EQ(m.Board, board);
    // Three falls put the piece at row 4, and the refused new game leaves it there.
    EXPECT_EQ(m.PieceRow, 4);
}

TEST_F(PlayScreen, NewGameDuringAGameAnsweredYesKeepsLevelSpeedAndPieceButEmptiesTheWell) {
    NewGame({1, 2, 3}, {4, 5, 6});
    Ticks(3);
    // Level, speed and score are set by hand to values a new game would not give, so the checks
    // can tell which of them a "Yes" resets.
    m.Level = 7;
    game.lblLevel.Caption = "7";
    game.Timer1.Interval = 230;
    m.Score = 120;
    game.lblScore.Caption = "120";
    SetBottom(m.Board, {"RGBRGBRGBRG"});
    Key(VK_ESCAPE);
    Drag(menu, 100, 300, 90, 40);
    MovesSinceLast(game);

    desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
    desktop.Click(menu.lblNewGame);
    Settle();
    EXPECT_EQ(m.DialogAnswer, ansYes);
    EXPECT_EQ(PlaceOf(game), PlaceOf(menu));
    EXPECT_EQ(MovesSinceLast(game), (Moves{{PlaceOf(menu).x, PlaceOf(menu).y}}));
    EXPECT_TRUE(desktop.IsVisible(game.hWnd()));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    // The whole board equals a default-constructed grid, which empties even the bottom row set
    // above.
    EXPECT_EQ(Rows(m.Board, 1), Rows(Grid{}, 1));
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(game.lblScore.Caption(), "120"); // until the first landing
    EXPECT_EQ(m.Level, 7);
    EXPECT_EQ(game.lblLevel.Caption(), "7");
    EXPECT_EQ(game.Timer1.Interval(), 230);
    // The current piece keeps its place at row 4. It is not yet written into the emptied board,
    // and it shows there after one fall at the kept interval of 230.
    EXPECT_EQ((std::array{m.PieceRow, m.PieceCol}), (std::array<int16_t, 2>{4, 6}));
    app.application.RunFor(230);
    EXPECT_EQ(m.PieceRow, 5);
    EXPECT_EQ(Column(m.Board, 6).substr(0, 8), "....RGB.");
}

TEST_F(PlayScreen, ExitDuringAGameAsksNoStaysWithExitWhiteAndYesEnds) {
    NewGame();
    Key(VK_ESCAPE);
    desktop.Then([&] {
        EXPECT_EQ(app.frmdialog.lblText.Caption(), "Game in progress, exit anyway?");
        desktop.MoveOver(app.frmdialog.lblNo);
    });
    // Two queued steps: the first moves the pointer onto "No" inside the dialog, and the second
    // clicks it.
    desktop.Then([&] { desktop.Click(app.frmdialog.lblNo); });
    desktop.MoveOver(menu.lblExit);
    desktop.Click(menu.lblExit);
    Settle();
    EXPECT_FALSE(app.application.Ended());
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    // "Exit" is white after "No", although the pointer was on it when it was clicked.
    EXPECT_EQ(menu.lblExit.ForeColor(), White);
    EXPECT_TRUE(game.IsLoaded());

    desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
    desktop.Click(menu.lblExit);
    Settle();
    EXPECT_TRUE(app.application.Ended());
    EXPECT_TRUE(app.application.Forms().empty());
    EXPECT_EQ(desktop.WindowCount(), 0);
}

// The desktop's close request on the play screen does what "Exit" on the menu would: during a game
// it asks first, above the play screen, and the piece waits for the answer; "No" plays on, "Yes"
// ends.
TEST_F(PlayScreen, ACloseRequestDuringAGameAsksAboveThePlayScreenWhileThePieceWaits) {
    NewGame();
    Ticks(2);
    const int row = m.PieceRow;
    frmdialog& dialog = app.frmdialog;
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblText.Caption(), "Game in progress, exit anyway?");
        // The question is owned by the play screen, and the timer is off while it is up.
        EXPECT_EQ(desktop.Owner(dialog.hWnd()), game.hWnd());
        EXPECT_FALSE(game.Timer1.Enabled());
    });
    // Two seconds with the question open would be eight falls at 250 ms; the piece must not have
    // moved.
    desktop.ThenWait(2000);
    desktop.Then([&] {
        EXPECT_EQ(m.PieceRow, row);
        desktop.Click(dialog.lblNo);
    });
    desktop.RequestClose(game.hWnd());
    Settle();
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_TRUE(game.Timer1.Enabled());
    // After "No", keys go back to the play screen, and the timer runs again.
    EXPECT_EQ(desktop.KeyboardWindow(), game.hWnd());
    Ticks(1);
    EXPECT_EQ(m.PieceRow, row + 1);

    // Paused with P, the game stays paused after "No".
    Key(VK_P);
    desktop.Then([&] { desktop.Click(dialog.lblNo); });
    desktop.RequestClose(game.hWnd());
    Settle();
    // The close request keeps the P pause: "No" does not restart the timer.
    EXPECT_FALSE(game.Timer1.Enabled());

    desktop.Then([&] { desktop.Click(dialog.lblYes); });
    desktop.RequestClose(game.hWnd());
    Settle();
    EXPECT_TRUE(app.application.Ended());
    EXPECT_EQ(desktop.WindowCount(), 0);
}

// On the menu (the game suspended) and on the screens it opens, the close request asks during a
// game ("No" leaves the screen up) and ends the program otherwise.
TEST(CloseRequests, OnTheOtherScreensAskOnlyDuringAGame) {
    // Each entry picks one screen from a program, so that every pass of the loops below can build
    // its own fresh program.
    const std::function<Form&(App&)> screens[] = {
        [](App& a) -> Form& { return a.frmMenu; },       [](App& a) -> Form& { return a.frmHelp; },
        [](App& a) -> Form& { return a.frmControls; },   [](App& a) -> Form& { return a.frmCredits; },
        [](App& a) -> Form& { return a.frmHighScores; },
    };
    for (const auto& of : screens) {
        for (bool playing : {true, false}) {
            // Each screen and game state gets a freshly started program, so no answer or window
            // from an earlier pass carries over.
            TestProgram p;
            p.Start();
            Form& screen = of(p.app);
            SCOPED_TRACE(std::string(typeid(screen).name()) + (playing ? " during a game" : ""));
            if (playing) {
                p.desktop.Click(p.menu.lblNewGame);
                // The game is started and then suspended with Escape, which leaves the menu up
                // while GameInProgress stays set.
                p.Key(VK_ESCAPE);
            }
            // The menu is already showing after the start or the suspend, and the other screens
            // are brought up in its place.
            if (&screen != &p.menu) {
                screen.Show();
                p.menu.Hide();
                p.Settle();
            }
            // The "No" click is queued only when playing, because only then is there a question;
            // ScriptDone below checks that the question was asked and answered.
            if (playing) p.desktop.Then([&] { p.desktop.Click(p.app.frmdialog.lblNo); });
            p.desktop.RequestClose(screen.hWnd());
            p.Settle();
            EXPECT_TRUE(p.desktop.ScriptDone());
            EXPECT_EQ(p.app.application.Ended(), !playing);
            if (playing) {
                EXPECT_TRUE(p.desktop.IsVisible(screen.hWnd()));
            }
        }
    }
}

} // namespace
} // namespace quonder::testing
