// Pixel copies: the three raster operations bit for bit, clipping to both surfaces, and copies
// within one surface.
#include "toolkit/bitblt.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace quonder {
namespace {

// Every pixel different, and the values spread over all 24 colour bits.
Surface Pattern(int w, int h, uint32_t seed) {
    // Every pixel gets a value, so a pixel that is not copied still differs from one that is.
    Surface s(w, h);
    uint32_t v = seed;
    for (Color& c : s.pixels) {
        // A linear congruential step; the lowest 8 bits are dropped and the next 24 become the
        // colour.
        v = v * 1664525u + 1013904223u;
        c = (v >> 8) & 0xFFFFFF;
    }
    return s;
}

// One raster operation and the rule it should follow for each pixel.
struct OpCase {
    const char* name;
    RasterOp op;
    std::function<Color(Color, Color)> combine; // (destination, source) -> result
};

TEST(BitBltTest, CombinesEveryBitAsTheOperationSays) {
    const OpCase cases[] = {
        {"copy", SRCCOPY, [](Color, Color s) { return s; }},
        {"and", SRCAND, [](Color d, Color s) { return d & s; }},
        {"or", SRCPAINT, [](Color d, Color s) { return d | s; }},
    };
    // The source is 40 by 30 and the copy reads from (8, 1). So destination (x, y) takes source (x
    // + 3, y - 2). The 29 by 29 block covers x 5 to 33 and y 3 to 31, which is the `inside` test
    // below. Source columns 8 to 36 and rows 1 to 29 fit within the source, so nothing is clipped.
    const Surface src = Pattern(40, 30, 7);
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh destination for each operation, so one case's result never feeds the next.
        const Surface before = Pattern(50, 40, 99);
        Surface dst = before;
        BitBlt(dst, 5, 3, 29, 29, src, 8, 1, c.op);
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x) {
                const bool inside = x >= 5 && x < 34 && y >= 3 && y < 32;
                const Color want =
                    inside ? c.combine(before.at(x, y), src.at(x + 3, y - 2)) : before.at(x, y);
                ASSERT_EQ(dst.at(x, y), want) << "at (" << x << ", " << y << ")";
            }
    }
}

TEST(BitBltTest, MaskThenPaintLeavesTheSpriteOnBlack) {
    // The preview's two steps: AND with an all-black tile, then OR with the sprite.
    Surface dst = Pattern(29, 29, 3);
    const Surface black(29, 29, Rgb(0, 0, 0));
    const Surface sprite = Pattern(29, 29, 4);
    // ANDing with zero clears every bit, so the tile's pixels become black whatever was under
    // them, and ORing the sprite onto black then gives the sprite exactly.
    BitBlt(dst, 0, 0, 29, 29, black, 0, 0, SRCAND);
    EXPECT_EQ(dst, black);
    BitBlt(dst, 0, 0, 29, 29, sprite, 0, 0, SRCPAINT);
    EXPECT_EQ(dst, sprite);
}

// An operation value outside the three handled ones leaves the destination as it was.
TEST(BitBltTest, UnknownOperationChangesNothing) {
    const Surface before = Pattern(8, 8, 1);
    Surface dst = before;
    BitBlt(dst, 0, 0, 8, 8, Pattern(8, 8, 2), 0, 0, static_cast<RasterOp>(0x00660046)); // SRCINVERT
    EXPECT_EQ(dst, before);
}

// A copy from a 6 by 5 source into a 10 by 8 destination; `touched` is the part of the
// destination that must change, as [left, right) x [top, bottom), or empty.
struct ClipCase {
    const char* name;
    int x, y, w, h, sx, sy;
    // The expected touched area in destination pixels; all zeros means nothing may change.
    int left, top, right, bottom;
};

