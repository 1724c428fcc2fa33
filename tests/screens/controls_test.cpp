// The key configuration screen as a player uses it: opened from "Options" where the menu stands,
// the key boxes' names, rebinding keys, Up and Down between the boxes, the boxes' looks, Escape
// with a box open and closed, "Ok" under the mouse, dragging, and leaving the screen.
#include "screens/dialog.h"
#include "tests/support/program_fixture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace quonder {
namespace {

// Black is the look of an open box and of its key frame; Grey is the focused look and DarkGrey the
// resting look, as the tests on the boxes' colours check.
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color Grey = Rgb(128, 128, 128);
constexpr Color DarkGrey = Rgb(64, 64, 64);

using Four = std::array<std::string, 4>;

// Adds the key screen's helpers to a whole running program; ctl is a reference to the program's
// own controls form, so it stays valid while the form is loaded and unloaded.
struct ControlsFixture : ProgramFixture {
    frmControls& ctl = app.frmControls;

    // Clicking the menu's Options item and settling leaves the screen loaded, shown and holding
    // the keyboard before any check runs.
    void Open() {
        desktop.Click(menu.lblOptions);
        Settle();
    }
    // A key code with its modifier state; shift defaults to 0, so a press written as {VK_RETURN}
    // carries no modifier.
    struct Press {
        int16_t key;
        int16_t shift = 0;
    };
    // All presses go out first, and the program settles once after the whole sequence, not after
    // each key.
    void Keys(const std::vector<Press>& presses) {
        for (const Press& p : presses)
            desktop.Key(p.key, p.shift);
        Settle();
    }
    // Only while the screen is loaded: reading a box would load it.
    Four Tags() {
        // Box i's tag holds its key code as decimal text, in the order Down, Rotate, Left, Right;
        // for example, the defaults read {"40", "38", "37", "39"}.
        Four out;
        for (int i = 0; i < 4; ++i)
            out[static_cast<std::size_t>(i)] = ctl.txtControl(i).Tag();
        return out;
    }
    // The text each box shows, in the same order as Tags.
    Four Names() {
        Four out;
        for (int i = 0; i < 4; ++i)
            out[static_cast<std::size_t>(i)] = ctl.txtControl(i).Text();
        return out;
    }
    // Returns the index of the first box holding the focus, or -1 when no box has it.
    int Focused() {
        for (int i = 0; i < 4; ++i)
            if (ctl.txtControl(i).HasFocus()) return i;
        return -1;
    }
    // The pixel of the window between key frame i's border and its box, and one inside the box.
    Color AroundBox(int i) { return desktop.LastFrame(ctl.hWnd()).at(24 + 260, 24 + 335 + 40 * i); }
    Color InBox(int i) { return desktop.LastFrame(ctl.hWnd()).at(24 + 264, 24 + 330 + 40 * i); }
    // The stored bindings, in box order. The boxes only edit their tags, so these change only when
    // a save is answered with Yes.
    std::array<int16_t, 4> Bindings() const {
        const Module1& m = app.Module1;
        return {m.KeyMoveDown, m.KeyRotate, m.KeyMoveLeft, m.KeyMoveRight};
    }
};

// One fresh program with the screen's helpers, for the tables that need one per case.
struct FreshProgram : ControlsFixture {
    // The empty body lets the fixture be created with make_unique inside a plain TEST, giving
    // every table case a fresh program.
    void TestBody() override {}
};

// The arrow codes Down, Up, Left, Right as text; Rotate starts on Up (38).
const Four DefaultTags = {"40", "38", "37", "39"};
const Four DefaultNames = {"Down Arrow", "Up Arrow", "Left Arrow", "Right Arrow"};

// KeyName turns a tag into the text a box shows, and TagKeyCode turns it into the code a save
// would store. Only plain decimal 1 to 255 with no leading zero, sign or space counts; any other
// tag gives "" and 0.
TEST(KeyNames, EveryCodeHasTheNameOrCharacterTheBoxShows) {
    struct Case {
        const char* tag;
        std::string name;
        int16_t code; // what the tag counts as: 0 is "not set"
    };
    // Besides the arrows and Space, a code shows the character with that number, so 112 shows "p"
    // even though it is VK_F1's code, and 13 shows a carriage return.
    const std::vector<Case> cases = {
        {"38", "Up Arrow", 38},
        {"40", "Down Arrow", 40},
        {"37", "Left Arrow", 37},
        {"39", "Right Arrow", 39},
        {"32", "Space Bar", 32},
        {"65", "A", 65},
        {"90", "Z", 90},
        {"48", "0", 48},
        {"57", "9", 57},
        {"112", "p", 112},
        {"123", "{", 123},
        {"46", ".", 46},
        {"13", "\r", 13},
        {"16", "\x10", 16},
        {"1", "\x01", 1},
        // 128-255: the Windows-1252 characters, in UTF-8; its five gaps are the C1 controls.
        {"128", "\u20AC", 128},
        {"138", "\u0160", 138},
        {"150", "\u2013", 150},
        {"153", "\u2122", 153},
        {"159", "\u0178", 159},
        {"129", "\u0081", 129},
        {"157", "\u009D", 157},
        {"160", "\u00A0", 160},
        {"186", "\u00BA", 186},
        {"188", "\u00BC", 188},
        {"222", "\u00DE", 222},
        {"255", "\u00FF", 255},
        // Not set, and texts that are no key code: an empty box, counted as not set.
        {"0", "", 0},
        {"", "", 0},
        {"256", "", 0},
        {"-40", "", 0},
        {"040", "", 0},
        {" 40", "", 0},
        {"40x", "", 0},
        {"4e1", "", 0},
        {"99999999999", "", 0},
    };
    for (const Case& c : cases) {
        // The tag is printed between quotes, so a failing empty or space-led tag can still be
        // seen.
        EXPECT_EQ(KeyName(c.tag), c.name) << '"' << c.tag << '"';
        EXPECT_EQ(TagKeyCode(c.tag), c.code) << '"' << c.tag << '"';
    }
}

TEST_F(ControlsFixture, OptionsOpensWhereTheDraggedMenuStoodShowingTheBindings) {
    // Moving the menu first shows that the screen opens at the menu's current place, with its own
    // 470 by 600 size.
    Drag(menu, 100, 300, -250, -80);
    // Set before opening, so the boxes are filled from the stored bindings: VK_SPACE (32) shows
    // "Space Bar" and 'J' (74) shows "J".
    app.Module1.KeyRotate = VK_SPACE;
    app.Module1.KeyMoveLeft = 'J';
    Open();
    EXPECT_EQ(PlaceOf(ctl), (Rect{27, 4, 470, 600}));
    EXPECT_TRUE(Shown(ctl));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(desktop.KeyboardWindow(), ctl.hWnd());
    EXPECT_EQ(menu.lblOptions.ForeColor(), Yellow); // the clicked item keeps its colour

    EXPECT_EQ(Tags(), (Four{"40", "32", "74", "39"}));
    EXPECT_EQ(Names(), (Four{"Down Arrow", "Space Bar", "J", "Right Arrow"}));
    // The first box has the keyboard, in the focused look; the others rest, every box closed.
    EXPECT_EQ(Focused(), 0);
    // Shape1 holds two shapes per row: Shape1(i) is the row bar and Shape1(i + 4) the key frame,
    // which is opaque while its box is closed.
    for (int i = 0; i < 4; ++i) {
        const Color look = i == 0 ? Grey : DarkGrey;
        EXPECT_TRUE(ctl.txtControl(i).Locked()) << i;
        EXPECT_EQ(ctl.txtControl(i).BackColor(), look) << i;
        EXPECT_EQ(ctl.Shape1(i).BackColor(), look) << i;
        EXPECT_EQ(ctl.Shape1(i + 4).BackColor(), look) << i;
        EXPECT_EQ(ctl.Shape1(i + 4).BackStyle(), vbOpaque) << i;
        EXPECT_EQ(ctl.txtControl(i).ForeColor(), White) << i;
    }
    EXPECT_EQ(ctl.lblOk.ForeColor(), vbHighlightText);
    // bChanged and bEditing are compared with True and False, not with bool.
    EXPECT_EQ(ctl.bChanged, False);
}

// Each case starts on a fresh program with the default bindings and the screen just opened.
TEST(ControlsKeyEditor, KeysInTheBoxes) {
    using P = ControlsFixture::Press;
    struct Case {
        const char* name;
        std::vector<P> keys;
        Four tags;
        Four names;
        int16_t changed;
        int focused;
    };
    // Enter opens the focused box and the next key binds it. A key another box already holds
    // empties that box, so in the second case Rotate takes 40 and Down becomes "0" and "". P, with
    // or without Shift, only closes the box, yet marks a change. Down five times from box 0 stops
    // at box 3, and Up then goes to box 2.
    const std::vector<Case> cases = {
        {"Enter, then a letter",
         {{VK_RETURN}, {'A'}},
         {"65", "38", "37", "39"},
         {"A", "Up Arrow", "Left Arrow", "Right Arrow"},
         True,
         0},
        {"a key another box holds leaves that box unset",
         {{VK_DOWN}, {VK_RETURN}, {VK_DOWN}},
         {"0", "40", "37", "39"},
         {"", "Down Arrow", "Left Arrow", "Right Arrow"},
         True,
         1},
        {"the key the box already holds", {{VK_RETURN}, {VK_DOWN}}, DefaultTags, DefaultNames, True, 0},
        {"P closes the box and binds nothing", {{VK_RETURN}, {VK_P}}, DefaultTags, DefaultNames, True, 0},
        {"P taken from no box", {{VK_RETURN}, {'P', ShiftMask}}, DefaultTags, DefaultNames, True, 0},
        {"Escape closes an open box, keeping its key",
         {{VK_RETURN}, {VK_ESCAPE}},
         DefaultTags,
         DefaultNames,
         False,
         0},
        {"Enter twice leaves the box open",
         {{VK_RETURN}, {VK_RETURN}, {'B'}},
         {"66", "38", "37", "39"},
         {"B", "Up Arrow", "Left Arrow", "Right Arrow"},
         True,
         0},
        {"Up in an open box is a binding",
         {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {VK_UP}},
         {"40", "0", "38", "39"},
         {"Down Arrow", "", "Up Arrow", "Right Arrow"},
         True,
         2},
        {"a closed box ignores other keys",
         {{'A'}, {VK_SPACE}, {VK_F1}, {VK_P}, {VK_DELETE}, {VK_BACK}},
         DefaultTags,
         DefaultNames,
         False,
         0},
        {"Up stops at the first box, Down at the last",
         {{VK_UP}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_UP}},
         DefaultTags,
         DefaultNames,
         False,
         2},
        {"F1 and Delete",
         {{VK_RETURN}, {VK_F1}, {VK_DOWN}, {VK_RETURN}, {VK_DELETE}},
         {"112", "46", "37", "39"},
         {"p", ".", "Left Arrow", "Right Arrow"},
         True,
         1},
        {"a key held with a modifier counts alone",
         {{VK_RETURN}, {'7', ShiftMask | CtrlMask}},
         {"55", "38", "37", "39"},
         {"7", "Up Arrow", "Left Arrow", "Right Arrow"},
         True,
         0},
        {"a modifier key itself",
         {{VK_RETURN}, {VK_SHIFT, ShiftMask}},
         {"16", "38", "37", "39"},
         {"\x10", "Up Arrow", "Left Arrow", "Right Arrow"},
         True,
         0},
        {"Space and punctuation",
         {{VK_RETURN}, {VK_SPACE}, {VK_DOWN}, {VK_RETURN}, {VK_OEM_1}},
         {"32", "186", "37", "39"},
         {"Space Bar", "\u00BA", "Left Arrow", "Right Arrow"},
         True,
         1},
    };
    for (const Case& c : cases) {
        // Each case gets its own heap program, so no binding, focus or open box carries over from
        // the case before.
        auto t = std::make_unique<FreshProgram>();
        t->Open();
        t->Keys(c.keys);
        // ASSERT ends the whole TEST, so a case that leaves the screen skips every case after it.
        ASSERT_TRUE(t->Shown(t->ctl)) << c.name;
        EXPECT_EQ(t->Tags(), c.tags) << c.name;
        EXPECT_EQ(t->Names(), c.names) << c.name;
        EXPECT_EQ(t->ctl.bChanged, c.changed) << c.name;
        // Every case ends with all boxes closed: bEditing False and every box locked.
        EXPECT_EQ(t->ctl.bEditing, False) << c.name;
        EXPECT_EQ(t->Focused(), c.focused) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(t->ctl.txtControl(i).Locked()) << c.name << ", box " << i;
        EXPECT_EQ(t->Bindings(), (std::array<int16_t, 4>{40, 38, 37, 39})) << c.name << ": only a save binds";
    }
}

