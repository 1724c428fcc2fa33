// Drawing the play screen's well and next-piece box: every visible cell of the board and the three
// cells of the next piece, copied tile by tile from the play screen's hidden tile sheets.
#pragma once

#include "assets/pictures.h" // TileSize: the side of a cell of the well and of a tile
#include "state/module1.h"
#include "toolkit/surface.h"

#include <array>
#include <cstdint>

namespace quonder {

// The top-left corner of a tile on a tile sheet, in pixels.
struct TilePos {
    int16_t X = 0;
    int16_t Y = 0;
};

// Tile positions by index: 1 to 6 the six colours, 8, 9 and 10 the special kinds 1, 2 and 3.
// Entries 0 (the black tile), 7 (the grey creature) and 11 (a spare empty cell) are drawn for
// nothing.
using TileTable = std::array<TilePos, 12>;

// The positions the play screen's `TileXY` holds.
constexpr TileTable TileXYPositions = {{
    {0, 58},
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
    {0, 87},
}};

// The play screen's picture areas that the drawing reads and writes.
struct BoardPictures {
    Surface& Picture2;       // the well, 319 by 580: 11 by 20 cells, drawn into
    Surface& picNextPiece;   // the next-piece box, 29 by 87: three cells, drawn into
    const Surface& Picture1; // tile sheet of the well, 116 by 116: the sprites on the empty cell
    const Surface& Picture3; // the empty well: the empty cell at its top-left corner
    const Surface& Picture4; // tile sheet of the next-piece box: the sprites on black
};

// Paints rows 4 to 23 of `Board` into Picture2, cell (row, column) at ((column - 1) * 29,
// (row - 4) * 29), and the three cells of `NextPiece` into picNextPiece, top to bottom. Empty and
// removed cells show the empty cell; a special block shows the tile of `SpecialKind` in the well
// and of `NextSpecialKind` in the box. An ordinary next-piece cell is first masked to black and
// then painted with its sprite. Every copy goes straight into the two pictures; nothing changes
// in `state`.
void DrawBoard(const Module1& state, const TileTable& TileXY, const BoardPictures& pictures);

} // namespace quonder
