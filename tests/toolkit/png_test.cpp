// PNG files: RGB and RGBA pictures read back with the pixels written, and a write that fails
// leaves the file that was there.
#include "toolkit/surface.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quonder {
namespace {

namespace fs = std::filesystem;

// Every sample of a PNG file, 8-bit RGBA, read with libpng.
std::vector<png_byte> ReadRgba(const fs::path& p, int& width, int& height, bool& hasAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, p.c_str())) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> samples(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr)) return {};
    return samples;
}

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/quonder-png-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngTest, PixelsAndOpacityReadBackAsWritten) {
    Surface s(5, 3);
    std::vector<uint8_t> alpha(s.pixels.size());
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            s.at(x, y) = Rgb(x * 50, y * 100, 255 - x * 7 - y);
            alpha[static_cast<std::size_t>(y * s.width + x)] = static_cast<uint8_t>(x * 60 + y);
        }
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "RGBA" : "RGB");
        const fs::path file = dir / "picture.png";
        ASSERT_TRUE(withAlpha ? WritePng(s, alpha, file) : WritePng(s, file));
        int width = 0, height = 0;
        bool hasAlpha = !withAlpha;
        const std::vector<png_byte> read = ReadRgba(file, width, height, hasAlpha);
        ASSERT_EQ(width, s.width);
        ASSERT_EQ(height, s.height);
        EXPECT_EQ(hasAlpha, withAlpha);
        for (std::size_t i = 0; i < s.pixels.size(); ++i) {
            const png_byte* px = &read[4 * i];
            EXPECT_EQ(Rgb(px[0], px[1], px[2]), s.pixels[i]) << i;
            EXPECT_EQ(px[3], withAlpha ? alpha[i] : 255) << i;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1); // no temporary file left
}

TEST_F(PngTest, AFailedWriteLeavesWhatWasThere) {
    const Surface s(4, 4, Rgb(1, 2, 3));
    EXPECT_FALSE(WritePng(Surface(), dir / "empty.png"));
    EXPECT_FALSE(WritePng(s, std::vector<uint8_t>(3), dir / "short.png")); // one opacity short of a row
    Surface claimsMore = s;
    claimsMore.height = 8; // more rows than its pixels hold
    EXPECT_FALSE(WritePng(claimsMore, dir / "malformed.png"));
    EXPECT_FALSE(WritePng(s, dir / "no such folder" / "x.png"));
    EXPECT_TRUE(fs::is_empty(dir));

    fs::create_directory(dir / "taken.png"); // a folder stands at its place
    EXPECT_FALSE(WritePng(s, dir / "taken.png"));
    EXPECT_TRUE(fs::is_directory(dir / "taken.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

} // namespace
} // namespace quonder
