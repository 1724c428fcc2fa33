// The built-in pictures: sizes, the tile disc, the tile sheets' layout, the black panels behind
// the screens' controls, the help pictures and the icon, and that painting is repeatable.
#include "assets/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quonder {
namespace {

// One picture to check: a label for SCOPED_TRACE, the function that paints it, and the width and
// height its surface must have.
struct Named {
    std::string name;
    std::function<Surface()> paint;
    int width, height;
};

const std::vector<Named>& AllPictures() {
    // The static vector is built once, on the first call, by the lambda invoked in place; later
    // calls return that same vector, so every test sees the same entries in the same order.
    static const std::vector<Named> all = [] {
        std::vector<Named> v{
            {"menu", PaintMenuBackground, 470, 600},
            {"game", PaintGameBackground, 470, 600},
            {"highscores", PaintHighScoresBackground, 470, 600},
            {"controls", PaintControlsBackground, 470, 600},
            {"help", PaintHelpBackground, 470, 600},
            {"credits", PaintCreditsBackground, 470, 600},
            {"empty cell", PaintEmptyCell, 29, 29},
            {"empty well", PaintEmptyWell, 319, 580},
            {"next box", PaintNextBox, 29, 87},
            {"well tiles", PaintWellTiles, 116, 116},
            {"preview tiles", PaintPreviewTiles, 116, 116},
            {"help normal pieces", PaintHelpNormalPieces, 58, 87},
            {"help colour genocide", PaintHelpColourGenocide, 29, 29},
            {"help column buster", PaintHelpColumnBuster, 29, 29},
            {"help row eater", PaintHelpRowEater, 29, 29},
            {"icon 32", [] { return PaintIcon(32); }, 32, 32},
            {"icon 16", [] { return PaintIcon(16); }, 16, 16},
        };
        // Bounce frames are numbered from 1 to BounceFrameCount, and n is captured by value so
        // that each lambda paints its own frame; every frame has the same 74 by 94 size.
        for (int n = 1; n <= BounceFrameCount; ++n)
            v.push_back({"bounce " + std::to_string(n), [n] { return PaintBounceFrame(n); }, 74, 94});
        return v;
    }();
    return all;
}

// Copies the w by h block whose top-left corner is (x, y) in s, with no clipping: every pixel is
// read through s.at, so the block must lie inside s. Example: Crop(well, 29, 58, 29, 29) takes the
// tile in the second column of the third row of a sheet.
Surface Crop(const Surface& s, int x, int y, int w, int h) {
    Surface out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.at(i, j) = s.at(x + i, y + j);
    return out;
}

// The ground of the preview sheet and the colour every background panel must have.
constexpr Color kBlack = Rgb(0, 0, 0);

// The surface is painted twice and the two are compared whole, so painting must give the same
// pixels each time. The size of pixels is checked apart from width and height, which catches a
// buffer that disagrees with the size the surface reports.
TEST(Pictures, EveryPictureHasItsSizeAndPaintsTheSameTwice) {
    for (const Named& p : AllPictures()) {
        SCOPED_TRACE(p.name);
        const Surface first = p.paint();
        EXPECT_EQ(first.width, p.width);
        EXPECT_EQ(first.height, p.height);
        EXPECT_EQ(first.pixels.size(), static_cast<std::size_t>(p.width * p.height));
        EXPECT_TRUE(first == p.paint());
    }
}

// Out-of-range icon sizes throw std::invalid_argument, while frame numbers 0 and 10, on either
// side of the frame range, throw std::out_of_range.
TEST(Pictures, SizesOutsideTheirRangeAreRefused) {
    EXPECT_THROW(PaintIcon(24), std::invalid_argument);
    EXPECT_THROW(PaintIconAlpha(0), std::invalid_argument);
    EXPECT_THROW(PaintBounceFrame(0), std::out_of_range);
    EXPECT_THROW(PaintBounceFrame(10), std::out_of_range);
}

// --- The tile disc ---------------------------------------------------------------------------

TEST(TileDisc, Holds643PixelsWithTheCornersFree) {
    // The disc's pixels are counted over the whole TileSize square. The exact total of 643 pins
    // down the disc's shape, so any change in its radius or rounding shows up here.
    int count = 0;
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x)
            count += InTileDisc(x, y);
    EXPECT_EQ(count, 643);
    // The four corners and the diagonal points (2, 2) and (26, 26) must lie outside the disc,
    // where the ground shows through.
    for (auto [x, y] : {std::pair{0, 0}, {28, 0}, {0, 28}, {28, 28}, {2, 2}, {26, 26}})
        EXPECT_FALSE(InTileDisc(x, y)) << x << "," << y;
    // Points off the tile count as outside. The rim test further down relies on this when it looks
    // one pixel past a disc that touches the tile's edge.
    EXPECT_FALSE(InTileDisc(-1, 14));
    EXPECT_FALSE(InTileDisc(14, 29));
    EXPECT_TRUE(InTileDisc(14, 14));
}

