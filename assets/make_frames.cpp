// make-frames OUTDIR: writes the credits animation's nine frames as OUTDIR/bounce1.jpg to
// bounce9.jpg. Run by the build to lay out the program's folder.
#include "assets/pictures.h"
#include "toolkit/jpeg.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-frames OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int n = 1; n <= quonder::BounceFrameCount; ++n) {
        const std::string path = dir + "/bounce" + std::to_string(n) + ".jpg";
        if (!quonder::WriteJpeg(quonder::PaintBounceFrame(n), path)) {
            std::fprintf(stderr, "make-frames: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
