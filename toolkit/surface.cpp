// PNG writing for surfaces, through libpng's simplified API and a file replaced whole.
#include "toolkit/surface.h"

#include "base/file_replace.h"

#include <png.h>

#include <string_view>

namespace quonder {

namespace {

// RGB, or RGBA when `alpha` holds one value per pixel.
bool WritePngFile(const Surface& s, const std::vector<uint8_t>* alpha, const std::string& path) {
    if (s.empty() || !WellFormed(s)) return false; // rows are read by width and height
    if (alpha && alpha->size() != s.pixels.size()) return false;
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<png_byte> samples(s.pixels.size() * channels);
    for (std::size_t i = 0; i < s.pixels.size(); ++i) {
        png_byte* out = &samples[channels * i];
        out[0] = static_cast<png_byte>(RedOf(s.pixels[i]));
        out[1] = static_cast<png_byte>(GreenOf(s.pixels[i]));
        out[2] = static_cast<png_byte>(BlueOf(s.pixels[i]));
        if (alpha) out[3] = (*alpha)[i];
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s.width);
    image.height = static_cast<png_uint_32>(s.height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr)) return false;
    std::vector<char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr)) return false;
    return ReplaceFile(path, std::string_view(bytes.data(), size));
}

} // namespace

bool WritePng(const Surface& s, const std::string& path) {
    return WritePngFile(s, nullptr, path);
}

bool WritePng(const Surface& s, const std::vector<uint8_t>& alpha, const std::string& path) {
    return WritePngFile(s, &alpha, path);
}

} // namespace quonder