// Every tile art that has a disc; Empty is left out because it has no disc to check.
constexpr std::array kSprites{TileArt::Red,          TileArt::Green,    TileArt::Blue,
                              TileArt::Purple,       TileArt::Orange,   TileArt::Yellow,
                              TileArt::Grey,         TileArt::Pink,     TileArt::ColourGenocide,
                              TileArt::ColumnBuster, TileArt::RowEater, TileArt::BlackDisc};

// Each sprite is painted twice, over the empty cell and over black. Outside the disc each copy
// must show its own ground unchanged.
TEST(TileDisc, EverySpriteFillsTheDiscWithABlackOutlineAndLeavesTheCornersToTheGround) {
    const Surface cell = PaintEmptyCell();
    for (TileArt art : kSprites) {
        SCOPED_TRACE(static_cast<int>(art));
        const Surface onCell = PaintTile(art, false);
        const Surface onBlack = PaintTile(art, true);
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x) {
                if (!InTileDisc(x, y)) {
                    ASSERT_EQ(onCell.at(x, y), cell.at(x, y)) << x << "," << y;
                    ASSERT_EQ(onBlack.at(x, y), kBlack) << x << "," << y;
                    continue;
                }
                // The same sprite on either ground: no disc pixel shows the ground. Its rim is
                // the black outline.
                if (art != TileArt::BlackDisc) {
                    ASSERT_EQ(onCell.at(x, y), onBlack.at(x, y)) << x << "," << y;
                }
                // A disc pixel is on the rim when any of its four neighbours lies outside the
                // disc. The centre (14, 14) has all four neighbours inside, so it is not a rim
                // pixel and need not be black.
                const bool rim = !InTileDisc(x - 1, y) || !InTileDisc(x + 1, y) || !InTileDisc(x, y - 1) ||
                                 !InTileDisc(x, y + 1);
                if (rim) {
                    EXPECT_EQ(onCell.at(x, y), kBlack) << x << "," << y;
                }
            }
    }
}

// --- The tile sheets -------------------------------------------------------------------------

// The table that the play screen draws from: tile position and what it shows.
struct SheetEntry {
    int x, y;
    TileArt art;
};
// Top-left corners in pixels of a 4 by 4 grid of 29-pixel tiles; the whole bottom row is Empty.
constexpr std::array<SheetEntry, 16> kSheet{{
    {0, 0, TileArt::Red},
    {29, 0, TileArt::Green},
    {58, 0, TileArt::Blue},
    {87, 0, TileArt::Purple},
    {0, 29, TileArt::Orange},
    {29, 29, TileArt::Yellow},
    {58, 29, TileArt::Grey},
    {87, 29, TileArt::ColourGenocide},
    {0, 58, TileArt::BlackDisc},
    {29, 58, TileArt::Pink},
    {58, 58, TileArt::RowEater},
    {87, 58, TileArt::ColumnBuster},
    {0, 87, TileArt::Empty},
    {29, 87, TileArt::Empty},
    {58, 87, TileArt::Empty},
    {87, 87, TileArt::Empty},
}};

