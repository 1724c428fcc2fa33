// What one handler does to its windows reaches the desktop together, when it is done: a window is
// shown already at its place and size and presented right after, never while out of sight, and
// input waiting in the queue is all handled before the windows are composed and presented once.
#include "test_windows.h"

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

// A headless desktop that writes down every request the toolkit makes of it.
class RecordingDesktop : public HeadlessDesktop {
  public:
    using HeadlessDesktop::HeadlessDesktop;
    void MoveWindow(NativeWindow w, int x, int y) override {
        calls.push_back(Name(w) + " move " + std::to_string(x) + "," + std::to_string(y));
        HeadlessDesktop::MoveWindow(w, x, y);
    }
    void ResizeWindow(NativeWindow w, int width, int height) override {
        calls.push_back(Name(w) + " size " + std::to_string(width) + "x" + std::to_string(height));
        HeadlessDesktop::ResizeWindow(w, width, height);
    }
    void ShowWindow(NativeWindow w) override {
        calls.push_back(Name(w) + " show");
        HeadlessDesktop::ShowWindow(w);
    }
    void HideWindow(NativeWindow w) override {
        calls.push_back(Name(w) + " hide");
        HeadlessDesktop::HideWindow(w);
    }
    void Present(NativeWindow w) override {
        calls.push_back(Name(w) + " present");
        HeadlessDesktop::Present(w);
    }
    void DestroyWindow(NativeWindow w) override {
        calls.push_back(Name(w) + " destroy");
        HeadlessDesktop::DestroyWindow(w);
    }
    std::map<NativeWindow, std::string> names;
    Log calls;

  private:
    std::string Name(NativeWindow w) { return names.count(w) ? names[w] : "?"; }
};

struct TwoWindows {
    RecordingDesktop desktop{1024, 768};
    Application app{desktop};
    Log log;
    ProbeWindow a{app, log, "A"};
    ProbeWindow b{app, log, "B"};
    TwoWindows() {
        desktop.names[a.hWnd()] = "A";
        desktop.names[b.hWnd()] = "B";
        a.Show();
        app.RunUntilIdle();
        desktop.calls.clear();
    }
};

