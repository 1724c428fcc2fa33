// Drawing the well and the next-piece box with 29 by 29 pixel copies.
#include "game/draw_board.h"

#include "toolkit/bitblt.h"

namespace quonder {
namespace {

// The all-black tile of the next-piece sheet, the mask under every ordinary next-piece cell.
constexpr TilePos MaskTile = {0, 58};

// The sheet tile that shows cell code `v` (with `kind` for a special block); none for an empty
// or removed cell, and none for a code or kind that has no tile, which is drawn as empty.
// (A pointer rather than an optional: this runs for every cell, and a small optional returned by
// value costs a stall on every call.)
const TilePos* SpriteTile(int16_t v, int16_t kind, const TileTable& TileXY) {
    if (v >= CellRed && v <= CellYellow) return &TileXY[static_cast<std::size_t>(v)];
    if (v == CellSpecial && kind >= SpecialColourGenocide && kind <= SpecialRowEater)
        return &TileXY[static_cast<std::size_t>(7 + kind)];
    return nullptr;
}

} // namespace

void DrawBoard(const Module1& state, const TileTable& TileXY, const BoardPictures& pictures) {
    for (int row = FirstVisibleRow; row <= BoardRows; ++row) {
        const int y = (row - FirstVisibleRow) * TileSize;
        for (int col = 1; col <= BoardCols; ++col) {
            const int x = (col - 1) * TileSize;
            if (const TilePos* tile = SpriteTile(state.Board(row, col), state.SpecialKind, TileXY))
                BitBlt(pictures.Picture2, x, y, TileSize, TileSize, pictures.Picture1, tile->X, tile->Y,
                       SRCCOPY);
            else
                BitBlt(pictures.Picture2, x, y, TileSize, TileSize, pictures.Picture3, 0, 0, SRCCOPY);
        }
    }

    for (int i = 1; i <= 3; ++i) {
        const int y = (i - 1) * TileSize;
        const int16_t v = state.NextPiece(i);
        const TilePos* tile = SpriteTile(v, state.NextSpecialKind, TileXY);
        if (v == CellSpecial && tile) {
            BitBlt(pictures.picNextPiece, 0, y, TileSize, TileSize, pictures.Picture4, tile->X, tile->Y,
                   SRCCOPY);
            continue;
        }
        BitBlt(pictures.picNextPiece, 0, y, TileSize, TileSize, pictures.Picture4, MaskTile.X, MaskTile.Y,
               SRCAND);
        if (tile)
            BitBlt(pictures.picNextPiece, 0, y, TileSize, TileSize, pictures.Picture4, tile->X, tile->Y,
                   SRCPAINT);
    }
}

} // namespace quonder
