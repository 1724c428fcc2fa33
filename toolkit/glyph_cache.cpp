// FreeType behind the glyph cache: opening the embedded faces, their metrics at a pixel size,
// and rendering one character into an 8-bit coverage mask.
#include "toolkit/glyph_cache.h"

#include "base/built_in_data.h"
#include "toolkit/embedded_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace quonder {

void FtLibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}
void FtFaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

namespace {

FtFace OpenFace(FT_Library library, const unsigned char* data, std::size_t size) {
    ReadAtRandom(data, size); // FreeType reads a face's tables and outlines here and there
    FT_Face face = nullptr;
    if (!library || FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) != 0)
        return nullptr;
    return FtFace(face);
}

void UseSize(FaceSlot& slot, int pixels) {
    if (slot.pixels == pixels) return;
    FT_Set_Pixel_Sizes(slot.face.get(), 0, static_cast<FT_UInt>(pixels));
    slot.pixels = pixels;
}

// Font units scaled to pixels and rounded.
int Scale(long units, int pixels, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * pixels / unitsPerEm));
}

// The measures Windows gives a TrueType face: the line is the face's Windows ascent plus
// descent, with no extra leading, so labels designed for it keep their line spacing.
FaceMetrics MeasureFace(FT_Face face, int pixels) {
    FaceMetrics m;
    if (!face || face->units_per_EM == 0) {
        m.ascent = pixels * 9 / 10;
        m.lineHeight = pixels * 115 / 100;
        m.underlineOffset = std::max(1, pixels / 8);
        return m;
    }
    const int em = face->units_per_EM;
    long ascent = face->ascender;
    long descent = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    m.ascent = Scale(ascent, pixels, em);
    m.lineHeight = std::max(1, Scale(ascent + descent, pixels, em));
    m.underlineThickness = std::max(1, Scale(face->underline_thickness, pixels, em));
    // FreeType gives the position of the underline's centre, negative below the baseline.
    const double centre = -static_cast<double>(face->underline_position) * pixels / em;
    m.underlineOffset = std::max(1, static_cast<int>(std::lround(centre - m.underlineThickness / 2.0)));
    return m;
}

} // namespace

GlyphSet::GlyphSet(FaceSlot& slot, int pixels) : slot_(slot), pixels_(pixels) {
    if (slot_.face) UseSize(slot_, pixels_);
    metrics_ = MeasureFace(slot_.face.get(), pixels_);
}

Glyph GlyphSet::Render(char32_t c) {
    Glyph g;
    g.advance = std::max(1, pixels_ / 2); // what a character that cannot be rendered takes
    FT_Face face = slot_.face.get();
    if (!face) return g;
    UseSize(slot_, pixels_);
    const FT_UInt index = FT_Get_Char_Index(face, c); // 0, the missing-character box, if absent
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;

    const FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    const int levels = std::max(2, static_cast<int>(bitmap.num_grays));
    for (int y = 0; y < g.height; ++y) {
        // A negative pitch means the rows are stored bottom first.
        const int row = bitmap.pitch >= 0 ? y : g.height - 1 - y;
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        uint8_t* dst = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
        for (int x = 0; x < g.width; ++x)
            dst[x] = static_cast<uint8_t>(src[x] * 255 / (levels - 1));
    }
    return g;
}

GlyphCache::GlyphCache() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_.reset(library);
    regular_.face =
        OpenFace(library_.get(), embedded::kLiberationSansRegular, embedded::kLiberationSansRegular_size);
    bold_.face = OpenFace(library_.get(), embedded::kLiberationSansBold, embedded::kLiberationSansBold_size);
}

GlyphSet& GlyphCache::Get(bool bold, int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const std::pair key{bold, pixels};
    if (last_ && key == lastKey_) return *last_;
    auto& set = sets_[key];
    if (!set) set = std::make_unique<GlyphSet>(bold ? bold_ : regular_, pixels);
    last_ = set.get();
    lastKey_ = key;
    return *set;
}

GlyphCache& GlyphCache::Shared() {
    static GlyphCache cache;
    return cache;
}

} // namespace quonder
