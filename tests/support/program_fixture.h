// The game on a headless desktop, as every screen test builds it: the desktop, the App with its
// top-scores place, program folder and random numbers, the label buttons' colours, and a player's
// keys and drags.
#pragma once

#include "screens/app.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quonder {

// A label button under the mouse, and every button once the mouse is over a window's own surface.
constexpr Color Yellow = Rgb(255, 255, 0);
constexpr Color White = Rgb(255, 255, 255);

// How a test's program is built: by default with no top-scores file or program folder to be
// found and the play screen's own random numbers.
struct ProgramSetup {
    int width = 1024, height = 768;
    TopScoresPlace scores{"/nonexistent/TopScores.txt"};
    std::string folder = "/nonexistent";
    RandomFactory random = {};
};

// The program, built but not started.
struct TestProgram {
    explicit TestProgram(ProgramSetup setup = {})
        : desktop{setup.width, setup.height}, app{desktop, std::move(setup.scores), std::move(setup.folder),
                                                  std::move(setup.random)} {}

    // Shows the menu and handles what that queued.
    void Start() {
        app.Start();
        Settle();
    }
    // Handles what is queued and due, without time passing.
    void Settle() { app.application.RunUntilIdle(); }
    void Key(int16_t key, int16_t shift = 0) {
        desktop.Key(key, shift);
        Settle();
    }

    // Presses `button` where the pointer is, moves it by (dx, dy) and releases it there.
    void DragFromPointer(int dx, int dy, int16_t button = LeftButton) {
        desktop.Press(button);
        const int px = desktop.PointerX(), py = desktop.PointerY();
        desktop.Then([=, this] { desktop.MoveTo(px + dx, py + dy); });
        desktop.Then([=, this] { desktop.Release(button); });
        Settle();
    }
    // Drags a window by the point (x, y) of its own pixels: the press must start a drag.
    void Drag(const Form& f, int x, int y, int dx, int dy, int16_t button = LeftButton) {
        desktop.MoveTo(f.Left + x, f.Top + y);
        DragFromPointer(dx, dy, button);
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

    TestDesktop desktop;
    App app;
    frmMenu& menu = app.frmMenu;
    Module1& m = app.Module1;
};

// A test with the program started: its menu up.
struct ProgramFixture : ::testing::Test, TestProgram {
    explicit ProgramFixture(ProgramSetup setup = {}) : TestProgram(std::move(setup)) { Start(); }
};

} // namespace quonder
