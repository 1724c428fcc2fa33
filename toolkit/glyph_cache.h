// The glyphs of the embedded Liberation Sans (regular and bold), rendered by FreeType once per
// face, pixel size and character, and kept for the rest of the run.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace quonder {

// One rendered character: an 8-bit coverage mask placed relative to the pen on the baseline.
struct Glyph {
    int advance = 0; // pixels from this character's pen position to the next one's
    int left = 0;    // the mask's left edge, right of the pen
    int top = 0;     // the mask's top row, above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage; // width * height, row by row; 0 clear, 255 covered
};

// The vertical measures of a face at one pixel size.
struct FaceMetrics {
    int ascent = 0;             // from a line's top to its baseline
    int lineHeight = 0;         // from one line's top to the next one's
    int underlineOffset = 0;    // from the baseline down to the underline's top row
    int underlineThickness = 1; // rows
};

struct FtLibraryDeleter {
    void operator()(FT_LibraryRec_* library) const;
};
struct FtFaceDeleter {
    void operator()(FT_FaceRec_* face) const;
};
using FtLibrary = std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter>;
using FtFace = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;

// A FreeType face with the pixel size it is currently set to (setting it costs, so it is
// only changed when a glyph of another size has to be rendered).
struct FaceSlot {
    FtFace face;
    int pixels = 0;
};

// One face at one pixel size. A face that could not be opened yields empty glyphs that
// still advance, so text stays measurable.
class GlyphSet {
  public:
    GlyphSet(FaceSlot& slot, int pixels);

    const Glyph& Get(char32_t c) {
        if (c < kDirect) {
            auto& g = direct_[c];
            if (!g) g = Render(c);
            return *g;
        }
        auto it = others_.find(c);
        if (it == others_.end()) it = others_.emplace(c, Render(c)).first;
        return it->second;
    }
    const FaceMetrics& Metrics() const { return metrics_; }

  private:
    static constexpr char32_t kDirect = 256;
    Glyph Render(char32_t c);

    FaceSlot& slot_;
    int pixels_;
    FaceMetrics metrics_;
    std::array<std::optional<Glyph>, kDirect> direct_;
    std::unordered_map<char32_t, Glyph> others_;
};

// The program's fonts: the FreeType library, the two embedded faces, and a GlyphSet per face
// and size that has been used. Single-threaded, like the rest of the toolkit.
class GlyphCache {
  public:
    static constexpr int kMinPixels = 1;
    static constexpr int kMaxPixels = 256;

    GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyphs of the regular or bold face at `pixels` (clamped to kMinPixels..kMaxPixels).
    GlyphSet& Get(bool bold, int pixels);

    // The one cache that DrawText, TextWidth and LineHeight use, built on first use.
    static GlyphCache& Shared();

  private:
    FtLibrary library_;
    FaceSlot regular_;
    FaceSlot bold_;
    std::map<std::pair<bool, int>, std::unique_ptr<GlyphSet>> sets_;
    GlyphSet* last_ = nullptr;
    std::pair<bool, int> lastKey_{false, 0};
};

} // namespace quonder
