// Every screen shows the same pixels from one version to the next, whatever changes in how its
// pictures are made, held or put on the screen: each screen's frame, reached as a player reaches
// it, against a fingerprint of the frame it showed when the pictures were last drawn on purpose.
// A change that means to alter a picture updates the fingerprint here, on purpose.
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quonder {
namespace {

// The same numbers at every load, so that the play screen draws the same pieces.
class Cycle : public RandomSource {
  public:
    double next() override { return values_[i_++ % values_.size()]; }

  private:
    std::vector<double> values_{0.05, 0.41, 0.77, 0.23, 0.59, 0.95, 0.31, 0.13};
    std::size_t i_ = 0;
};

uint64_t Fingerprint(const Surface& s) {
    uint64_t h = 1469598103934665603ull; // FNV-1a, 64 bits
    auto mix = [&h](uint64_t v) {
        for (int b = 0; b < 8; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<uint64_t>(s.width));
    mix(static_cast<uint64_t>(s.height));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            mix(s.at(x, y));
    return h;
}

// Clicks a label, as a player does, and returns the window that the click brings up.
const Form& Open(TestProgram& p, const Label& item, const Form& screen) {
    p.desktop.Click(item);
    p.Settle();
    return screen;
}

struct Screen {
    std::string name;
    // Reaches the screen from the menu; returns its window.
    std::function<const Form&(TestProgram&)> reach;
    uint64_t fingerprint; // of the frame: its size, then its pixels row by row (FNV-1a, 64 bits)
};

TEST(ScreenPictures, EveryScreenShowsThePixelsItShowedBefore) {
    const std::vector<Screen> screens{
        {"the menu", [](TestProgram& p) -> const Form& { return p.menu; }, 0xfbcae1e561db453a},
        {"the play screen as a game starts",
         [](TestProgram& p) -> const Form& { return Open(p, p.menu.lblNewGame, p.app.frmGame); },
         0xac46c872b36bda16},
        {"the play screen after twenty falls",
         [](TestProgram& p) -> const Form& {
             Open(p, p.menu.lblNewGame, p.app.frmGame);
             p.app.application.RunFor(20 * 250);
             return p.app.frmGame;
         },
         0xa1160927e783eabe},
        {"the high scores",
         [](TestProgram& p) -> const Form& { return Open(p, p.menu.lblHighScores, p.app.frmHighScores); },
         0x773fde8d2102f992},
        {"the instructions",
         [](TestProgram& p) -> const Form& { return Open(p, p.menu.lblInstructions, p.app.frmHelp); },
         0xd0a7964aa129310},
        {"the instructions' pieces tab",
         [](TestProgram& p) -> const Form& {
             Open(p, p.menu.lblInstructions, p.app.frmHelp);
             return Open(p, p.app.frmHelp.Label5, p.app.frmHelp);
         },
         0x8d80571dd2facf3a},
        {"the key configuration",
         [](TestProgram& p) -> const Form& { return Open(p, p.menu.lblOptions, p.app.frmControls); },
         0x6d866c44380a309d},
        {"the credits",
         [](TestProgram& p) -> const Form& { return Open(p, p.menu.lblCredits, p.app.frmCredits); },
         0x315b65117249e1c3},
    };
    for (const Screen& s : screens) {
        TestProgram program({.random = [] { return std::make_unique<Cycle>(); }});
        program.Start();
        program.desktop.MoveTo(0, 0); // the pointer over no label
        program.Settle();
        const Form& form = s.reach(program);
        ASSERT_TRUE(program.Shown(form)) << s.name;
        const uint64_t got = Fingerprint(program.desktop.LastFrame(form.hWnd()));
        EXPECT_EQ(got, s.fingerprint) << s.name << ": 0x" << std::hex << got;
    }
}

} // namespace
} // namespace quonder
