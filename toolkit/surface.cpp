// PNG writing for surfaces.
#include "toolkit/surface.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace quonder {

namespace {

// RGB, or RGBA when `alpha` holds one value per pixel.
bool WritePngFile(const Surface& s, const std::vector<uint8_t>* alpha, const std::string& path) {
    if (s.empty()) return false;
    if (alpha && alpha->size() != s.pixels.size()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> line(static_cast<std::size_t>(s.width) * (alpha ? 4 : 3));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        f.reset();
        std::remove(path.c_str());
        return false;
    }
    const int channels = alpha ? 4 : 3;
    png_init_io(png, f.get());
    png_set_IHDR(png, info, s.width, s.height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        const Color* src = s.row(y);
        for (int x = 0; x < s.width; ++x) {
            png_byte* out = &line[static_cast<std::size_t>(channels * x)];
            out[0] = static_cast<png_byte>(RedOf(src[x]));
            out[1] = static_cast<png_byte>(GreenOf(src[x]));
            out[2] = static_cast<png_byte>(BlueOf(src[x]));
            if (alpha) out[3] = (*alpha)[static_cast<std::size_t>(y) * s.width + x];
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(f.get()) != 0) {
        f.reset();
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WritePng(const Surface& s, const std::string& path) {
    return WritePngFile(s, nullptr, path);
}

bool WritePng(const Surface& s, const std::vector<uint8_t>& alpha, const std::string& path) {
    return WritePngFile(s, &alpha, path);
}

} // namespace quonder
