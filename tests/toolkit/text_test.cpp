// Tests of text layout (wrapping, line breaks, cut-off, alignment, UTF-8) and of drawing it
// (clipping, colour, transparency, bold, underline).
#include "toolkit/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quonder {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Font kRegular12{"MS Sans Serif", 12, false, false};
const Font kBold12{"MS Sans Serif", 12, true, false};
const Font kBold13{"MS Sans Serif", 13.5, true, false};
// kTall and kWide make a box far larger than any text here, so layout neither wraps nor cuts off
// unless a test means it to.
constexpr int kTall = 1000;
constexpr int kWide = 10000;
const std::string kDialogText = "Congratulations, Level Complete (Press Spacebar to continue)";

// Keeps only each line's text, in order, so gmock's element matchers can compare a layout with a
// list of strings.
std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(l.text);
    return out;
}

// Splits at single blanks and skips empty pieces, so runs of blanks and blanks at either end give
// no empty words: "a  b " gives {"a", "b"}.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // find returns npos when no blank is left; min turns that into the end of the text, which
        // ends the loop after the last word.
        const std::size_t j = std::min(text.find(' ', i), text.size());
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

// ---- Points to pixels

TEST(FontPixels, PointsAt96Dpi) {
    struct Case {
        double points;
        int pixels;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At 96 dpi a point is 96/72 of a pixel: 12 pt gives 16 pixels and 13.5 pt gives 18. Zero,
    // negative and NaN sizes still give 1 pixel, and a huge size is held at 256.
    for (const Case c : {Case{8.25, 11},
                         {9.75, 13},
                         {12, 16},
                         {13.5, 18},
                         {18, 24},
                         {0, 1},
                         {-3, 1},
                         {nan, 1},
                         {1e12, 256}}) {
        EXPECT_EQ(FontPixels({"Arial", c.points, false, false}), c.pixels) << c.points << " pt";
    }
}

TEST(FontMetrics, LineHeightIsATextLineAndWidthsAddUp) {
    for (const double size : {8.25, 9.75, 12.0, 13.5, 18.0}) {
        const Font font{"MS Sans Serif", size, false, false};
        const int em = FontPixels(font);
        // A line is taller than the em but at most a quarter more; at 12 pt the em is 16, so
        // LineHeight must lie between 17 and 20.
        EXPECT_GT(LineHeight(font), em) << size;
        EXPECT_LE(LineHeight(font), em * 5 / 4) << size;
    }
    // Widths add up with no adjustment between neighbouring letters, so a text can be measured in
    // pieces.
    EXPECT_EQ(TextWidth(kRegular12, "Level 12"),
              TextWidth(kRegular12, "Level") + TextWidth(kRegular12, " 12"));
    EXPECT_GT(TextWidth(kBold12, "Continue Game"), TextWidth(kRegular12, "Continue Game"));
    // For text with line breaks the width is that of its widest line, whatever kind of break
    // separates the lines.
    EXPECT_EQ(TextWidth(kRegular12, "ab\r\nabcd\nabc"), TextWidth(kRegular12, "abcd")); // the widest line
    EXPECT_EQ(TextWidth(kRegular12, ""), 0);
    // Every font name is the same face.
    EXPECT_EQ(TextWidth({"Arial", 12, true, false}, "Score"),
              TextWidth({"Whatever", 12, true, false}, "Score"));
}

// ---- Layout

TEST(LayoutText, LineBreaks) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // "\r\n", "\n" and "\r" each end a line, but "\n\r" counts as two breaks and so leaves an
    // empty line between. A break at the end adds an empty last line. Leading blanks stay, while a
    // line of blanks alone comes out empty.
    const Case cases[] = {
        {"", {}},
        {"One", {"One"}},
        {"One\r\nTwo", {"One", "Two"}},
        {"One\nTwo", {"One", "Two"}},
        {"One\rTwo", {"One", "Two"}},
        {"One\r\n\r\nTwo", {"One", "", "Two"}},
        {"One\n\rTwo", {"One", "", "Two"}},
        {"One\r\n", {"One", ""}},
        {"\r\n", {"", ""}},
        {"  Indented\r\n   ", {"  Indented", ""}},
    };
    const int lh = LineHeight(kRegular12);
    for (const Case& c : cases) {
        const auto lines = LayoutText(kRegular12, c.text, kWide, kTall);
        EXPECT_THAT(Texts(lines), ElementsAreArray(c.lines)) << c.text;
        // Lines stack from y = 0, one LineHeight apart, and each line's width is measured on its
        // own text.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].y, static_cast<int>(i) * lh);
            EXPECT_EQ(lines[i].width, TextWidth(kRegular12, lines[i].text));
        }
    }
}

