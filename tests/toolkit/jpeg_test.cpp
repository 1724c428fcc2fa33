// JPEG pictures: a picture survives writing and reading, greyscale and CMYK files read as colour,
// and every kind of bad file is refused with a reason instead of ending the program.
#include "toolkit/jpeg.h"

#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quonder {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Save(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture like a credits frame: smooth shading with a flat disc in the middle.
Surface Frame() {
    Surface s(74, 94);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int dx = x - 37, dy = y - 47;
            s.at(x, y) = dx * dx + dy * dy < 20 * 20 ? Rgb(220, 164, 42) : Rgb(x * 3, y * 2, 128);
        }
    return s;
}

// Writes a 16 by 16 picture straight through libjpeg, for colour spaces WriteJpeg never writes.
void WriteRaw(const fs::path& p, J_COLOR_SPACE space, int components, const std::vector<JSAMPLE>& pixel) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> line;
    for (int x = 0; x < 16; ++x)
        line.insert(line.end(), pixel.begin(), pixel.end());
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

void ExpectNear(Color got, Color want, int tolerance) {
    EXPECT_NEAR(RedOf(got), RedOf(want), tolerance);
    EXPECT_NEAR(GreenOf(got), GreenOf(want), tolerance);
    EXPECT_NEAR(BlueOf(got), BlueOf(want), tolerance);
}

class JpegTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quonder_jpeg_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(JpegTest, PictureSurvivesWritingAndReading) {
    const Surface picture = Frame();
    const fs::path file = dir / "bounce1.jpg";
    ASSERT_TRUE(WriteJpeg(picture, file));
    std::string error;
    const std::optional<Surface> back = ReadJpeg(file, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width, 74);
    ASSERT_EQ(back->height, 94);
    long total = 0;
    int worst = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const Color a = picture.pixels[i], b = back->pixels[i];
        EXPECT_EQ(b >> 24, 0u);
        for (const int d : {RedOf(a) - RedOf(b), GreenOf(a) - GreenOf(b), BlueOf(a) - BlueOf(b)}) {
            total += std::abs(d);
            worst = std::max(worst, std::abs(d));
        }
    }
    EXPECT_LE(worst, 40); // at the disc's edge, where JPEG blurs a sharp step
    EXPECT_LE(static_cast<double>(total) / (3.0 * picture.pixels.size()), 2.0);
    ExpectNear(back->at(37, 47), Rgb(220, 164, 42), 4);
}

TEST_F(JpegTest, GreyscaleAndCmykPicturesReadAsColour) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        int components;
        std::vector<JSAMPLE> pixel;
        Color want;
    };
    // libjpeg marks CMYK files as Adobe's, whose inks are stored inverted (255 = no ink).
    const Case cases[] = {
        {"greyscale", JCS_GRAYSCALE, 1, {200}, Rgb(200, 200, 200)},
        {"cmyk red", JCS_CMYK, 4, {255, 0, 0, 255}, Rgb(255, 0, 0)},
        {"cmyk half black", JCS_CMYK, 4, {255, 255, 255, 128}, Rgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".jpg");
        WriteRaw(file, c.space, c.components, c.pixel);
        std::string error;
        const std::optional<Surface> back = ReadJpeg(file, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->width, 16);
        ExpectNear(back->at(8, 8), c.want, 3);
    }
}

TEST_F(JpegTest, BadFilesAreRefusedWithAReason) {
    const fs::path good = dir / "good.jpg";
    ASSERT_TRUE(WriteJpeg(Frame(), good));
    const std::vector<unsigned char> jpeg = Bytes(good);
    ASSERT_GT(jpeg.size(), 600u);

    // A header that announces a giant picture: the width and height of the frame header patched.
    std::vector<unsigned char> giant = jpeg;
    for (std::size_t i = 0; i + 8 < giant.size(); ++i)
        if (giant[i] == 0xFF && giant[i + 1] == 0xC0) {
            giant[i + 5] = giant[i + 7] = 0xEA; // 60000 by 60000
            giant[i + 6] = giant[i + 8] = 0x60;
            break;
        }

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make; // leaves the bad file at the path
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "No such file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        // Endless devices: refused before a byte is read, not after 64 MB of them.
        {"linked to the zero device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"linked to the random device", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); },
         "not a regular file"},
        {"empty", [](const fs::path& p) { Save(p, {}); }, "empty"},
        {"garbage", [](const fs::path& p) { Save(p, std::vector<unsigned char>(500, 0x5A)); }, "not a JPEG"},
        {"only the start marker",
         [](const fs::path& p) {
             Save(p, {0xFF, 0xD8});
         },
         "not a JPEG"},
        {"a PNG named .jpg", [](const fs::path& p) { ASSERT_TRUE(WritePng(Frame(), p)); }, "not a JPEG"},
        {"cut in the header",
         [&](const fs::path& p) {
             Save(p, {jpeg.begin(), jpeg.begin() + 40});
         },
         "damaged"},
        {"cut in the pixels",
         [&](const fs::path& p) {
             Save(p, {jpeg.begin(), jpeg.begin() + jpeg.size() / 2 + 300});
         },
         "damaged"},
        {"missing its end marker",
         [&](const fs::path& p) {
             Save(p, {jpeg.begin(), jpeg.end() - 2});
         },
         "damaged"},
        {"junk after the start marker",
         [&](const fs::path& p) {
             std::vector<unsigned char> b = {0xFF, 0xD8, 0xFF};
             b.resize(400, 0x33);
             Save(p, b);
         },
         "damaged"},
        {"giant", [&](const fs::path& p) { Save(p, giant); }, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".jpg");
        c.make(file);
        std::string error;
        EXPECT_FALSE(ReadJpeg(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(ReadJpeg(file)); // no place for the reason is fine too
    }
}

// A pipe with no writer: reading it must fail at once instead of waiting for a writer forever.
TEST_F(JpegTest, APipeIsRefusedWithoutWaitingForAWriter) {
    const fs::path fifo = dir / "bounce1.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    auto read = std::async(std::launch::async, [&] { return ReadJpeg(fifo, &error).has_value(); });
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Stuck opening the pipe: a writer that comes and goes lets it return, and the test fail.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        read.wait();
        FAIL() << "reading a pipe waited for a writer";
    }
    EXPECT_FALSE(read.get());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(JpegTest, FailedWriteLeavesNothingBehind) {
    EXPECT_FALSE(WriteJpeg(Surface(), dir / "empty.jpg"));
    EXPECT_FALSE(WriteJpeg(Frame(), dir / "no such folder" / "x.jpg"));
    EXPECT_TRUE(fs::is_empty(dir));

    // A file that cannot be replaced (a folder stands at its place) keeps what it had.
    fs::create_directory(dir / "taken.jpg");
    EXPECT_FALSE(WriteJpeg(Frame(), dir / "taken.jpg"));
    EXPECT_TRUE(fs::is_directory(dir / "taken.jpg"));
    EXPECT_FALSE(fs::exists(dir / "taken.jpg.part"));
}

} // namespace
} // namespace quonder
