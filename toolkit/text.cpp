// Text layout and drawing: UTF-8 decoding, wrapping at blanks within a box, alignment, and
// blending the cached glyph masks onto a surface in one colour.
#include "toolkit/text.h"

#include "base/utf8.h"
#include "toolkit/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quonder {
namespace {

// Lays text out by decoding UTF-8 into code points, cutting it into paragraphs at CR, LF or CR LF,
// and letting one Wrapper append TextLines to a shared vector until the box's height runs out.
// DrawText calls LayoutText with the box's size, then walks each line's characters again, placing
// each glyph at the pen plus its left bearing and at the baseline minus its top. Glyph coverage
// masks are blended in one colour, clipped to the box, the clip and the surface. TextWidth and
// LineHeight read the same glyph set from the shared cache, so measuring agrees with drawing.
bool IsLineBreak(char32_t c) {
    return c == '\r' || c == '\n';
}

// The characters of `text` that are drawn, plus CR and LF; other control characters
// (tabs included) have no picture and are left out.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        // Keeps code points from 0x20 up except DEL (0x7F), and below 0x20 only CR and LF; a tab
        // (9) is dropped and takes no width.
        if (c >= 0x20 ? c != 0x7F : IsLineBreak(c)) out += c;
    }
    return out;
}

// Layout sums advances and offsets in int64_t so they cannot overflow; only the stored results are
// narrowed to int here.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounds toward minus infinity, where / truncates: 5 gives 2 and -5 gives -3, so a centred line
// leans one pixel left whether it is narrower or wider than the box.
int64_t FloorHalf(int64_t v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

int64_t AlignOffset(Alignment align, int64_t boxWidth, int64_t lineWidth) {
    switch (align) {
    case Alignment::Right:
        return boxWidth - lineWidth;
    case Alignment::Center:
        return FloorHalf(boxWidth - lineWidth);
    case Alignment::Left:
        break;
    }
    return 0;
}

// Only Bold and the pixel size choose the glyph set; the font's Name is not read.
GlyphSet& GlyphsOf(const Font& font) {
    return GlyphCache::Shared().Get(font.Bold, FontPixels(font));
}

// Wraps one paragraph (a run of characters without line breaks) into lines.
class Wrapper {
  public:
    // lines_ is the caller's vector, shared by every paragraph, so its size gives the next line's
    // top.
    Wrapper(GlyphSet& glyphs, int width, int height, Alignment align, std::vector<TextLine>& lines)
        : glyphs_(glyphs), width_(width), height_(height), align_(align), lines_(lines),
          lineHeight_(glyphs.Metrics().lineHeight) {}

    // False once the box is full, so nothing further can show.
    bool Paragraph(const char32_t* begin, const char32_t* end) {
        // lineBegin to lineEnd is the pending line, not yet emitted; emitted notes whether this
        // paragraph gave any line yet.
        const char32_t *lineBegin = begin, *lineEnd = begin;
        int64_t lineWidth = 0;
        bool lineHasWord = false, emitted = false;
        auto emit = [&](const char32_t* b, const char32_t* e, int64_t w) {
            emitted = true;
            return Emit(b, e, w);
        };
        for (const char32_t* p = begin; p < end;) {
            const char32_t* blanks = p;
            while (p < end && *p == ' ')
                ++p;
            if (p == end) break; // blanks at the paragraph's end take no room
            const char32_t* word = p;
            while (p < end && *p != ' ')
                ++p;
            const int64_t blanksWidth = Width(blanks, word), wordWidth = Width(word, p);

            if (lineHasWord && lineWidth + blanksWidth + wordWidth <= width_) {
                lineEnd = p;
                lineWidth += blanksWidth + wordWidth;
                continue;
            }
            // lineEnd stops at the last word, so the blanks where a line wraps are left out of it.
            if (lineHasWord && !emit(lineBegin, lineEnd, lineWidth)) return false;
            // The word starts a line; blanks before it count only at the paragraph's start.
            const char32_t* start = blanks == begin ? blanks : word;
            int64_t startWidth = (start == blanks ? blanksWidth : 0) + wordWidth;
            // Wider than the box: broken where it reaches the right edge, at least one
            // character a line; what is left starts the next line.
            while (startWidth > width_) {
                const char32_t* q = start;
                int64_t w = Advance(*q++);
                while (q < p && w + Advance(*q) <= width_)
                    w += Advance(*q++);
                // q reaches p only when a single character is left and it alone is wider than the
                // box; it stays as the pending line.
                if (q == p) break;
                if (!emit(start, q, w)) return false;
                start = q;
                startWidth -= w;
            }
            // What is left, the whole word or its last piece, becomes the pending line.
            lineBegin = start, lineEnd = p, lineWidth = startWidth, lineHasWord = true;
        }
        // A paragraph that is empty or holds only blanks still gives one empty line, so "a\n\nb"
        // keeps a blank line between a and b.
        if (lineHasWord || !emitted) return Emit(lineBegin, lineEnd, lineWidth);
        return true;
    }

  private:
    int64_t Advance(char32_t c) { return glyphs_.Get(c).advance; }
    int64_t Width(const char32_t* b, const char32_t* e) {
        int64_t w = 0;
        for (; b < e; ++b)
            w += Advance(*b);
        return w;
    }
    // Returns false when the line starts at or below the bottom (it is then not added) or ends
    // there; with height 30 and line height 13, tops 0, 13 and 26 are kept, and the third stops
    // the layout.
    bool Emit(const char32_t* b, const char32_t* e, int64_t width) {
        const int64_t top = static_cast<int64_t>(lines_.size()) * lineHeight_;
        if (top >= height_) return false;
        TextLine& line = lines_.emplace_back();
        for (; b < e; ++b)
            AppendUtf8(line.text, *b);
        line.width = ClampToInt(width);
        line.x = ClampToInt(AlignOffset(align_, width_, width));
        line.y = ClampToInt(top);
        return top + lineHeight_ < height_;
    }

    GlyphSet& glyphs_;
    int width_, height_;
    Alignment align_;
    std::vector<TextLine>& lines_;
    int lineHeight_;
};

struct Span {
    int64_t begin, end; // [begin, end)
};

// Intersection of [a, a+aLength) and [b, b+bLength), negative lengths counting as 0; begin may
// reach or pass end, which Area::empty reads as nothing.
Span Overlap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
    return {std::max(a, b), std::min(a + std::max<int64_t>(aLength, 0), b + std::max<int64_t>(bLength, 0))};
}