// TileXY of the play screen: the colours 1 to 6, and the special kinds 1 to 3 at 8, 9, 10.
constexpr std::array<std::array<int, 2>, 12> kTileXY{{{0, 58},
                                                      {0, 0},
                                                      {29, 0},
                                                      {58, 0},
                                                      {87, 0},
                                                      {0, 29},
                                                      {29, 29},
                                                      {58, 29},
                                                      {87, 29},
                                                      {87, 58},
                                                      {58, 58},
                                                      {0, 87}}};

// TileSheetArt takes the tile's column and row, so each pixel corner is divided by 29: (87, 58)
// gives (3, 2), the ColumnBuster. The well sheet must hold each sprite over the empty cell, and
// the preview sheet each sprite over black.
TEST(TileSheets, HoldEachTileWhereTheTableSays) {
    const Surface well = PaintWellTiles(), preview = PaintPreviewTiles();
    for (const SheetEntry& e : kSheet) {
        SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
        EXPECT_EQ(TileSheetArt(e.x / 29, e.y / 29), e.art);
        EXPECT_TRUE(Crop(well, e.x, e.y, 29, 29) == PaintTile(e.art, false));
        EXPECT_TRUE(Crop(preview, e.x, e.y, 29, 29) == PaintTile(e.art, true));
    }
}

TEST(TileSheets, EmptyAndMaskTilesAreAsTheDrawingNeedsThem) {
    const Surface well = PaintWellTiles(), preview = PaintPreviewTiles(), cell = PaintEmptyCell();
    // The preview's mask at (0, 58) and its last row are black throughout.
    for (auto [x0, y0] : {std::pair{0, 58}, {0, 87}, {29, 87}, {58, 87}, {87, 87}})
        EXPECT_TRUE(Crop(preview, x0, y0, 29, 29) == Surface(29, 29, kBlack)) << x0 << "," << y0;
    // The well's last row shows the empty cell; its (0, 58) a black disc on the empty cell.
    for (int x0 : {0, 29, 58, 87})
        EXPECT_TRUE(Crop(well, x0, 87, 29, 29) == cell) << x0;
    // The well's (0, 58) tile is checked pixel by pixel: black inside the disc and the empty cell
    // outside it.
    const Surface disc = Crop(well, 0, 58, 29, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x)
            ASSERT_EQ(disc.at(x, y), InTileDisc(x, y) ? kBlack : cell.at(x, y));
}

// The preview draws an ordinary block with the mask (SRCAND) and then the sprite (SRCPAINT):
// whatever the box showed before, the cell ends as the sprite on black.
TEST(TileSheets, MaskThenSpriteLeavesTheSpriteOnBlack) {
    // The mask is kTileXY entry 0, at (0, 58).
    const Surface preview = PaintPreviewTiles();
    const Surface box = PaintNextBox();
    for (int v = 1; v <= 6; ++v) {
        const auto [sx, sy] = kTileXY[static_cast<std::size_t>(v)];
        // Each trial starts from the box's middle cell, which is not black, so the mask really has
        // something to clear.
        Surface cell = Crop(box, 0, 29, 29, 29);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 29; ++x) {
                // ANDing with the all-black mask clears every bit, so the OR that follows leaves
                // exactly the sprite. This works only because the preview mask is black
                // throughout, as the test above checks.
                cell.at(x, y) &= preview.at(kTileXY[0][0] + x, kTileXY[0][1] + y);
                cell.at(x, y) |= preview.at(sx + x, sy + y);
            }
        EXPECT_TRUE(cell == Crop(preview, sx, sy, 29, 29)) << "colour " << v;
    }
}

