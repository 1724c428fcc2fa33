// The packed block of built-in pictures that built_in_pictures.S embeds, and its unpacking.
#include "assets/built_in_pictures.h"

#include "base/built_in_data.h"

#include <cstdio>
#include <exception>

extern "C" const uint8_t quonder_built_in_pictures[];
extern "C" const uint8_t quonder_built_in_pictures_end[];

namespace quonder {

std::span<const uint8_t> BuiltInPicturePack() {
    return {quonder_built_in_pictures, quonder_built_in_pictures_end};
}

PictureWithAlpha LoadBuiltInPicture(BuiltInPicture which) {
    const std::span<const uint8_t> pack = BuiltInPicturePack();
    PictureWithAlpha out;
    try {
        out = UnpackPicture(pack, static_cast<std::size_t>(which));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quonder: %s\n", e.what());
    }
    // The packed bytes are read once a load, and the loads are far apart.
    LetGo(pack.data(), pack.size());
    return out;
}

} // namespace quonder