TEST(LayoutText, DialogTextWrapsIntoItsLabel) {
    // 329 pixels is too narrow for the whole sentence in 13.5 pt bold, and 49 pixels holds two
    // lines, so the text wraps once and nothing is cut.
    const auto lines = LayoutText(kBold13, kDialogText, 329, 49, Alignment::Center);
    EXPECT_THAT(Texts(lines), ElementsAre("Congratulations, Level Complete", "(Press Spacebar to continue)"));
    EXPECT_LE(2 * LineHeight(kBold13), 49);
}

// For any width that holds the widest word: no line is wider than the box, each line takes as
// many words as fit (the next line's first word would not have fitted), and no word is lost or split.
TEST(LayoutText, WrapsGreedilyAtBlanksForEveryWidth) {
    const std::string text = "This piece will remove all pieces the same colour as the piece that it "
                             "lands on-top of. Configurable controls can be any letter or number.";
    const int widestWord = TextWidth(kRegular12, "Configurable");
    // Widths from the widest word up to 700 pixels, in steps of 7, cover boxes that need many
    // lines down to one line.
    for (int width = widestWord; width <= 700; width += 7) {
        const auto lines = LayoutText(kRegular12, text, width, kTall);
        std::vector<std::string> words;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].width, width) << "line " << i << " at width " << width;
            EXPECT_EQ(lines[i].width, TextWidth(kRegular12, lines[i].text));
            const auto lineWords = Words(lines[i].text);
            ASSERT_FALSE(lineWords.empty());
            words.insert(words.end(), lineWords.begin(), lineWords.end());
            if (i + 1 < lines.size()) {
                // The greedy rule: adding a blank and the next line's first word to this line
                // would overflow the box.
                EXPECT_GT(TextWidth(kRegular12, lines[i].text + " " + Words(lines[i + 1].text)[0]), width)
                    << "line " << i << " at width " << width;
            }
        }
        EXPECT_EQ(words, Words(text)) << width;
        // Once the box is as wide as the whole text, everything stays on one line.
        if (width >= TextWidth(kRegular12, text)) {
            EXPECT_EQ(lines.size(), 1u);
        }
    }
}

TEST(LayoutText, BlanksInsideALineStayBlanksAtAWrapGo) {
    const Font font{"MS Sans Serif", 18, true, false};
    const auto lines =
        LayoutText(font, "Congratulations, You Set a New  High Score", 297, 65, Alignment::Center);
    // The double blank between "New" and "High" lies inside a line and is kept; the blank where
    // the line wraps is dropped.
    EXPECT_THAT(Texts(lines), ElementsAre("Congratulations, You Set", "a New  High Score"));

    const int w = TextWidth(kRegular12, "aaa bbb");
    // The box is exactly as wide as "aaa bbb". The blanks where the text wraps vanish, and the
    // trailing blanks give no empty last line.
    EXPECT_THAT(Texts(LayoutText(kRegular12, "aaa bbb     ccc   ", w, kTall)), ElementsAre("aaa bbb", "ccc"));
}