// Each creature's body, below its eyes, has the hue of its own colour rather than any other's:
// colours are compared scaled to their brightest channel, so that shading does not count.
TEST(TileSheets, EachCreatureWearsItsColour) {
    struct Body {
        TileArt art;
        Color colour;
    };
    constexpr std::array<Body, 8> bodies{{{TileArt::Red, Rgb(255, 39, 39)},
                                          {TileArt::Green, Rgb(86, 232, 41)},
                                          {TileArt::Blue, Rgb(56, 131, 255)},
                                          {TileArt::Purple, Rgb(198, 40, 249)},
                                          {TileArt::Orange, Rgb(220, 164, 42)},
                                          {TileArt::Yellow, Rgb(255, 255, 56)},
                                          {TileArt::Grey, Rgb(156, 156, 156)},
                                          {TileArt::Pink, Rgb(255, 142, 200)}}};
    // Each channel is divided by that colour's largest channel, with a floor of 1 so black does
    // not divide by zero, and the squared distance between the scaled triples is returned.
    // Example: Rgb(128, 20, 20) scales to (1, 0.16, 0.16), close to Red's (1, 0.15, 0.15).
    auto hueDistance = [](Color a, Color b) {
        const double ma = std::max({RedOf(a), GreenOf(a), BlueOf(a), 1});
        const double mb = std::max({RedOf(b), GreenOf(b), BlueOf(b), 1});
        const double dr = RedOf(a) / ma - RedOf(b) / mb, dg = GreenOf(a) / ma - GreenOf(b) / mb;
        const double db = BlueOf(a) / ma - BlueOf(b) / mb;
        return dr * dr + dg * dg + db * db;
    };
    for (const Body& own : bodies) {
        // (14, 20) lies below the centre, in the lower body, on the sprite painted over black.
        const Color c = PaintTile(own.art, true).at(14, 20);
        for (const Body& other : bodies)
            if (other.art != own.art) {
                // The creature's own colour must be strictly nearer than each of the other seven,
                // so two bodies of similar hue fail here.
                EXPECT_LT(hueDistance(c, own.colour), hueDistance(c, other.colour))
                    << static_cast<int>(own.art) << " vs " << static_cast<int>(other.art);
            }
    }
}

TEST(TileSheets, SpecialsAreWhiteDiscsWithABlackSymbolThroughTheCentre) {
    for (TileArt art : {TileArt::ColourGenocide, TileArt::ColumnBuster, TileArt::RowEater}) {
        const Surface t = PaintTile(art, true);
        int light = 0, inside = 0;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 29; ++x)
                if (InTileDisc(x, y)) {
                    ++inside;
                    const Color c = t.at(x, y);
                    // A pixel is light when all three channels exceed 160.
                    light += RedOf(c) > 160 && GreenOf(c) > 160 && BlueOf(c) > 160;
                }
        // More than half the disc must be light, and the centre must have green below 40, which
        // shows the dark symbol passes through it.
        EXPECT_GT(light, inside / 2) << static_cast<int>(art);
        EXPECT_LT(GreenOf(t.at(14, 14)), 40) << static_cast<int>(art);
    }
}

// --- The well --------------------------------------------------------------------------------

TEST(Well, EmptyCellShadesFromDarkEdgesToALightCentre) {
    const Surface cell = PaintEmptyCell();
    // Corners and edge midpoints must have red near 60 and the centre red near 120. The loop after
    // that requires equal channels in every pixel.
    for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {28, 14}, {14, 28}, {28, 28}})
        EXPECT_NEAR(RedOf(cell.at(x, y)), 60, 8) << x << "," << y;
    EXPECT_NEAR(RedOf(cell.at(14, 14)), 120, 6);
    for (Color c : cell.pixels)
        EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)); // grey
}

TEST(Well, EmptyWellAndNextBoxAreTheEmptyCellRepeated) {
    const Surface cell = PaintEmptyCell(), well = PaintEmptyWell(), box = PaintNextBox();
    // The empty well is 20 rows of 11 cells, 319 by 580 pixels, and the next box is 3 cells high;
    // every tile must equal the empty cell exactly.
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 11; ++col)
            ASSERT_TRUE(Crop(well, col * 29, row * 29, 29, 29) == cell);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Crop(box, 0, i * 29, 29, 29) == cell);
}

// --- Help pictures ---------------------------------------------------------------------------

