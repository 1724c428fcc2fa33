// What a window shows and when: composition only after a change, z-order and clipping, greyed
// labels, shapes, persistent picture areas, and the desktop's screenshot.
#include "test_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quonder::testing {
namespace {

Color ScreenAt(Desk& d, int x, int y) {
    return d.desktop.Screenshot().at(100 + x, 100 + y);
}

bool Has(const Surface& s, const Rect& r, Color c) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (s.at(x, y) == c) return true;
    return false;
}

TEST(Drawing, AWindowIsComposedOnlyWhenSomethingChanged) {
    Desk d;
    // Hover handlers set the colour the label already has: nothing changes, nothing is drawn.
    d.win.lblBack.MouseMove = [&](int16_t, int16_t, int, int) { d.win.lblBack.ForeColor = Rgb(255, 255, 0); };
    d.win.lblBack.ForeColor = Rgb(255, 255, 0);
    d.win.Show();
    d.app.RunUntilIdle();
    const NativeWindow w = d.win.hWnd();
    const int composed = d.win.ComposeCount(), presented = d.desktop.PresentCount(w);
    EXPECT_EQ(composed, 1);

    for (int i = 0; i < 5; ++i)
        d.desktop.MoveOver(d.win.lblBack);
    d.win.Left = 300; // moving changes no pixel
    d.app.RunFor(1000);
    EXPECT_EQ(d.win.ComposeCount(), composed);
    EXPECT_EQ(d.desktop.PresentCount(w), presented);

    // Two changes before the loop waits: one composition.
    d.win.lblBack.Caption = "one";
    d.win.lblBack.Caption = "two";
    d.app.RunUntilIdle();
    EXPECT_EQ(d.win.ComposeCount(), composed + 1);
    EXPECT_EQ(d.desktop.PresentCount(w), presented + 1);

    // A hidden window is composed when shown again, not before.
    d.win.Hide();
    d.win.lblBack.Caption = "three";
    d.app.RunUntilIdle();
    EXPECT_EQ(d.win.ComposeCount(), composed + 1);
    d.win.Show();
    EXPECT_EQ(d.win.ComposeCount(), composed + 2);

    // Refresh presents at once, composing only if needed.
    d.win.Refresh();
    EXPECT_EQ(d.win.ComposeCount(), composed + 2);
    EXPECT_EQ(d.desktop.PresentCount(w), presented + 3);
}

TEST(Drawing, SleepPresentsWhatChangedBeforeBlocking) {
    Desk d;
    d.win.Show();
    d.app.RunUntilIdle();
    d.win.fra.BackColor = Rgb(255, 0, 0);
    d.app.Sleep(250);
    EXPECT_EQ(ScreenAt(d, 12, 62), Rgb(255, 0, 0));
}

TEST(Drawing, ControlsDrawInZOrderClippedByTheirContainers) {
    Desk d;
    d.win.shp.BackStyle = vbOpaque;
    d.win.shp.BackColor = Rgb(0, 255, 0);
    d.win.shp.BorderColor = Rgb(128, 128, 128);
    d.win.shp.BorderWidth = 3;
    d.win.lblCut.BackStyle = vbOpaque;
    d.win.lblCut.BackColor = Rgb(255, 0, 255);
    d.win.Show();
    d.app.RunUntilIdle();
    const struct {
        int x, y;
        Color c;
    } pixels[] = {
        {5, 5, Rgb(64, 64, 64)},      // the window's back colour
        {10, 10, Rgb(128, 128, 128)}, // the shape's border, inside its edge
        {12, 12, Rgb(128, 128, 128)}, //   three pixels wide
        {80, 33, Rgb(0, 255, 0)},     // its fill, over the label beneath
        {12, 62, Rgb(0, 0, 0)},       // the frame
        {105, 105, Rgb(255, 0, 255)}, // the label cut by the frame, inside it
        {112, 105, Rgb(64, 64, 64)},  //   and nothing of it outside
        {152, 62, Rgb(0, 0, 255)},    // the picture area
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(ScreenAt(d, p.x, p.y), p.c);
    }
    // Bringing the label to the front puts it over the shape.
    d.win.lblBack.BackStyle = vbOpaque;
    d.win.lblBack.BackColor = Rgb(1, 2, 3);
    d.win.lblBack.ZOrder();
    d.app.RunUntilIdle();
    EXPECT_EQ(ScreenAt(d, 80, 33), Rgb(1, 2, 3));
}

TEST(Drawing, ADisabledLabelIsDrawnGreyed) {
    Desk d;
    d.win.lblBack.Caption = "XXXX";
    d.win.lblBack.Font = Font{"MS Sans Serif", 18, true};
    d.win.lblBack.ForeColor = Rgb(255, 255, 0);
    d.win.Show();
    d.app.RunUntilIdle();
    const Rect label{110, 110, 80, 30};
    EXPECT_TRUE(Has(d.desktop.Screenshot(), label, Rgb(255, 255, 0)));
    d.win.lblBack.Enabled = false;
    d.app.RunUntilIdle();
    const Surface s = d.desktop.Screenshot();
    EXPECT_FALSE(Has(s, label, Rgb(255, 255, 0)));
    EXPECT_TRUE(Has(s, label, Rgb(128, 128, 128)));
    EXPECT_TRUE(Has(s, label, Rgb(255, 255, 255)));
}