TEST(LayoutText, WordWiderThanTheBoxIsBrokenAtTheEdge) {
    const std::string word = "Supercalifragilisticexpialidocious";
    for (const int width : {30, 57, 100}) {
        // Each of these widths is narrower than the long word, so the word has to be broken into
        // pieces.
        const auto lines = LayoutText(kRegular12, "ab " + word + " cd", width, kTall);
        ASSERT_GE(lines.size(), 3u) << width;
        EXPECT_EQ(lines[0].text, "ab") << width; // the long word starts a line of its own
        std::string rest;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].width, width) << lines[i].text << " at width " << width;
            // Each piece but the word's last reaches the edge: one more character would not fit.
            if (rest.size() + lines[i].text.size() < word.size()) {
                EXPECT_GT(TextWidth(kRegular12, lines[i].text + lines[i + 1].text[0]), width)
                    << lines[i].text << " at width " << width;
            }
            rest += lines[i].text;
        }
        // Nothing lost; the next word joins the word's last piece when it fits.
        EXPECT_TRUE(rest == word + " cd" || rest == word + "cd") << rest << " at width " << width;
    }
    // A box narrower than one character still shows every character, one a line.
    EXPECT_THAT(Texts(LayoutText(kRegular12, "abc", 0, kTall)), ElementsAre("a", "b", "c"));
    // A zero or negative width is treated like a box one character wide.
    EXPECT_THAT(Texts(LayoutText(kRegular12, "abc", -5, kTall)), ElementsAre("a", "b", "c"));
}

TEST(LayoutText, LinesBeyondTheBoxAreCutOff) {
    const int lh = LineHeight(kRegular12);
    const std::string text = "1\r\n2\r\n3\r\n4";
    struct Case {
        int height;
        std::size_t lines;
    };
    // A line counts if any part of it fits. A height of 1 shows one line and lh + 1 shows two;
    // zero or a negative height shows none.
    for (const Case c : {Case{0, 0},
                         {-1, 0},
                         {1, 1},
                         {lh - 1, 1},
                         {lh, 1},
                         {lh + 1, 2},
                         {2 * lh, 2},
                         {2 * lh + 1, 3},
                         {10 * lh, 4}}) {
        EXPECT_EQ(LayoutText(kRegular12, text, 100, c.height).size(), c.lines) << "height " << c.height;
    }
    // A very long text in a small box stops at the box.
    EXPECT_EQ(LayoutText(kRegular12, std::string(100000, 'x'), 0, 3 * lh).size(), 3u);
}

TEST(LayoutText, AlignmentOffsetsEachLine) {
    const int box = 200;
    const std::string text = "Ok\r\nHigh Scores\r\nW";
    struct Case {
        Alignment align;
        int (*x)(int box, int width);
    };
    // Expected x for each alignment: Left at 0, Right flush with the box's right edge, Center with
    // half the spare space, rounded down by integer division.
    const Case cases[] = {
        {Alignment::Left, [](int, int) { return 0; }},
        {Alignment::Right, [](int b, int w) { return b - w; }},
        {Alignment::Center, [](int b, int w) { return (b - w) / 2; }},
    };
    for (const Case& c : cases) {
        const auto lines = LayoutText(kBold12, text, box, kTall, c.align);
        ASSERT_EQ(lines.size(), 3u);
        for (const auto& line : lines) {
            EXPECT_EQ(line.x, c.x(box, line.width)) << line.text << " align " << static_cast<int>(c.align);
        }
    }
    // A character wider than its box: centred, it overhangs both sides equally (rounded left).
    const int w = TextWidth(kBold12, "W");
    // The box is 3 pixels narrower than "W", so (w - 3 - w) / 2 is -1.5. Truncation would give -1,
    // but the layout gives -2, so it rounds toward the left.
    const auto lines = LayoutText(kBold12, "W", w - 3, kTall, Alignment::Center);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, -2);
}

