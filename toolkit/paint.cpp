// Rectangles, clipped copies and borders on a Surface.
#include "toolkit/paint.h"

#include <algorithm>
#include <cstring>

namespace quonder {

Rect Intersect(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint or touching rectangles give width and height 0. For example {0,0,10,10} and
    // {5,5,10,10} overlap in {5,5,5,5}.
    if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0, 0};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void FillRect(Surface& dst, const Rect& r, const Rect& clip, Color c) {
    // Clipping to the surface keeps every row write inside its pixels.
    const Rect a = Intersect(Intersect(r, clip), Rect{0, 0, dst.width, dst.height});
    if (Empty(a)) return;
    for (int y = a.y; y < a.y + a.h; ++y)
        std::fill_n(dst.row(y) + a.x, a.w, c);
}

void Blit(Surface& dst, int x, int y, const Surface& src, const Rect& clip) {
    const Rect a =
        Intersect(Intersect(Rect{x, y, src.width, src.height}, clip), Rect{0, 0, dst.width, dst.height});
    if (Empty(a)) return;
    for (int row = a.y; row < a.y + a.h; ++row)
        std::memcpy(dst.row(row) + a.x, src.row(row - y) + (a.x - x),
                    static_cast<std::size_t>(a.w) * sizeof(Color));
}

void FrameRect(Surface& dst, const Rect& r, int width, const Rect& clip, Color c) {
    if (width <= 0 || Empty(r)) return;
    // Capped at half of each side, rounded up, so opposite edges meet without leaving r. For
    // example, r.w = 5 with width 10 gives 3, and the middle column is painted twice.
    const int w = std::min({width, (r.w + 1) / 2, (r.h + 1) / 2});
    FillRect(dst, Rect{r.x, r.y, r.w, w}, clip, c);
    FillRect(dst, Rect{r.x, r.y + r.h - w, r.w, w}, clip, c);
    FillRect(dst, Rect{r.x, r.y, w, r.h}, clip, c);
    FillRect(dst, Rect{r.x + r.w - w, r.y, w, r.h}, clip, c);
}

} // namespace quonder