TEST_F(ControlsFixture, ABoxShowsWhetherItIsOpenAndWhetherItHasTheFocus) {
    Open();
    // The five colours are the box's background, its row bar, its key frame, the window pixel
    // around the box and the pixel inside it.
    const auto look = [&](int i) {
        return std::vector<Color>{ctl.txtControl(i).BackColor(), ctl.Shape1(i).BackColor(),
                                  ctl.Shape1(i + 4).BackColor(), AroundBox(i), InBox(i)};
    };
    const std::vector<Color> resting = {DarkGrey, DarkGrey, DarkGrey, DarkGrey, DarkGrey};
    const std::vector<Color> focused = {Grey, Grey, Grey, Grey, Grey};

    EXPECT_EQ(look(0), focused);
    EXPECT_EQ(look(1), resting);
    Keys({{VK_RETURN}});
    // Open: a black box in a black key frame; the row bar keeps the focus colour.
    EXPECT_FALSE(ctl.txtControl(0).Locked());
    EXPECT_EQ(ctl.bEditing, True);
    EXPECT_EQ(ctl.Shape1(4).BackStyle(), vbTransparent);
    // Shape1(4) keeps Grey as its colour but turns transparent, so the pixel around the box reads
    // black.
    EXPECT_EQ(look(0), (std::vector<Color>{Black, Grey, Grey, Black, Black}));

    // A click into another box moves the focus; the open box stays open, in the resting colour.
    desktop.Click(ctl.txtControl(2));
    Settle();
    EXPECT_EQ(Focused(), 2);
    EXPECT_FALSE(ctl.txtControl(0).Locked());
    EXPECT_EQ(ctl.Shape1(4).BackStyle(), vbTransparent);
    // Only the pixel around box 0 stays black, which shows the box is still open while resting.
    EXPECT_EQ(look(0), (std::vector<Color>{DarkGrey, DarkGrey, DarkGrey, Black, DarkGrey}));
    EXPECT_EQ(look(2), focused);

    // Back in the open box: the focus colour, still open, and the next key is its binding.
    desktop.Click(ctl.txtControl(0));
    Settle();
    EXPECT_EQ(look(0), (std::vector<Color>{Grey, Grey, Grey, Black, Grey}));
    EXPECT_FALSE(ctl.txtControl(0).Locked());
    // 'C' (67) binds the open box from outside the focus round-trip and closes it, bringing back
    // the plain focused look.
    Keys({{'C'}});
    EXPECT_EQ(Tags(), (Four{"67", "38", "37", "39"}));
    EXPECT_EQ(look(0), focused);
    EXPECT_EQ(look(2), resting);
}

