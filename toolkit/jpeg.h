// Reading and writing JPEG pictures: the frames of the credits animation, and the build-time tool
// that paints them.
#pragma once

#include "toolkit/surface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quonder {

// The largest picture ReadJpeg accepts: at most this many pixels on a side, and in all.
constexpr int MaxJpegSide = 4096;
constexpr int64_t MaxJpegPixels = int64_t{2048} * 2048;

// Reads a JPEG picture (colour, greyscale or CMYK) into a surface. A file that is missing,
// unreadable, not a regular file (a folder, a pipe or a device: refused at once, nothing is read
// from it), empty, not a JPEG picture, cut short, damaged or too large gives no surface and, when
// `error` is given, a sentence saying what is wrong with it. Nothing is printed.
std::optional<Surface> ReadJpeg(const std::string& path, std::string* error = nullptr);

// Writes the surface as a colour JPEG picture of the given quality (1 to 100). Returns false when
// the surface has no pixels or the file cannot be written; an existing file at `path` is then
// left as it was.
bool WriteJpeg(const Surface& s, const std::string& path, int quality = 92);

} // namespace quonder