TEST(LayoutText, InvalidUtf8ReadsAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        std::string text, shown;
    };
    // A cut-short sequence becomes one replacement even when a letter follows it. In the overlong,
    // surrogate and out-of-range cases there is one replacement for each byte. Tab and other
    // control characters are dropped.
    const Case cases[] = {
        {"Jos\xC3\xA9", "Jos\xC3\xA9"},                             // valid two-byte sequence
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\xE2\x80\x9Cq\xE2\x80\x9D"}, // valid three-byte
        {"a\xFF"
         "b",
         "a" + r + "b"},                     // a byte that starts nothing
        {"a\x80", "a" + r},                  // lone continuation byte
        {"a\xC3", "a" + r},                  // cut short at the end
        {"\xE2\x82x", r + "x"},              // cut short before a letter
        {"\xC0\x80", r + r},                 // overlong
        {"\xED\xA0\x80", r + r + r},         // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // beyond U+10FFFF
        {"a\tb\x01\x7F"
         "c",
         "abc"}, // control characters have no picture
    };
    for (const Case& c : cases) {
        const auto lines = LayoutText(kRegular12, c.text, kWide, kTall);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].text, c.shown);
        // Replacement characters take up width, so a line of bad bytes still measures more than
        // zero.
        EXPECT_GT(lines[0].width, 0);
    }
}

// ---- Drawing

constexpr Color kBack = Rgb(64, 64, 64);
constexpr Color kInk = Rgb(255, 255, 0);

// A surface with a background that is not one colour, so transparency shows.
Surface Checker(int w, int h) {
    // Squares of 3 by 3 pixels in two alternating colours, so a drawing that painted its
    // background would change half of the squares.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.at(x, y) = ((x / 3 + y / 3) % 2) ? Rgb(64, 64, 64) : Rgb(20, 40, 90);
    return s;
}

// The number of changed pixels and their bounding box. With count 0 the bounds keep their start
// values, left above right and top above bottom.
struct Ink {
    int count = 0, left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
};

// Where `after` differs from `before`.
Ink InkOf(const Surface& before, const Surface& after) {
    Ink ink;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before.at(x, y) != after.at(x, y)) {
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// Draws onto a copy, leaving `under` unchanged so a test can compare before and after.
Surface Drawn(const Surface& under, const Rect& box, const Rect& clip, std::string_view text,
              const Font& font, Color color = kInk, Alignment align = Alignment::Left) {
    Surface s = under;
    DrawText(s, box, clip, text, font, color, align);
    return s;
}

TEST(DrawText, ChangesOnlyPixelsInsideBoxAndClip) {
    const Surface back = Checker(120, 80);
    const std::string text = "Wide words wrap\r\nacross WWWWWWWWWWWW several lines of text";
    struct Case {
        Rect box, clip;
    };
    // In the last case box.x + box.w overflows int; the draw must change nothing and must not wrap
    // around onto the surface.
    const Case cases[] = {
        {{10, 10, 100, 60}, {0, 0, 120, 80}},       // clip covers the surface
        {{10, 10, 100, 60}, {30, 20, 40, 25}},      // clip inside the box
        {{-40, -5, 150, 50}, {0, 0, 1000, 1000}},   // box beyond the surface's top left
        {{60, 50, 200, 100}, {-10, -10, 500, 500}}, // box beyond its bottom right
        {{10, 10, 100, 15}, {0, 0, 120, 80}},       // box shorter than a line
        {{10, 10, 100, 60}, {0, 0, 0, 0}},          // empty clip
        {{10, 10, 100, 60}, {110, 0, 10, 80}},      // clip beside the box
        {{10, 10, 0, 60}, {0, 0, 120, 80}},         // empty box
        {{std::numeric_limits<int>::max() - 5, 0, 100, 100}, {0, 0, 120, 80}},
    };
    for (const Case& c : cases) {
        const Surface s = Drawn(back, c.box, c.clip, text, kBold12);
        int changed = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                if (s.at(x, y) == back.at(x, y)) continue;
                ++changed;
                ASSERT_TRUE(c.box.contains(x, y) && c.clip.contains(x, y))
                    << x << "," << y << " box " << c.box.x << "," << c.box.y << " clip " << c.clip.x;
            }
        // Whether any pixel should change: both rectangles must have width, the clip must start
        // left of the box's right edge at 110, and the box must start on the 120-pixel surface. A
        // box shorter than a line still shows the part of the line that fits.
        const bool visible = c.clip.w > 0 && c.box.w > 0 && c.clip.x < 110 && c.box.x < 120;
        EXPECT_EQ(changed > 0, visible) << "box " << c.box.x << "," << c.box.y << " clip " << c.clip.x;
    }
}