TEST(HelpPictures, AreTheGamesTilesOnBlack) {
    const Surface preview = PaintPreviewTiles();
    const Surface pieces = PaintHelpNormalPieces();
    for (int v = 1; v <= 6; ++v) { // reading order: two a row
        const auto [sx, sy] = kTileXY[static_cast<std::size_t>(v)];
        // Colour v sits at column (v - 1) % 2 and row (v - 1) / 2 of the help picture: colour 5
        // lands at (0, 58).
        EXPECT_TRUE(Crop(pieces, ((v - 1) % 2) * 29, ((v - 1) / 2) * 29, 29, 29) ==
                    Crop(preview, sx, sy, 29, 29))
            << "colour " << v;
    }
    const std::array<Surface, 3> specials{PaintHelpColourGenocide(), PaintHelpColumnBuster(),
                                          PaintHelpRowEater()};
    for (int kind = 1; kind <= 3; ++kind) {
        // Special kind k is kTileXY entry 7 + k: kind 1 is entry 8 at (87, 29), the
        // ColourGenocide; kind 3 is entry 10 at (58, 58), the RowEater.
        const auto [sx, sy] = kTileXY[static_cast<std::size_t>(7 + kind)];
        EXPECT_TRUE(specials[static_cast<std::size_t>(kind - 1)] == Crop(preview, sx, sy, 29, 29)) << kind;
    }
}

// --- Backgrounds: black panels where the controls sit ----------------------------------------

struct Layout {
    std::string name;
    std::function<Surface()> paint;
    std::vector<PixelRect> panels;   // black throughout, the stone just outside
    std::vector<PixelRect> controls; // each lies on one of the panels
};

// Turns left, top, width and height into inclusive corners: Control(176, 552, 129, 25) covers 176
// to 304 across and 552 to 576 down.
PixelRect Control(int left, int top, int width, int height) {
    return {left, top, left + width - 1, top + height - 1};
}

std::vector<Layout> Layouts() {
    // The menu's panels come from the painting code's own slots, so here only the labels'
    // placement is checked against them: six labels 48 pixels apart from y = 314, plus the small
    // one at (424, 18).
    std::vector<PixelRect> menuPanels{MenuCreditsSlot};
    menuPanels.insert(menuPanels.end(), MenuItemSlots.begin(), MenuItemSlots.end());
    std::vector<PixelRect> menuLabels{Control(424, 18, 25, 25)};
    for (int i = 0; i < 6; ++i)
        menuLabels.push_back(Control(317, 314 + 48 * i, 129, 25));
    // The OK button shared by four screens; it lies on their bottom panel, (165, 541) to (312,
    // 584).
    const PixelRect ok = Control(176, 552, 129, 25);
    return {
        {"menu", PaintMenuBackground, menuPanels, menuLabels},
        {"game",
         PaintGameBackground,
         {{7, 7, 328, 589}, {336, 7, 459, 138}, {336, 466, 459, 589}},
         {Control(10, 10, 319, 580), Control(388, 40, 29, 87), Control(344, 16, 113, 25),
          Control(344, 480, 113, 17), Control(344, 504, 113, 17), Control(344, 536, 113, 17),
          Control(344, 560, 113, 17)}},
        {"highscores",
         PaintHighScoresBackground,
         {{21, 21, 445, 528}, {165, 541, 312, 584}},
         {Control(48, 50, 377, 23), ok}},
        {"controls",
         PaintControlsBackground,
         {{21, 21, 445, 528}, {165, 541, 312, 584}},
         {Control(24, 24, 422, 505), ok}},
        {"help",
         PaintHelpBackground,
         {{61, 13, 208, 56}, {253, 13, 400, 56}, {21, 69, 445, 528}, {165, 541, 312, 584}},
         {Control(64, 24, 145, 33), Control(257, 24, 144, 33), Control(24, 72, 422, 457), ok}},
        {"credits",
         PaintCreditsBackground,
         {{21, 21, 445, 528}, {165, 541, 312, 584}},
         {Control(24, 24, 422, 505), ok}},
    };
}

// Stone is recognised by its green channel: at least 25 and above both red and blue. Black fails,
// since its green is 0.
bool IsStone(Color c) {
    return GreenOf(c) >= 25 && GreenOf(c) > RedOf(c) && GreenOf(c) > BlueOf(c);
}

