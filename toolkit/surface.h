// A 24-bit RGB pixel surface: what every window, picture area and built-in picture is drawn on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quonder {

// A colour as 0x00RRGGBB; the top byte is always 0.
using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
           static_cast<Color>(b & 255);
}
constexpr int RedOf(Color c) {
    return static_cast<int>((c >> 16) & 255);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 255);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>(c & 255);
}

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // row by row, top first

    Surface() = default;
    Surface(int w, int h, Color fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Color* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    bool operator==(const Surface&) const = default;
};

// Writes the surface as an 8-bit RGB PNG file, by a temporary file renamed over `path`. Returns
// false when the file cannot be written; an existing file at `path` is then left as it was.
bool WritePng(const Surface& s, const std::string& path);
// The same as an 8-bit RGBA PNG file, with one opacity per pixel (row by row); false also when
// `alpha` does not hold one value per pixel.
bool WritePng(const Surface& s, const std::vector<uint8_t>& alpha, const std::string& path);

} // namespace quonder
