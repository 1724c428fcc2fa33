// Where input goes: the mouse through shapes, disabled labels, frames and picture areas; keys to
// the active window, previewed by the window, then to the focused text box; focus by click.
#include "test_windows.h"

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

struct Hit {
    int x, y;     // in the probe window
    Log expected; // what a left click there raises
};

TEST(Routing, MouseGoesToTheTopmostControlThatTakesIt) {
    const Hit hits[] = {
        // A shape lies over lblBack: the label beneath takes the mouse.
        {50, 25, {"lblBack.MouseMove", "lblBack.MouseDown 1 40,15", "lblBack.Click"}},
        // A disabled label lets the mouse through to the window.
        {140, 25, {"Form.MouseMove", "Form.MouseDown 1 140,25"}},
        // Inside a frame: its label, or the frame itself under a disabled label.
        {20, 70, {"lblIn.MouseMove", "lblIn.MouseDown 1 5,5", "lblIn.Click"}},
        {70, 70, {"fra.MouseMove", "fra.MouseDown 1 60,10", "fra.Click"}},
        // A label cut by its frame's edge takes the mouse only inside the frame.
        {105, 110, {"lblCut.MouseMove", "lblCut.MouseDown 1 5,10", "lblCut.Click"}},
        {115, 110, {"Form.MouseMove", "Form.MouseDown 1 115,110"}},
        // A picture area and what it holds.
        {165, 75, {"lblInPic.MouseMove", "lblInPic.MouseDown 1 5,5", "lblInPic.Click"}},
        {200, 100, {"pic.MouseMove", "pic.MouseDown 1 50,40", "pic.Click"}},
        {5, 5, {"Form.MouseMove", "Form.MouseDown 1 5,5"}},
    };
    Desk d;
    d.win.Show();
    for (const Hit& h : hits) {
        SCOPED_TRACE(std::to_string(h.x) + "," + std::to_string(h.y));
        d.app.RunUntilIdle();
        d.log.clear();
        d.desktop.ClickAt(d.win, h.x, h.y);
        d.app.RunUntilIdle();
        EXPECT_EQ(d.log, h.expected);
    }
}

TEST(Routing, ClickNeedsLeftPressAndReleaseOverTheSameControl) {
    Desk d;
    d.win.Show();
    d.app.RunUntilIdle();

    d.log.clear();
    d.desktop.PressOn(d.win.lblIn);
    d.desktop.MoveOver(d.win.lblCut);
    d.desktop.Release();
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"lblIn.MouseMove", "lblIn.MouseDown 1 20,10", "lblCut.MouseMove"}));

    d.log.clear();
    d.desktop.Click(d.win.lblIn, RightButton);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"lblIn.MouseMove", "lblIn.MouseDown 2 20,10"}));
}

TEST(Routing, ControlArrayHandlersReceiveTheIndex) {
    Desk d;
    d.win.Show();
    d.win.lblRow.Load(3);
    d.win.lblRow(3).Left = 100;
    d.win.lblRow(3).Visible = true;
    d.app.RunUntilIdle();
    d.log.clear();
    d.desktop.Click(d.win.lblRow(0));
    d.desktop.Click(d.win.lblRow(3));
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"lblRow.Click 0", "lblRow.Click 3"}));
}

struct KeyCase {
    const char* name;
    bool preview;
    bool focusBox;
    int32_t dropInForm, dropInBox;
    Log expected;
    std::string text; // the box's text afterwards
};

