// Painting the creatures and the special discs, one pixel at a time from signed distances.
#include "assets/creature.h"

#include <array>

namespace quonder::paint {
namespace {

// Light from the upper left, in front of the picture.
constexpr float kLx = -0.45f, kLy = -0.62f, kLz = 0.64f;
// Half-way between the light and the viewer, for the gloss.
constexpr float kHalfLength = 1.8101f; // the length of (kLx, kLy, kLz + 1)
constexpr float kHx = kLx / kHalfLength, kHy = kLy / kHalfLength, kHz = (kLz + 1) / kHalfLength;

struct Layers {
    Rgbf premul{};
    float alpha = 0;
    void over(Rgbf c, float a) {
        if (a <= 0) return;
        premul = {premul.r * (1 - a) + c.r * a, premul.g * (1 - a) + c.g * a, premul.b * (1 - a) + c.b * a};
        alpha = alpha * (1 - a) + a;
    }
    Sample result() const {
        if (alpha <= 0) return {};
        return {Scale(premul, 1 / alpha), alpha};
    }
};

// A sphere's shading of `base` at normalised position (nx, ny) inside its outline.
Rgbf Shade(Rgbf base, float nx, float ny, float ambient, float specular) {
    const float q = std::min(nx * nx + ny * ny, 1.0f);
    const float nz = std::sqrt(1 - q);
    const float diff = std::max(0.0f, nx * kLx + ny * kLy + nz * kLz);
    Rgbf c = Scale(base, ambient + (1 - ambient) * diff / kLz); // the centre keeps `base`
    float s = std::max(0.0f, nx * kHx + ny * kHy + nz * kHz);   // raised to the 32nd power: a small gloss
    s *= s, s *= s, s *= s, s *= s, s *= s;
    s *= specular;
    return Mix(c, kWhite, std::min(s, 1.0f));
}

// Distance to a quadratic curve from a through control point c to b, as three short strokes.
float SdCurve(float px, float py, float ax, float ay, float cx, float cy, float bx, float by, float r) {
    float d = 1e9f;
    float x0 = ax, y0 = ay;
    for (int i = 1; i <= 3; ++i) {
        const float t = i / 3.0f, u = 1 - t;
        const float x1 = u * u * ax + 2 * u * t * cx + t * t * bx;
        const float y1 = u * u * ay + 2 * u * t * cy + t * t * by;
        d = std::min(d, SdCapsule(px, py, x0, y0, x1, y1, r));
        x0 = x1, y0 = y1;
    }
    return d;
}

// The tuft: three curled strands, either above the head or on its forehead.
float SdTuft(const CreatureLook& k, float px, float py, float r) {
    float d = 1e9f;
    if (k.tuftInside) {
        // A little fountain of hair rising from between the eyes to the top of the head.
        const float bx = k.cx, by = k.cy - 0.56f * k.ry, top = k.cy - 0.9f * k.ry;
        d = std::min(d, SdCurve(px, py, bx - 0.1f * k.rx, by, bx - 0.12f * k.rx, top, bx - 0.42f * k.rx,
                                top + 0.1f * k.ry, r));
        d = std::min(
            d, SdCurve(px, py, bx, by + 0.04f * k.ry, bx, top, bx + 0.04f * k.rx, top - 0.04f * k.ry, r));
        d = std::min(d, SdCurve(px, py, bx + 0.1f * k.rx, by, bx + 0.12f * k.rx, top, bx + 0.42f * k.rx,
                                top + 0.1f * k.ry, r));
        return d;
    }
    const float by = k.cy - 0.82f * k.ry;
    d = std::min(d, SdCurve(px, py, k.cx - 0.06f * k.rx, by, k.cx - 0.14f * k.rx, k.cy - 1.18f * k.ry,
                            k.cx - 0.4f * k.rx, k.cy - 1.24f * k.ry, r));
    d = std::min(d, SdCurve(px, py, k.cx, by, k.cx - 0.06f * k.rx, k.cy - 1.25f * k.ry, k.cx + 0.1f * k.rx,
                            k.cy - 1.38f * k.ry, r));
    d = std::min(d, SdCurve(px, py, k.cx + 0.06f * k.rx, by, k.cx + 0.18f * k.rx, k.cy - 1.16f * k.ry,
                            k.cx + 0.42f * k.rx, k.cy - 1.2f * k.ry, r));
    return d;
}

} // namespace

Sample CreaturePixel(const CreatureLook& k, int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float size = std::min(k.rx, k.ry);
    Layers out;

    const float strand = std::max(0.55f, 0.075f * size);
    const float d = SdEllipse(px, py, k.cx, k.cy, k.rx, k.ry);
    // Only the strands' box can hold the tuft.
    const bool nearTop =
        std::abs(px - k.cx) < 0.47f * k.rx + strand + 1 &&
        (k.tuftInside ? py > k.cy - 0.96f * k.ry - strand - 1 && py < k.cy - 0.5f * k.ry + strand + 1
                      : py > k.cy - 1.4f * k.ry - strand - 1 && py < k.cy - 0.78f * k.ry + strand + 1);
    // A tuft that sticks out grows from behind the head, so it shows only where the head does not.
    if (k.tuft && !k.tuftInside && nearTop && d > -0.5f) {
        const float t = SdTuft(k, px, py, strand);
        if (t < 0.5f) {
            const float core = Coverage(t + std::max(0.6f, k.outline * 0.75f));
            out.over(Mix(kBlack, Shade(k.body, 0, -0.3f, 0.5f, 0), core), Coverage(t));
        }
    }

    // The body and its outline.
    if (d < 0.5f) {
        const float nx = (px - k.cx) / k.rx, ny = (py - k.cy) / k.ry;
        Rgbf c = Shade(k.body, nx, ny, 0.5f, 0.55f);
        if (k.outline > 0) c = Mix(kBlack, c, Coverage(d + k.outline));
        out.over(c, Coverage(d));
    }
    if (out.alpha <= 0) return {};

    if (k.tuft && k.tuftInside && nearTop) {
        const float t = SdTuft(k, px, py, strand);
        out.over(Scale(k.body, 0.25f), Coverage(t));
    }

    // Two big eyes in the upper half, black pupils with a glint.
    const float erx = 0.27f * k.rx * k.eyeScale, ery = 0.33f * k.ry * k.eyeScale;
    const float eyeLine = k.eyeLine > 0 ? k.eyeLine : std::max(0.5f, 0.05f * size);
    const float pr = 0.52f * std::min(erx, ery);
    for (float side : {-1.0f, 1.0f}) {
        const float ex = k.cx + side * 0.34f * k.rx, ey = k.cy - 0.2f * k.ry;
        if (std::abs(px - ex) > erx + 1 || std::abs(py - ey) > ery + 1) continue;
        const float de = SdEllipse(px, py, ex, ey, erx, ery);
        const float low = std::clamp((py - ey) / ery, 0.0f, 1.0f);
        const Rgbf white{255 - 45 * low * low, 255 - 45 * low * low, 255 - 30 * low * low};
        out.over(Mix(kBlack, white, Coverage(de + eyeLine)), Coverage(de));
        const float pcx = ex + k.lookX * (erx - pr - eyeLine * 0.6f) * 0.85f;
        const float pcy = ey + 0.12f * ery + k.lookY * (ery - pr - eyeLine * 0.6f) * 0.85f;
        out.over(Rgbf{12, 10, 24}, Coverage(SdCircle(px, py, pcx, pcy, pr)));
        if (pr >= 1.4f)
            out.over(kWhite, Coverage(SdCircle(px, py, pcx - 0.38f * pr, pcy - 0.38f * pr, 0.3f * pr)));
    }

    const float my = k.cy + 0.3f * k.ry, w = 0.2f * k.rx;
    if (k.smile && std::abs(px - k.cx) < w + strand + 1 && py > my - strand - 1 &&
        py < my + 0.2f * k.ry + strand + 1) {
        const float ds = SdCurve(px, py, k.cx - w, my, k.cx, my + 0.2f * k.ry, k.cx + w, my, strand * 0.8f);
        out.over(Scale(k.body, 0.2f), Coverage(ds));
    }
    return out.result();
}

PixelRect CreatureBounds(const CreatureLook& k) {
    const float top = k.tuft && !k.tuftInside ? 1.45f : 1.0f;
    return {static_cast<int>(k.cx - k.rx - 2), static_cast<int>(k.cy - top * k.ry - 2),
            static_cast<int>(k.cx + k.rx + 2), static_cast<int>(k.cy + k.ry + 2)};
}

void PaintCreature(Surface& dst, const CreatureLook& k, const PixelRect& clip, std::vector<float>* alpha) {
    const PixelRect b = CreatureBounds(k);
    const int x0 = std::max({clip.left, 0, b.left}), x1 = std::min({clip.right, dst.width - 1, b.right});
    const int y0 = std::max({clip.top, 0, b.top}), y1 = std::min({clip.bottom, dst.height - 1, b.bottom});
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Sample s = CreaturePixel(k, x, y);
            if (s.alpha <= 0) continue;
            Blend(dst.at(x, y), s.colour, s.alpha);
            if (alpha) {
                float& a = (*alpha)[static_cast<std::size_t>(y) * dst.width + x];
                a = a + (1 - a) * s.alpha;
            }
        }
}