TEST_F(ControlsFixture, EscapeWithNothingChangedGoesBackToTheMenuAtOnce) {
    Open();
    // Dragging from a point on the window's own surface moves it by (70, 40) from the menu's
    // place, where it opened.
    Drag(ctl, 10, 590, 70, 40);
    const Rect place = PlaceOf(ctl);
    EXPECT_EQ(place, (Rect{menu.Left + 70, menu.Top + 40, 470, 600}));
    Keys({{VK_ESCAPE}}); // no dialog: a question here would find no answer and fail the test
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_TRUE(Shown(menu));
    // The menu comes back at the screen's dragged place, not at its own earlier place.
    EXPECT_EQ(PlaceOf(menu), place);
    EXPECT_EQ(desktop.KeyboardWindow(), menu.hWnd());
    EXPECT_EQ(Bindings(), (std::array<int16_t, 4>{40, 38, 37, 39}));
}

TEST_F(ControlsFixture, EscapeInAnOpenBoxClosesTheBoxOnly) {
    Open();
    // Down moves to box 1 and Enter opens it; Escape closes it, keeps its tag and leaves bChanged
    // False, so the second Escape leaves without a question.
    Keys({{VK_DOWN}, {VK_RETURN}, {VK_ESCAPE}});
    ASSERT_TRUE(Shown(ctl));
    EXPECT_TRUE(ctl.txtControl(1).Locked());
    EXPECT_EQ(ctl.bEditing, False);
    EXPECT_EQ(Tags(), DefaultTags);
    Keys({{VK_ESCAPE}});
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_TRUE(Shown(menu));
}

