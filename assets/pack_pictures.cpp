// pack-pictures FILE: paints every built-in picture the screens show and writes them packed to
// FILE, the block that the game embeds (see built_in_pictures.h).
#include "assets/built_in_pictures.h"
#include "assets/pictures.h"
#include "base/file_replace.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace quonder;

// Picture i of the pack is whatever Paint returns for enum value i, which is the index
// UnpackPicture later reads it back by. Only WindowIcon carries an opacity, the 32-pixel icon's;
// every other case leaves alpha empty, which PackPictures records as flag 0 with no opacity block.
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
    // Reached only for a value that no case matches; the exception is caught in main, which then
    // exits with 1.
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
        // Each index from 0 up to BuiltInPictureCount - 1 is cast to the enum; an index with no
        // case in Paint throws and ends the run before anything is written.
        for (int i = 0; i < BuiltInPictureCount; ++i)
            pictures.push_back(Paint(static_cast<BuiltInPicture>(i)));
        const std::vector<uint8_t> pack = PackPictures(pictures);
        const std::string path = argv[1];
        // ReplaceFile gets a byte view over the pack's own memory. A false return is turned into
        // an exception, so painting, packing and writing failures all leave through the one catch
        // with status 1, while a wrong argument count returns 2.
        if (!ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(pack.data()), pack.size())))
            throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