TEST(DrawText, BlendsTheColourOverWhatLiesBeneath) {
    const Rect box{4, 4, 150, 30};
    const Surface plain(160, 40, kBack);
    const Surface onPlain = Drawn(plain, box, box, "Continue Game", kBold12);
    int solid = 0, partial = 0;
    for (const Color c : onPlain.pixels) {
        if (c == kBack) continue;
        if (c == kInk) {
            ++solid;
            continue;
        }
        ++partial; // coverage between 0 and 1: each channel between the background's and the ink's
        // Yellow ink (255, 255, 0) over grey (64, 64, 64): red and green rise from 64 while blue
        // falls from 64. Red equal to green shows that both channels blend with the same coverage.
        EXPECT_GE(RedOf(c), 64);
        EXPECT_GE(GreenOf(c), 64);
        EXPECT_LE(BlueOf(c), 64);
        EXPECT_EQ(RedOf(c), GreenOf(c));
    }
    EXPECT_GT(solid, 50);
    EXPECT_GT(partial, 20); // anti-aliased edges

    // Transparent: on any background, only the glyphs' pixels change.
    const Surface checker = Checker(160, 40);
    const Surface onChecker = Drawn(checker, box, box, "Continue Game", kBold12);
    for (std::size_t i = 0; i < checker.pixels.size(); ++i) {
        // Untouched pixels keep the checker and fully inked pixels are pure ink on either
        // background. Partly covered pixels are skipped, since they mix with a different colour
        // underneath.
        if (onPlain.pixels[i] == kBack) {
            EXPECT_EQ(onChecker.pixels[i], checker.pixels[i]) << i;
        } else if (onPlain.pixels[i] == kInk) {
            EXPECT_EQ(onChecker.pixels[i], kInk) << i;
        }
    }
}

TEST(DrawText, NothingToDraw) {
    const Surface back = Checker(100, 40);
    const Rect box{0, 0, 100, 40};
    // Blanks, line breaks and control characters leave every pixel as it was.
    for (const std::string_view text : {"", " ", "     ", "\r\n\r\n", "\t\x01"}) {
        EXPECT_EQ(Drawn(back, box, box, text, kBold12), back) << text;
    }
}

TEST(DrawText, BoldIsHeavierAndWider) {
    const Surface back(300, 30, kBack);
    const Rect box{0, 0, 300, 30};
    const Ink regular = InkOf(back, Drawn(back, box, box, "Continue Game", kRegular12));
    const Ink bold = InkOf(back, Drawn(back, box, box, "Continue Game", kBold12));
    EXPECT_GT(bold.right - bold.left, regular.right - regular.left);
    // Bold must be wider and must cover more than 10% more pixels, the factor 11/10 in integer
    // arithmetic.
    EXPECT_GT(bold.count, regular.count * 11 / 10);
}