TEST_F(ControlsFixture, EscapeInAnotherBoxEndsTheEditingAlthoughTheFirstBoxStaysOpen) {
    Open();
    // Box 0 is opened and the focus then clicked to box 3, where Escape clears bEditing but leaves
    // box 0 unlocked. The screen still stays, and the next Escape leaves.
    Keys({{VK_RETURN}});
    desktop.Click(ctl.txtControl(3));
    Keys({{VK_ESCAPE}});
    ASSERT_TRUE(Shown(ctl));
    EXPECT_FALSE(ctl.txtControl(0).Locked());
    EXPECT_EQ(ctl.bEditing, False);
    Keys({{VK_ESCAPE}});
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_TRUE(Shown(menu));
}

TEST_F(ControlsFixture, OkRightAfterEnterDropsTheKeyAndTheNextVisitsFirstEscapeOnlyEndsTheEditing) {
    Open();
    Keys({{VK_RETURN}});
    desktop.Click(ctl.lblOk);
    Settle();
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_TRUE(Shown(menu));
    // The flag is read after unload and is still True, because nothing was taken and Ok left
    // without asking.
    EXPECT_EQ(ctl.bEditing, True);

    Open();
    EXPECT_TRUE(ctl.txtControl(0).Locked()); // every visit starts with closed boxes
    // With bEditing carried over, this visit's first Escape only clears it; box 0 shows the
    // focused Grey.
    Keys({{VK_ESCAPE}});
    ASSERT_TRUE(Shown(ctl));
    EXPECT_EQ(ctl.bEditing, False);
    EXPECT_EQ(ctl.txtControl(0).BackColor(), Grey);
    Keys({{VK_ESCAPE}});
    EXPECT_FALSE(ctl.IsLoaded());
}

