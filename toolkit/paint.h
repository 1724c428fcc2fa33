// Small pixel operations the toolkit composes windows with: rectangles, clipped copies and
// borders on a Surface.
#pragma once

#include "toolkit/surface.h"
#include "toolkit/text.h"

namespace quonder {

// The overlap of two rectangles (empty: w or h 0).
Rect Intersect(const Rect& a, const Rect& b);
inline bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Fills `r` ∩ `clip` ∩ the surface with `c`.
void FillRect(Surface& dst, const Rect& r, const Rect& clip, Color c);
// Copies `src` with its top-left corner at (x, y), within `clip`.
void Blit(Surface& dst, int x, int y, const Surface& src, const Rect& clip);
// A border `width` pixels wide along the inside of `r`.
void FrameRect(Surface& dst, const Rect& r, int width, const Rect& clip, Color c);

} // namespace quonder
