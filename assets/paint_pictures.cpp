// paint-pictures OUTDIR: writes every built-in picture as a PNG file, for a person to look at.
#include "assets/pictures.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    using namespace quonder;
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint-pictures OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // Failure comes back through ec rather than an exception; a directory that already exists is
    // not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "paint-pictures: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    // Each entry pairs a file name with a function that paints only when the loop calls it, so
    // pictures are painted and written one at a time. The list adds the empty cell, every icon
    // size and the bounce frames to the packed set.
    std::vector<std::pair<std::string, std::function<Surface()>>> pictures{
        {"menu_background.png", PaintMenuBackground},
        {"game_background.png", PaintGameBackground},
        {"highscores_background.png", PaintHighScoresBackground},
        {"controls_background.png", PaintControlsBackground},
        {"help_background.png", PaintHelpBackground},
        {"credits_background.png", PaintCreditsBackground},
        {"empty_cell.png", PaintEmptyCell},
        {"empty_well.png", PaintEmptyWell},
        {"next_box.png", PaintNextBox},
        {"tiles_well.png", PaintWellTiles},
        {"tiles_preview.png", PaintPreviewTiles},
        {"help_normal_pieces.png", PaintHelpNormalPieces},
        {"help_colour_genocide.png", PaintHelpColourGenocide},
        {"help_column_buster.png", PaintHelpColumnBuster},
        {"help_row_eater.png", PaintHelpRowEater},
    };
    for (int size : IconSizes)
        pictures.emplace_back("icon_" + std::to_string(size) + ".png", [size] { return PaintIcon(size); });
    for (int n = 1; n <= BounceFrameCount; ++n)
        pictures.emplace_back("bounce" + std::to_string(n) + ".png", [n] { return PaintBounceFrame(n); });

    int failed = 0;
    // A failed write is reported and counted, and the loop goes on with the rest; any failure
    // makes the exit status 1, while a wrong argument count gives 2.
    for (const auto& [name, paint] : pictures) {
        const std::filesystem::path path = dir / name;
        // Only the colours are written here; make-icons is the one that also passes the icon's
        // opacity.
        if (!WritePng(paint(), path.string())) {
            std::fprintf(stderr, "paint-pictures: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