TEST_F(ControlsFixture, OkLightsUpOverItselfAndOnlyTheWindowsOwnSurfaceTurnsItWhite) {
    Open();
    desktop.MoveOver(ctl.lblOk);
    Settle();
    EXPECT_EQ(ctl.lblOk.ForeColor(), Yellow);
    // Passing over a frame, a label or a box keeps "Ok" yellow; only the point on the window's own
    // surface below resets it.
    for (const Control* c : std::vector<const Control*>{&ctl.Frame1, &ctl.Label12, &ctl.txtControl(1)}) {
        desktop.MoveOver(*c);
        Settle();
        EXPECT_EQ(ctl.lblOk.ForeColor(), Yellow);
    }
    desktop.MoveTo(ctl.Left + 10, ctl.Top + 560);
    Settle();
    EXPECT_EQ(ctl.lblOk.ForeColor(), White);
}

TEST_F(ControlsFixture, OnlyTheWindowsOwnSurfaceDrags) {
    Open();
    const Rect place = PlaceOf(ctl);
    for (const Control* c : std::vector<const Control*>{&ctl.Frame1, &ctl.Label7, &ctl.txtControl(2),
                                                        &ctl.lblOk, &ctl.Shape1(1)}) {
        // A right-button press on a control must not move the window; a drag from the window's own
        // surface at (5, 300) then moves it by (-20, 15).
        PressAndRelease(*c, RightButton);
        EXPECT_EQ(PlaceOf(ctl), place);
    }
    Drag(ctl, 5, 300, -20, 15);
    EXPECT_EQ(PlaceOf(ctl), (Rect{place.x - 20, place.y + 15, 470, 600}));
}

