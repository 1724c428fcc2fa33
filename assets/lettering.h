// The game's name in its own hand-drawn lettering: thick, rounded black strokes with a pale
// outline and a drop shadow, drawn from stroke centre lines (no font involved).
#pragma once

#include "toolkit/surface.h"

namespace quonder::paint {

// Paints "Quonder" with its left edge near `left` and its baseline at `baseline`.
void PaintTitle(Surface& s, int left, int baseline);

} // namespace quonder::paint
