// The dialog window on the headless desktop: the frame and size of each kind, the label buttons
// under the mouse, the keys that close the notices and the ones that do nothing, and the answers.
#include "screens/dialog.h"
#include "tests/support/program_fixture.h"

#include <functional>

namespace quonder {
namespace {

// The colour this test expects at sampled points of a frame's outline in the dialog's last
// presented frame.
constexpr Color Grey = Rgb(128, 128, 128);
// These key codes are the letters' character values and are among the keys the questions must
// ignore.
constexpr int16_t VK_Y = 'Y', VK_N = 'N';

// The fixture adds the dialog and two probes: Shown reads the dialog's window rectangle from the
// desktop, and FrameAt turns a point in the dialog into one of its four frames.
struct DialogFixture : ProgramFixture {
    frmdialog& dialog = app.frmdialog;

    Rect Shown() { return desktop.WindowRect(dialog.hWnd()); }
    // The frame that holds what the mouse would hit at (x, y) of the dialog.
    const Container* FrameAt(int x, int y) {
        // If HitTest finds no control at the point, the point counts as belonging to no frame.
        Control* c = dialog.HitTest(x, y);
        if (c == nullptr) return nullptr;
        // A point counts for a frame only if it hits the frame itself or a direct child of it. Any
        // other control gives nullptr, and the sampling loop in the first test then fails at that
        // point.
        for (const Frame* f : {&dialog.frameLevelComplete, &dialog.frameGameOver, &dialog.frameYesNo,
                               &dialog.frameSetControls})
            if (c == f || &c->Parent() == f) return f;
        return nullptr;
    }
};

// Each case holds one dialog kind. The frame and the text are read through std::function so that
// the same loop can check every kind against its own controls.
struct KindCase {
    int32_t kind;
    int width, height;
    std::function<Frame&(frmdialog&)> frame;
    std::function<std::string(frmdialog&)> text;
    std::string expected;
};

TEST_F(DialogFixture, EachKindShowsOnlyItsFrameAtTheWindowsSizeWithItsText) {
    const std::vector<KindCase> cases = {
        {dlgLevelComplete, 361, 89, [](frmdialog& d) -> Frame& { return d.frameLevelComplete; },
         [](frmdialog& d) { return d.Label1.Caption(); },
         "Congratulations, Level Complete (Press Spacebar to continue)"},
        {dlgGameOver, 361, 89, [](frmdialog& d) -> Frame& { return d.frameGameOver; },
         [](frmdialog& d) { return d.Label2.Caption() + "|" + d.Label3.Caption(); },
         "Game Over|(Press Spacebar to continue)"},
        {dlgConfirmExit, 385, 129, [](frmdialog& d) -> Frame& { return d.frameYesNo; },
         [](frmdialog& d) { return d.lblText.Caption(); }, "Game in progress, exit anyway?"},
        {dlgConfirmNewGame, 385, 129, [](frmdialog& d) -> Frame& { return d.frameYesNo; },
         [](frmdialog& d) { return d.lblText.Caption(); }, "Game in progress, start new anyway?"},
        {dlgSaveControls, 385, 129, [](frmdialog& d) -> Frame& { return d.frameYesNo; },
         [](frmdialog& d) { return d.lblText.Caption(); }, "Save changes?"},
        {dlgControlsNotSet, 361, 153, [](frmdialog& d) -> Frame& { return d.frameSetControls; },
         [](frmdialog& d) { return d.Label4.Caption(); },
         "One of the controls is not set, all controls must be chosen to continue"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // ShowDialog is modal, so each check is queued first and runs inside its loop. Capturing c
        // by reference works because ShowDialog returns before the for loop moves on.
        desktop.Then([&] {
            const Rect r = Shown();
            EXPECT_EQ(r.w, c.width);
            EXPECT_EQ(r.h, c.height);
            EXPECT_TRUE(desktop.IsVisible(dialog.hWnd()));
            EXPECT_EQ(c.text(dialog), c.expected);
            // The grid starts at (4, 2) and steps 20 across and 10 down. For 361 x 89 that is x =
            // 4..344 (18 columns) and y = 2..82 (9 rows): 162 points, each of which must hit this
            // kind's frame, so no other frame shows anywhere.
            for (int y = 2; y < c.height; y += 10)
                for (int x = 4; x < c.width; x += 20)
                    EXPECT_EQ(FrameAt(x, y), &c.frame(dialog)) << x << ", " << y;
            // The frame's outline runs round the window's edge.
            const Surface& shot = desktop.LastFrame(dialog.hWnd());
            // The points are both outer corners and spots along the bottom, left and right sides.
            for (auto [x, y] : {std::pair{0, 0},
                                {c.width - 1, c.height - 1},
                                {c.width / 2, c.height - 2},
                                {2, c.height / 2},
                                {c.width - 3, 5}})
                EXPECT_EQ(shot.at(x, y), Grey) << x << ", " << y;
            // No label button may start lit.
            for (Label* b : {&dialog.lblYes, &dialog.lblNo, &dialog.lblOk})
                EXPECT_EQ(b->ForeColor(), White);
            // Each kind must be closed its own way. Otherwise the modal ShowDialog never returns
            // and the queued script is never finished.
            switch (c.kind) {
            case dlgLevelComplete:
            case dlgGameOver:
                // The game's own keys close these (tested with the game); here the window goes,
                // and a key to the menu wakes the modal loop.
                dialog.Unload();
                desktop.Key(VK_SHIFT);
                break;
            case dlgControlsNotSet:
                desktop.Click(dialog.lblOk);
                break;
            default:
                desktop.Click(dialog.lblNo);
            }
        });
        // This call blocks until the queued step has closed the dialog.
        ShowDialog(app, c.kind);
        EXPECT_EQ(m.DialogKind, c.kind);
        EXPECT_FALSE(dialog.IsLoaded());
        // This proves that the queued step actually ran inside the modal loop.
        EXPECT_TRUE(desktop.ScriptDone());
    }
}

TEST_F(DialogFixture, OpensCentredOnTheWindowThatAsked) {
    desktop.Then([&] {
        // The dialog is centred on the menu, which the test takes as 470 x 600: (470 - 385) / 2 =
        // 42 and (600 - 129) / 2 = 235 are added to the menu's Left and Top.
        EXPECT_EQ(Shown(),
                  (Rect{app.frmMenu.Left + (470 - 385) / 2, app.frmMenu.Top + (600 - 129) / 2, 385, 129}));
        desktop.Click(dialog.lblYes);
    });
    AskYesNo(app, "Save changes?");
}

// Each step is queued with its own Then, so the desktop has handled one mouse move before the next
// check reads the colours.
TEST_F(DialogFixture, YesAndNoLightUpInPairsAndTheFrameTurnsBothWhite) {
    desktop.Then([&] { desktop.MoveOver(dialog.lblYes); });
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblYes.ForeColor(), Yellow);
        EXPECT_EQ(dialog.lblNo.ForeColor(), White);
        desktop.MoveOver(dialog.lblNo); // straight across
    });
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblNo.ForeColor(), Yellow);
        EXPECT_EQ(dialog.lblYes.ForeColor(), White);
        // The part of "No"'s box below its label belongs to the frame.
        desktop.MoveTo(dialog.Left + dialog.lblNo.Left + 80, dialog.Top + 80 + 34);
    });
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblNo.ForeColor(), White);
        EXPECT_EQ(dialog.lblYes.ForeColor(), White);
        desktop.Click(dialog.lblYes);
    });
    ShowDialog(app, dlgSaveControls);
    // Only the final click decides the answer; the hovering before it leaves it alone.
    EXPECT_EQ(m.DialogAnswer, ansYes);
}

