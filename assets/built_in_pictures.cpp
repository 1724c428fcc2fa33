// The packed block of built-in pictures that built_in_pictures.S embeds, and its unpacking.
#include "assets/built_in_pictures.h"

#include <cstdio>
#include <exception>

extern "C" const uint8_t quonder_built_in_pictures[];
extern "C" const uint8_t quonder_built_in_pictures_end[];

namespace quonder {

std::span<const uint8_t> BuiltInPicturePack() {
    return {quonder_built_in_pictures, quonder_built_in_pictures_end};
}

PictureWithAlpha LoadBuiltInPicture(BuiltInPicture which) {
    try {
        return UnpackPicture(BuiltInPicturePack(), static_cast<std::size_t>(which));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quonder: %s\n", e.what());
        return {};
    }
}

} // namespace quonder
