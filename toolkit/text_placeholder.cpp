// Stand-in for the text renderer until the real one lands: every non-space character is drawn as a
// small filled box in the text's colour, with the metrics the real fonts will roughly have.
#include "toolkit/text.h"

#include <algorithm>
#include <vector>

namespace quonder {
namespace {

double EmPixels(const Font& font) {
    return font.Size * 96.0 / 72.0;
}
int CharWidth(const Font& font) {
    return std::max(1, static_cast<int>(EmPixels(font) * 0.55 + 0.5));
}

// Counts code points (bytes that do not continue a UTF-8 sequence).
int Chars(std::string_view s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string_view> Lines(std::string_view text, int width, const Font& font) {
    std::vector<std::string_view> out;
    // At 8.25 pt the character width is 11 * 0.55 = 6.05, rounded to 6, so a width of 100 holds 16
    // characters.
    const int perLine = std::max(1, width / CharWidth(font));
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        while (Chars(para) > perLine) {
            // rfind looks at indexes up to perLine, so a blank right after the last character that
            // fits still counts; a cut at 0 would make no progress and becomes a hard cut instead.
            std::size_t cut = para.rfind(' ', static_cast<std::size_t>(perLine));
            if (cut == std::string_view::npos || cut == 0) cut = static_cast<std::size_t>(perLine);
            out.push_back(para.substr(0, cut));
            // The blank where the line was cut is dropped from the next line.
            para.remove_prefix(std::min(para.size(), cut + (para[cut] == ' ' ? 1 : 0)));
        }
        out.push_back(para);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

} // namespace

int TextWidth(const Font& font, std::string_view text) {
    return Chars(text) * CharWidth(font);
}

int LineHeight(const Font& font) {
    return static_cast<int>(EmPixels(font) * 1.15 + 0.5);
}

void DrawText(Surface& dst, const Rect& box, const Rect& clip, std::string_view text, const Font& font,
              Color color, Alignment align) {
    const int cw = CharWidth(font), lh = LineHeight(font);
    const int glyphH = std::max(1, lh * 2 / 3);
    int y = box.y;
    for (std::string_view line : Lines(text, box.w, font)) {
        // A line that would pass the box's bottom ends drawing, so one that only partly fits is
        // not drawn.
        if (y + lh > box.y + box.h) break;
        const int w = TextWidth(font, line);
        int x = box.x;
        if (align == Alignment::Center)
            x += (box.w - w) / 2;
        else if (align == Alignment::Right)
            x += box.w - w;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Continuation bytes are skipped, so each code point moves x once.
            if ((line[i] & 0xC0) == 0x80) continue;
            if (line[i] != ' ') {
                // With line height 13 and width 6, the box covers rows y+4 to y+11 (glyphH 8,
                // ending one row above the line's bottom) and columns x+1 to x+4.
                for (int py = y + lh - glyphH - 1; py < y + lh - 1; ++py)
                    for (int px = x + 1; px < x + cw - 1; ++px)
                        if (clip.contains(px, py) && dst.contains(px, py)) dst.at(px, py) = color;
            }
            x += cw;
        }
        y += lh;
    }
}

} // namespace quonder
