// pack-pictures FILE: paints every built-in picture the screens show and writes them packed to
// FILE, the block that the game embeds (see built_in_pictures.h).
#include "assets/built_in_pictures.h"
#include "assets/pictures.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace quonder;

PictureWithAlpha Paint(BuiltInPicture which) {
    switch (which) {
    case BuiltInPicture::MenuBackground:
        return {PaintMenuBackground(), {}};
    case BuiltInPicture::GameBackground:
        return {PaintGameBackground(), {}};
    case BuiltInPicture::HighScoresBackground:
        return {PaintHighScoresBackground(), {}};
    case BuiltInPicture::ControlsBackground:
        return {PaintControlsBackground(), {}};
    case BuiltInPicture::HelpBackground:
        return {PaintHelpBackground(), {}};
    case BuiltInPicture::CreditsBackground:
        return {PaintCreditsBackground(), {}};
    case BuiltInPicture::EmptyWell:
        return {PaintEmptyWell(), {}};
    case BuiltInPicture::NextBox:
        return {PaintNextBox(), {}};
    case BuiltInPicture::WellTiles:
        return {PaintWellTiles(), {}};
    case BuiltInPicture::PreviewTiles:
        return {PaintPreviewTiles(), {}};
    case BuiltInPicture::HelpNormalPieces:
        return {PaintHelpNormalPieces(), {}};
    case BuiltInPicture::HelpColourGenocide:
        return {PaintHelpColourGenocide(), {}};
    case BuiltInPicture::HelpColumnBuster:
        return {PaintHelpColumnBuster(), {}};
    case BuiltInPicture::HelpRowEater:
        return {PaintHelpRowEater(), {}};
    case BuiltInPicture::WindowIcon:
        return {PaintIcon(32), PaintIconAlpha(32)};
    }
    throw std::invalid_argument("unknown built-in picture");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pack-pictures FILE\n");
        return 2;
    }
    try {
        std::vector<PictureWithAlpha> pictures;
        for (int i = 0; i < BuiltInPictureCount; ++i)
            pictures.push_back(Paint(static_cast<BuiltInPicture>(i)));
        const std::vector<uint8_t> pack = PackPictures(pictures);
        const std::string path = argv[1], temporary = path + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
            if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