TEST(DrawText, UnderlineRunsUnderEachLine) {
    const Surface back(200, 60, kBack);
    const Rect box{10, 0, 180, 60};
    Font underlined = kBold12;
    underlined.Underline = true;
    const std::string text = "Ok\r\nFixed Controls:";
    const auto lines = LayoutText(underlined, text, box.w, box.h, Alignment::Center);
    ASSERT_EQ(lines.size(), 2u);
    const Surface plain = Drawn(back, box, box, text, kBold12, kInk, Alignment::Center);
    const Surface under = Drawn(back, box, box, text, underlined, kInk, Alignment::Center);

    // Rows of solid ink exactly as wide as a line, each below its line's letters.
    auto fullRows = [&](const Surface& s, const TextLine& line) {
        std::vector<int> rows;
        for (int y = line.y; y < line.y + LineHeight(underlined); ++y) {
            bool full = true;
            for (int x = box.x + line.x; x < box.x + line.x + line.width; ++x)
                full = full && s.at(x, y) == kInk;
            const bool before = s.at(box.x + line.x - 1, y) == kInk;
            const bool after = s.at(box.x + line.x + line.width, y) == kInk;
            if (full && !before && !after) rows.push_back(y);
        }
        return rows;
    };
    for (const auto& line : lines) {
        const auto rows = fullRows(under, line);
        ASSERT_FALSE(rows.empty()) << line.text;
        EXPECT_TRUE(fullRows(plain, line).empty()) << line.text;
        // The underline lies in the lower half of its line and inside the line's height, not in
        // the next line.
        EXPECT_GT(rows.front(), line.y + LineHeight(underlined) / 2) << line.text;
        EXPECT_LT(rows.back(), line.y + LineHeight(underlined)) << line.text;
    }
}

TEST(DrawText, AlignsInkWithinTheBox) {
    const Surface back(200, 30, kBack);
    const Rect box{20, 2, 160, 25};
    const Ink left = InkOf(back, Drawn(back, box, box, "High Scores", kBold12, kInk, Alignment::Left));
    const Ink right = InkOf(back, Drawn(back, box, box, "High Scores", kBold12, kInk, Alignment::Right));
    const Ink centre = InkOf(back, Drawn(back, box, box, "High Scores", kBold12, kInk, Alignment::Center));
    EXPECT_NEAR(left.left, box.x, 2);
    EXPECT_NEAR(right.right, box.x + box.w - 1, 2);
    // Centred ink leaves equal margins on both sides, within 2 pixels.
    EXPECT_NEAR(centre.left - box.x, box.x + box.w - 1 - centre.right, 2);
    EXPECT_GE(left.top, box.y); // text starts at the box's top
    EXPECT_LE(left.top, box.y + 5);
}

TEST(DrawText, ALineThatOnlyPartlyFitsIsCutAtTheBox) {
    // A 12 pt caption in a 17-pixel label: taller than the label, still readable.
    const Surface back(140, 40, kBack);
    const Rect box{0, 5, 121, 17};
    // The one line is taller than the 17-pixel box, so it only partly fits; it is still drawn, but
    // cut at the box's bottom.
    ASSERT_GT(LineHeight(kBold12), box.h);
    const Ink ink = InkOf(back, Drawn(back, box, {0, 0, 140, 40}, "Pause", kBold12));
    EXPECT_GT(ink.count, 40);
    // No ink below row 21, the box's last row, even though the clip reaches down to row 39.
    EXPECT_LT(ink.bottom, box.y + box.h);
}

TEST(DrawText, InvalidUtf8IsDrawnSafely) {
    const Surface back(200, 30, kBack);
    const Rect box{0, 0, 200, 30};
    const Ink ok = InkOf(back, Drawn(back, box, box, "ab", kBold12));
    const Ink bad = InkOf(back, Drawn(back, box, box, "ab\xFF\xC3", kBold12));
    // The two bad bytes each draw a mark, so the ink reaches further right than for "ab" alone.
    EXPECT_GT(bad.right, ok.right); // a mark stands for each bad character
}

} // namespace
} // namespace quonder
