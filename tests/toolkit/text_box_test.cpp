// Editing in a text box: typing, the caret keys, Backspace and Delete, MaxLength, Locked, and
// text that is not ASCII.
#include "test_windows.h"

#include <gtest/gtest.h>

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
