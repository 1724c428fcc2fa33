// The credits screen as a player sees it: opened from "?" where the menu stands, the text
// scrolling and the animation stepping over virtual time, frames that are missing, damaged or
// not files at all, frames decoded again only once changed, its "Ok" under the mouse, dragging,
// and "Ok" or Escape back to the menu.
#include "tests/support/program_fixture.h"
#include "tests/support/score_files.h"
#include "toolkit/jpeg.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quonder {
namespace {

namespace fs = std::filesystem;

// Frame n is one flat colour, told apart from the others and from black.
Color FrameColour(int n) {
    return Rgb(40 + 20 * n, 240 - 20 * n, 128);
}

constexpr Color Black = Rgb(0, 0, 0);

struct CreditsFixture : ProgramFixture {
    CreditsFixture() : ProgramFixture({.folder = Folder().Path()}) {
        fs::create_directories(Frames());
        for (int n = 1; n <= 10; ++n) // a tenth file, which must never show
            WriteJpeg(Surface(74, 94, FrameColour(n)), BounceFramePath(Folder().Path(), n));
    }
    // The program folder: one per test program, its frames rewritten by each test.
    static TempFolder& Folder() {
        static TempFolder folder;
        return folder;
    }
    static fs::path Frames() { return fs::path(Folder().Path()) / "Images" / "Bouncing"; }

    frmCredits& credits = app.frmCredits;

    void Open() {
        desktop.Click(menu.lblCredits);
        Settle();
    }
    // One tick of both 100 ms timers.
    void Tick() { app.application.RunFor(100); }