TEST_F(DialogFixture, OkLightsUpAndLeavesTheAnswerAsItWas) {
    // The answer is preset to No, so any change made by "Ok" would show.
    m.DialogAnswer = ansNo;
    desktop.Then([&] { desktop.MoveOver(dialog.lblOk); });
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblOk.ForeColor(), Yellow);
        // For the 361 x 153 notice, this point lies inside the window but off "Ok", on the frame.
        desktop.MoveTo(dialog.Left + 10, dialog.Top + 130);
    });
    desktop.Then([&] {
        EXPECT_EQ(dialog.lblOk.ForeColor(), White);
        desktop.Click(dialog.lblOk);
    });
    ShowDialog(app, dlgControlsNotSet);
    EXPECT_EQ(m.DialogAnswer, ansNo);
    EXPECT_FALSE(dialog.IsLoaded());
}

TEST_F(DialogFixture, QuestionsAndTheKeyNoticeIgnoreEveryKeyAndCannotBeDragged) {
    for (int32_t kind : {dlgSaveControls, dlgControlsNotSet}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // The first step fills this in and the later step reads it, so the comparison is made
        // after the keys and the drag.
        Rect before{};
        desktop.Then([&] {
            before = Shown();
            for (int16_t key : {VK_SPACE, VK_RETURN, VK_ESCAPE, VK_Y, VK_N})
                desktop.Key(key);
            // The press near the top-left corner and release 100 right and 50 down would drag a
            // draggable window; this one must stay put.
            desktop.MoveTo(dialog.Left + 5, dialog.Top + 5);
            desktop.Press();
            desktop.MoveTo(dialog.Left + 105, dialog.Top + 55);
            desktop.Release();
        });
        // The wait gives any late reaction to the keys or the drag time to show before the check.
        desktop.ThenWait(100);
        desktop.Then([&] {
            EXPECT_TRUE(dialog.IsLoaded());
            EXPECT_EQ(Shown(), before);
            // The test closes the window its own way so the modal ShowDialog returns.
            desktop.Click(kind == dlgControlsNotSet ? dialog.lblOk : dialog.lblNo);
        });
        ShowDialog(app, kind);
        EXPECT_TRUE(desktop.ScriptDone());
    }
    // "No" to "Save changes?" changes no binding.
    EXPECT_EQ((std::array{m.KeyMoveDown, m.KeyRotate, m.KeyMoveLeft, m.KeyMoveRight}),
              (std::array<int16_t, 4>{40, 38, 37, 39}));
}

