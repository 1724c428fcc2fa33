// Text in windows: the two fonts the screens name ("MS Sans Serif" and "Arial") drawn with an
// embedded Liberation Sans, sizes in points at 96 dpi.
#pragma once

#include "toolkit/surface.h"

#include <string>
#include <string_view>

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

// Draws `text` (UTF-8) transparently into `box` of `dst`: lines wrap at word boundaries within
// the box's width (a word wider than the box is broken), CR LF (or a lone LF) starts a new line,
// lines that do not fit the box's height are cut off, each line aligned within the box. Nothing
// is drawn outside `clip` (nor outside `dst`).
void DrawText(Surface& dst, const Rect& box, const Rect& clip, std::string_view text, const Font& font,
              Color color, Alignment align);

// The width in pixels of one line of text.
int TextWidth(const Font& font, std::string_view text);
// The height in pixels of one line.
int LineHeight(const Font& font);

} // namespace quonder