TEST(Backgrounds, PanelsAreBlackExactlyWhereTheyArePlaced) {
    for (const Layout& l : Layouts()) {
        SCOPED_TRACE(l.name);
        const Surface s = l.paint();
        for (const PixelRect& r : l.panels) {
            SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
            // Right and bottom are inclusive, as Control builds them.
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x)
                    ASSERT_EQ(s.at(x, y), kBlack) << x << "," << y;
            // Just outside each edge and corner: the green stone.
            const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
            // Six probes just outside the panel: the midpoints of all four edges and two opposite
            // corners. A panel painted one pixel too large fails here, and one painted one pixel
            // too small fails the black check above.
            for (auto [x, y] : {std::pair{r.left - 1, my},
                                {r.right + 1, my},
                                {mx, r.top - 1},
                                {mx, r.bottom + 1},
                                {r.left - 1, r.top - 1},
                                {r.right + 1, r.bottom + 1}})
                EXPECT_TRUE(IsStone(s.at(x, y))) << x << "," << y << " is " << std::hex << s.at(x, y);
        }
    }
}

TEST(Backgrounds, EveryControlSitsOnAPanel) {
    for (const Layout& l : Layouts())
        for (const PixelRect& c : l.controls) {
            bool inside = false;
            for (const PixelRect& r : l.panels)
                inside = inside || (r.contains(c.left, c.top) && r.contains(c.right, c.bottom));
            EXPECT_TRUE(inside) << l.name << ": control at " << c.left << "," << c.top;
        }
}

TEST(Backgrounds, TheFrameIsGreenStoneAllRound) {
    for (const Layout& l : Layouts()) {
        const Surface s = l.paint();
        // Points two pixels in from each outer edge of the 470 by 600 picture.
        for (auto [x, y] : {std::pair{2, 300}, {467, 300}, {235, 2}, {150, 597}})
            EXPECT_TRUE(IsStone(s.at(x, y))) << l.name << " at " << x << "," << y;
    }
}

// --- Icon and credits frames -----------------------------------------------------------------

TEST(Icon, FourCreaturesInTheirColoursOnAClearGround) {
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        const Surface icon = PaintIcon(size);
        const std::vector<uint8_t> alpha = PaintIconAlpha(size);
        ASSERT_EQ(alpha.size(), static_cast<std::size_t>(size * size));
        // Reads the opacity at (x, y) from the row-major alpha list.
        auto a = [&](int x, int y) { return alpha[static_cast<std::size_t>(y * size + x)]; };
        EXPECT_EQ(a(0, 0), 0);
        EXPECT_EQ(a(size - 1, size - 1), 0);
        // Lower body of each quarter: red, green, orange-brown, yellow.
        const int q = size / 2, lx = q / 2, ly = q * 3 / 4;
        const Color red = icon.at(lx, ly), green = icon.at(q + lx, ly);
        const Color orange = icon.at(lx, q + ly), yellow = icon.at(q + lx, q + ly);
        for (auto [x, y] : {std::pair{lx, ly}, {q + lx, ly}, {lx, q + ly}, {q + lx, q + ly}})
            EXPECT_EQ(a(x, y), 255);
        // Colours are checked by channel ratios, not exact values, so a change in shading still
        // passes while a swapped colour fails.
        EXPECT_GT(RedOf(red), 2 * GreenOf(red));
        EXPECT_GT(GreenOf(green), 2 * RedOf(green));
        EXPECT_GT(RedOf(orange), GreenOf(orange) + 25);
        EXPECT_GT(GreenOf(orange), 2 * BlueOf(orange));
        EXPECT_NEAR(RedOf(yellow), GreenOf(yellow), 25);
        EXPECT_GT(GreenOf(yellow), 2 * BlueOf(yellow));
    }
}

