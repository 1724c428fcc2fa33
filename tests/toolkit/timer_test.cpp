// Timers on the virtual clock: when ticks are due, restarts, late ticks after the thread was
// blocked, and which windows' timers tick.
#include "test_windows.h"

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

// Ticks (in ms since the timer was enabled at 0) in the first 450 ms, after `act` ran at 60 ms.
std::vector<uint64_t> TicksWith(const std::function<void(ProbeWindow&)>& act) {
    Desk d;
    d.win.Show();
    const uint64_t t0 = d.desktop.Now();
    // The clock reading t0 is taken just before enabling, so every tick is recorded relative to
    // the moment the timer started counting.
    d.win.tmr.Enabled = true;
    d.app.RunFor(60);
    act(d.win);
    // The total window is 60 + 390 = 450 ms, so a tick due at 460 never shows up. For example, a
    // restart at 60 with interval 100 yields 160, 260, 360, and interval 200 yields only 260.
    d.app.RunFor(390);
    std::vector<uint64_t> out;
    for (uint64_t t : d.win.tickTimes)
        out.push_back(t - t0);
    return out;
}

struct TickCase {
    const char* name;
    std::function<void(ProbeWindow&)> act;
    std::vector<uint64_t> ticks;
};

TEST(Timers, ATickIsDueOneIntervalAfterTheTimerStartedOrLastTicked) {
    // Each case's act runs at 60 ms. The untouched case shows a tick every 100 ms, so a restart at
    // 60 moves every later tick by 60.
    const TickCase cases[] = {
        {"untouched", [](ProbeWindow&) {}, {100, 200, 300, 400}},
        {"Enabled set again while running keeps the count",
         [](ProbeWindow& w) { w.tmr.Enabled = true; },
         {100, 200, 300, 400}},
        {"turned off and on restarts",
         [](ProbeWindow& w) {
             w.tmr.Enabled = false;
             w.tmr.Enabled = true;
         },
         {160, 260, 360}},
        {"Interval set again restarts", [](ProbeWindow& w) { w.tmr.Interval = 100; }, {160, 260, 360}},
        {"a new interval", [](ProbeWindow& w) { w.tmr.Interval = 200; }, {260}},
        {"disabled", [](ProbeWindow& w) { w.tmr.Enabled = false; }, {}},
        {"interval 0", [](ProbeWindow& w) { w.tmr.Interval = 0; }, {}},
        {"a negative interval", [](ProbeWindow& w) { w.tmr.Interval = -5; }, {}},
        {"window hidden", [](ProbeWindow& w) { w.Hide(); }, {100, 200, 300, 400}},
        {"window unloaded", [](ProbeWindow& w) { w.Unload(); }, {}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TicksWith(c.act), c.ticks);
    }
}

TEST(Timers, ATickThatFallsDueWhileBlockedComesOnceLate) {
    Desk d;
    d.win.Show();
    d.win.KeyDown = [&](int16_t, int16_t) { d.app.Sleep(1000); };
    const uint64_t t0 = d.desktop.Now();
    d.win.tmr.Enabled = true;
    d.app.RunFor(50);
    d.desktop.Key(VK_A);
    d.app.RunUntilIdle(); // the key blocks until 1050: ten ticks missed, one comes
    EXPECT_EQ(d.win.ticks, 1);
    // The late tick at 1050 called Restart, so the next tick counts from 1050 and comes at 1150,
    // not 1100; RunFor ends at 1200.
    d.app.RunFor(150);
    ASSERT_EQ(d.win.tickTimes.size(), 2u);
    EXPECT_EQ(d.win.tickTimes[0] - t0, 1050u);
    EXPECT_EQ(d.win.tickTimes[1] - t0, 1150u);
}

TEST(Timers, InputQueuedDuringSleepIsHandledAfterwardsInOrder) {
    Desk d;
    d.win.Show();
    d.win.lblIn.Click = [&] {
        d.log.push_back("sleeping");
        d.desktop.Key(VK_A); // comes while the thread is blocked
        d.app.Sleep(500);
        d.log.push_back("awake");
    };
    d.desktop.Click(d.win.lblIn);
    d.desktop.Key('B');
    d.app.RunUntilIdle();
    // 'B' was queued before the click handler ran, so its KeyDown 66 and KeyPress 98 are handled
    // before the A pressed during the sleep.
    const Log tail(d.log.end() - 6, d.log.end());
    EXPECT_EQ(tail, (Log{"sleeping", "awake", "Form.KeyDown 66 0", "Form.KeyPress 98", "Form.KeyDown 65 0",
                         "Form.KeyPress 97"}));
}

TEST(Timers, AHandlerThatRestartsItsOwnTimerKeepsTheRestart) {
    Desk d;
    d.win.Show();
    const uint64_t t0 = d.desktop.Now();
    d.win.onTick = [&] {
        d.app.Sleep(30);
        d.win.tmr.Interval = 100; // restarts the count at 130
    };
    d.win.tmr.Enabled = true;
    d.app.RunFor(250);
    // The first tick is at 100. TickDueTimers restarts the timer before raising Tick, but the
    // handler's Interval assignment at 130 restarts it again, so the second tick is at 230, not
    // 200.
    ASSERT_EQ(d.win.tickTimes.size(), 2u);
    EXPECT_EQ(d.win.tickTimes[1] - t0, 230u);
}

TEST(Timers, TimersOfEveryLoadedWindowTickDuringAModalWindow) {
    Desk d;
    ProbeDialog dlg{d.app, d.log};
    d.win.Show();
    d.win.tmr.Enabled = true;
    d.desktop.ThenWait(350);
    d.desktop.Then([&] { d.desktop.Key(VK_SPACE); });
    // The modal window's loop ticks the timers of every loaded window, so the main window ticks at
    // 100, 200 and 300 during the 350 ms wait.
    dlg.Show(vbModal);
    EXPECT_EQ(d.win.ticks, 3);
}

} // namespace
} // namespace quonder::testing