    // The frame a box shows: 1 to 10 by its colour, 0 for black, -1 for anything else.
    static int FrameIn(const PictureBox& box) {
        const Surface& s = box.Image();
        const Color c = s.at(37, 47);
        if (c == Black) return 0;
        for (int n = 1; n <= 10; ++n) {
            const Color f = FrameColour(n);
            if (std::abs(RedOf(c) - RedOf(f)) + std::abs(GreenOf(c) - GreenOf(f)) +
                    std::abs(BlueOf(c) - BlueOf(f)) <
                12)
                return n;
        }
        return -1;
    }
    int Shows() const {
        const int left = FrameIn(credits.Picture4), right = FrameIn(credits.Picture3);
        return left == right ? left : -2;
    }
};

TEST_F(CreditsFixture, QuestionMarkOpensTheScreenWhereTheDraggedMenuStoodWithNothingYetInView) {
    Drag(menu, 100, 300, 200, 60);
    Open();
    EXPECT_EQ(PlaceOf(credits), (Rect{477, 144, 470, 600}));
    EXPECT_TRUE(Shown(credits));
    EXPECT_FALSE(desktop.IsVisible(menu.hWnd()));
    EXPECT_EQ(desktop.KeyboardWindow(), credits.hWnd());
    EXPECT_EQ(menu.lblCredits.ForeColor(), Yellow);

    EXPECT_EQ(credits.lblCredits.Caption(), CreditsText);
    EXPECT_EQ(credits.lblCredits.Top(), 515);
    EXPECT_EQ(credits.BounceFrame, 1);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(credits.lblOk.ForeColor(), White);

    // The first two steps keep the text below the viewport; the third brings it into view.
    auto whiteInViewport = [&] {
        const Surface& frame = desktop.LastFrame(credits.hWnd());
        int lit = 0;
        for (int y = 24; y < 24 + 505; ++y)
            for (int x = 24; x < 24 + 422; ++x)
                lit += frame.at(x, y) == White;
        return lit;
    };
    for (int step = 1; step <= 3; ++step) {
        Tick();
        EXPECT_EQ(whiteInViewport() > 0, step == 3) << "step " << step;
    }
    EXPECT_EQ(credits.lblCredits.Top(), 500);
}

TEST_F(CreditsFixture, TheTextScrollsFivePixelsATickAndWrapsOnceWhollyAboveTheViewport) {
    Open();
    // From 510 down to -430, one position per tick, then again from 510: 189 ticks a round.
    for (int tick = 1; tick <= 2 * 189 + 5; ++tick) {
        Tick();
        const int expected = 510 - 5 * ((tick - 1) % 189);
        ASSERT_EQ(credits.lblCredits.Top(), expected) << "tick " << tick;
    }
}

TEST_F(CreditsFixture, BothBoxesShowFramesOneToNineInTurnAndNeverATenth) {
    Open();
    for (int tick = 1; tick <= 3 * 9 + 2; ++tick) {
        Tick();
        ASSERT_EQ(Shows(), (tick - 1) % 9 + 1) << "tick " << tick;
        EXPECT_EQ(credits.BounceFrame, (tick - 1) % 9 + 2);
    }
}

TEST_F(CreditsFixture, AMissingOrDamagedFrameLeavesItsBoxesBlackForThatStepAndTheAnimationGoesOn) {
    // A pipe that no program ever writes to, and a link to a device that never ends.
    fs::remove(Frames() / "bounce2.jpg");
    ASSERT_EQ(mkfifo((Frames() / "bounce2.jpg").c_str(), 0600), 0);
    fs::remove(Frames() / "bounce3.jpg");
    fs::create_symlink("/dev/zero", Frames() / "bounce3.jpg");
    fs::remove(Frames() / "bounce4.jpg");
    std::ofstream(Frames() / "bounce6.jpg") << "not a picture";
    std::ofstream(Frames() / "bounce7.jpg", std::ios::trunc); // empty
    fs::resize_file(Frames() / "bounce8.jpg", 200);           // cut short
    Open();
    const std::vector<int> expected = {1, 0, 0, 0, 5, 0, 0, 0, 9, 1, 0, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Tick();
        EXPECT_EQ(Shows(), expected[i]) << "tick " << i + 1;
    }
    EXPECT_TRUE(Shown(credits));
    EXPECT_FALSE(app.application.Ended());
}

// A frame file is decoded again only once it has changed: a new modification time or a new size.
// The test swaps a frame's pixels behind the screen's back (same size, same time, same file), which
// only a new decoding would show.
TEST_F(CreditsFixture, AFrameIsDecodedAgainOnlyWhenItsFileHasChanged) {
    const fs::path file = Frames() / "bounce1.jpg";
    const auto jpegOf = [](int colour) {
        const fs::path scratch = Frames() / "scratch.jpg";
        WriteJpeg(Surface(74, 94, FrameColour(colour)), scratch.string());
        std::ifstream in(scratch, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        fs::remove(scratch);
        return bytes;
    };
    // Rewrites the file in place, its bytes padded after the picture's end to `size`.
    const auto rewrite = [&](int colour, std::size_t size) {
        std::string bytes = jpegOf(colour);
        ASSERT_LE(bytes.size(), size);
        bytes.resize(size, '\0');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::size_t size = 2 * jpegOf(1).size();
    rewrite(1, size);
    const fs::file_time_type then = fs::last_write_time(file);
    Open();
    const auto firstFrameAfterACycle = [&] {
        for (int tick = 0; tick < 9; ++tick)
            Tick();
        return Shows();
    };
    Tick();
    ASSERT_EQ(Shows(), 1);

    rewrite(5, size);
    fs::last_write_time(file, then);
    EXPECT_EQ(firstFrameAfterACycle(), 1) << "an unchanged file was decoded again";

    fs::last_write_time(file, then + std::chrono::seconds(1));
    EXPECT_EQ(firstFrameAfterACycle(), 5) << "a new modification time";

    rewrite(6, size + 100);
    fs::last_write_time(file, then + std::chrono::seconds(1));
    EXPECT_EQ(firstFrameAfterACycle(), 6) << "a new size";
}

TEST_F(CreditsFixture, AFrameLargerThanItsBoxesShowsItsTopLeftCorner) {
    Surface large(300, 200, FrameColour(7));
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 74; ++x)
            large.at(x, y) = FrameColour(3);
    WriteJpeg(large, BounceFramePath(Folder().Path(), 1));
    Open();
    Tick();
    EXPECT_EQ(Shows(), 3);
}

TEST_F(CreditsFixture, NoFramesFolderAtAllKeepsTheBoxesBlack) {
    fs::remove_all(fs::path(Folder().Path()) / "Images");
    Open();
    for (int tick = 1; tick <= 10; ++tick) {
        Tick();
        EXPECT_EQ(Shows(), 0) << "tick " << tick;
    }
    EXPECT_EQ(credits.lblCredits.Top(), 465);
}

TEST_F(CreditsFixture, OkLightsUpAndOnlyTheWindowsOwnSurfaceTurnsItWhite) {
    Open();
    desktop.MoveOver(credits.lblOk);
    Settle();
    EXPECT_EQ(credits.lblOk.ForeColor(), Yellow);
    for (const Control* c : std::vector<const Control*>{&credits.Picture1, &credits.Picture4}) {
        desktop.MoveOver(*c);
        Settle();
        EXPECT_EQ(credits.lblOk.ForeColor(), Yellow);
    }
    desktop.MoveTo(credits.Left + 10, credits.Top + 300); // the border
    Settle();
    EXPECT_EQ(credits.lblOk.ForeColor(), White);
}

TEST_F(CreditsFixture, OnlyTheBorderAndTheAreaAroundOkDrag) {
    Open();
    for (int tick = 0; tick < 30; ++tick) // the text well into the viewport, to be pressed on
        Tick();
    const Rect place = PlaceOf(credits);
    for (const Control* c :
         std::vector<const Control*>{&credits.Picture1, &credits.Picture3, &credits.lblCredits})
        PressAndRelease(*c, LeftButton);
    EXPECT_EQ(PlaceOf(credits), place);
    Drag(credits, 100, 560, -30, 25); // beside "Ok"
    EXPECT_EQ(PlaceOf(credits), (Rect{place.x - 30, place.y + 25, 470, 600}));
}

TEST_F(CreditsFixture, OkAndEscapeBringTheMenuToTheScreensPlaceAndUnloadIt) {
    struct Way {
        const char* name;
        std::function<void(CreditsFixture&)> leave;
    };
    const std::vector<Way> ways = {
        {"Ok", [](CreditsFixture& t) { t.desktop.Click(t.credits.lblOk); }},
        {"Escape", [](CreditsFixture& t) { t.desktop.Key(VK_ESCAPE); }},
    };
    int dy = 0;
    for (const Way& way : ways) {
        Open();
        for (int16_t key : {VK_RETURN, VK_SPACE, VK_TAB, VK_UP, VK_DOWN, VK_P})
            desktop.Key(key);
        Settle();
        ASSERT_TRUE(Shown(credits)) << way.name;

        dy += 50;
        Drag(credits, 10, 300, -40, dy);
        const Rect place = PlaceOf(credits);
        way.leave(*this);
        Settle();
        EXPECT_FALSE(credits.IsLoaded()) << way.name;
        EXPECT_TRUE(Shown(menu)) << way.name;
        EXPECT_EQ(PlaceOf(menu), place) << way.name;
        EXPECT_EQ(desktop.KeyboardWindow(), menu.hWnd());

        // Its timers stop with it: time passing loads nothing again.
        app.application.RunFor(1000);
        EXPECT_FALSE(credits.IsLoaded()) << way.name;
    }
}

TEST_F(CreditsFixture, EveryVisitRestartsTheTextAndTheAnimation) {
    Open();
    for (int tick = 0; tick < 13; ++tick)
        Tick();
    ASSERT_EQ(Shows(), 4);
    desktop.MoveOver(credits.lblOk);
    desktop.Key(VK_ESCAPE);
    Settle();

    Open();
    EXPECT_EQ(credits.lblCredits.Top(), 515);
    EXPECT_EQ(credits.BounceFrame, 1);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(credits.lblOk.ForeColor(), White);
    Tick();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(credits.lblCredits.Top(), 510);
}

} // namespace
} // namespace quonder