// Leaving after a change asks "Save changes?": "Yes" stores all four boxes, "No" none.
TEST(ControlsLeaving, AChangeAsksWhetherToSaveIt) {
    using P = ControlsFixture::Press;
    enum class Way { Ok, Escape };
    struct Case {
        const char* name;
        std::vector<P> keys;
        Way way;
        bool yes;
        std::array<int16_t, 4> bindings; // Down, Rotate, Left, Right afterwards
        Four names;                      // on the next visit
    };
    // 'W' (87) goes to Down and 'A' (65) to Left. Retaking the key a box held, or pressing P,
    // still marks a change, so those cases are asked too.
    const std::vector<Case> cases = {
        {"two new keys, Ok, Yes",
         {{VK_RETURN}, {'W'}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {'A'}},
         Way::Ok,
         true,
         {87, 38, 65, 39},
         {"W", "Up Arrow", "A", "Right Arrow"}},
        {"two new keys, Escape, No",
         {{VK_RETURN}, {'W'}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {'A'}},
         Way::Escape,
         false,
         {40, 38, 37, 39},
         DefaultNames},
        {"the key the box held, Yes",
         {{VK_RETURN}, {VK_DOWN}},
         Way::Escape,
         true,
         {40, 38, 37, 39},
         DefaultNames},
        {"P, Yes", {{VK_DOWN}, {VK_RETURN}, {VK_P}}, Way::Ok, true, {40, 38, 37, 39}, DefaultNames},
    };
    for (const Case& c : cases) {
        auto t = std::make_unique<FreshProgram>();
        t->Open();
        t->Keys(c.keys);
        // The screen is moved before leaving, so the menu must reappear at this new place.
        t->Drag(t->ctl, 5, 590, 33, -21);
        const Rect place = t->PlaceOf(t->ctl);
        std::string question;
        // The step queued with Then answers the dialog that appears, recording its caption first;
        // ScriptDone below shows it ran.
        t->desktop.Then([&] {
            question = t->app.frmdialog.lblText.Caption();
            t->desktop.Click(c.yes ? t->app.frmdialog.lblYes : t->app.frmdialog.lblNo);
        });
        if (c.way == Way::Ok)
            t->desktop.Click(t->ctl.lblOk);
        else
            t->desktop.Key(VK_ESCAPE);
        t->Settle();
        EXPECT_TRUE(t->desktop.ScriptDone()) << c.name << ": no question";
        EXPECT_EQ(question, "Save changes?") << c.name;
        EXPECT_EQ(t->app.Module1.DialogKind, dlgSaveControls) << c.name;
        EXPECT_EQ(t->Bindings(), c.bindings) << c.name;
        // Either answer resets bChanged.
        EXPECT_EQ(t->ctl.bChanged, False) << c.name;
        EXPECT_FALSE(t->ctl.IsLoaded()) << c.name;
        EXPECT_FALSE(t->app.frmdialog.IsLoaded()) << c.name;
        EXPECT_TRUE(t->Shown(t->menu)) << c.name;
        EXPECT_EQ(t->PlaceOf(t->menu), place) << c.name;

        // Reopening shows the stored bindings, which proves that Yes saved them and No did not.
        t->Open();
        EXPECT_EQ(t->Names(), c.names) << c.name;
        t->Keys({{VK_ESCAPE}}); // nothing taken on this visit: no question
        EXPECT_FALSE(t->ctl.IsLoaded()) << c.name;
    }
}

TEST_F(ControlsFixture, AnUnsetBoxRefusesTheWayOutAndTakesTheFocus) {
    Open();
    // "Rotate:" takes Down, leaving "Down:" empty.
    Keys({{VK_DOWN}, {VK_RETURN}, {VK_DOWN}});
    EXPECT_EQ(Names(), (Four{"", "Down Arrow", "Left Arrow", "Right Arrow"}));
    std::string notice;
    desktop.Then([&] {
        notice = app.frmdialog.Label4.Caption();
        desktop.Click(app.frmdialog.lblOk);
    });
    desktop.Click(ctl.lblOk);
    Settle();
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_EQ(notice, "One of the controls is not set, all controls must be chosen to continue");
    EXPECT_EQ(app.Module1.DialogKind, dlgControlsNotSet);
    ASSERT_TRUE(Shown(ctl));
    // The focus goes to the unset box, and the change stays marked.
    EXPECT_EQ(Focused(), 0);
    EXPECT_EQ(ctl.bChanged, True);
    EXPECT_EQ(ctl.lblOk.ForeColor(), White); // "Ok" turns white as it is clicked

    // 'X' (88) fills Down, so Ok now asks to save, and Yes stores X, 40, 37, 39.
    Keys({{VK_RETURN}, {'X'}});
    desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
    desktop.Click(ctl.lblOk);
    Settle();
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_EQ(Bindings(), (std::array<int16_t, 4>{'X', 40, 37, 39}));
}

