// Pixel copies between surfaces with the three raster operations the game uses: copy, AND and OR,
// combining the colour bits as a Windows device context's BitBlt does.
#pragma once

#include "toolkit/surface.h"

#include <cstdint>

namespace quonder {

// The raster operations, with their Windows codes.
enum RasterOp : uint32_t {
    SRCCOPY = 0x00CC0020,  // destination = source
    SRCAND = 0x008800C6,   // destination = destination AND source
    SRCPAINT = 0x00EE0086, // destination = destination OR source
};

// Combines the w by h block of `src` whose top-left corner is (sx, sy) into `dst` at (x, y).
// Only the pixels that lie inside both surfaces are touched: parts of the block beyond either
// surface's edges (negative coordinates included) are skipped, and a block with no width or
// height, or an unknown operation, changes nothing. `dst` and `src` may be the same surface,
// also with overlapping blocks: the result is that of copying from the untouched source.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op);

} // namespace quonder
