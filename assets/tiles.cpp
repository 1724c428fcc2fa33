// The well's pictures: the empty cell, the empty well, the next-piece box, the 29-pixel tiles
// with their creatures and special discs, the two tile sheets and the help pictures.
#include "assets/creature.h"
#include "assets/pictures.h"

#include <array>

namespace quonder {
namespace {

using namespace paint;

// Half-widths of the disc's rows around column 14: a round disc, a touch flatter at the bottom.
// Its rows add up to the 643 pixels that every sprite fills.
constexpr std::array<int, TileSize> kDiscHalfWidth{2,  5,  7,  9,  10, 11, 11, 12, 12, 13, 13, 13, 14, 14, 14,
                                                   14, 14, 13, 13, 13, 12, 12, 11, 11, 10, 9,  7,  5,  3};
// Column 14 is the middle of the 29 columns 0 to 28, so a row of half-width h covers 2h+1 pixels,
// from 14-h to 14+h; the widest rows reach exactly 0 and 28.
constexpr int kDiscCentre = 14;

// Being constexpr, the sum of 2h+1 over all rows is checked at compile time below.
constexpr int DiscPixelCount() {
    int n = 0;
    for (int h : kDiscHalfWidth)
        n += 2 * h + 1;
    return n;
}
// Changing any half-width in the table breaks the build unless TileDiscPixels changes with it.
static_assert(DiscPixelCount() == TileDiscPixels);

// A pixel of the disc's black outline: inside, with a neighbour outside.
bool OnDiscEdge(int x, int y) {
    if (!InTileDisc(x, y)) return false;
    // All eight neighbours are tested. InTileDisc is false above row 0 and below row 28, so every
    // pixel of the top and bottom rows is outline; for example, all five pixels of row 0.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!InTileDisc(x + dx, y + dy)) return true;
    return false;
}

Rgbf CreatureColour(TileArt art) {
    switch (art) {
    case TileArt::Red:
        return {255, 39, 39};
    case TileArt::Green:
        return {86, 232, 41};
    case TileArt::Blue:
        return {56, 131, 255};
    case TileArt::Purple:
        return {198, 40, 249};
    case TileArt::Orange:
        return {220, 164, 42};
    case TileArt::Yellow:
        return {255, 255, 56};
    case TileArt::Grey:
        return {156, 156, 156};
    case TileArt::Pink:
        return {255, 142, 200};
    default:
        return {};
    }
}

// Each creature looks its own way.
void LookOf(TileArt art, float& lx, float& ly) {
    // The enum's numeric value picks the row, so it must be below 8. SpritePixel calls this only
    // in its default branch, after the three special arts and BlackDisc have returned.
    constexpr std::array<std::array<float, 2>, 8> looks{{{0.35f, 0.3f},
                                                         {-0.4f, 0.2f},
                                                         {0.3f, -0.3f},
                                                         {-0.3f, 0.35f},
                                                         {0.45f, 0.0f},
                                                         {-0.2f, -0.3f},
                                                         {0.0f, 0.45f},
                                                         {0.3f, 0.25f}}};
    const auto& l = looks[static_cast<std::size_t>(art)];
    lx = l[0], ly = l[1];
}

// The colour of one disc pixel of a sprite.
Color SpritePixel(TileArt art, int x, int y) {
    // The outline is tested first, so creatures and special discs share the same black ring. That
    // is also why the creature is given no outline of its own.
    if (OnDiscEdge(x, y)) return Rgb(0, 0, 0);
    // Column 14 spans 14.0 to 15.0, so its middle is 14.5. The centre sits a tenth lower than
    // that, and the radius reaches just past the widest half-width of 14.
    const float cx = kDiscCentre + 0.5f, cy = kDiscCentre + 0.6f, r = 14.6f;
    switch (art) {
    case TileArt::ColourGenocide:
        return ToColor(SpecialPixel(Symbol::Cross, cx, cy, r, x, y));
    case TileArt::ColumnBuster:
        return ToColor(SpecialPixel(Symbol::ArrowDown, cx, cy, r, x, y));
    case TileArt::RowEater:
        return ToColor(SpecialPixel(Symbol::ArrowLeftRight, cx, cy, r, x, y));
    case TileArt::BlackDisc:
        return Rgb(0, 0, 0);
    default: {
        CreatureLook k;
        k.cx = cx, k.cy = cy, k.rx = r, k.ry = r;
        k.body = CreatureColour(art);
        LookOf(art, k.lookX, k.lookY);
        k.outline = 0; // the disc's edge is the outline
        k.tuftInside = true;
        k.eyeLine = 0.95f;
        k.eyeScale = 1.12f;
        return ToColor(CreaturePixel(k, x, y).colour);
    }
    }
}

} // namespace

// Rows outside 0..28 are refused here, and OnDiscEdge relies on that when it looks one row beyond
// the table. Columns need no bounds check, because half-widths of at most 14 keep the span within
// 0..28.
bool InTileDisc(int x, int y) {
    if (y < 0 || y >= TileSize) return false;
    const int h = kDiscHalfWidth[static_cast<std::size_t>(y)];
    return x >= kDiscCentre - h && x <= kDiscCentre + h;
}

// `a` is the column and `b` the row, hence the [b][a] index. For example, (3, 1) gives
// ColourGenocide. The fourth row, and any index outside 0..3, gives Empty.
TileArt TileSheetArt(int a, int b) {
    constexpr std::array<std::array<TileArt, 4>, 4> sheet{{
        {TileArt::Red, TileArt::Green, TileArt::Blue, TileArt::Purple},
        {TileArt::Orange, TileArt::Yellow, TileArt::Grey, TileArt::ColourGenocide},
        {TileArt::BlackDisc, TileArt::Pink, TileArt::RowEater, TileArt::ColumnBuster},
        {TileArt::Empty, TileArt::Empty, TileArt::Empty, TileArt::Empty},
    }};
    if (a < 0 || a > 3 || b < 0 || b > 3) return TileArt::Empty;
    return sheet[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)];
}

