// The green stone of the screens' frames: irregular stones with mortar between them, a raised
// outer edge, and recesses sunk into the stone (the black panels and slots).
#pragma once

#include "assets/paint.h"

#include <span>

namespace quonder::paint {

struct StoneStyle {
    uint32_t seed = 1;
    float stoneSize = 26; // about one stone every this many pixels
    Rgbf light{84, 168, 66};
    Rgbf dark{40, 112, 58};
};

// A 470 by 600 picture of stone with every recess black.
Surface StoneBackground(const StoneStyle& style, std::span<const PixelRect> recesses);

// Darkens the inside of `recess` near its upper edge (when `top`) and its left edge (when `left`),
// as in the shade of the stone around it.
void CastShadow(Surface& s, const PixelRect& recess, float depth, bool top = true, bool left = true);

// A raised, rounded moulding of green stone `width` pixels wide around `inner`.
void PaintMoulding(Surface& s, const PixelRect& inner, int width);

} // namespace quonder::paint
