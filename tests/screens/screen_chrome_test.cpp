// One screen taking another's place, and the label-button colours, on the headless desktop.
#include "screens/screen_chrome.h"
#include "tests/support/program_fixture.h"

namespace quonder {
namespace {

class frmScreen : public Form {
  public:
    explicit frmScreen(Application& app) : Form(app) {
        Load = [this] { ++loads; };
        MouseDown = [this](int16_t, int16_t, int, int) { DragForm(*this); };
    }
    Label lblA{*this};
    Label lblB{*this};
    int loads = 0;

  protected:
    void Design() override {
        Width = 470;
        Height = 600;
        for (Label* l : {&lblA, &lblB}) {
            l->Width = 100;
            l->Height = 25;
            l->ForeColor = vbHighlightText;
        }
        lblB.Top = 50;
    }
};

// Two screens of the same design on the program's application, which is never started.
struct ChromeFixture : ::testing::Test, TestProgram {
    ChromeFixture() : TestProgram({.width = 1280, .height = 1024}) {}
    frmScreen from{app.application}, to{app.application};
};

TEST_F(ChromeFixture, TheTargetOpensExactlyWhereTheScreenItReplacesWasDragged) {
    from.Show();
    Drag(from, 300, 300, 5 - from.Left, 7 - from.Top, RightButton);
    ASSERT_EQ(desktop.WindowRect(from.hWnd()), (Rect{5, 7, 470, 600}));

    for (PlaceOrder order : {PlaceOrder::LeftThenTop, PlaceOrder::TopThenLeft}) {
        to.Unload();
        ShowInPlaceOf(to, from, order);
        EXPECT_EQ(desktop.WindowRect(to.hWnd()), (Rect{5, 7, 470, 600}));
        EXPECT_TRUE(desktop.IsVisible(to.hWnd()));
        EXPECT_EQ(desktop.TopWindow(), to.hWnd());
        EXPECT_EQ(app.application.ActiveForm(), &to);
    }
    EXPECT_EQ(to.loads, 2);                      // loaded afresh each time, its load run before it moved
    EXPECT_TRUE(desktop.IsVisible(from.hWnd())); // the screen left hides or unloads itself
}

TEST_F(ChromeFixture, ButtonsLightUpAndDimInTheirOwnWay) {
    from.Show();
    EXPECT_EQ(from.lblA.ForeColor(), vbHighlightText);
    LightUp(from.lblA);
    LightUp(from.lblB);
    EXPECT_EQ(from.lblA.ForeColor(), ButtonYellow);
    Dim({from.lblB});
    EXPECT_EQ(from.lblA.ForeColor(), ButtonYellow);
    EXPECT_EQ(from.lblB.ForeColor(), ButtonWhite);
    from.Unload();
    EXPECT_EQ(from.lblA.ForeColor(), vbHighlightText); // a fresh load starts with the design colours
}

} // namespace
} // namespace quonder