Surface PaintEmptyCell() {
    // A soft cushion: about 60 grey at the edges, 120 at the centre.
    Surface cell(TileSize, TileSize);
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x) {
            // dx and dy run from 0 at pixel 14 to 1 at the borders. At corner (0,0), square is 1,
            // round is min(1, 1.414/1.2) = 1 and t is 1, giving 60. At (0,14), square is 1 and
            // round is 0.833, so t is 0.933 and the grey is about 64. At the centre, t is 0 and
            // the grey is 120.
            const float dx = std::abs(x - 14) / 14.0f, dy = std::abs(y - 14) / 14.0f;
            const float square = std::max(dx, dy);
            const float round = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 1.2f);
            const float t = std::min(1.0f, 0.6f * square * square + 0.4f * round);
            // A little lighter towards the upper left, as if lit like the creatures.
            const float tilt = 2.5f * (dx * (x < 14 ? 1 : -1) + dy * (y < 14 ? 1 : -1)) * (1 - square);
            const int v = Channel(120 - 60 * t + tilt);
            cell.at(x, y) = Rgb(v, v, v);
        }
    return cell;
}

Surface PaintEmptyWell() {
    const Surface cell = PaintEmptyCell();
    // Eleven columns by twenty rows of cells make a 319 by 580 picture.
    Surface well(11 * TileSize, 20 * TileSize);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 11; ++col)
            Blit(well, cell, col * TileSize, row * TileSize);
    return well;
}

Surface PaintNextBox() {
    const Surface cell = PaintEmptyCell();
    Surface box(TileSize, 3 * TileSize);
    for (int i = 0; i < 3; ++i)
        Blit(box, cell, 0, i * TileSize);
    return box;
}

// Only pixels inside the disc are painted, so the corners keep the background: black or the
// cushion. Empty, and BlackDisc on black, would change nothing, so the background is returned as
// it is.
Surface PaintTile(TileArt art, bool onBlack) {
    Surface tile = onBlack ? Surface(TileSize, TileSize, Rgb(0, 0, 0)) : PaintEmptyCell();
    if (art == TileArt::Empty || (art == TileArt::BlackDisc && onBlack)) return tile;
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x)
            if (InTileDisc(x, y)) tile.at(x, y) = SpritePixel(art, x, y);
    return tile;
}

namespace {
// The sheet is 116 by 116 pixels. Cell (a, b) lies at (29a, 29b) and holds TileSheetArt(a, b), so
// its bottom row is bare background.
Surface PaintSheet(bool onBlack) {
    Surface sheet(4 * TileSize, 4 * TileSize);
    for (int b = 0; b < 4; ++b)
        for (int a = 0; a < 4; ++a)
            Blit(sheet, PaintTile(TileSheetArt(a, b), onBlack), a * TileSize, b * TileSize);
    return sheet;
}
} // namespace

Surface PaintWellTiles() {
    return PaintSheet(false);
}
Surface PaintPreviewTiles() {
    return PaintSheet(true);
}

Surface PaintHelpNormalPieces() {
    constexpr std::array<TileArt, 6> order{TileArt::Red,    TileArt::Green,  TileArt::Blue,
                                           TileArt::Purple, TileArt::Orange, TileArt::Yellow};
    Surface picture(2 * TileSize, 3 * TileSize);
    // Two tiles go in each row. For example, Orange at i = 4 lands in column 0, row 2, at (0, 58)
    // of the 58 by 87 picture.
    for (std::size_t i = 0; i < order.size(); ++i)
        Blit(picture, PaintTile(order[i], true), static_cast<int>(i % 2) * TileSize,
             static_cast<int>(i / 2) * TileSize);
    return picture;
}

Surface PaintHelpColourGenocide() {
    return PaintTile(TileArt::ColourGenocide, true);
}
Surface PaintHelpColumnBuster() {
    return PaintTile(TileArt::ColumnBuster, true);
}
Surface PaintHelpRowEater() {
    return PaintTile(TileArt::RowEater, true);
}

} // namespace quonder