TEST(DesktopSync, AWindowShownByAHandlerIsMappedAtItsFinalPlace) {
    // What A's key handler does to B, and what the desktop must be told when it is done. B's
    // design puts it at (100, 100), 300 by 200; A stays at (100, 100).
    const struct {
        const char* name;
        std::function<void(TwoWindows&)> before; // outside any handler, before the key
        std::function<void(TwoWindows&)> handler;
        Log expected;
    } cases[] = {
        {"shown, then Left and Top taken one after the other, then A hides",
         nullptr,
         [](TwoWindows& t) {
             t.b.Show();
             t.b.Left = 40;
             t.b.Top = 60;
             t.a.Hide();
         },
         {"B move 40,60", "B show", "B present", "A hide"}},
        {"a window hidden at an old place comes back at a new one",
         [](TwoWindows& t) {
             t.b.Show();
             t.b.Left = 500;
             t.b.Hide();
             t.a.Show();
         },
         [](TwoWindows& t) {
             t.b.Show();
             t.b.Top = 7;
             t.b.Left = 8;
         },
         {"B move 8,7", "B show", "B present"}},
        {"resized and moved after showing, then unloading A",
         nullptr,
         [](TwoWindows& t) {
             t.b.Show();
             t.b.Width = 120;
             t.b.Left = 3;
             t.a.Unload();
         },
         {"B size 120x200", "B move 3,100", "B show", "B present", "A destroy"}},
        {"moved twice while shown: one move",
         nullptr,
         [](TwoWindows& t) {
             t.a.Left = 1;
             t.a.Top = 2;
             t.a.Left = 30;
         },
         {"A move 30,2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoWindows t;
        if (c.before) {
            c.before(t);
            t.app.RunUntilIdle();
            t.desktop.calls.clear();
        }
        t.a.KeyDown = [&](int16_t, int16_t) {
            c.handler(t);
            EXPECT_EQ(t.desktop.calls, Log{}) << "the desktop heard of a change before the handler ended";
        };
        t.desktop.KeyDown(VK_SPACE);
        t.app.RunUntilIdle();
        EXPECT_EQ(t.desktop.calls, c.expected);
    }
}

TEST(DesktopSync, SleepAndModalWindowsPutTheHandlersChangesOnTheScreenFirst) {
    TwoWindows t;
    ProbeDialog dlg{t.app, t.log};
    t.a.KeyDown = [&](int16_t k, int16_t) {
        if (k == VK_P) {
            t.b.Show();
            t.b.Left = 40;
            t.app.Sleep(100); // the player sees B in its place while the program sleeps
            t.desktop.calls.push_back("slept");
        } else {
            t.b.Top = 50;
            dlg.Show(vbModal);
        }
    };
    t.desktop.KeyDown(VK_P);
    t.app.RunUntilIdle();
    EXPECT_EQ(t.desktop.calls, (Log{"B move 40,100", "B show", "B present", "slept"}));

    t.a.Show(); // A takes the keys again
    t.desktop.names[dlg.hWnd()] = "dlg";
    t.desktop.calls.clear();
    t.desktop.KeyDown(VK_Z);
    t.desktop.Then([&] {
        EXPECT_EQ(t.desktop.calls, (Log{"B move 40,50", "dlg show", "dlg present"}));
        t.desktop.KeyDown(VK_SPACE);
    });
    t.app.RunUntilIdle();
    EXPECT_FALSE(dlg.IsLoaded());
}

TEST(DesktopSync, AWindowIsPresentedOnlyOnTheScreenAndOncePerChange) {
    TwoWindows t;
    // B refreshed while hidden (a hidden window holds no frame: nothing is composed), and by a
    // handler that shows it: nothing is presented before the desktop shows it, then once.
    t.b.Refresh();
    EXPECT_EQ(t.b.ComposeCount(), 0);
    t.a.KeyDown = [&](int16_t k, int16_t) {
        if (k == 'S') {
            t.b.Show();
            t.b.lblBack.Caption = "shown";
            t.b.Refresh();
        } else if (k == 'C') {
            t.b.lblBack.Caption = "changed";
            t.a.lblBack.Caption = "changed";
        } else if (k == 'H') {
            t.b.Hide();
            t.b.lblBack.Caption = "hidden";
        }
    };
    const struct {
        int16_t key;
        Log expected;
    } steps[] = {
        {'S', {"B show", "B present"}},
        {'C', {"A present", "B present"}},
        {'H', {"B hide"}},
        {'S', {"B show", "B present"}}, // shown again: presented again, changed or not
    };
    for (const auto& s : steps) {
        t.desktop.calls.clear();
        t.a.Show(); // A takes the keys
        t.desktop.calls.clear();
        t.desktop.KeyDown(s.key);
        t.app.RunUntilIdle();
        EXPECT_EQ(t.desktop.calls, s.expected) << "key " << s.key;
        if (s.key == 'H') {
            EXPECT_TRUE(t.desktop.ComposedFrame(t.b.hWnd()).empty()) << "a hidden window keeps its frame";
        }
    }
    EXPECT_EQ(t.desktop.ComposedFrame(t.b.hWnd()), t.desktop.LastFrame(t.b.hWnd()));
}

TEST(DesktopSync, QueuedKeysAreEachHandledInOrderThenPresentedOnce) {
    Desk d;
    d.win.Show();
    d.app.RunUntilIdle();
    const int presents = d.desktop.PresentCount(d.win.hWnd());
    d.log.clear();
    int n = 0;
    d.win.KeyDown = [&](int16_t k, int16_t) {
        d.log.push_back("KeyDown " + std::to_string(k));
        d.win.lblBack.Caption = std::to_string(++n);
    };
    for (int16_t k : {VK_LEFT, VK_UP, VK_RIGHT, VK_ESCAPE})
        d.desktop.KeyDown(k);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"KeyDown 37", "KeyDown 38", "KeyDown 39", "KeyDown 27"}));
    EXPECT_EQ(d.desktop.PresentCount(d.win.hWnd()), presents + 1);
    EXPECT_EQ(d.desktop.ComposedFrame(d.win.hWnd()), d.desktop.LastFrame(d.win.hWnd()));

    // A key alone is presented before the program waits again.
    d.desktop.KeyDown(VK_DOWN);
    d.desktop.Then([&] { EXPECT_EQ(d.desktop.PresentCount(d.win.hWnd()), presents + 2); });
    d.desktop.ThenWait(10);
    d.app.RunFor(20);
    EXPECT_TRUE(d.desktop.ScriptDone());
}

} // namespace
} // namespace quonder::testing
