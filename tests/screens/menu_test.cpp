// The menu on the headless desktop, used as a player would: where it opens, the key bindings it
// sets, its label buttons under the mouse, dragging, keys that do nothing, and "Exit".
#include "tests/support/program_fixture.h"

namespace quonder {
namespace {

struct MenuFixture : ProgramFixture {
    std::vector<Label*> Items() {
        return {&menu.lblContinue, &menu.lblNewGame, &menu.lblHighScores, &menu.lblInstructions,
                &menu.lblOptions,  &menu.lblExit,    &menu.lblCredits};
    }
    // A point of the menu's background, away from every label.
    void MoveOverBackground() { desktop.MoveTo(menu.Left + 100, menu.Top + 300); }
};

TEST_F(MenuFixture, OpensCentredWithTheArrowKeysBoundAndContinueGreyed) {
    EXPECT_EQ(desktop.WindowRect(menu.hWnd()), (Rect{277, 84, 470, 600}));
    EXPECT_TRUE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(desktop.KeyboardWindow(), menu.hWnd());
    const Module1& m = app.Module1;
    EXPECT_EQ((std::array{m.KeyMoveLeft, m.KeyMoveRight, m.KeyRotate, m.KeyMoveDown}),
              (std::array<int16_t, 4>{37, 39, 38, 40}));
    EXPECT_FALSE(menu.lblContinue.Enabled());
    for (Label* item : Items())
        EXPECT_EQ(item->ForeColor(), White) << item->Caption();
}

TEST_F(MenuFixture, AnItemLightsUpUnderTheMouseAndTheBackgroundTurnsEveryItemWhite) {
    desktop.MoveOver(menu.lblNewGame);
    Settle();
    EXPECT_EQ(menu.lblNewGame.ForeColor(), Yellow);

    // Straight onto the next item, without crossing the background: both stay lit.
    desktop.MoveOver(menu.lblHighScores);
    Settle();
    EXPECT_EQ(menu.lblNewGame.ForeColor(), Yellow);
    EXPECT_EQ(menu.lblHighScores.ForeColor(), Yellow);

    // Across the background to "Exit": the others go white, "Exit" lights up.
    MoveOverBackground();
    desktop.MoveOver(menu.lblExit);
    Settle();
    for (Label* item : Items())
        EXPECT_EQ(item->ForeColor(), item == &menu.lblExit ? Yellow : White);

    // Leaving the window without crossing the background keeps the item lit.
    desktop.MoveTo(5, 5);
    Settle();
    EXPECT_EQ(menu.lblExit.ForeColor(), Yellow);
}

TEST_F(MenuFixture, TheGreyedItemActsAsBackground) {
    desktop.MoveOver(menu.lblNewGame);
    Settle();
    desktop.MoveOver(menu.lblContinue);
    Settle();
    EXPECT_EQ(menu.lblContinue.ForeColor(), White);
    EXPECT_EQ(menu.lblNewGame.ForeColor(), White); // the background's rule ran

    // Pressing on it drags the window.
    desktop.MoveOver(menu.lblContinue);
    DragFromPointer(-200, -50);
    EXPECT_EQ(desktop.WindowRect(menu.hWnd()), (Rect{77, 34, 470, 600}));
}

TEST_F(MenuFixture, AnyButtonOnTheBackgroundDragsTheWindowByThePointersDistance) {
    int left = 277, top = 84;
    for (int16_t button : {LeftButton, RightButton, MiddleButton}) {
        MoveOverBackground();
        DragFromPointer(30, 20, button);
        left += 30;
        top += 20;
        EXPECT_EQ(desktop.WindowRect(menu.hWnd()), (Rect{left, top, 470, 600})) << "button " << button;
        EXPECT_EQ(menu.Left(), left);
        EXPECT_EQ(menu.Top(), top);
    }
}

TEST_F(MenuFixture, KeysDoNothing) {
    desktop.MoveOver(menu.lblNewGame);
    Settle();
    const Surface before = desktop.Screenshot();
    for (int16_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE, VK_RETURN, VK_SPACE, VK_P})
        desktop.Key(key);
    Settle();
    EXPECT_EQ(desktop.Screenshot(), before);
    EXPECT_EQ(app.Module1.KeyMoveLeft, 37);
    EXPECT_FALSE(app.application.Ended());
}

TEST_F(MenuFixture, ExitWithNoGameInProgressUnloadsEveryWindowAndEnds) {
    desktop.Click(menu.lblExit);
    Settle();
    EXPECT_TRUE(app.application.Ended());
    EXPECT_FALSE(menu.IsLoaded());
    EXPECT_TRUE(app.application.Forms().empty());
    EXPECT_EQ(desktop.WindowCount(), 0);
}

TEST_F(MenuFixture, TheDesktopsCloseCommandEndsTheProgramLikeExit) {
    desktop.RequestClose(menu.hWnd());
    Settle();
    EXPECT_TRUE(app.application.Ended());
    EXPECT_EQ(desktop.WindowCount(), 0);
}

TEST_F(MenuFixture, EveryCaptionShowsOverTheBackgroundPicture) {
    // The background picture fills the window; the labels draw their text over its dark slots.
    const Surface& frame = desktop.LastFrame(menu.hWnd());
    ASSERT_EQ(frame.width, 470);
    ASSERT_EQ(frame.height, 600);
    auto whiteIn = [&](const Label& l) {
        int n = 0;
        for (int y = l.Top(); y < l.Top() + l.Height(); ++y)
            for (int x = l.Left(); x < l.Left() + l.Width(); ++x)
                n += frame.at(x, y) == White;
        return n;
    };
    for (Label* item : Items())
        EXPECT_GT(whiteIn(*item), 10) << item->Caption();
}

} // namespace
} // namespace quonder
