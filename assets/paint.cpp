// The painting kit's noise, distances and rectangle helpers.
#include "assets/paint.h"

namespace quonder::paint {

// The lattice has one point every `scale` pixels plus three spare columns and rows, so at() can
// always read the points right of and below any cell inside the picture; w = 470, scale = 5 gives
// 94 + 3 = 97 columns. Each value is Hash01 of the lattice point and seed, so the field is the
// same on every run.
NoiseField::NoiseField(int w, int h, float scale, uint32_t seed)
    : inv_(1 / scale), cols_(static_cast<int>(w / scale) + 3) {
    const int rows = static_cast<int>(h / scale) + 3;
    values_.resize(static_cast<std::size_t>(cols_ * rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols_; ++i)
            values_[static_cast<std::size_t>(j * cols_ + i)] = Hash01(i, j, seed);
}

// Finds the lattice cell holding (x, y), eases both fractions with 3t² − 2t³ so the slope is flat
// at lattice points, then blends the four corners bilinearly. Callers keep x in [0, w] and y in
// [0, h] so that ix + 1 and iy + 1 stay within the spare columns and rows.
float NoiseField::at(float x, float y) const {
    const float fx = x * inv_, fy = y * inv_;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float* r0 = values_.data() + iy * cols_ + ix;
    const float* r1 = r0 + cols_;
    const float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
    return top + (bottom - top) * ty;
}

// k0 is the scaled radius (1 on the ellipse) and k1 its gradient's length; k0 (k0 − 1) / k1
// estimates the distance. A circle with a = b = 10 and a point 20 away gives k0 = 2, k1 = 0.2,
// distance 10. At the centre k1 is zero, so it returns minus the smaller half-axis instead.
float SdEllipse(float px, float py, float cx, float cy, float a, float b) {
    const float x = px - cx, y = py - cy;
    const float k0 = std::sqrt((x / a) * (x / a) + (y / b) * (y / b));
    const float k1 = std::sqrt((x / (a * a)) * (x / (a * a)) + (y / (b * b)) * (y / (b * b)));
    if (k1 < 1e-6f) return -std::min(a, b);
    return k0 * (k0 - 1) / k1;
}

float SdTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    // Outside: the largest distance to an edge's line; good enough for a pixel's coverage.
    const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // The area's sign says which way the corners run; multiplying by it makes every edge distance
    // negative on the inside, so the maximum is negative only inside all three edges.
    const float sign = area < 0 ? -1.0f : 1.0f;
    auto edge = [&](float x0, float y0, float x1, float y1) {
        const float ex = x1 - x0, ey = y1 - y0;
        const float len = Length(ex, ey);
        return sign * ((px - x0) * ey - (py - y0) * ex) / len;
    };
    return std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
}

// The inclusive corners are clipped to the surface; a rectangle with right < left paints nothing.
void FillRect(Surface& s, const PixelRect& r, Color c) {
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, s.height - 1); ++y)
        for (int x = std::max(r.left, 0); x <= std::min(r.right, s.width - 1); ++x)
            s.at(x, y) = c;
}

// Source pixels that land outside dst are skipped, so src may hang off any side.
void Blit(Surface& dst, const Surface& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx)
            if (dst.contains(x + sx, y + sy)) dst.at(x + sx, y + sy) = src.at(sx, sy);
}

} // namespace quonder::paint
