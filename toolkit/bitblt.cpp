// Pixel copies between surfaces: clipping to both surfaces, then one tight loop per row.
#include "toolkit/bitblt.h"

#include <algorithm>
#include <cstring>

namespace quonder {
namespace {

// The part of the block that lies inside both surfaces, as offsets from the block's corner.
struct Span {
    int first = 0; // first offset inside
    int end = 0;   // one past the last offset inside
};

// Offsets i in [0, size) with 0 <= pos + i < dstLimit and 0 <= srcPos + i < srcLimit.
// Worked out in 64 bits so that no coordinate, however far out, can overflow.
Span Clip(int pos, int srcPos, int size, int dstLimit, int srcLimit) {
    int64_t first = std::max<int64_t>({0, -int64_t{pos}, -int64_t{srcPos}});
    int64_t end = std::min<int64_t>({size, int64_t{dstLimit} - pos, int64_t{srcLimit} - srcPos});
    if (end <= first) return {};
    return {static_cast<int>(first), static_cast<int>(end)};
}

// One row of AND or OR. The body works on eight pixels at a time, a fixed count that the
// compiler turns into vector instructions, then finishes the row one pixel at a time.
template <class Combine>
void CombineRow(Color* __restrict d, const Color* __restrict s, int n, Combine combine) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
            d[i + k] = combine(d[i + k], s[i + k]);
    for (; i < n; ++i)
        d[i] = combine(d[i], s[i]);
}

} // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
    if (op != SRCCOPY && op != SRCAND && op != SRCPAINT) return;
    // A surface whose pixel buffer does not match its size is treated as having no pixels.
    if (dst.empty() || src.empty() || !WellFormed(dst) || !WellFormed(src)) return;
    const Span cols = Clip(x, sx, w, dst.width, src.width);
    const Span rows = Clip(y, sy, h, dst.height, src.height);
    const int n = cols.end - cols.first;
    if (n <= 0 || rows.end <= rows.first) return;

    const int dx = x + cols.first;
    const int srcX = sx + cols.first;
    const int firstRow = rows.first;
    const int rowCount = rows.end - rows.first;

    // A block copied within one surface onto itself: read from a snapshot of the source block,
    // so that every pixel combines with the source as it was before the call.
    Surface snapshot;
    const Surface* from = &src;
    int fromX = srcX;
    int fromY = sy + firstRow;
    if (&dst == &src) {
        snapshot = Surface::ForOverwrite(n, rowCount);
        for (int j = 0; j < rowCount; ++j)
            std::memcpy(snapshot.row(j), src.row(fromY + j) + srcX, sizeof(Color) * n);
        from = &snapshot;
        fromX = 0;
        fromY = 0;
    }

    for (int j = 0; j < rowCount; ++j) {
        Color* d = dst.row(y + firstRow + j) + dx;
        const Color* s = from->row(fromY + j) + fromX;
        switch (op) {
        case SRCCOPY:
            std::memcpy(d, s, sizeof(Color) * n); // the C library's copy beats any loop here
            break;
        case SRCAND:
            CombineRow(d, s, n, [](Color a, Color b) { return a & b; });
            break;
        case SRCPAINT:
            CombineRow(d, s, n, [](Color a, Color b) { return a | b; });
            break;
        }
    }
}

} // namespace quonder