// `color` laid over the pixel with the given coverage (0 to 255): each channel becomes
// (under * (255 - coverage) + color * coverage) / 255, rounded; red and blue are worked out
// side by side in one word (each product stays below 2^16, so they never carry into each other).
inline Color Blend(Color under, Color color, uint32_t coverage) {
    const uint32_t rest = 255 - coverage;
    auto divide255 = [](uint32_t lanes) { // rounded division of each 16-bit lane by 255
        // Adding 0x80, then the lane's high byte, then shifting by 8 rounds x/255: 65025 becomes
        // 65407 and gives 255; a lane never passes 65407, so it never carries into the next.
        lanes += 0x00800080;
        return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    };
    const uint32_t rb = divide255((under & 0xFF00FF) * rest + (color & 0xFF00FF) * coverage);
    const uint32_t g = divide255(((under >> 8) & 0xFF) * rest + ((color >> 8) & 0xFF) * coverage);
    return rb | (g << 8);
}

// The pixels text may touch: box, clip and surface intersected, in surface coordinates.
struct Area {
    Span xs, ys;
    bool empty() const { return xs.begin >= xs.end || ys.begin >= ys.end; }
};

// The mask is indexed from the glyph's own top-left, so clipping on any side skips the right
// bytes; zero coverage leaves the pixel as it was.
void DrawGlyph(Surface& dst, const Area& area, int64_t left, int64_t top, const Glyph& g, Color color) {
    const int64_t x0 = std::max(area.xs.begin, left), x1 = std::min(area.xs.end, left + g.width);
    const int64_t y0 = std::max(area.ys.begin, top), y1 = std::min(area.ys.end, top + g.height);
    for (int64_t y = y0; y < y1; ++y) {
        const uint8_t* mask = g.coverage.data() + (y - top) * g.width;
        Color* row = dst.row(static_cast<int>(y));
        for (int64_t x = x0; x < x1; ++x)
            if (const uint32_t a = mask[x - left]; a != 0)
                row[x] = a == 255 ? color : Blend(row[x], color, a);
    }
}

