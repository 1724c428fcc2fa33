// The packed form of the built-in pictures that the game carries in its executable: each picture
// as LZ4-compressed rows of RGB differences, with its opacity when it has one.
#pragma once

#include "toolkit/surface.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quonder {

// A picture and, for the icon, its opacity (0 to 255 per pixel, row by row; empty otherwise).
struct PictureWithAlpha {
    Surface picture;
    std::vector<uint8_t> alpha;
};

// Packs the pictures in order into one block of bytes (the build does this once).
// Throws std::invalid_argument for a picture larger than 65535 pixels a side or an opacity that
// does not hold one value per pixel.
std::vector<uint8_t> PackPictures(const std::vector<PictureWithAlpha>& pictures);

// Picture `index` of a block made by PackPictures. Every length and offset is checked against the
// block: a truncated or damaged block throws std::runtime_error, never reads outside it.
PictureWithAlpha UnpackPicture(std::span<const uint8_t> pack, std::size_t index);

} // namespace quonder
