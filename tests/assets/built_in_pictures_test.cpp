// The pictures the game carries packed: each equals what the painting code paints, and a damaged
// or truncated block gives a clear failure, never a read outside it.
#include "assets/built_in_pictures.h"
#include "assets/pictures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Under AddressSanitizer (GCC's or clang's) its own mappings leave no room for a data limit.
#if defined(__SANITIZE_ADDRESS__)
#define QUONDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUONDER_ASAN 1
#endif
#endif

namespace quonder {
namespace {

TEST(BuiltInPictures, EachEqualsWhatThePaintingCodePaints) {
    struct Case {
        BuiltInPicture which;
        std::function<Surface()> paint;
        std::vector<uint8_t> alpha;
    };
    const std::vector<Case> cases{
        {BuiltInPicture::MenuBackground, PaintMenuBackground, {}},
        {BuiltInPicture::GameBackground, PaintGameBackground, {}},
        {BuiltInPicture::HighScoresBackground, PaintHighScoresBackground, {}},
        {BuiltInPicture::ControlsBackground, PaintControlsBackground, {}},
        {BuiltInPicture::HelpBackground, PaintHelpBackground, {}},
        {BuiltInPicture::CreditsBackground, PaintCreditsBackground, {}},
        {BuiltInPicture::EmptyWell, PaintEmptyWell, {}},
        {BuiltInPicture::NextBox, PaintNextBox, {}},
        {BuiltInPicture::WellTiles, PaintWellTiles, {}},
        {BuiltInPicture::PreviewTiles, PaintPreviewTiles, {}},
        {BuiltInPicture::HelpNormalPieces, PaintHelpNormalPieces, {}},
        {BuiltInPicture::HelpColourGenocide, PaintHelpColourGenocide, {}},
        {BuiltInPicture::HelpColumnBuster, PaintHelpColumnBuster, {}},
        {BuiltInPicture::HelpRowEater, PaintHelpRowEater, {}},
        {BuiltInPicture::WindowIcon, [] { return PaintIcon(32); }, PaintIconAlpha(32)},
    };
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(BuiltInPictureCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        const PictureWithAlpha built = LoadBuiltInPicture(c.which);
        const Surface painted = c.paint();
        ASSERT_FALSE(built.picture.empty());
        EXPECT_TRUE(built.picture == painted); // every pixel
        EXPECT_EQ(built.alpha, c.alpha);
    }
    EXPECT_THROW(UnpackPicture(BuiltInPicturePack(), BuiltInPictureCount), std::runtime_error);
}

// A small block: a 5 by 3 picture with its opacity, and a 2 by 1 picture without.
std::vector<uint8_t> SmallPack() {
    Surface a(5, 3);
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        a.pixels[i] = static_cast<Color>(i * 0x0a1b2c) & 0xffffff;
    return PackPictures(
        {{a, {0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 200}}, {Surface(2, 1, Rgb(9, 8, 7)), {}}});
}

TEST(BuiltInPictures, ATruncatedBlockFailsClearly) {
    const std::vector<uint8_t> pack = SmallPack();
    ASSERT_EQ(UnpackPicture(pack, 0).alpha.size(), 15u);
    ASSERT_TRUE(UnpackPicture(pack, 1).picture == Surface(2, 1, Rgb(9, 8, 7)));
    for (std::size_t length = 0; length < pack.size(); ++length)
        EXPECT_THROW(UnpackPicture(std::span(pack).first(length), 1), std::runtime_error) << length;
}

TEST(BuiltInPictures, DamagedBytesFailOrUnpackWithinTheBlock) {
    // Under the sanitizers this also shows that no damage makes the unpacking read or write astray.
    const std::vector<uint8_t> pack = SmallPack();
    for (std::size_t at = 0; at < pack.size(); ++at)
        for (uint8_t flip : {0x01, 0x80, 0xff}) {
            std::vector<uint8_t> damaged = pack;
            damaged[at] ^= flip;
            for (std::size_t index : {0u, 1u}) {
                try {
                    const PictureWithAlpha p = UnpackPicture(damaged, index);
                    EXPECT_EQ(p.picture.pixels.size(),
                              static_cast<std::size_t>(p.picture.width * p.picture.height));
                } catch (const std::runtime_error&) {
                }
            }
        }
}

#ifndef QUONDER_ASAN
// The memory the process has mapped for data, in bytes (VmData), or 0 when it cannot be read.
std::size_t MappedData() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0) return std::stoull(line.substr(7)) * 1024; // in kB
    return 0;
}
#endif

TEST(BuiltInPictures, AHugeSizeInADamagedBlockIsRefusedBeforeAnyMemoryIsTaken) {
    std::vector<uint8_t> pack = SmallPack();
    const std::size_t first = pack[8]; // picture 0's offset (below 256 in this small block)
    pack[first] = pack[first + 1] = pack[first + 2] = pack[first + 3] = 0xff; // 65535 by 65535
#ifndef QUONDER_ASAN
    // Making that picture would take 16 GiB: with at most 1 GiB more to map, it would throw
    // std::bad_alloc, not the clear failure.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &before), 0);
    const std::size_t mapped = MappedData();
    ASSERT_GT(mapped, 0u);
    rlimit tight = before;
    tight.rlim_cur = std::min<rlim_t>(before.rlim_cur, mapped + (std::size_t{1} << 30));
    ASSERT_EQ(setrlimit(RLIMIT_DATA, &tight), 0);
#endif
    EXPECT_THROW(UnpackPicture(pack, 0), std::runtime_error);
#ifndef QUONDER_ASAN
    setrlimit(RLIMIT_DATA, &before);
#endif
}

} // namespace
} // namespace quonder