void FillRows(Surface& dst, const Area& area, int64_t left, int64_t top, int64_t width, int64_t height,
              Color color) {
    const int64_t x0 = std::max(area.xs.begin, left), x1 = std::min(area.xs.end, left + width);
    const int64_t y0 = std::max(area.ys.begin, top), y1 = std::min(area.ys.end, top + height);
    for (int64_t y = y0; y < y1; ++y)
        std::fill(dst.row(static_cast<int>(y)) + x0, dst.row(static_cast<int>(y)) + x1, color);
}

} // namespace

// 8.25 pt * 96 / 72 = 11 px; the double is clamped before lround so a huge size cannot overflow
// the int; NaN and infinity take kMinPixels.
int FontPixels(const Font& font) {
    if (!std::isfinite(font.Size) || font.Size <= 0) return GlyphCache::kMinPixels;
    const double pixels = std::clamp(font.Size * 96.0 / 72.0, 0.0, double(GlyphCache::kMaxPixels));
    return std::clamp(static_cast<int>(std::lround(pixels)), GlyphCache::kMinPixels, GlyphCache::kMaxPixels);
}

std::vector<TextLine> LayoutText(const Font& font, std::string_view text, int width, int height,
                                 Alignment align) {
    std::vector<TextLine> lines;
    // A height of 0 or less gives no lines, since every top would be at or below the bottom.
    if (text.empty() || height <= 0) return lines;
    const std::u32string chars = Decode(text);
    Wrapper wrapper(GlyphsOf(font), width, height, align, lines);
    const char32_t* p = chars.data();
    const char32_t* const end = p + chars.size();
    while (true) {
        const char32_t* stop = std::find_if(p, end, IsLineBreak);
        if (!wrapper.Paragraph(p, stop) || stop == end) break;
        // CR LF counts as one break, so "a\r\nb" gives two lines and "a\n\rb" three; a text ending
        // in a break gives an empty last paragraph, hence an empty last line.
        p = stop + (stop[0] == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    return lines;
}

void DrawText(Surface& dst, const Rect& box, const Rect& clip, std::string_view text, const Font& font,
              Color color, Alignment align) {
    // The bounds go through Overlap in int64_t, so x + w cannot overflow int.
    Area area{Overlap(box.x, box.w, clip.x, clip.w), Overlap(box.y, box.h, clip.y, clip.h)};
    area.xs = Overlap(area.xs.begin, area.xs.end - area.xs.begin, 0, dst.width);
    area.ys = Overlap(area.ys.begin, area.ys.end - area.ys.begin, 0, dst.height);
    if (area.empty() || text.empty()) return;

    GlyphSet& glyphs = GlyphsOf(font);
    const FaceMetrics& m = glyphs.Metrics();
    // A line cut at the box's bottom still comes back from LayoutText, and DrawGlyph clips it to
    // the area.
    for (const TextLine& line : LayoutText(font, text, box.w, box.h, align)) {
        const int64_t baseline = int64_t{box.y} + line.y + m.ascent;
        const int64_t start = int64_t{box.x} + line.x;
        int64_t pen = start;
        for (std::size_t i = 0; i < line.text.size();) {
            const Glyph& g = glyphs.Get(NextCodePoint(line.text, i));
            // A glyph with no mask, such as a blank, only moves the pen.
            if (!g.coverage.empty()) DrawGlyph(dst, area, pen + g.left, baseline - g.top, g, color);
            pen += g.advance;
        }
        // The underline covers line.width from the line's start, and wrap blanks are not in the
        // line, so it ends under the last character.
        if (font.Underline)
            FillRows(dst, area, start, baseline + m.underlineOffset, line.width, m.underlineThickness, color);
    }
}

// A break resets the running sum and the widest sum is kept; CR LF resets twice, to the same
// effect.
int TextWidth(const Font& font, std::string_view text) {
    GlyphSet& glyphs = GlyphsOf(font);
    int64_t widest = 0, width = 0;
    for (const char32_t c : Decode(text)) {
        if (IsLineBreak(c)) {
            width = 0;
        } else {
            width += glyphs.Get(c).advance;
            widest = std::max(widest, width);
        }
    }
    return ClampToInt(widest);
}

int LineHeight(const Font& font) {
    return GlyphsOf(font).Metrics().lineHeight;
}

} // namespace quonder