Rgbf SpecialPixel(Symbol symbol, float cx, float cy, float r, int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    const Rgbf c = Shade(Rgbf{250, 250, 246}, (px - cx) / r, (py - cy) / r, 0.72f, 0.5f);
    float d = 1e9f;
    switch (symbol) {
    case Symbol::Cross: {
        const float a = 0.4f * r, w = 0.14f * r;
        d = std::min(SdCapsule(px, py, cx - a, cy - a, cx + a, cy + a, w),
                     SdCapsule(px, py, cx - a, cy + a, cx + a, cy - a, w));
        break;
    }
    case Symbol::ArrowDown: {
        d = std::min(SdCapsule(px, py, cx, cy - 0.56f * r, cx, cy + 0.1f * r, 0.12f * r),
                     SdTriangle(px, py, cx - 0.44f * r, cy + 0.02f * r, cx + 0.44f * r, cy + 0.02f * r, cx,
                                cy + 0.6f * r));
        break;
    }
    case Symbol::ArrowLeftRight: {
        d = std::min({SdCapsule(px, py, cx - 0.3f * r, cy, cx + 0.3f * r, cy, 0.11f * r),
                      SdTriangle(px, py, cx - 0.64f * r, cy, cx - 0.2f * r, cy - 0.4f * r, cx - 0.2f * r,
                                 cy + 0.4f * r),
                      SdTriangle(px, py, cx + 0.64f * r, cy, cx + 0.2f * r, cy - 0.4f * r, cx + 0.2f * r,
                                 cy + 0.4f * r)});
        break;
    }
    }
    return Mix(c, Rgbf{8, 8, 8}, Coverage(d));
}

} // namespace quonder::paint
