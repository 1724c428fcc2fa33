// The game's built-in pictures, each painted in code with fixed seeds: the screen backgrounds,
// the well and its tiles, the help pictures, the window icon and the credits animation's frames.
#pragma once

#include "toolkit/surface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quonder {

inline constexpr int ScreenWidth = 470;
inline constexpr int ScreenHeight = 600;

// A rectangle given by its inclusive pixel corners.
struct PixelRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
};

// The black panels and slots of the backgrounds, behind the screens' controls.
inline constexpr PixelRect MenuCreditsSlot{420, 14, 452, 46};                          // behind "?"
inline constexpr PixelRect MenuItemPanel{299, 297, ScreenWidth - 1, ScreenHeight - 1}; // green frame
inline constexpr std::array<PixelRect, 6> MenuItemSlots{{
    {311, 309, 451, 343}, // "Continue Game"
    {311, 357, 451, 391}, // "New Game"
    {311, 405, 451, 439}, // "High Scores"
    {311, 453, 451, 487}, // "Instructions"
    {311, 501, 451, 535}, // "Options"
    {311, 549, 451, 583}, // "Exit"
}};
inline constexpr PixelRect GameWellPanel{7, 7, 328, 589};
inline constexpr PixelRect GameNextPanel{336, 7, 459, 138};
inline constexpr PixelRect GameScorePanel{336, 466, 459, 589};
inline constexpr PixelRect PagePanel{21, 21, 445, 528}; // high scores, key configuration, credits
inline constexpr PixelRect OkSlot{165, 541, 312, 584};  // every screen with an "Ok"
inline constexpr PixelRect HelpAimTab{61, 13, 208, 56};
inline constexpr PixelRect HelpPiecesTab{253, 13, 400, 56};
inline constexpr PixelRect HelpPagePanel{21, 69, 445, 528};

// The tiles: 29 by 29 pixels; every sprite fills the same disc of 643 pixels, corners free.
inline constexpr int TileSize = 29;
inline constexpr int TileDiscPixels = 643;
bool InTileDisc(int x, int y);

// What a tile of the two sheets shows.
enum class TileArt {
    Red,
    Green,
    Blue,
    Purple,
    Orange,
    Yellow,
    Grey,
    Pink,
    ColourGenocide, // white disc, black X
    ColumnBuster,   // white disc, black arrow down
    RowEater,       // white disc, black arrow left and right
    BlackDisc,      // the well sheet's black disc; on black, the whole tile black (the preview's mask)
    Empty,          // the empty cell; on black, the whole tile black
};

// The art at sheet column a, sheet row b (0 to 3 each); its top-left corner is (29 a, 29 b).
TileArt TileSheetArt(int a, int b);

// One 29 by 29 tile: the art on the empty cell (the well's sheet) or on black (the preview's).
Surface PaintTile(TileArt art, bool onBlack);

// The screens' 470 by 600 backgrounds.
Surface PaintMenuBackground();
Surface PaintGameBackground();
Surface PaintHighScoresBackground();
Surface PaintControlsBackground();
Surface PaintHelpBackground();
Surface PaintCreditsBackground();

// The well and the next-piece box.
Surface PaintEmptyCell(); // 29 by 29
Surface PaintEmptyWell(); // 319 by 580: the empty cell 11 across, 20 down
Surface PaintNextBox();   // 29 by 87: the empty cell 3 down

// The two 116 by 116 tile sheets: sprites on the empty cell, and the same sprites on black.
Surface PaintWellTiles();
Surface PaintPreviewTiles();

// The help screen's pictures: the six blocks in reading order (58 by 87), and the three
// special tiles (29 by 29), all on black.
Surface PaintHelpNormalPieces();
Surface PaintHelpColourGenocide();
Surface PaintHelpColumnBuster();
Surface PaintHelpRowEater();

// The program icon, square, in one of IconSizes (the window uses 32; the desktop's icon theme
// takes them all), and its opacity (0 to 255 per pixel, row by row). Other sizes throw
// std::invalid_argument.
inline constexpr std::array<int, 6> IconSizes{16, 32, 48, 64, 128, 256};
Surface PaintIcon(int size);
std::vector<uint8_t> PaintIconAlpha(int size);

// The credits animation: frame n (1 to 9) of a creature bouncing, 74 by 94 pixels.
// Other numbers throw std::out_of_range.
inline constexpr int BounceFrameCount = 9;
inline constexpr int BounceFrameWidth = 74;
inline constexpr int BounceFrameHeight = 94;
Surface PaintBounceFrame(int n);

} // namespace quonder