// The desktop's larger icons are painted at their size: the same four creatures, with smooth
// edges where a picture scaled up from 32 pixels would show blocks.
TEST(Icon, LargerSizesArePaintedAtTheirSizeNotScaledUp) {
    for (int size : IconSizes) {
        // Only sizes above 32 are checked here; the icon at size 512 must still be refused, as the
        // end of the test checks.
        if (size <= 32) continue;
        SCOPED_TRACE(size);
        const Surface icon = PaintIcon(size);
        const std::vector<uint8_t> alpha = PaintIconAlpha(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(alpha.size(), static_cast<std::size_t>(size * size));
        auto a = [&](int x, int y) { return alpha[static_cast<std::size_t>(y * size + x)]; };
        EXPECT_EQ(a(0, 0), 0);
        EXPECT_EQ(a(size - 1, 0), 0);
        // Opacity 0 at the icon's centre keeps the four creatures apart.
        EXPECT_EQ(a(size / 2, size / 2), 0); // between the four creatures
        const int q = size / 2, lx = q / 2, ly = q * 3 / 4;
        const Color red = icon.at(lx, ly), green = icon.at(q + lx, ly), yellow = icon.at(q + lx, q + ly);
        EXPECT_EQ(a(lx, ly), 255);
        EXPECT_GT(RedOf(red), 2 * GreenOf(red));
        EXPECT_GT(GreenOf(green), 2 * RedOf(green));
        EXPECT_GT(GreenOf(yellow), 2 * BlueOf(yellow));
        // Blocks of size / 32 pixels (2 at 48), as scaling up would leave them: most are not one
        // colour.
        const int block = std::max(2, size / 32);
        int mixed = 0, blocks = 0;
        for (int by = 0; by < size; by += block)
            for (int bx = 0; bx < size; bx += block) {
                // Blocks whose top-left pixel is fully clear are skipped, so the transparent
                // ground does not count toward either total.
                if (a(bx, by) == 0) continue;
                ++blocks;
                bool same = true;
                for (int y = by; y < by + block; ++y)
                    for (int x = bx; x < bx + block; ++x)
                        same = same && icon.at(x, y) == icon.at(bx, by) && a(x, y) == a(bx, by);
                mixed += !same;
            }
        EXPECT_GT(mixed, blocks / 2);
    }
    EXPECT_THROW(PaintIcon(512), std::invalid_argument);
}

// The creature's box (its bright pixels) in each frame.
PixelRect CreatureBox(const Surface& f) {
    // The box starts inverted, with left at the width and right at -1, so the first bright pixel
    // sets all four sides. A frame with no pixel whose green exceeds 120 keeps the inverted box.
    PixelRect box{f.width, f.height, -1, -1};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (GreenOf(f.at(x, y)) > 120) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(BounceFrames, SquashOnTheFloorStretchInTheAirHighestMidway) {
    std::vector<PixelRect> boxes;
    for (int n = 1; n <= BounceFrameCount; ++n)
        boxes.push_back(CreatureBox(PaintBounceFrame(n)));
    // Entry n - 1 holds frame n. Frame 1 is the landing, wider than it is tall by more than 10
    // pixels; frames 2 and 9 must instead be taller than they are wide.
    EXPECT_GT(boxes[0].width(), boxes[0].height() + 10); // landed: squashed
    for (int n : {2, 9})
        EXPECT_GT(boxes[static_cast<std::size_t>(n - 1)].height(),
                  boxes[static_cast<std::size_t>(n - 1)].width());
    // A smaller bottom is higher on screen, since y grows downward. Frames 2 to 9 must all be
    // above the landing, and frames 5 and 6 above frames 1, 2, 3, 8 and 9.
    for (int n = 2; n <= 9; ++n)
        EXPECT_LT(boxes[static_cast<std::size_t>(n - 1)].bottom, boxes[0].bottom) << n;
    for (int n : {5, 6})
        for (int m : {1, 2, 3, 8, 9})
            EXPECT_LT(boxes[static_cast<std::size_t>(n - 1)].bottom,
                      boxes[static_cast<std::size_t>(m - 1)].bottom)
                << n << " vs " << m;
    // Each frame must differ from the next, so no frame merely repeats the one before it.
    for (int n = 1; n < BounceFrameCount; ++n)
        EXPECT_FALSE(PaintBounceFrame(n) == PaintBounceFrame(n + 1)) << n;
}

} // namespace
} // namespace quonder
