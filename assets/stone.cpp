// Stone frames: a jittered grid of stones (the nearest of nine sites), shaded and embossed.
#include "assets/stone.h"

#include <array>
#include <vector>

namespace quonder::paint {
namespace {

// Direction towards the light, in the picture's plane (upper left).
constexpr float kTowardLightX = -0.6f, kTowardLightY = -0.8f;
constexpr int kRim = 4; // width of the bevels

struct Site {
    float x, y;
    Rgbf tone;
};

// Distance from the pixel to the rectangle (0 inside), and the unit direction towards it.
float TowardRect(const PixelRect& r, int x, int y, float& nx, float& ny) {
    const int dx = x < r.left ? r.left - x : (x > r.right ? r.right - x : 0);
    const int dy = y < r.top ? r.top - y : (y > r.bottom ? r.bottom - y : 0);
    const float d = Length(static_cast<float>(dx), static_cast<float>(dy));
    if (d > 0) nx = dx / d, ny = dy / d;
    return d;
}

} // namespace

Surface StoneBackground(const StoneStyle& style, std::span<const PixelRect> recesses) {
    constexpr int W = ScreenWidth, H = ScreenHeight;
    Surface s(W, H, Rgb(0, 0, 0));

    // One site per grid cell, with a border of cells around the picture.
    const float size = style.stoneSize;
    const int cols = static_cast<int>(W / size) + 3, rows = static_cast<int>(H / size) + 3;
    std::vector<Site> sites(static_cast<std::size_t>(cols * rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float hx = Hash01(i, j, style.seed), hy = Hash01(i, j, style.seed + 101);
            const float hv = Hash01(i, j, style.seed + 202), ht = Hash01(i, j, style.seed + 303);
            Site& site = sites[static_cast<std::size_t>(j * cols + i)];
            site.x = (i - 1 + 0.12f + 0.76f * hx) * size;
            site.y = (j - 1 + 0.12f + 0.76f * hy) * size;
            site.tone = Scale(Mix(style.dark, style.light, ht), 0.78f + 0.34f * hv);
        }

    // Every cell's nine neighbouring sites, side by side.
    struct Candidates {
        std::array<float, 9> x, y;
        std::array<const Site*, 9> site;
    };
    std::vector<Candidates> candidates(sites.size());
    for (int j = 1; j + 1 < rows; ++j)
        for (int i = 1; i + 1 < cols; ++i) {
            Candidates& c = candidates[static_cast<std::size_t>(j * cols + i)];
            for (int n = 0; n < 9; ++n) {
                const Site& site = sites[static_cast<std::size_t>((j - 1 + n / 3) * cols + (i - 1 + n % 3))];
                c.x[n] = site.x, c.y[n] = site.y, c.site[n] = &site;
            }
        }
    const Rgbf mortar = Scale(style.dark, 0.42f);
    const float invSize = 1 / size;
    const NoiseField fine(W, H, 5, style.seed + 7), coarse(W, H, 13, style.seed + 9);
    for (int y = 0; y < H; ++y) {
        Color* row = s.row(y);
        for (int x = 0; x < W; ++x) {
            bool inRecess = false;
            for (const PixelRect& r : recesses)
                inRecess = inRecess || r.contains(x, y);
            if (inRecess) continue;

            // The nearest two stones, among the nine around the pixel's cell.
            const float px = x + 0.5f, py = y + 0.5f;
            const int gi = static_cast<int>(px * invSize) + 1, gj = static_cast<int>(py * invSize) + 1;
            const Candidates& near = candidates[static_cast<std::size_t>(gj * cols + gi)];
            std::array<float, 9> d{};
            for (int n = 0; n < 9; ++n)
                d[n] = (px - near.x[n]) * (px - near.x[n]) + (py - near.y[n]) * (py - near.y[n]);
            int n1 = d[0] <= d[1] ? 0 : 1, n2 = 1 - n1;
            for (int n = 2; n < 9; ++n) {
                const bool first = d[n] < d[n1], second = d[n] < d[n2];
                n2 = first ? n1 : (second ? n : n2);
                n1 = first ? n : n1;
            }
            const float d1 = d[n1], d2 = d[n2];
            const Site* s1 = near.site[n1];
            const Site* s2 = near.site[n2];
            const float between = Length(s2->x - s1->x, s2->y - s1->y);
            const float edge = (d2 - d1) / (2 * between); // distance to the mortar line

            // The stone's own relief: lit towards the upper left near its edges.
            const float r1 = std::sqrt(d1) + 1e-3f;
            const float dirx = (px - s1->x) / r1, diry = (py - s1->y) / r1;
            const float bevel = std::clamp(1 - edge / 4.0f, 0.0f, 1.0f);
            float light = 1 + 0.42f * bevel * (dirx * kTowardLightX + diry * kTowardLightY);
            const float grain =
                0.55f * fine.at(px, py) + 0.25f * Hash01(x, y, style.seed) + 0.2f * coarse.at(px, py);
            light *= 0.8f + 0.4f * grain;
            Rgbf c = Mix(Scale(s1->tone, light), mortar, Coverage(edge - 1.0f));

            // The raised outer edge.
            const int t = std::min({x, y, W - 1 - x, H - 1 - y});
            if (t < kRim) {
                float ox = 0, oy = 0; // outwards
                if (t == x)
                    ox = -1;
                else if (t == W - 1 - x)
                    ox = 1;
                else if (t == y)
                    oy = -1;
                else
                    oy = 1;
                const float k = 1 - static_cast<float>(t) / kRim;
                c = Scale(c, 1 + 0.55f * k * (ox * kTowardLightX + oy * kTowardLightY));
                if (t == 0) c = Scale(c, 0.55f);
            }
            // The sunk recesses: shadow above and left of them, light below and right.
            for (const PixelRect& r : recesses) {
                if (x < r.left - kRim || x > r.right + kRim || y < r.top - kRim || y > r.bottom + kRim)
                    continue;
                float nx = 0, ny = 0;
                const float d = TowardRect(r, x, y, nx, ny);
                if (d > kRim) continue;
                const float k = 1 - (d - 1) / kRim;
                c = Scale(c, 1 + 0.6f * k * (nx * kTowardLightX + ny * kTowardLightY));
            }
            // Never black: the stone stays green however deep its shade.
            c = {std::max(c.r, 8.0f), std::max(c.g, 30.0f), std::max(c.b, 10.0f)};
            row[x] = ToColor(c);
        }
    }
    return s;
}

void CastShadow(Surface& s, const PixelRect& recess, float depth, bool top, bool left) {
    for (int y = recess.top; y <= recess.bottom; ++y)
        for (int x = recess.left; x <= recess.right; ++x) {
            const float d = static_cast<float>(
                std::min(left ? x - recess.left : 1 << 20, top ? y - recess.top : 1 << 20));
            if (d >= depth) continue;
            const float k = 1 - d / depth;
            s.at(x, y) = ToColor(Scale(ToRgbf(s.at(x, y)), 1 - 0.65f * k * k));
        }
}

void PaintMoulding(Surface& s, const PixelRect& inner, int width) {
    const Rgbf base{70, 160, 64};
    for (int y = inner.top - width; y <= inner.bottom + width; ++y)
        for (int x = inner.left - width; x <= inner.right + width; ++x) {
            if (inner.contains(x, y) || !s.contains(x, y)) continue;
            float nx = 0, ny = 0;
            const float d = TowardRect(inner, x, y, nx, ny); // 1 at the inner edge
            if (d > width + 0.5f) continue;
            // A rounded profile across the moulding: its slope faces inwards, then outwards.
            const float u = (d - 0.5f) / width * 2 - 1; // -1 inner edge, 1 outer edge
            const float facing = -u * (nx * kTowardLightX + ny * kTowardLightY);
            const float light = 1 + 0.5f * facing + 0.25f * (1 - u * u);
            Rgbf c = Scale(base, light * (0.9f + 0.2f * Hash01(x, y, 5)));
            Blend(s.at(x, y), c, std::clamp(width + 0.5f - d + 0.5f, 0.0f, 1.0f));
        }
}

} // namespace quonder::paint
