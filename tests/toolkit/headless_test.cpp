// The headless desktop itself: the script, the virtual clock, and the failure when the program
// waits for input that never comes.
#include "test_windows.h"

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

TEST(Headless, ScriptStepsRunWhenTheProgramWouldWait) {
    Desk d;
    d.win.Show();
    d.win.tmr.Enabled = true;
    std::vector<uint64_t> at;
    const uint64_t t0 = d.desktop.Now();
    d.desktop.Then([&] { at.push_back(d.desktop.Now() - t0); });
    d.desktop.ThenWait(250);
    d.desktop.Then([&] {
        at.push_back(d.desktop.Now() - t0);
        d.win.Unload();
    });
    d.app.Run();
    EXPECT_EQ(at, (std::vector<uint64_t>{0, 250}));
    EXPECT_EQ(d.win.ticks, 2);
    EXPECT_TRUE(d.desktop.ScriptDone());
}

TEST(Headless, WaitingForInputThatNeverComesFailsClearly) {
    Desk d;
    d.win.Show();
    EXPECT_THROW(d.app.Run(), ScriptExhausted);

    // With a timer running, a wait with no input ends at the stall limit instead of hanging.
    d.win.tmr.Enabled = true;
    d.desktop.SetStallLimit(5000);
    EXPECT_THROW(d.app.Run(), ScriptExhausted);
    EXPECT_GE(d.win.ticks, 49);
}

TEST(Headless, SleepAdvancesTheClockAtOnce) {
    HeadlessDesktop desktop;
    Application app{desktop};
    const uint64_t t0 = desktop.Now();
    app.Sleep(1234);
    EXPECT_EQ(desktop.Now() - t0, 1234u);
}

TEST(Headless, ClickingAControlThatDoesNotShowIsAnError) {
    Desk d;
    EXPECT_THROW(d.desktop.Click(d.win.lblIn), std::logic_error); // not loaded
    EXPECT_FALSE(d.win.IsLoaded());                               // and the click did not load it
    d.win.LoadForm();
    EXPECT_THROW(d.desktop.Click(d.win.lblIn), std::logic_error); // hidden window
    d.win.Show();
    d.win.fra.Visible = false;
    EXPECT_THROW(d.desktop.Click(d.win.lblIn), std::logic_error); // its frame is hidden
}

} // namespace
} // namespace quonder::testing
