// Small windows the toolkit tests run on the headless desktop: every handler writes a line to a
// shared log, so a test can check what ran, in which order.
#pragma once

#include "tests/support/test_desktop.h"
#include "toolkit/toolkit.h"

#include <string>
#include <vector>

namespace quonder::testing {

using Log = std::vector<std::string>;

inline void WireMouse(MouseEvents& m, Log& log, const std::string& name) {
    m.MouseDown = [&log, name](int16_t b, int16_t, int x, int y) {
        log.push_back(name + ".MouseDown " + std::to_string(b) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    m.MouseMove = [&log, name](int16_t, int16_t, int, int) { log.push_back(name + ".MouseMove"); };
    m.Click = [&log, name] { log.push_back(name + ".Click"); };
}

// 300 x 200 at (100, 100), grey. From the bottom of the z-order up:
//   lblBack (10,10 80x30), shp over it (a shape), lblOff (100,10 80x30, disabled),
//   fra (10,60 100x60) holding lblIn (5,5 40x20), lblOffIn (50,5 40x20, disabled) and
//   lblCut (90,40 40x30, cut by the frame's edge), pic (150,60 60x60) holding lblInPic
//   (10,10 20x20), txt (200,10 80x25), the array lblRow (element 0 at 10,130 40x20), tmr.
class ProbeWindow : public Form {
  public:
    ProbeWindow(Application& app, Log& log, std::string name = "Form") : Form(app), log_(log), name_(name) {
        Load = [this] { log_.push_back(name_ + ".Load"); };
        KeyDown = [this](int16_t k, int16_t s) {
            log_.push_back(name_ + ".KeyDown " + std::to_string(k) + " " + std::to_string(s));
        };
        KeyPress = [this](int32_t& ch) {
            log_.push_back(name_ + ".KeyPress " + std::to_string(ch));
            if (ch == dropInForm) ch = 0;
        };
        MouseDown = [this](int16_t b, int16_t, int x, int y) {
            log_.push_back(name_ + ".MouseDown " + std::to_string(b) + " " + std::to_string(x) + "," +
                           std::to_string(y));
        };
        MouseMove = [this](int16_t, int16_t, int, int) { log_.push_back(name_ + ".MouseMove"); };
        WireMouse(lblBack, log, "lblBack");
        WireMouse(lblOff, log, "lblOff");
        WireMouse(fra, log, "fra");
        WireMouse(lblIn, log, "lblIn");
        WireMouse(lblOffIn, log, "lblOffIn");
        WireMouse(lblCut, log, "lblCut");
        WireMouse(pic, log, "pic");
        WireMouse(lblInPic, log, "lblInPic");
        WireMouse(txt, log, "txt");
        txt.KeyDown = [this](int16_t k, int16_t) { log_.push_back("txt.KeyDown " + std::to_string(k)); };
        txt.KeyPress = [this](int32_t& ch) {
            log_.push_back("txt.KeyPress " + std::to_string(ch));
            if (ch == dropInBox) ch = 0;
        };
        txt.GotFocus = [this] { log_.push_back("txt.GotFocus"); };
        txt.LostFocus = [this] { log_.push_back("txt.LostFocus"); };
        txt.Change = [this] { log_.push_back("txt.Change"); };
        lblRow.Click = [this](int i) { log_.push_back("lblRow.Click " + std::to_string(i)); };
        tmr.Tick = [this] {
            ++ticks;
            tickTimes.push_back(App().Desktop().Now());
            if (onTick) onTick();
        };
    }

    Label lblBack{*this};
    Shape shp{*this};
    Label lblOff{*this};
    Frame fra{*this};
    Label lblIn{fra};
    Label lblOffIn{fra};
    Label lblCut{fra};
    PictureBox pic{*this};
    Label lblInPic{pic};
    TextBox txt{*this};
    ControlArray<Label> lblRow{*this};
    Timer tmr{*this};

    // The window's own variables: they outlive every unload.
    int ticks = 0;
    std::vector<uint64_t> tickTimes;
    std::function<void()> onTick;
    int32_t dropInForm = -1, dropInBox = -1;

  protected:
    void Design() override {
        Left = 100;
        Top = 100;
        Width = 300;
        Height = 200;
        BackColor = Rgb(64, 64, 64);
        Place(lblBack, 10, 10, 80, 30);
        lblBack.Caption = "Back";
        Place(shp, 10, 10, 80, 30);
        Place(lblOff, 100, 10, 80, 30);
        lblOff.Enabled = false;
        Place(fra, 10, 60, 100, 60);
        fra.BackColor = Rgb(0, 0, 0);
        Place(lblIn, 5, 5, 40, 20);
        Place(lblOffIn, 50, 5, 40, 20);
        lblOffIn.Enabled = false;
        Place(lblCut, 90, 40, 40, 30);
        Place(pic, 150, 60, 60, 60);
        pic.BackColor = Rgb(0, 0, 255);
        Place(lblInPic, 10, 10, 20, 20);
        Place(txt, 200, 10, 80, 25);
        Place(lblRow(0), 10, 130, 40, 20);
        lblRow(0).Caption = "row";
        lblRow(0).ForeColor = Rgb(255, 255, 0);
        tmr.Interval = 100;
        tmr.Enabled = false;
    }

  private:
    static void Place(Control& c, int x, int y, int w, int h) {
        c.Left = x;
        c.Top = y;
        c.Width = w;
        c.Height = h;
    }
    Log& log_;
    std::string name_;
};

// A small dialog, shown modally: "Ok" unloads it.
class ProbeDialog : public Form {
  public:
    ProbeDialog(Application& app, Log& log) : Form(app), log_(log) {
        Load = [this] { log_.push_back("dlg.Load"); };
        KeyDown = [this](int16_t k, int16_t) {
            log_.push_back("dlg.KeyDown " + std::to_string(k));
            if (k == VK_SPACE) Unload();
        };
        lblOk.Click = [this] {
            log_.push_back("dlg.lblOk.Click");
            Unload();
        };
    }
    Label lblOk{*this};

  protected:
    void Design() override {
        Width = 120;
        Height = 60;
        lblOk.Left = 40;
        lblOk.Top = 20;
        lblOk.Width = 40;
        lblOk.Height = 20;
        lblOk.Caption = "Ok";
    }

  private:
    Log& log_;
};

// The desktop, the application and a probe window, in the order they must be torn down.
struct Desk {
    TestDesktop desktop;
    Application app{desktop};
    Log log;
    ProbeWindow win{app, log};
};

} // namespace quonder::testing
