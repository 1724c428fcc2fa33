// Editing in a text box: typing, the caret keys, Backspace and Delete, MaxLength, Locked, text
// that is not ASCII, and text too wide for the box scrolling to keep the caret in view.
#include "test_windows.h"

#include <gtest/gtest.h>

#include <utility>

namespace quonder::testing {
namespace {

// One step of a case: text to type, or a key to press.
struct Step {
    std::string type;
    int16_t key = 0;
};

struct EditCase {
    const char* name;
    std::vector<Step> steps;
    std::string text;
    int caret;
    int maxLength = 0;
    bool locked = false;
};

TEST(TextBox, Editing) {
    const EditCase cases[] = {
        {"typing", {{"abc"}}, "abc", 3},
        {"insert in the middle", {{"abc"}, {"", VK_LEFT}, {"", VK_LEFT}, {"X"}}, "aXbc", 2},
        {"Home, Delete", {{"abc"}, {"", VK_HOME}, {"", VK_DELETE}}, "bc", 0},
        {"Delete at the end", {{"abc"}, {"", VK_DELETE}}, "abc", 3},
        {"Backspace", {{"abc"}, {"", VK_BACK}}, "ab", 2},
        {"Backspace at the start", {{"abc"}, {"", VK_HOME}, {"", VK_BACK}}, "abc", 0},
        {"End, Right past the end", {{"ab"}, {"", VK_HOME}, {"", VK_END}, {"", VK_RIGHT}}, "ab", 2},
        {"Left past the start", {{"a"}, {"", VK_LEFT}, {"", VK_LEFT}}, "a", 0},
        {"control keys type nothing", {{"a"}, {"", VK_RETURN}, {"", VK_ESCAPE}, {"", VK_TAB}}, "a", 1},
        {"MaxLength", {{"abcdefghijklmn"}}, "abcdefghijkl", 12, 12},
        {"MaxLength counts characters", {{"ééé"}}, "éé", 2, 2},
        {"Backspace removes a whole character",
         {{"aé€"}, {"", VK_BACK}, {"", VK_LEFT}, {"", VK_BACK}},
         "é",
         0},
        {"Locked: no typing, the caret moves",
         {{"abc"}, {"", VK_DELETE}, {"", VK_BACK}, {"", VK_HOME}},
         "",
         0,
         0,
         true},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        d.win.Show();
        d.win.txt.MaxLength = c.maxLength;
        d.win.txt.Locked = c.locked;
        d.desktop.Click(d.win.txt);
        for (const Step& s : c.steps) {
            if (s.key)
                d.desktop.Key(s.key);
            else
                d.desktop.Type(s.type);
        }
        d.app.RunUntilIdle();
        EXPECT_EQ(d.win.txt.Text(), c.text);
        EXPECT_EQ(d.win.txt.SelStart(), c.caret);
    }
}

// A box like the high-score screen's name box: 152 pixels wide, 13.5 pt bold, white on black.
struct NameBox : Desk {
    explicit NameBox(Alignment alignment = Alignment::Center) {
        win.Show();
        TextBox& t = win.txt;
        t.Move(120, 160, 152, 29);
        t.Font = Font{"MS Sans Serif", 13.5, true};
        t.BackColor = Rgb(0, 0, 0);
        t.ForeColor = Rgb(255, 255, 255);
        t.Alignment = alignment;
        t.MaxLength = 12;
        desktop.Click(t);
        app.RunUntilIdle();
    }
    void Press(int16_t key) {
        desktop.Key(key);
        app.RunUntilIdle();
    }
    void Type(const std::string& text) {
        desktop.Type(text);
        app.RunUntilIdle();
    }
    // The box as it shows now.
    Surface Shot() const {
        const Surface& frame = desktop.LastFrame(win.hWnd());
        Surface box(152, 29);
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                box.at(x, y) = frame.at(120 + x, 160 + y);
        return box;
    }
    // The caret: the one column of the box that is white over a whole line, taller than any
    // letter. -1 when it is not in the box.
    int Caret() const {
        const Surface box = Shot();
        const int line = LineHeight(win.txt.Font());
        for (int x = 0; x < box.width; ++x) {
            int y = 1;
            while (y <= line && box.at(x, y) == Rgb(255, 255, 255))
                ++y;
            if (y > line) return x;
        }
        return -1;
    }
    // The first and last columns with ink, the caret's left out.
    std::pair<int, int> Ink() const {
        const Surface box = Shot();
        const int caret = Caret();
        int first = -1, last = -1;
        for (int x = 0; x < box.width; ++x)
            for (int y = 0; y < box.height; ++y)
                if (x != caret && box.at(x, y) != Rgb(0, 0, 0)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST(TextBox, TextTooWideForTheBoxScrollsToKeepTheCaretInView) {
    NameBox b;
    ASSERT_GT(TextWidth(b.win.txt.Font(), "WWWWWWWWWWWW"), 152);
    for (int n = 1; n <= 12; ++n) {
        b.Type("W");
        EXPECT_GE(b.Caret(), 0) << n << " W";
    }
    // The end in view: the last letter just before the caret, at the right margin.
    EXPECT_EQ(b.Caret(), 152 - 3);
    EXPECT_LT(b.Ink().second, b.Caret());
    EXPECT_GE(b.Ink().second, b.Caret() - 3);

    b.Press(VK_HOME);
    EXPECT_EQ(b.Caret(), 2);
    EXPECT_LE(b.Ink().first, 4);        // the first letter right after the caret
    EXPECT_EQ(b.Ink().second, 152 - 3); // cut at the right margin

    // Right through the text and Left back again: the caret never leaves the box.
    for (int16_t key : {VK_RIGHT, VK_LEFT})
        for (int i = 0; i < 12; ++i) {
            b.Press(key);
            EXPECT_GE(b.Caret(), 2) << key << " " << i;
        }
    EXPECT_EQ(b.Caret(), 2);

    b.Press(VK_END);
    EXPECT_EQ(b.Caret(), 152 - 3);
    EXPECT_GE(b.Ink().second, b.Caret() - 3);
}

TEST(TextBox, TextThatFitsStaysWhereItsAlignmentPutsIt) {
    for (Alignment alignment : {Alignment::Center, Alignment::Left, Alignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        NameBox b(alignment);
        b.Type("Ada Lovelace");
        const auto [first, last] = b.Ink();
        const int w = TextWidth(b.win.txt.Font(), "Ada Lovelace");
        ASSERT_LT(w + 4, 152);
        switch (alignment) {
        case Alignment::Center:
            EXPECT_NEAR(first, 151 - last, 2);
            break;
        case Alignment::Left:
            EXPECT_NEAR(first, 2, 2);
            break;
        case Alignment::Right:
            EXPECT_EQ(b.Caret(), 152 - 2);
            break;
        }
        // Moving the caret does not move the text: every column but the two carets' is the same.
        const Surface atEnd = b.Shot();
        const int end = b.Caret();
        b.Press(VK_HOME);
        EXPECT_EQ(b.Caret(), end - w);
        const Surface atHome = b.Shot();
        for (int x = 0; x < 152; ++x)
            for (int y = 0; y < 29 && x != end && x != b.Caret(); ++y)
                ASSERT_EQ(atHome.at(x, y), atEnd.at(x, y)) << x << "," << y;
    }
}

TEST(TextBox, ChangeFollowsEveryNewTextButNotTheDesign) {
    Desk d;
    d.win.Show();
    d.win.txt.Text = "set by code";
    d.win.txt.Text = "set by code"; // the same text: no change
    d.win.txt.SetFocus();
    d.desktop.Type("!");
    d.app.RunUntilIdle();
    int changes = 0;
    for (const std::string& line : d.log)
        changes += line == "txt.Change";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(d.win.txt.Text(), "set by code!");
}

TEST(TextBox, FocusMovesBetweenBoxesWithLostThenGotFocus) {
    struct W : Form {
        explicit W(Application& app, Log& log) : Form(app) {
            box.LostFocus = [&log](int i) { log.push_back("LostFocus " + std::to_string(i)); };
            box.GotFocus = [&log](int i) { log.push_back("GotFocus " + std::to_string(i)); };
            box.Design(1, *this);
        }
        ControlArray<TextBox> box{*this};
    };
    HeadlessDesktop desktop;
    Application app{desktop};
    Log log;
    W w{app, log};
    w.Show();
    w.box(0).SetFocus();
    w.box(1).SetFocus();
    w.box(1).SetFocus();
    EXPECT_EQ(log, (Log{"GotFocus 0", "LostFocus 0", "GotFocus 1"}));
    EXPECT_EQ(w.ActiveControl(), &w.box(1));
}

} // namespace
} // namespace quonder::testing
