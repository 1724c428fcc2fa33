// Dragging a window by its background: ReleaseCapture and SendMessageA(WM_NCLBUTTONDOWN,
// HTCAPTION) move it with the pointer until the button is released.
#include "test_windows.h"

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

// The probe window drags itself from a press on its own surface, as the screens do.
void DragOnPress(Desk& d) {
    d.win.MouseDown = [&d](int16_t, int16_t, int, int) {
        ReleaseCapture(d.app);
        SendMessageA(d.app, d.win.hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        d.log.push_back("drag returned");
    };
}

TEST(Drag, TheWindowFollowsThePointerUntilTheButtonIsReleased) {
    Desk d;
    DragOnPress(d);
    d.win.Show();
    d.win.tmr.Enabled = true;
    d.desktop.MoveTo(105, 105);
    d.desktop.Press();
    d.desktop.Then([&] {
        EXPECT_TRUE(d.desktop.Captured());
        d.desktop.MoveTo(155, 125);
    });
    d.desktop.Then([&] {
        EXPECT_EQ(d.desktop.WindowRect(d.win.hWnd()), (Rect{150, 120, 300, 200}));
        d.desktop.MoveTo(1100, 900); // off the screen: the captured mouse still moves it
        d.desktop.Key(VK_A);         // keys wait for the end of the move
    });
    d.desktop.ThenWait(250); // timers tick meanwhile
    d.desktop.Then([&] { d.desktop.Release(); });
    d.app.RunUntilIdle();

    EXPECT_EQ(d.win.Left(), 1095);
    EXPECT_EQ(d.win.Top(), 895);
    EXPECT_EQ(d.desktop.WindowRect(d.win.hWnd()), (Rect{1095, 895, 300, 200}));
    EXPECT_FALSE(d.desktop.Captured());
    EXPECT_EQ(d.win.ticks, 2);
    const Log tail(d.log.end() - 3, d.log.end());
    EXPECT_EQ(tail, (Log{"drag returned", "Form.KeyDown 65 0", "Form.KeyPress 97"}));
}

TEST(Drag, APressOnAControlDoesNotDragAndOnlyTheCaptionMessageMoves) {
    Desk d;
    DragOnPress(d);
    d.win.Show();
    d.desktop.PressOn(d.win.lblIn); // the label takes the press
    d.desktop.MoveTo(500, 500);
    d.desktop.Release();
    d.app.RunUntilIdle();
    EXPECT_EQ(d.win.Left(), 100);

    // Other messages and hit-test codes do nothing and return at once.
    EXPECT_EQ(SendMessageA(d.app, d.win.hWnd(), WM_NCLBUTTONDOWN, 1, 0), 0);
    EXPECT_EQ(SendMessageA(d.app, d.win.hWnd(), 0x0201, HTCAPTION, 0), 0);
    EXPECT_EQ(SendMessageA(d.app, 12345, WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
    EXPECT_EQ(d.win.Left(), 100);
}

TEST(Drag, UnloadingTheWindowDuringAMoveEndsIt) {
    Desk d;
    DragOnPress(d);
    d.win.Show();
    d.win.onTick = [&] { d.win.Unload(); };
    d.win.tmr.Enabled = true;
    d.desktop.MoveTo(105, 105);
    d.desktop.Press();
    d.app.RunFor(200);
    EXPECT_FALSE(d.win.IsLoaded());
    EXPECT_FALSE(d.desktop.Captured());
    EXPECT_EQ(d.log.back(), "drag returned");
}

} // namespace
} // namespace quonder::testing
