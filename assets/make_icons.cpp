// make-icons OUTDIR: writes the program icon at every size of IconSizes as
// OUTDIR/<n>x<n>/apps/quonder.png, with its opacity. Run by the build for the desktop's icon theme.
#include "assets/pictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace quonder;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTDIR\n");
        return 2;
    }
    for (int size : IconSizes) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path path = dir / "quonder.png";
        if (ec || !WritePng(PaintIcon(size), PaintIconAlpha(size), path.string())) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
