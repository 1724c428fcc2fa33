// The help screen as a player uses it: opened from "Instructions" where the menu stands, its two
// tabs, its label buttons under the mouse, dragging, and "Ok" or Escape back to the menu.
#include "assets/pictures.h"
#include "tests/support/program_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace quonder {
namespace {

// The fixture adds the help form and helpers for opening it, naming the visible page and resting
// the mouse off every label.
struct HelpFixture : ProgramFixture {
    frmHelp& help = app.frmHelp;

    // Drags the menu to a corner, then opens the help screen from it.
    void OpenFromDraggedMenu() {
        // The drag starts at (100, 300) on the menu and moves it by (-250, -80). The first test
        // then expects the help screen at (27, 4).
        Drag(menu, 100, 300, -250, -80);
        desktop.Click(menu.lblInstructions);
        Settle();
    }
    // The page shown: "Aim", "Pieces", or "both"/"none" when the rule that exactly one shows fails.
    std::string Page() const {
        const bool aim = help.frameAim.Visible(), pieces = help.framePieces.Visible();
        // Returning one of four strings lets a failure message show "both" or "none" instead of a
        // bare false.
        return aim && pieces ? "both" : aim ? "Aim" : pieces ? "Pieces" : "none";
    }
    // The test treats (10, 300) in the window as the form's own surface, away from the tabs, the
    // page and "Ok".
    void MoveOverBackground() { desktop.MoveTo(help.Left + 10, help.Top + 300); }
};

TEST_F(HelpFixture, InstructionsOpensTheAimPageWhereTheDraggedMenuStood) {
    OpenFromDraggedMenu();
    const Rect place{27, 4, 470, 600};
    EXPECT_EQ(PlaceOf(help), place);
    EXPECT_TRUE(Shown(help));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    // The menu is hidden but stays loaded, so it can come back at the help screen's place.
    EXPECT_TRUE(menu.IsLoaded());
    EXPECT_EQ(desktop.KeyboardWindow(), help.hWnd());

    EXPECT_EQ(Page(), "Aim");
    EXPECT_EQ(help.Label2.Caption(), AimText);
    EXPECT_EQ(
        (Rect{help.framePieces.Left, help.framePieces.Top, help.framePieces.Width, help.framePieces.Height}),
        (Rect{24, 72, 422, 457}));
    EXPECT_EQ(help.Width(), 470);
    // "Instructions" keeps the yellow it took under the mouse.
    EXPECT_EQ(menu.lblInstructions.ForeColor(), Yellow);
    for (Label* l : {&help.Label4, &help.Label5, &help.lblOk})
        EXPECT_EQ(l->ForeColor(), White) << l->Caption();
}

TEST_F(HelpFixture, TheTabsSwitchPagesAndPiecesAlwaysRepaints) {
    desktop.Click(menu.lblInstructions);
    Settle();
    struct Step {
        Label* tab;
        const char* page;
        bool presents; // whether the window is presented again
    };
    // A click on "Aim" on the Aim page changes nothing, so nothing is presented; a click on
    // "Pieces" repaints the window even on the Pieces page.
    const std::vector<Step> steps = {
        {&help.Label5, "Pieces", true}, {&help.Label5, "Pieces", true}, {&help.Label4, "Aim", true},
        {&help.Label4, "Aim", false},   {&help.Label5, "Pieces", true},
    };
    for (const Step& s : steps) {
        desktop.MoveOver(*s.tab);
        Settle();
        // The count and the frame are taken after hovering and settling. Only the click's own
        // presents and pixels are then compared.
        const int presents = desktop.PresentCount(help.hWnd());
        const Surface before = desktop.LastFrame(help.hWnd());
        const std::string pageBefore = Page();
        desktop.Click(*s.tab);
        Settle();
        EXPECT_EQ(Page(), s.page);
        EXPECT_EQ(desktop.PresentCount(help.hWnd()) > presents, s.presents) << pageBefore << " to " << s.page;
        // Clicking the tab of the page already shown must leave the presented frame identical
        // pixel for pixel, even when "Pieces" presents again.
        if (pageBefore == s.page) {
            EXPECT_EQ(desktop.LastFrame(help.hWnd()), before) << "same page again";
        }
    }
}

TEST_F(HelpFixture, NeitherTabMarksThePageShown) {
    desktop.Click(menu.lblInstructions);
    Settle();
    // The mouse is moved off the tabs first so no hover colour differs. Then rows 0 to 68 are
    // copied, which lie above the page's top at 72.
    auto tabStrip = [&] {
        MoveOverBackground();
        Settle();
        const Surface& frame = desktop.LastFrame(help.hWnd());
        std::vector<Color> strip;
        for (int y = 0; y < 69; ++y)
            for (int x = 0; x < frame.width; ++x)
                strip.push_back(frame.at(x, y));
        return strip;
    };
    const std::vector<Color> onAim = tabStrip();
    desktop.Click(help.Label5);
    Settle();
    // An identical strip on both pages means neither tab is drawn as the selected one.
    EXPECT_EQ(tabStrip(), onAim);
}

TEST_F(HelpFixture, ThePiecesPageShowsItsPicturesInPlace) {
    desktop.Click(menu.lblInstructions);
    Settle();
    desktop.Click(help.Label5);
    Settle();
    const Surface& frame = desktop.LastFrame(help.hWnd());
    struct Picture {
        Surface art;
        int x, y; // in the window: the page's corner (24, 72) plus the image's place on it
    };
    const std::vector<Picture> pictures = {
        {PaintHelpNormalPieces(), 24 + 32, 72 + 55},
        {PaintHelpColourGenocide(), 24 + 32, 72 + 184},
        {PaintHelpColumnBuster(), 24 + 32, 72 + 272},
        {PaintHelpRowEater(), 24 + 32, 72 + 360},
    };
    // Mismatched pixels are counted rather than stopping at the first, so each picture gives one
    // figure. A count of 0 means it sits exactly at its place.
    for (const Picture& p : pictures) {
        int wrong = 0;
        for (int y = 0; y < p.art.height; ++y)
            for (int x = 0; x < p.art.width; ++x)
                wrong += frame.at(p.x + x, p.y + y) != p.art.at(x, y);
        EXPECT_EQ(wrong, 0) << "picture at " << p.x << "," << p.y;
    }
}

TEST_F(HelpFixture, LabelsLightUpAndOnlyTheWindowsOwnSurfaceTurnsThemWhite) {
    desktop.Click(menu.lblInstructions);
    Settle();
    desktop.MoveOver(help.Label4);
    desktop.MoveOver(help.Label5);
    desktop.MoveOver(help.lblOk);
    desktop.MoveOver(help.Label2); // onto the page: no one whitens
    Settle();
    // Each label keeps its yellow after the mouse moves on to another label or the page.
    for (Label* l : {&help.Label4, &help.Label5, &help.lblOk})
        EXPECT_EQ(l->ForeColor(), Yellow) << l->Caption();
    MoveOverBackground();
    Settle();
    for (Label* l : {&help.Label4, &help.Label5, &help.lblOk})
        EXPECT_EQ(l->ForeColor(), White) << l->Caption();
}

TEST_F(HelpFixture, OnlyTheWindowsOwnSurfaceDrags) {
    desktop.Click(menu.lblInstructions);
    Settle();
    desktop.Click(help.Label5);
    Settle();
    const Rect place = PlaceOf(help);
    // A right-button press and release on the page, an image, a text, a tab or "Ok" must not move
    // the window.
    for (const Control* c : std::vector<const Control*>{&help.framePieces, &help.Image1, &help.Label12,
                                                        &help.Label4, &help.lblOk}) {
        PressAndRelease(*c, RightButton);
        EXPECT_EQ(PlaceOf(help), place);
    }
    // A left drag from the background does move it, by exactly the offset.
    Drag(help, 10, 300, 40, 30);
    EXPECT_EQ(PlaceOf(help), (Rect{place.x + 40, place.y + 30, 470, 600}));
}

TEST_F(HelpFixture, OkAndEscapeBringTheMenuToTheScreensPlaceAndUnloadIt) {
    struct Way {
        const char* name;
        std::function<void(HelpFixture&)> leave;
    };
    const std::vector<Way> ways = {
        {"Ok", [](HelpFixture& t) { t.desktop.Click(t.help.lblOk); }},
        {"Escape", [](HelpFixture& t) { t.desktop.Key(VK_ESCAPE); }},
    };
    // dx grows by 60 each round, so each way of leaving starts from a new place and the menu's
    // place check cannot pass on a leftover position.
    int dx = 0;
    for (const Way& way : ways) {
        desktop.Click(menu.lblInstructions);
        Settle();
        // Other keys do nothing.
        for (int16_t key : {VK_RETURN, VK_SPACE, VK_TAB, VK_LEFT, VK_RIGHT, VK_P})
            desktop.Key(key);
        Settle();
        ASSERT_TRUE(Shown(help)) << way.name;
        EXPECT_EQ(Page(), "Aim");

        dx += 60;
        Drag(help, 10, 300, dx, 10);
        const Rect place = PlaceOf(help);
        way.leave(*this);
        Settle();
        EXPECT_FALSE(help.IsLoaded()) << way.name;
        EXPECT_TRUE(Shown(menu)) << way.name;
        EXPECT_EQ(PlaceOf(menu), place) << way.name;
        // Left is checked directly as well as through PlaceOf.
        EXPECT_EQ(menu.Left(), place.x);
        EXPECT_EQ(desktop.KeyboardWindow(), menu.hWnd());
    }
}

TEST_F(HelpFixture, EveryVisitStartsAfreshOnTheAimPage) {
    desktop.Click(menu.lblInstructions);
    Settle();
    desktop.Click(help.Label5);
    desktop.MoveOver(help.Label4);
    Settle();
    // Label2 is altered at run time. The next visit must show AimText again, so the screen cannot
    // keep its controls from the last visit.
    help.Label2.Caption = "changed";
    desktop.Key(VK_ESCAPE);
    Settle();

    desktop.Click(menu.lblInstructions);
    Settle();
    EXPECT_EQ(Page(), "Aim");
    EXPECT_EQ(help.Label2.Caption(), AimText);
    EXPECT_EQ(help.Label4.ForeColor(), White);
    EXPECT_EQ(help.Label5.ForeColor(), White);
}

} // namespace
} // namespace quonder
