// What the screen tests share: a fresh program on a headless desktop with its menu up, and a
// player's drag of a window by a point of its background.
#pragma once

#include "screens/app.h"
#include "toolkit/headless/headless_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quonder {

constexpr Color Yellow = Rgb(255, 255, 0);
constexpr Color White = Rgb(255, 255, 255);

struct ScreensFixture : ::testing::Test {
    explicit ScreensFixture(std::string folder = "/nonexistent")
        : app{desktop, TopScoresPlace{"/nonexistent/TopScores.txt"}, std::move(folder)} {
        app.Start();
        Settle();
    }

    void Settle() { app.application.RunUntilIdle(); }

    // Presses the left button at (x, y) of the window, moves the pointer by (dx, dy), releases.
    void Drag(const Form& f, int x, int y, int dx, int dy) {
        desktop.MoveTo(f.Left + x, f.Top + y);
        desktop.Press();
        const int px = desktop.PointerX(), py = desktop.PointerY();
        desktop.Then([=, this] { desktop.MoveTo(px + dx, py + dy); });
        desktop.Then([this] { desktop.Release(); });
        Settle();
        EXPECT_TRUE(desktop.ScriptDone()) << "the press started no drag";
    }

    // Presses and releases a button on the control, as one would to start a drag.
    void PressAndRelease(const Control& c, int16_t button) {
        desktop.PressOn(c, button);
        Settle();
        desktop.Release(button);
        Settle();
    }

    Rect PlaceOf(const Form& f) const { return desktop.WindowRect(f.hWnd()); }
    bool Shown(const Form& f) const { return f.IsLoaded() && desktop.IsVisible(f.hWnd()); }

    HeadlessDesktop desktop{1024, 768};
    App app;
    frmMenu& menu = app.frmMenu;
};

} // namespace quonder
