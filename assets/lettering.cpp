// The title lettering: each letter a few strokes (straight lines and elliptic arcs); the distance
// to the nearest stroke gives the black letter, its pale outline and its shadow.
#include "assets/lettering.h"

#include "assets/paint.h"

#include <numbers>
#include <vector>

namespace quonder::paint {
namespace {

constexpr float kStroke = 6.5f;  // half the width of a letter's stroke
constexpr float kOutline = 3.0f; // the pale outline around it
constexpr float kShadowX = 4, kShadowY = 5;

struct Segment {
    float x0, y0, x1, y1;
};

class Pen {
  public:
    void line(float x0, float y0, float x1, float y1) { segments.push_back({x0, y0, x1, y1}); }
    // An elliptic arc; angles in degrees, 0 to the right, 90 downwards.
    void arc(float cx, float cy, float rx, float ry, float from, float to) {
        const float span = std::abs(to - from) * std::numbers::pi_v<float> / 180;
        const int n = std::max(6, static_cast<int>(span * std::max(rx, ry) / 3.5f));
        float px = 0, py = 0;
        for (int i = 0; i <= n; ++i) {
            const float a = (from + (to - from) * i / n) * std::numbers::pi_v<float> / 180;
            const float x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
            if (i > 0) line(px, py, x, y);
            px = x, py = y;
        }
    }
    std::vector<Segment> segments;
};

// The centre lines of "Quonder"; returns the pen.
Pen Letters(float x, float b) {
    Pen pen;
    const float r = kStroke, gap = 7;
    // Q
    {
        const float cx = x + r + 27, cy = b - 33;
        pen.arc(cx, cy, 27, 33, 0, 360);
        pen.line(cx + 5, b - 15, cx + 29, b + 7);
        x += 2 * r + 54 + gap;
    }
    // u
    pen.line(x + r, b - 44, x + r, b - 15);
    pen.arc(x + r + 15, b - 15, 15, 15, 180, 0);
    pen.line(x + r + 30, b - 44, x + r + 30, b);
    x += 2 * r + 30 + gap;
    // o
    pen.arc(x + r + 15, b - 22, 15, 22, 0, 360);
    x += 2 * r + 30 + gap;
    // n
    pen.line(x + r, b - 44, x + r, b);
    pen.arc(x + r + 15, b - 29, 15, 15, 180, 360);
    pen.line(x + r + 30, b - 29, x + r + 30, b);
    x += 2 * r + 30 + gap;
    // d
    pen.arc(x + r + 15, b - 22, 15, 22, 0, 360);
    pen.line(x + r + 30, b - 72, x + r + 30, b);
    x += 2 * r + 30 + gap;
    // e
    pen.line(x + r, b - 22, x + r + 30, b - 22);
    pen.arc(x + r + 15, b - 22, 15, 22, 0, -322);
    x += 2 * r + 30 + gap;
    // r
    pen.line(x + r, b - 44, x + r, b);
    pen.arc(x + r + 17, b - 26, 17, 18, 180, 292);
    return pen;
}

} // namespace

void PaintTitle(Surface& s, int left, int baseline) {
    const Pen pen = Letters(static_cast<float>(left), static_cast<float>(baseline));

    // The distance to the nearest centre line, over the lettering's box.
    const float margin = kStroke + kOutline + std::max(kShadowX, kShadowY) + 3;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Segment& g : pen.segments) {
        minX = std::min({minX, g.x0, g.x1}), maxX = std::max({maxX, g.x0, g.x1});
        minY = std::min({minY, g.y0, g.y1}), maxY = std::max({maxY, g.y0, g.y1});
    }
    const int bx0 = std::max(0, static_cast<int>(minX - margin));
    const int by0 = std::max(0, static_cast<int>(minY - margin));
    const int bx1 = std::min(s.width - 1, static_cast<int>(maxX + margin));
    const int by1 = std::min(s.height - 1, static_cast<int>(maxY + margin));
    const int bw = bx1 - bx0 + 1, bh = by1 - by0 + 1;
    if (bw <= 0 || bh <= 0) return;
    std::vector<float> dist(static_cast<std::size_t>(bw * bh), 1e9f);
    for (const Segment& g : pen.segments) {
        const int x0 = std::max(bx0, static_cast<int>(std::min(g.x0, g.x1) - margin));
        const int x1 = std::min(bx1, static_cast<int>(std::max(g.x0, g.x1) + margin));
        const int y0 = std::max(by0, static_cast<int>(std::min(g.y0, g.y1) - margin));
        const int y1 = std::min(by1, static_cast<int>(std::max(g.y0, g.y1) + margin));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float& d = dist[static_cast<std::size_t>((y - by0) * bw + (x - bx0))];
                d = std::min(d, SdCapsule(x + 0.5f, y + 0.5f, g.x0, g.y0, g.x1, g.y1, 0));
            }
    }
    auto at = [&](int x, int y) {
        if (x < bx0 || y < by0 || x > bx1 || y > by1) return 1e9f;
        return dist[static_cast<std::size_t>((y - by0) * bw + (x - bx0))];
    };

    const Rgbf pale{236, 244, 196};
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            Color& px = s.at(x, y);
            const float shadow = at(x - static_cast<int>(kShadowX), y - static_cast<int>(kShadowY)) - kStroke;
            Blend(px, Rgbf{0, 18, 4}, 0.55f * std::clamp((kOutline + 2 - shadow) / 4, 0.0f, 1.0f));
            const float d = at(x, y) - kStroke;
            Blend(px, pale, Coverage(d - kOutline));
            // Black, with a faint sheen along the upper part of each stroke.
            const float sheen = std::clamp(1 - std::abs(at(x, y + 3) - kStroke * 0.55f) / 2.5f, 0.0f, 1.0f);
            Blend(px, Mix(Rgbf{6, 6, 10}, Rgbf{70, 74, 84}, 0.35f * sheen * (d < -2.5f)), Coverage(d));
        }
}

} // namespace quonder::paint