TEST_F(ControlsFixture, WithTwoBoxesUnsetTheNoticeGoesToTheFirst) {
    Open();
    // "Rotate:" takes Down and "Right:" takes Left: "Down:" and "Left:" are empty.
    Keys({{VK_DOWN}, {VK_RETURN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {VK_LEFT}});
    // Down and Left are unset; each Escape brings the notice and focuses the first unset box.
    EXPECT_EQ(Tags(), (Four{"0", "40", "0", "37"}));
    for (int expected : {0, 2}) {
        desktop.Then([&] { desktop.Click(app.frmdialog.lblOk); });
        Keys({{VK_ESCAPE}});
        EXPECT_TRUE(desktop.ScriptDone());
        ASSERT_TRUE(Shown(ctl));
        EXPECT_EQ(Focused(), expected);
        // Box 0 gets 'Q' (81) and then box 2 gets 'S' (83); the third Escape asks to save, and No
        // keeps the defaults.
        Keys({{VK_RETURN}, {static_cast<int16_t>('Q' + expected)}});
    }
    desktop.Then([&] { desktop.Click(app.frmdialog.lblNo); });
    Keys({{VK_ESCAPE}});
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_FALSE(ctl.IsLoaded());
    EXPECT_EQ(Bindings(), (std::array<int16_t, 4>{40, 38, 37, 39}));
}

TEST_F(ControlsFixture, ThePlayScreenUsesASavedKeyFromItsNextKeyPress) {
    Open();
    // Down twice reaches the Left box, which takes 'A' and is saved with Yes.
    Keys({{VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {'A'}});
    desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
    Keys({{VK_ESCAPE}});
    ASSERT_TRUE(desktop.ScriptDone());

    desktop.Click(menu.lblNewGame);
    Settle();
    ASSERT_TRUE(Shown(app.frmGame));
    app.application.RunFor(600); // two ticks: the piece is in the well, where it may move sideways
    ASSERT_EQ(app.Module1.PieceRow, 3);
    const int16_t column = app.Module1.PieceCol;
    // Left Arrow no longer moves the piece; 'A' moves it one column left.
    Keys({{VK_LEFT}});
    EXPECT_EQ(app.Module1.PieceCol, column);
    Keys({{'A'}});
    EXPECT_EQ(app.Module1.PieceCol, column - 1);
}

// "Yes" stores only key codes: a box whose tag holds anything else keeps all four bindings.
TEST_F(ControlsFixture, ASaveWithATagThatIsNoKeyCodeStoresNothing) {
    Open();
    // Box 0 gets the valid "87" each time, so any refusal comes only from box 2's tag. Opening the
    // save question directly with Yes tests the save alone.
    for (const char* tag : {"0", "x", "300", "-37", ""}) {
        ctl.txtControl(0).Tag = "87";
        ctl.txtControl(2).Tag = tag;
        desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
        ShowDialog(app, dlgSaveControls);
        EXPECT_EQ(Bindings(), (std::array<int16_t, 4>{40, 38, 37, 39})) << '"' << tag << '"';
    }
    // With box 2 valid, all four tags are stored, giving 87, 38, 65 and 39.
    ctl.txtControl(2).Tag = "65";
    desktop.Then([&] { desktop.Click(app.frmdialog.lblYes); });
    ShowDialog(app, dlgSaveControls);
    EXPECT_EQ(Bindings(), (std::array<int16_t, 4>{87, 38, 65, 39}));
}

} // namespace
} // namespace quonder
