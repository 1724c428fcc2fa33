// The small painting kit behind the built-in pictures: a seeded generator, hashed noise,
// floating-point colours, and signed distances with their antialiased coverage.
#pragma once

#include "assets/pictures.h"
#include "toolkit/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quonder::paint {

// xorshift32 with a fixed seed: every run paints the same pictures.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float uniform(float a, float b) { return a + (b - a) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};

// A value in [0, 1) that depends only on the grid point and the seed.
inline float Hash01(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [0, 1) over a picture of w by h pixels, one lattice point every `scale`
// pixels, the lattice worked out once.
class NoiseField {
  public:
    NoiseField(int w, int h, float scale, uint32_t seed);
    float at(float x, float y) const;

  private:
    float inv_;
    int cols_;
    std::vector<float> values_;
};

struct Rgbf {
    float r = 0, g = 0, b = 0;
};
inline Rgbf ToRgbf(Color c) {
    return {static_cast<float>(RedOf(c)), static_cast<float>(GreenOf(c)), static_cast<float>(BlueOf(c))};
}
inline int Channel(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}
inline Color ToColor(Rgbf c) {
    return Rgb(Channel(c.r), Channel(c.g), Channel(c.b));
}
inline Rgbf Mix(Rgbf a, Rgbf b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgbf Scale(Rgbf a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}

inline constexpr Rgbf kBlack{0, 0, 0};
inline constexpr Rgbf kWhite{255, 255, 255};

// How much of a pixel a shape covers, from the pixel centre's signed distance to its edge
// (negative inside).
inline float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Paints `src` over the pixel with opacity `a`.
inline void Blend(Color& dst, Rgbf src, float a) {
    if (a <= 0) return;
    dst = a >= 1 ? ToColor(src) : ToColor(Mix(ToRgbf(dst), src, a));
}

// The length of (x, y); plainer and much faster than std::hypot, and exact enough for pixels.
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances, in pixels.
inline float SdCircle(float px, float py, float cx, float cy, float r) {
    return Length(px - cx, py - cy) - r;
}
inline float SdCapsule(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h) - r;
}
// An ellipse around (cx, cy) with half-axes a and b (a close estimate away from the centre).
float SdEllipse(float px, float py, float cx, float cy, float a, float b);
// A triangle with corners given in either order.
float SdTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

void FillRect(Surface& s, const PixelRect& r, Color c);

// Copies `src` into `dst` with its top-left corner at (x, y).
void Blit(Surface& dst, const Surface& src, int x, int y);

} // namespace quonder::paint
