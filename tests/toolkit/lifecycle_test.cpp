// A window's life: loading on first touch, showing, hiding, unloading back to its design while
// its own variables stay, control arrays, and the end of the program.
#include "test_windows.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace quonder::testing {
namespace {

// Every touch runs on a fresh Desk, so the window starts unloaded each time. Whatever is read or
// written, whether on the window, a control, an array element, the timer or the handle, the window
// must end up loaded, with exactly one Form.Load logged, listed as the application's only form,
// and with its native window still hidden.
TEST(Lifecycle, TouchingAnUnloadedWindowLoadsItWithoutShowingIt) {
    const std::pair<const char*, std::function<void(ProbeWindow&)>> touches[] = {
        {"read a caption", [](ProbeWindow& w) { EXPECT_EQ(w.lblBack.Caption(), "Back"); }},
        {"set a caption", [](ProbeWindow& w) { w.lblBack.Caption = "x"; }},
        {"read the window's Left", [](ProbeWindow& w) { EXPECT_EQ(w.Left(), 100); }},
        {"set the window's Top", [](ProbeWindow& w) { w.Top = 5; }},
        {"an array element", [](ProbeWindow& w) { EXPECT_EQ(w.lblRow(0).Caption(), "row"); }},
        {"a new array element", [](ProbeWindow& w) { w.lblRow.Load(1); }},
        {"a picture area's surface", [](ProbeWindow& w) { EXPECT_EQ(w.pic.Image().width, 60); }},
        {"a timer", [](ProbeWindow& w) { EXPECT_EQ(w.tmr.Interval(), 100); }},
        {"the native handle", [](ProbeWindow& w) { EXPECT_NE(w.hWnd(), 0u); }},
        {"bring to front", [](ProbeWindow& w) { w.shp.ZOrder(); }},
    };
    for (const auto& [name, touch] : touches) {
        SCOPED_TRACE(name);
        Desk d;
        EXPECT_FALSE(d.win.IsLoaded());
        touch(d.win);
        EXPECT_TRUE(d.win.IsLoaded());
        EXPECT_EQ(d.log, Log{"Form.Load"});
        EXPECT_FALSE(d.desktop.IsVisible(d.win.hWnd()));
        EXPECT_EQ(d.app.Forms(), std::vector<Form*>{&d.win});
    }
}

TEST(Lifecycle, ShowLoadsRunsLoadThenShowsInFront) {
    Desk d;
    // This handler replaces the logging Load that ProbeWindow installs, so the log shows it ran
    // inside Show, before Show returned. The caption it sets lets the Hide check below see state
    // kept from loading.
    d.win.Load = [&] {
        d.log.push_back("Load");
        d.win.lblBack.Caption = "set at load";
    };
    d.win.Show();
    d.log.push_back("after Show");
    EXPECT_EQ(d.log, (Log{"Load", "after Show"}));
    EXPECT_TRUE(d.win.Visible());
    EXPECT_EQ(d.desktop.TopWindow(), d.win.hWnd());
    // The rect is the design's Left, Top, Width and Height: 100, 100, 300, 200.
    EXPECT_EQ(d.desktop.WindowRect(d.win.hWnd()), (Rect{100, 100, 300, 200}));
    EXPECT_EQ(d.app.ActiveForm(), &d.win);

    // Moving and resizing the window moves and resizes the native one.
    d.win.Left = 7;
    d.win.Top = 9;
    d.win.Width = 250;
    EXPECT_EQ(d.desktop.WindowRect(d.win.hWnd()), (Rect{7, 9, 250, 200}));

    d.win.Hide();
    EXPECT_TRUE(d.win.IsLoaded());
    EXPECT_FALSE(d.desktop.IsVisible(d.win.hWnd()));
    EXPECT_EQ(d.win.lblBack.Caption(), "set at load");
}

TEST(Lifecycle, UnloadDiscardsControlsAndKeepsTheWindowsOwnVariables) {
    Desk d;
    d.win.Show();
    d.win.lblBack.Caption = "changed";
    d.win.fra.Left = 0;
    d.win.shp.ZOrder(1);
    d.win.txt.SetFocus();
    d.win.lblRow.Load(1);
    d.win.lblRow.Load(2);
    d.win.ticks = 5;
    // The old handle is kept to check that unloading destroys it and that reloading makes a
    // different one.
    const NativeWindow first = d.win.hWnd();

    d.win.Unload();
    EXPECT_FALSE(d.win.IsLoaded());
    EXPECT_TRUE(d.app.Forms().empty());
    EXPECT_FALSE(d.desktop.Exists(first));
    // ticks is a plain member, not a control, so the unload leaves its 5 in place.
    EXPECT_EQ(d.win.ticks, 5);
    // Clearing here leaves the reload's Form.Load as the only entry, which the size check at the
    // end relies on.
    d.log.clear();

    // The next touch builds the window from its design again.
    EXPECT_EQ(d.win.lblBack.Caption(), "Back");
    EXPECT_EQ(d.log, (Log{"Form.Load"}));
    // fra.Left was set to 0 before the unload; the reload reapplies Design, which places the frame
    // at 10.
    EXPECT_EQ(d.win.fra.Left(), 10);
    EXPECT_EQ(d.win.lblRow.Indices(), std::vector<int>{0});
    EXPECT_EQ(d.win.ActiveControl(), nullptr);
    // Design adds lblBack and then shp, so shp is back at index 1 however ZOrder(1) had moved it.
    EXPECT_EQ(d.win.Children()[1], &d.win.shp); // design z-order
    EXPECT_NE(d.win.hWnd(), first);
    EXPECT_EQ(d.win.ticks, 5);
    d.win.Unload();
    d.win.Unload(); // unloading an unloaded window does nothing
    // Both extra Unloads added nothing to the log, which still holds only the reload's Form.Load.
    EXPECT_EQ(d.log.size(), 1u);
}

TEST(Lifecycle, ControlArrayElementsCopyElementZeroAndStartInvisible) {
    Desk d;
    // Writing element 0 loads the window first; the new element then copies element 0 as it is
    // now, so its caption is first rather than the designed row.
    d.win.lblRow(0).Caption = "first";
    d.win.lblRow.Load(1);
    Label& one = d.win.lblRow(1);
    EXPECT_EQ(one.Caption(), "first");
    EXPECT_EQ(one.ForeColor(), Rgb(255, 255, 0));
    EXPECT_EQ(one.Left(), 10);
    EXPECT_EQ(one.Width(), 40);
    EXPECT_FALSE(one.Visible());
    // A new element is added last among the window's children, which is the front of the z-order.
    EXPECT_EQ(d.win.Children().back(), &one); // in front of its siblings
    EXPECT_TRUE(d.win.lblRow.Exists(1));
    EXPECT_FALSE(d.win.lblRow.Exists(2));

    // Loading an index that already exists is a logic error, while indexing one never loaded is
    // out of range.
    EXPECT_THROW(d.win.lblRow.Load(1), std::logic_error);
    EXPECT_THROW(d.win.lblRow(7), std::out_of_range);
}

TEST(Lifecycle, ArrayElementsCanBeDesignedInDifferentContainers) {
    struct W : Form {
        explicit W(Application& app) : Form(app) {
            box.Design(1, fra);
            box.Design(4, *this);
        }
        Frame fra{*this};
        ControlArray<Shape> box{*this};
    };
    HeadlessDesktop desktop;
    Application app{desktop};
    W w{app};
    // Element 0 exists without a Design call; 1 and 4 come from the constructor, each under the
    // container passed to Design.
    EXPECT_EQ(w.box.Indices(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(&w.box(1).Parent(), static_cast<Container*>(&w.fra));
    EXPECT_EQ(&w.box(4).Parent(), static_cast<Container*>(&w));
    w.Unload();
    // Unlike elements added with Load, which an unload drops, designed ones remain.
    EXPECT_EQ(w.box.Indices(), (std::vector<int>{0, 1, 4})); // designed elements stay
}

TEST(Lifecycle, EndUnloadsEveryWindowAndRunsNoCodeAfterIt) {
    Desk d;
    ProbeWindow other{d.app, d.log, "Other"};
    ProbeDialog dlg{d.app, d.log};
    other.LoadForm(); // loaded, never shown
    d.win.Show();
    // End from inside a modal dialog opened by a click handler: everything unwinds.
    d.win.lblIn.Click = [&] {
        d.log.push_back("opening");
        dlg.Show(vbModal);
        d.log.push_back("after the dialog");
    };
    dlg.lblOk.Click = [&] {
        d.log.push_back("End");
        d.app.End();
        d.log.push_back("after End");
    };
    d.desktop.Click(d.win.lblIn);
    // The click on Ok is scripted for after the dialog is up, since the modal Show blocks inside
    // the click handler.
    d.desktop.Then([&] { d.desktop.Click(dlg.lblOk); });
    d.app.Run(); // returns once the program ended
    EXPECT_TRUE(d.app.Ended());
    EXPECT_TRUE(d.app.Forms().empty());
    EXPECT_FALSE(d.win.IsLoaded());
    EXPECT_FALSE(other.IsLoaded());
    EXPECT_FALSE(dlg.IsLoaded());
    EXPECT_EQ(d.desktop.WindowCount(), 0);
    // Neither after the dialog nor after End appears: End unwinds the Ok handler, the modal Show
    // and the click handler, and then Run returns.
    EXPECT_EQ(d.log, (Log{"Other.Load", "Form.Load", "lblIn.MouseMove", "lblIn.MouseDown 1 20,10", "opening",
                          "dlg.Load", "End"}));
}

TEST(Lifecycle, EndInAModalWindowShownOutsideRunEndsTheProgramAsRunWould) {
    Desk d;
    ProbeDialog dlg{d.app, d.log};
    d.win.Show();
    dlg.lblOk.Click = [&] {
        d.app.End();
        d.log.push_back("after End");
    };
    d.desktop.Then([&] { d.desktop.Click(dlg.lblOk); });
    // With no Run on the stack, the modal Show itself absorbs the end and returns normally.
    EXPECT_NO_THROW(dlg.Show(vbModal)); // no Run around it: the end stops here, not in the caller
    EXPECT_TRUE(d.app.Ended());
    EXPECT_TRUE(d.app.Forms().empty());
    EXPECT_EQ(d.desktop.WindowCount(), 0);
    EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "after End"), 0);
}

TEST(Lifecycle, RunReturnsWhenTheLastWindowUnloads) {
    Desk d;
    d.win.Show();
    d.win.lblIn.Click = [&] { d.win.Unload(); };
    d.desktop.Click(d.win.lblIn);
    d.app.Run();
    // Unloading the last window makes Run return without the program counting as ended, unlike
    // End.
    EXPECT_FALSE(d.app.Ended());
    EXPECT_TRUE(d.app.Forms().empty());
}

TEST(Lifecycle, APassOverTheCollectionReachesEveryWindowWhileEachUnloads) {
    HeadlessDesktop desktop;
    Application app{desktop};
    Log log;
    ProbeWindow a{app, log, "A"}, b{app, log, "B"}, c{app, log, "C"};
    a.Show();
    b.LoadForm();
    c.Show();
    int passed = 0;
    for (Form* f : app.Forms()) {
        f->Unload();
        ++passed;
    }
    // All three are reached, so unloading during the pass skips none, whether a window was shown
    // or only loaded.
    EXPECT_EQ(passed, 3);
    EXPECT_TRUE(app.Forms().empty());
}

} // namespace
} // namespace quonder::testing