TEST(Routing, KeysArePreviewedByTheWindowThenReachTheFocusedBox) {
    const KeyCase cases[] = {
        {"preview",
         true,
         true,
         -1,
         -1,
         {"Form.KeyDown 65 0", "txt.KeyDown 65", "Form.KeyPress 97", "txt.KeyPress 97", "txt.Change"},
         "a"},
        {"no preview", false, true, -1, -1, {"txt.KeyDown 65", "txt.KeyPress 97", "txt.Change"}, "a"},
        {"no focus", false, false, -1, -1, {"Form.KeyDown 65 0", "Form.KeyPress 97"}, ""},
        {"window drops the character",
         true,
         true,
         'a',
         -1,
         {"Form.KeyDown 65 0", "txt.KeyDown 65", "Form.KeyPress 97"},
         ""},
        {"box drops the character",
         true,
         true,
         -1,
         'a',
         {"Form.KeyDown 65 0", "txt.KeyDown 65", "Form.KeyPress 97", "txt.KeyPress 97"},
         ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.win.Show();
        d.win.KeyPreview = c.preview;
        if (c.focusBox) d.win.txt.SetFocus();
        d.win.dropInForm = c.dropInForm;
        d.win.dropInBox = c.dropInBox;
        d.app.RunUntilIdle();
        d.log.clear();
        d.desktop.Key(VK_A);
        d.app.RunUntilIdle();
        EXPECT_EQ(d.log, c.expected);
        EXPECT_EQ(d.win.txt.Text(), c.text);
    }
}

TEST(Routing, KeysGoToTheWindowLastShownOrClicked) {
    TestDesktop desktop;
    Application app{desktop};
    Log log;
    ProbeWindow a{app, log, "A"}, b{app, log, "B"};
    a.Show();
    b.Show();
    b.Left = 500; // side by side, so a click can reach A
    desktop.Key(VK_SPACE);
    app.RunUntilIdle();
    EXPECT_EQ(app.ActiveForm(), &b);

    desktop.ClickAt(a, 5, 5);
    desktop.Key(VK_SPACE);
    b.Hide(); // hiding an inactive window changes nothing
    app.RunUntilIdle();
    EXPECT_EQ(app.ActiveForm(), &a);
    EXPECT_EQ(log, (Log{"A.Load", "B.Load", "B.KeyDown 32 0", "B.KeyPress 32", "A.MouseMove",
                        "A.MouseDown 1 5,5", "A.KeyDown 32 0", "A.KeyPress 32"}));

    // Hiding the active window passes the keys to the one shown before it.
    b.Show();
    b.Hide();
    EXPECT_EQ(app.ActiveForm(), &a);
    EXPECT_EQ(desktop.KeyboardWindow(), a.hWnd());
}

TEST(Routing, ClickingABoxFocusesIt) {
    Desk d;
    d.win.Show();
    d.app.RunUntilIdle();
    d.log.clear();
    d.desktop.Click(d.win.txt);
    d.desktop.Click(d.win.lblBack); // labels take no focus
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"txt.MouseMove", "txt.GotFocus", "txt.MouseDown 1 40,12", "txt.Click",
                          "lblBack.MouseMove", "lblBack.MouseDown 1 40,15", "lblBack.Click"}));
    EXPECT_TRUE(d.win.txt.HasFocus());

    // A hidden or disabled box does not take the focus; keys then go to the window.
    d.win.txt.Visible = false;
    d.log.clear();
    d.desktop.Key('B');
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"Form.KeyDown 66 0", "Form.KeyPress 98"}));
}

TEST(Routing, ModalWindowTakesAllInputUntilItUnloads) {
    Desk d;
    ProbeDialog dlg{d.app, d.log};
    d.win.Show();
    d.app.RunUntilIdle();
    d.log.clear();
    d.desktop.Then([&] {
        // Centred on the 1024 x 768 screen, since its design gives no position; a dialog of the
        // window it was shown over.
        EXPECT_EQ(d.desktop.WindowRect(dlg.hWnd()), (Rect{452, 354, 120, 60}));
        EXPECT_EQ(d.desktop.Owner(dlg.hWnd()), d.win.hWnd());
        // A window manager raises the pressed window and gives it the keyboard; the press brings
        // the dialog back on top, with the keyboard.
        d.desktop.ShowWindow(d.win.hWnd());
        d.desktop.Click(d.win.lblIn); // another window: ignored
        d.desktop.Key(VK_A);          // keys go to the dialog
    });
    d.desktop.Then([&] {
        EXPECT_EQ(d.desktop.TopWindow(), dlg.hWnd());
        EXPECT_EQ(d.desktop.KeyboardWindow(), dlg.hWnd());
    });
    d.desktop.Then([&] { d.desktop.Click(dlg.lblOk); });
    dlg.Show(vbModal);
    d.log.push_back("after Show");
    EXPECT_FALSE(dlg.IsLoaded());
    EXPECT_EQ(d.log, (Log{"dlg.Load", "dlg.KeyDown 65", "dlg.lblOk.Click", "after Show"}));
    EXPECT_EQ(d.app.ActiveForm(), &d.win);

    // Once it is gone, the other window takes input again.
    d.log.clear();
    d.desktop.Click(d.win.lblIn);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"lblIn.MouseMove", "lblIn.MouseDown 1 20,10", "lblIn.Click"}));
}

TEST(Routing, ModalWindowWithoutScriptedInputFailsTheTest) {
    Desk d;
    ProbeDialog dlg{d.app, d.log};
    EXPECT_THROW(dlg.Show(vbModal), ScriptExhausted);
    // The modal loop is left behind cleanly: the dialog can go, and other windows take input.
    dlg.Unload();
    d.win.Show();
    d.app.RunUntilIdle();
    d.log.clear();
    d.desktop.Click(d.win.lblIn);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log.back(), "lblIn.Click");
}