TEST(Drawing, APictureAreaKeepsWhatIsDrawnIntoItUntilUnload) {
    Desk d;
    d.win.pic.Left = 270; // partly outside the 300-pixel window
    d.win.Show();
    Surface& dc = d.win.pic.hDC();
    dc.at(0, 0) = Rgb(255, 0, 0);
    dc.at(50, 50) = Rgb(0, 255, 0); // outside the window, still kept
    d.app.RunUntilIdle();
    EXPECT_EQ(ScreenAt(d, 270, 60), Rgb(255, 0, 0));
    EXPECT_EQ(d.win.pic.Image().at(50, 50), Rgb(0, 255, 0));

    d.win.Hide();
    d.win.Show();
    EXPECT_EQ(d.win.pic.Image().at(0, 0), Rgb(255, 0, 0));

    // A taller area keeps what was drawn; a new picture starts it afresh.
    d.win.pic.Height = 80;
    EXPECT_EQ(d.win.pic.Image().at(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(d.win.pic.Image().at(0, 70), Rgb(0, 0, 255));
    d.win.pic.Picture = MakePicture(Surface(10, 10, Rgb(9, 9, 9)));
    EXPECT_EQ(d.win.pic.Image().at(0, 0), Rgb(9, 9, 9));
    EXPECT_EQ(d.win.pic.Image().at(50, 50), Rgb(0, 0, 255));

    d.win.Unload();
    EXPECT_EQ(d.win.pic.Image().at(0, 0), Rgb(0, 0, 255));
}

TEST(Drawing, PictureAreasThatOnlyShowTheirPictureShareItAndDrawingMakesACopy) {
    // Two areas of one picture's size, as the play screen's well and its hidden source.
    struct W : Form {
        explicit W(Application& app) : Form(app) {}
        PictureBox shown{*this};
        PictureBox source{*this};
        PictureHandle picture = MakePicture(Surface(20, 10, Rgb(5, 5, 5)));
        void Design() override {
            Left = 0;
            Top = 0;
            Width = 40;
            Height = 40;
            shown.Move(0, 0, 20, 10);
            shown.Picture = picture;
            source.Move(30, 30, 20, 10); // partly beyond the window's edge
            source.Picture = picture;
        }
    };
    HeadlessDesktop desktop;
    Application app{desktop};
    W w{app};
    w.Show();
    EXPECT_EQ(&w.shown.Image(), w.picture.get());
    EXPECT_EQ(&w.source.Image(), w.picture.get());
    EXPECT_EQ(desktop.ComposedFrame(w.hWnd()).at(19, 9), Rgb(5, 5, 5));

    Surface& dc = w.shown.hDC();
    EXPECT_NE(&dc, w.picture.get());
    dc.at(19, 9) = Rgb(200, 0, 0);
    app.RunUntilIdle();
    EXPECT_EQ(desktop.ComposedFrame(w.hWnd()).at(19, 9), Rgb(200, 0, 0));
    EXPECT_EQ(w.shown.Image().at(19, 9), Rgb(200, 0, 0));
    EXPECT_EQ(*w.picture, Surface(20, 10, Rgb(5, 5, 5)));
    EXPECT_EQ(&w.source.Image(), w.picture.get());

    // Starting afresh shows the picture alone again, with no copy.
    w.shown.BackColor = Rgb(1, 1, 1);
    app.RunUntilIdle();
    EXPECT_EQ(&w.shown.Image(), w.picture.get());
    EXPECT_EQ(desktop.ComposedFrame(w.hWnd()).at(19, 9), Rgb(5, 5, 5));
}

TEST(Drawing, TheWindowsPictureAndImagesShowFromTheirTopLeft) {
    struct W : Form {
        explicit W(Application& app) : Form(app) {}
        Image img{*this};
        void Design() override {
            Left = 0;
            Top = 0;
            Width = 40;
            Height = 40;
            BackColor = Rgb(1, 1, 1);
            Picture = MakePicture(Surface(20, 20, Rgb(2, 2, 2)));
            img.Left = 30;
            img.Top = 30;
            img.Width = 5; // the picture is cut at the image's size
            img.Height = 5;
            img.Picture = MakePicture(Surface(8, 8, Rgb(3, 3, 3)));
        }
    };
    HeadlessDesktop desktop;
    Application app{desktop};
    W w{app};
    w.Show();
    const Surface& s = desktop.ComposedFrame(w.hWnd());
    EXPECT_EQ(s.at(19, 19), Rgb(2, 2, 2));
    EXPECT_EQ(s.at(20, 20), Rgb(1, 1, 1));
    EXPECT_EQ(s.at(34, 34), Rgb(3, 3, 3));
    EXPECT_EQ(s.at(35, 35), Rgb(1, 1, 1));
}

TEST(Drawing, TheScreenshotStacksWindowsInOrder) {
    HeadlessDesktop desktop(200, 100);
    Application app{desktop};
    Log log;
    ProbeWindow a{app, log, "A"}, b{app, log, "B"};
    a.Show();
    b.Show();
    a.Left = 0;
    a.Top = 0;
    b.Left = 50;
    b.Top = 0;
    b.BackColor = Rgb(7, 7, 7);
    app.RunUntilIdle();
    EXPECT_EQ(desktop.Screenshot().at(60, 5), Rgb(7, 7, 7));
    desktop.ClickAt(20, 5); // clicking A brings it to the front
    app.RunUntilIdle();
    EXPECT_EQ(desktop.TopWindow(), a.hWnd());
    EXPECT_EQ(desktop.Screenshot().at(60, 5), Rgb(64, 64, 64));
    a.Hide();
    b.Hide();
    EXPECT_EQ(desktop.Screenshot().at(60, 5), Rgb(0, 128, 128)); // the desktop itself
}

} // namespace
} // namespace quonder::testing
