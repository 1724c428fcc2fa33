// A 24-bit RGB pixel surface: what every window, picture area and built-in picture is drawn on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quonder {

// A colour as 0x00RRGGBB; the top byte is always 0.
using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
           static_cast<Color>(b & 255);
}
constexpr int RedOf(Color c) {
    return static_cast<int>((c >> 16) & 255);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 255);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>(c & 255);
}

// A surface's pixels: memory of its own, or memory lent to it (a window's frame, which the
// backend hands out: see Backend::WindowFrame). A copy always has memory of its own.
class Pixels {
  public:
    Pixels() = default;
    Pixels(std::size_t count, Color fill) : Pixels(ForOverwrite(count)) { std::fill_n(data_, size_, fill); }
    // `count` pixels of its own with unspecified values, for a picture written whole at once.
    static Pixels ForOverwrite(std::size_t count) {
        Pixels p;
        p.own_ = std::make_unique_for_overwrite<Color[]>(count);
        p.data_ = p.own_.get();
        p.size_ = count;
        return p;
    }
    // `count` pixels at `data`, which the lender keeps and must keep alive while they are used.
    static Pixels Borrow(Color* data, std::size_t count) {
        Pixels p;
        p.data_ = data;
        p.size_ = count;
        return p;
    }
    Pixels(const Pixels& other) : Pixels(ForOverwrite(other.size_)) {
        std::copy_n(other.data_, size_, data_);
    }
    Pixels& operator=(const Pixels& other) {
        if (own_ && size_ == other.size_)
            std::copy_n(other.data_, size_, data_); // the memory it has serves again
        else if (this != &other)
            *this = Pixels(other);
        return *this;
    }
    Pixels(Pixels&& other) noexcept
        : own_(std::move(other.own_)), data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)) {}
    Pixels& operator=(Pixels&& other) noexcept {
        own_ = std::move(other.own_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Color* data() { return data_; }
    const Color* data() const { return data_; }
    Color& operator[](std::size_t i) { return data_[i]; }
    Color operator[](std::size_t i) const { return data_[i]; }
    Color* begin() { return data_; }
    Color* end() { return data_ + size_; }
    const Color* begin() const { return data_; }
    const Color* end() const { return data_ + size_; }
    // Keeps the first `count` pixels (in memory of its own); new ones are 0.
    void resize(std::size_t count) {
        Pixels p(count, 0);
        std::copy_n(data_, std::min(count, size_), p.data_);
        *this = std::move(p);
    }
    bool operator==(const Pixels& other) const {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

  private:
    std::unique_ptr<Color[]> own_;
    Color* data_ = nullptr;
    std::size_t size_ = 0;
};

struct Surface {
    int width = 0;
    int height = 0;
    Pixels pixels; // row by row, top first

    Surface() = default;
    Surface(int w, int h, Color fill = 0) : width(w), height(h), pixels(Count(w, h), fill) {}
    // A surface of that size whose pixels are all written right after (a decoded picture, a
    // window's frame): they are left unset instead of being filled first.
    static Surface ForOverwrite(int w, int h) { return Surface(w, h, Pixels::ForOverwrite(Count(w, h))); }
    // A surface on `data` (w * h pixels, row by row), which the lender keeps alive.
    static Surface Borrow(Color* data, int w, int h) {
        return Surface(w, h, Pixels::Borrow(data, Count(w, h)));
    }

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Color* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    bool operator==(const Surface&) const = default;

  private:
    Surface(int w, int h, Pixels p) : width(w), height(h), pixels(std::move(p)) {}
    static std::size_t Count(int w, int h) {
        return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
    }
};

// Whether the surface holds one pixel for each of its width times height (none when it is empty):
// what a surface must be before its pixels are read or written by row and column.
inline bool WellFormed(const Surface& s) {
    return s.width >= 0 && s.height >= 0 &&
           s.pixels.size() == static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
}

// Writes the surface as an 8-bit RGB PNG file, by a temporary file renamed over `path`. Returns
// false when the file cannot be written; an existing file at `path` is then left as it was.
bool WritePng(const Surface& s, const std::string& path);
// The same as an 8-bit RGBA PNG file, with one opacity per pixel (row by row); false also when
// `alpha` does not hold one value per pixel.
bool WritePng(const Surface& s, const std::vector<uint8_t>& alpha, const std::string& path);

} // namespace quonder