// Asked to end from outside, the program ends whatever window is up, a modal one included, after
// the application's EndRequested.
TEST(Routing, AnEndRequestEndsTheProgramFromAModalWindow) {
    Desk d;
    ProbeDialog dlg{d.app, d.log};
    d.app.EndRequested = [&] { d.log.push_back("EndRequested"); };
    d.win.lblIn.Click = [&] {
        dlg.Show(vbModal);
        d.log.push_back("after Show"); // never: nothing runs after the end
    };
    d.win.Show();
    d.desktop.Then([&] { d.desktop.Click(d.win.lblIn); });
    d.desktop.Then([&] {
        ASSERT_TRUE(dlg.IsLoaded());
        d.log.clear();
        d.desktop.RequestEnd();
    });
    d.app.Run();
    EXPECT_TRUE(d.app.Ended());
    EXPECT_TRUE(d.app.Forms().empty());
    EXPECT_EQ(d.log, (Log{"EndRequested"}));
}

TEST(Routing, CloseRequestsReachTheWindowOnlyWhenItAsks) {
    Desk d;
    d.win.Show();
    d.desktop.RequestClose(d.win.hWnd()); // no handler: nothing happens
    d.app.RunUntilIdle();
    EXPECT_TRUE(d.win.IsLoaded());
    d.win.CloseRequest = [&] { d.win.Unload(); };
    d.desktop.RequestClose(d.win.hWnd());
    d.app.RunUntilIdle();
    EXPECT_FALSE(d.win.IsLoaded());
}

// A close request makes its window the active one before the handler runs, so that what the
// handler opens (a question) comes above it; on a window that a modal one blocks, it brings the
// modal one back in front instead, and the handler does not run.
TEST(Routing, ACloseRequestActivatesItsWindowOrBringsBackTheModalOne) {
    Desk d;
    ProbeWindow other{d.app, d.log, "Other"};
    ProbeDialog dlg{d.app, d.log};
    Form* activeInHandler = nullptr;
    d.win.CloseRequest = [&] {
        activeInHandler = d.app.ActiveForm();
        d.desktop.Then([&] {
            EXPECT_EQ(d.desktop.Owner(dlg.hWnd()), d.win.hWnd());
            d.desktop.ShowWindow(d.win.hWnd()); // a window manager raised the window closed again
            d.desktop.RequestClose(d.win.hWnd());
        });
        d.desktop.Then([&] {
            EXPECT_EQ(d.desktop.TopWindow(), dlg.hWnd());
            EXPECT_EQ(d.desktop.KeyboardWindow(), dlg.hWnd());
            d.desktop.Click(dlg.lblOk);
        });
        dlg.Show(vbModal);
        d.log.push_back("closed");
    };
    d.win.Show();
    other.Show();
    d.app.RunUntilIdle();
    d.log.clear();
    d.desktop.RequestClose(d.win.hWnd());
    d.app.RunUntilIdle();
    EXPECT_EQ(activeInHandler, &d.win);
    EXPECT_EQ(d.log, (Log{"dlg.Load", "dlg.lblOk.Click", "closed"})); // the handler ran once
    EXPECT_TRUE(d.desktop.ScriptDone());
}

// A disabled window takes no mouse or key input and cannot be moved: a press on it (which a
// window manager answers by raising it) brings the active window back in front, with the
// keyboard. Enabled again, it takes input as before.
TEST(Routing, ADisabledWindowTakesNoInputAndAPressBringsTheActiveOneBack) {
    Desk d;
    ProbeWindow front{d.app, d.log, "Front"};
    d.win.Show();
    d.app.RunUntilIdle();
    d.win.Enabled = false;
    front.Show();
    front.Left = 700; // beside it
    d.app.RunUntilIdle();
    const Rect place = d.desktop.WindowRect(d.win.hWnd());
    const int composed = d.win.ComposeCount();
    d.log.clear();

    d.desktop.ShowWindow(d.win.hWnd());
    d.desktop.MoveTo(d.win.Left + 5, d.win.Top + 5);
    d.desktop.Press();
    d.desktop.MoveTo(d.win.Left + 55, d.win.Top + 45);
    d.desktop.Release();
    d.desktop.Key(VK_A);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"Front.KeyDown 65 0", "Front.KeyPress 97"}));
    EXPECT_EQ(d.desktop.TopWindow(), front.hWnd());
    EXPECT_EQ(d.desktop.KeyboardWindow(), front.hWnd());
    EXPECT_EQ(d.app.ActiveForm(), &front);
    EXPECT_EQ(d.desktop.WindowRect(d.win.hWnd()), place);
    EXPECT_EQ(d.win.ComposeCount(), composed); // its look does not change

    d.win.Enabled = true;
    d.log.clear();
    d.desktop.Click(d.win.lblIn);
    d.app.RunUntilIdle();
    EXPECT_EQ(d.log, (Log{"lblIn.MouseMove", "lblIn.MouseDown 1 20,10", "lblIn.Click"}));
    EXPECT_EQ(d.app.ActiveForm(), &d.win);
}

} // namespace
} // namespace quonder::testing
