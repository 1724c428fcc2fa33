// The build lays the credits animation's nine frames out in the program's folder, and each reads
// back as the picture it was painted from.
#include "assets/pictures.h"
#include "toolkit/jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace quonder;

TEST(CreditsFrames, EveryFrameIsInTheProgramFolderAndReadsBack) {
    for (int n = 1; n <= BounceFrameCount; ++n) {
        const std::string path =
            std::string(QUONDER_PROGRAM_DIR) + "/Images/Bouncing/bounce" + std::to_string(n) + ".jpg";
        std::string error;
        auto frame = ReadJpeg(path, &error);
        ASSERT_TRUE(frame) << error;
        const Surface painted = PaintBounceFrame(n);
        ASSERT_EQ(frame->width, BounceFrameWidth);
        ASSERT_EQ(frame->height, BounceFrameHeight);
        long total = 0;
        for (std::size_t i = 0; i < painted.pixels.size(); ++i) {
            const Color a = painted.pixels[i], b = frame->pixels[i];
            total += std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
                     std::abs(BlueOf(a) - BlueOf(b));
        }
        EXPECT_LT(total / static_cast<long>(painted.pixels.size() * 3), 6) << "frame " << n;
    }
}