// A worked case, "left of and above the source": the copy starts at (3, 3), is 4 by 4, and reads
// from (-1, -2). Destination x reads source x - 4 and y reads y - 5. So only x from 4 and y from 5
// land in the source, up to 3 + 4 = 7. That gives the area [4, 7) x [5, 7).
TEST(BitBltTest, ClipsToBothSurfaces) {
    const ClipCase cases[] = {
        {"inside both", 2, 1, 3, 2, 1, 1, 2, 1, 5, 3},
        {"left of the destination", -2, 0, 4, 2, 0, 0, 0, 0, 2, 2},
        {"above the destination", 1, -3, 2, 5, 0, 0, 1, 0, 3, 2},
        {"left of and above the source", 3, 3, 4, 4, -1, -2, 4, 5, 7, 7},
        {"past the destination's right and bottom", 8, 6, 5, 5, 0, 0, 8, 6, 10, 8},
        {"past the source's right and bottom", 0, 0, 10, 8, 4, 3, 0, 0, 2, 2},
        {"larger than both", -1, -1, 100, 100, -1, -1, 0, 0, 6, 5},
        {"whole source at the far corner", 4, 3, 6, 5, 0, 0, 4, 3, 10, 8},
        {"zero width", 1, 1, 0, 3, 0, 0, 0, 0, 0, 0},
        {"zero height", 1, 1, 3, 0, 0, 0, 0, 0, 0, 0},
        {"negative size", 5, 5, -3, -3, 3, 3, 0, 0, 0, 0},
        {"right of the destination", 10, 0, 3, 3, 0, 0, 0, 0, 0, 0},
        {"ends at the destination's left edge", -5, 0, 5, 3, 0, 0, 0, 0, 0, 0},
        {"below the destination", 0, 8, 3, 3, 0, 0, 0, 0, 0, 0},
        {"right of the source", 0, 0, 3, 3, 6, 0, 0, 0, 0, 0},
        {"ends at the source's top edge", 0, 0, 3, 4, 0, -4, 0, 0, 0, 0},
        {"largest size from the corner", 0, 0, INT_MAX, INT_MAX, 0, 0, 0, 0, 6, 5},
        {"largest coordinates", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0, 0, 0},
        {"smallest coordinates", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0, 0, 0},
        {"smallest source coordinates", 0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, 0, 0},
        {"largest source coordinates", 0, 0, 5, 5, INT_MAX, INT_MAX, 0, 0, 0, 0},
        {"smallest size", 3, 3, INT_MIN, INT_MIN, 0, 0, 0, 0, 0, 0},
    };
    const Surface src = Pattern(6, 5, 11);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface before = Pattern(10, 8, 12);
        Surface dst = before;
        BitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x) {
                const bool touched = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                // Offsets stay small in every case that touches anything.
                const Color want = touched ? src.at(x - c.x + c.sx, y - c.y + c.sy) : before.at(x, y);
                ASSERT_EQ(dst.at(x, y), want) << "at (" << x << ", " << y << ")";
            }
    }
}

// Covers a surface with no pixels and one whose buffer is shorter than width times height. Either
// one, as source or destination, leaves the destination unchanged.
TEST(BitBltTest, SurfacesWithoutPixelsAreLeftAlone) {
    const Surface pattern = Pattern(4, 4, 5);
    Surface broken(4, 4);
    // A 4 by 4 surface needs 16 pixels; only 3 remain.
    broken.pixels.resize(3); // a size that its buffer does not hold
    const Surface none;

    Surface dst = pattern;
    BitBlt(dst, 0, 0, 4, 4, none, 0, 0, SRCCOPY);
    BitBlt(dst, 0, 0, 4, 4, broken, 0, 0, SRCPAINT);
    EXPECT_EQ(dst, pattern);

    Surface empty;
    // The empty destination must stay empty rather than take the copy.
    BitBlt(empty, 0, 0, 4, 4, pattern, 0, 0, SRCCOPY);
    EXPECT_TRUE(empty.pixels.empty());
    const Surface brokenBefore = broken;
    BitBlt(broken, 0, 0, 4, 4, pattern, 0, 0, SRCCOPY);
    EXPECT_EQ(broken, brokenBefore);
}

struct OverlapCase {
    const char* name;
    int x, y, sx, sy;
};

// The expected result is made from a separate copy of the surface taken before the copy. So a copy
// within one surface must read each source pixel before anything overwrites it, whichever way the
// areas overlap.
TEST(BitBltTest, OverlappingCopyWithinOneSurfaceReadsTheSourceAsItWas) {
    // The cases move the block diagonally both ways, sideways along a row both ways, straight
    // down, and onto itself. The 7 by 6 block at offsets up to (3, 4) ends by x 10 and y 10 in the
    // 12 by 10 surface, so no case is clipped.
    const OverlapCase cases[] = {
        {"down and right", 3, 2, 1, 1},      {"up and left", 1, 1, 3, 2},
        {"right along the row", 2, 4, 0, 4}, {"left along the row", 0, 4, 2, 4},
        {"straight down", 2, 3, 2, 0},       {"onto itself", 2, 2, 2, 2},
    };
    // Each overlap runs under all three operations, since AND and OR read the destination as well
    // as the source.
    for (const RasterOp op : {SRCCOPY, SRCAND, SRCPAINT}) {
        for (const OverlapCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", operation " << std::hex << op);
            Surface s = Pattern(12, 10, 21);
            Surface expected = s;
            const Surface snapshot = s;
            BitBlt(expected, c.x, c.y, 7, 6, snapshot, c.sx, c.sy, op);
            // The same surface is both the destination and the source here.
            BitBlt(s, c.x, c.y, 7, 6, s, c.sx, c.sy, op);
            EXPECT_EQ(s, expected);
        }
    }
}

} // namespace
} // namespace quonder
