// Packing and unpacking the built-in pictures: a small index, then per picture its size and one
// or two LZ4 blocks (RGB rows as differences from the pixel on the left; the opacity as it is).
#include "assets/picture_pack.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quonder {

namespace {

// The block: "QPK1", the count n, n + 1 offsets (picture i is bytes offset[i] to offset[i + 1]),
// all numbers 32-bit little-endian. A picture: width and height (16-bit), 1 when an opacity
// follows, the RGB block's length and bytes, then the opacity block's length and bytes.
constexpr uint8_t Magic[4] = {'Q', 'P', 'K', '1'};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBlock(std::vector<uint8_t>& out, const std::vector<uint8_t>& raw) {
    std::vector<char> packed(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    const int n =
        LZ4_compress_HC(reinterpret_cast<const char*>(raw.data()), packed.data(),
                        static_cast<int>(raw.size()), static_cast<int>(packed.size()), LZ4HC_CLEVEL_MAX);
    if (n <= 0) throw std::invalid_argument("picture too large to pack");
    Put32(out, static_cast<uint32_t>(n));
    out.insert(out.end(), packed.begin(), packed.begin() + n);
}

[[noreturn]] void Fail(std::size_t index, const char* what) {
    throw std::runtime_error("built-in picture " + std::to_string(index) + ": " + what);
}

// Reads the packed bytes front to back, each read checked against the end.
class Reader {
  public:
    Reader(std::span<const uint8_t> bytes, std::size_t index) : bytes_(bytes), index_(index) {}
    std::span<const uint8_t> Take(std::size_t n) {
        if (n > bytes_.size() - at_) Fail(index_, "truncated");
        const auto part = bytes_.subspan(at_, n);
        at_ += n;
        return part;
    }
    uint32_t Number(int bytes) {
        const auto b = Take(static_cast<std::size_t>(bytes));
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | b[static_cast<std::size_t>(i)];
        return v;
    }
    // One LZ4 block's packed bytes, and the largest size they can unpack to.
    std::span<const uint8_t> Block() { return Take(Number(4)); }
    static std::size_t MostUnpacked(std::span<const uint8_t> block) { return block.size() * 255 + 16; }
    // Unpacks a block to exactly `size` bytes at `out`.
    void Unpack(std::span<const uint8_t> block, char* out, std::size_t size) {
        if (size > MostUnpacked(block) || size > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE))
            Fail(index_, "damaged");
        const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), out,
                                          static_cast<int>(block.size()), static_cast<int>(size));
        if (n < 0 || static_cast<std::size_t>(n) != size) Fail(index_, "damaged");
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t index_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<uint8_t> PackPictures(const std::vector<PictureWithAlpha>& pictures) {
    std::vector<std::vector<uint8_t>> records;
    for (const PictureWithAlpha& p : pictures) {
        const Surface& s = p.picture;
        if (s.width < 0 || s.height < 0 || s.width > 65535 || s.height > 65535)
            throw std::invalid_argument("picture too large to pack");
        if (!p.alpha.empty() && p.alpha.size() != s.pixels.size())
            throw std::invalid_argument("opacity does not match the picture");
        std::vector<uint8_t> rgb;
        rgb.reserve(s.pixels.size() * 3);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const Color c = s.at(x, y), left = x > 0 ? s.at(x - 1, y) : 0;
                rgb.push_back(static_cast<uint8_t>(RedOf(c) - RedOf(left)));
                rgb.push_back(static_cast<uint8_t>(GreenOf(c) - GreenOf(left)));
                rgb.push_back(static_cast<uint8_t>(BlueOf(c) - BlueOf(left)));
            }
        std::vector<uint8_t> r{static_cast<uint8_t>(s.width), static_cast<uint8_t>(s.width >> 8),
                               static_cast<uint8_t>(s.height), static_cast<uint8_t>(s.height >> 8),
                               static_cast<uint8_t>(p.alpha.empty() ? 0 : 1)};
        PutBlock(r, rgb);
        if (!p.alpha.empty()) PutBlock(r, p.alpha);
        records.push_back(std::move(r));
    }
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    Put32(out, static_cast<uint32_t>(records.size()));
    std::size_t offset = out.size() + 4 * (records.size() + 1);
    for (const auto& r : records) {
        Put32(out, static_cast<uint32_t>(offset));
        offset += r.size();
    }
    Put32(out, static_cast<uint32_t>(offset));
    for (const auto& r : records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

PictureWithAlpha UnpackPicture(std::span<const uint8_t> pack, std::size_t index) {
    Reader head(pack, index);
    const auto magic = head.Take(4);
    if (!std::equal(magic.begin(), magic.end(), std::begin(Magic))) Fail(index, "not a picture block");
    if (index >= head.Number(4)) Fail(index, "no such picture");
    head.Take(4 * index);
    const uint32_t begin = head.Number(4), end = head.Number(4);
    if (begin > end || end > pack.size()) Fail(index, "truncated");

    Reader in(pack.subspan(begin, end - begin), index);
    const int width = static_cast<int>(in.Number(2)), height = static_cast<int>(in.Number(2));
    const uint32_t hasAlpha = in.Number(1);
    if (hasAlpha > 1) Fail(index, "damaged");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto rgbBlock = in.Block();
    // Checked before the pixels are made, so that damaged sizes cannot ask for gigabytes.
    if (count * 3 > Reader::MostUnpacked(rgbBlock)) Fail(index, "damaged");
    PictureWithAlpha out;
    out.picture = Surface::ForOverwrite(width, height); // every pixel is written below
    // The RGB bytes unpack into the last three quarters of the pixels' own memory, then spread
    // forwards into whole pixels: pixel i is written at byte 4 i and read from byte count + 3 i,
    // never behind the reading.
    auto* bytes = reinterpret_cast<uint8_t*>(out.picture.pixels.data());
    in.Unpack(rgbBlock, reinterpret_cast<char*>(bytes + count), count * 3);
    const uint8_t* from = bytes + count;
    Color* to = out.picture.pixels.data();
    for (int y = 0; y < height; ++y) {
        uint8_t r = 0, g = 0, b = 0;
        for (int x = 0; x < width; ++x, from += 3) {
            r = static_cast<uint8_t>(r + from[0]);
            g = static_cast<uint8_t>(g + from[1]);
            b = static_cast<uint8_t>(b + from[2]);
            *to++ = (static_cast<Color>(r) << 16) | (static_cast<Color>(g) << 8) | b;
        }
    }
    if (hasAlpha) {
        const auto alphaBlock = in.Block();
        out.alpha.resize(count);
        in.Unpack(alphaBlock, reinterpret_cast<char*>(out.alpha.data()), count);
    }
    return out;
}

} // namespace quonder
