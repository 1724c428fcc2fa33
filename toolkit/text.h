// Text in windows: the two fonts the screens name ("MS Sans Serif" and "Arial") drawn with an
// embedded Liberation Sans, sizes in points at 96 dpi. Every font name maps to Liberation Sans:
// it is the only face the program carries.
#pragma once

#include "toolkit/surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace quonder {

struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25; // points; 12 pt = 16 px
    bool Bold = false;
    bool Underline = false;
};

enum class Alignment { Left = 0, Right = 1, Center = 2 };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const Rect&) const = default;
};

// One line of text as DrawText places it in its box.
struct TextLine {
    std::string text; // UTF-8; invalid bytes read as U+FFFD, control characters and the blanks
                      // where the line was wrapped left out
    int x = 0;        // left end of the line, from the box's left edge (set by the alignment)
    int y = 0;        // top of the line, from the box's top
    int width = 0;    // pixels from the line's start to the end of its last character
    bool operator==(const TextLine&) const = default;
};

// The lines of `text` in a box of `width` by `height` pixels, as DrawText draws them: wrapped
// at blanks within the width; a word wider than the box starts a line of its own and is broken
// where it reaches the box's right edge; CR LF, a lone LF or a lone CR ends a line; the first
// line at the box's top, each next one a line height lower; a line that starts at or below the
// box's bottom is left out (one that only partly fits is kept, and drawn cut off).
std::vector<TextLine> LayoutText(const Font& font, std::string_view text, int width, int height,
                                 Alignment align = Alignment::Left);

// The font's size in pixels (its em): points at 96 dpi, rounded; 12 pt = 16 px, 8.25 pt = 11 px.
// A size that is not a positive number gives the smallest size.
int FontPixels(const Font& font);

// Draws `text` (UTF-8) transparently into `box` of `dst`, laid out as LayoutText says, each line
// anti-aliased in `color` (only the glyphs' pixels change) and, for an underlined font, with a
// line under it as long as the line. Text starts at the box's top; a line that reaches past the
// box's bottom is cut there. Nothing is drawn outside `box`, `clip` or `dst`.
void DrawText(Surface& dst, const Rect& box, const Rect& clip, std::string_view text, const Font& font,
              Color color, Alignment align);

// The width in pixels of `text` on one line, without wrapping (of its widest line, when it
// holds line breaks).
int TextWidth(const Font& font, std::string_view text);
// The height in pixels of one line.
int LineHeight(const Font& font);

} // namespace quonder
