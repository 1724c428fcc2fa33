// PNG writing for surfaces.
#include "toolkit/surface.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace quonder {

bool WritePng(const Surface& s, const std::string& path) {
    if (s.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> line(static_cast<std::size_t>(s.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        f.reset();
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, s.width, s.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        const Color* src = s.row(y);
        for (int x = 0; x < s.width; ++x) {
            line[3 * x] = static_cast<png_byte>(RedOf(src[x]));
            line[3 * x + 1] = static_cast<png_byte>(GreenOf(src[x]));
            line[3 * x + 2] = static_cast<png_byte>(BlueOf(src[x]));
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

} // namespace quonder
