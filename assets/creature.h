// The game's creatures and special discs, painted from distances so that they look the same
// from a 16-pixel icon to the menu's big blobs.
#pragma once

#include "assets/paint.h"

#include <vector>

namespace quonder::paint {

// One creature: a shaded blob of its colour with a black outline, two big eyes in its upper half
// and a small tuft on top. Coordinates in pixels; a pixel's centre is at (x + 0.5, y + 0.5).
struct CreatureLook {
    float cx = 0, cy = 0; // centre of the body
    float rx = 10, ry = 10;
    Rgbf body{255, 39, 39};
    float lookX = 0, lookY = 0; // where the pupils look, -1 to 1 each
    float outline = 1.5f;       // outline width; 0 leaves the outline to the caller
    bool tuftInside = false;    // tuft drawn on the forehead instead of sticking out on top
    bool tuft = true;
    bool smile = false;
    float eyeScale = 1.0f;
    float eyeLine = 0; // outline of the eyes; 0 picks one to suit the size
};

// The colour of one pixel of the creature and how much of the pixel it covers.
struct Sample {
    Rgbf colour;
    float alpha = 0;
};
Sample CreaturePixel(const CreatureLook& look, int x, int y);

// The pixels that the creature can touch, tuft included.
PixelRect CreatureBounds(const CreatureLook& look);

// Paints the creature over `dst`, inside `clip`; adds its coverage to `alpha` (one value per
// pixel of `dst`) when given.
void PaintCreature(Surface& dst, const CreatureLook& look, const PixelRect& clip,
                   std::vector<float>* alpha = nullptr);

// The symbol on a special disc.
enum class Symbol { Cross, ArrowDown, ArrowLeftRight };

// One pixel of a white special disc with its black symbol (the outline left to the caller).
Rgbf SpecialPixel(Symbol symbol, float cx, float cy, float r, int x, int y);

} // namespace quonder::paint