// The desktop's close request answers a question "No" and closes the key notice as "Ok" does
// (the notices of the game go on as Space does: tested with the game).
TEST_F(DialogFixture, ACloseRequestAnswersAsTheWindowsOwnWayOut) {
    for (int32_t kind : {dlgConfirmExit, dlgConfirmNewGame, dlgSaveControls, dlgControlsNotSet}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // The answer is preset to Yes. The questions must turn it to No, while the key notice must
        // leave it alone.
        m.DialogAnswer = ansYes;
        desktop.Then([&] { desktop.RequestClose(dialog.hWnd()); });
        ShowDialog(app, kind);
        EXPECT_TRUE(desktop.ScriptDone());
        EXPECT_FALSE(dialog.IsLoaded());
        EXPECT_EQ(m.DialogAnswer, kind == dlgControlsNotSet ? ansYes : ansNo);
    }
    // After all four requests the program is still running and the menu stays up.
    EXPECT_FALSE(app.application.Ended());
    EXPECT_FALSE(app.frmGame.IsLoaded()); // no new game
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
}

TEST_F(DialogFixture, AnUnknownKindIsRecordedAndShowsNothing) {
    // These values match no kind. ShowDialog still records the value but shows nothing, so no
    // script step is queued to close it.
    for (int32_t kind : {0, 7, -1}) {
        ShowDialog(app, kind);
        EXPECT_EQ(m.DialogKind, kind);
        EXPECT_FALSE(dialog.IsLoaded());
    }
}

// The Game Over use moves a frame. The next use of another kind must find every frame back at its
// design place.
TEST_F(DialogFixture, EachUseStartsFromTheDesign) {
    desktop.Then([&] {
        dialog.Unload();
        desktop.Key(VK_SHIFT);
    });
    ShowDialog(app, dlgGameOver); // moves its frame to the top
    desktop.Then([&] {
        // 104 is the design Top the test expects for the Game Over frame once another kind is
        // shown.
        EXPECT_EQ(dialog.frameGameOver.Top(), 104);
        EXPECT_EQ(dialog.frameSetControls.Top(), 0);
        desktop.Click(dialog.lblOk);
    });
    ShowDialog(app, dlgControlsNotSet);
}

} // namespace
} // namespace quonder
