// The program icon: four creatures two by two, red and green above, orange-brown and yellow below.
#include "assets/creature.h"
#include "assets/pictures.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace quonder {
namespace {

using namespace paint;

constexpr std::array<Rgbf, 4> kColours{{{255, 39, 39}, {86, 232, 41}, {220, 164, 42}, {255, 255, 56}}};

// At 16 pixels each creature is 8 by 8: drawn pixel by pixel. K outline, W eye, P pupil,
// h lit, c body, d shaded, . clear.
constexpr std::array<const char*, 8> kSmallCreature{
    "..KKKK..", //
    ".KhhccK.", //
    "KhWWcWWK", //
    "KcWPcWPK", //
    "KccccccK", //
    "KcccccdK", //
    ".KcdddK.", //
    "..KKKK..",
};

Surface PaintSmallIcon(std::vector<float>& alpha) {
    Surface icon(16, 16, Rgb(0, 0, 0));
    alpha.assign(16 * 16, 0.0f);
    for (int i = 0; i < 4; ++i) {
        const Rgbf body = kColours[static_cast<std::size_t>(i)];
        const bool mirrored = i % 2 == 1; // the two on the right look left
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char c = kSmallCreature[static_cast<std::size_t>(y)][mirrored ? 7 - x : x];
                if (c == '.') continue;
                Rgbf colour = body;
                if (c == 'K') colour = kBlack;
                if (c == 'W') colour = kWhite;
                if (c == 'P') colour = Rgbf{12, 10, 24};
                if (c == 'h') colour = Mix(body, kWhite, 0.45f);
                if (c == 'd') colour = Scale(body, 0.6f);
                const int px = (i % 2) * 8 + x, py = (i / 2) * 8 + y;
                icon.at(px, py) = ToColor(colour);
                alpha[static_cast<std::size_t>(py * 16 + px)] = 1;
            }
    }
    return icon;
}

// Paints the icon over black and collects its opacity. From 32 pixels up the creatures are drawn
// from their shapes, their outlines and margins growing with the size.
Surface PaintIconWithAlpha(int size, std::vector<float>& alpha) {
    if (std::find(IconSizes.begin(), IconSizes.end(), size) == IconSizes.end())
        throw std::invalid_argument("the icon comes in 16, 32, 48, 64, 128 and 256 pixels, not " +
                                    std::to_string(size));
    if (size == 16) return PaintSmallIcon(alpha);
    const float s = size / 32.0f; // 1 at the window's 32 pixels
    const auto& colours = kColours;
    constexpr std::array<std::array<float, 2>, 4> looks{
        {{0.6f, 0.5f}, {-0.6f, 0.5f}, {0.6f, -0.4f}, {-0.6f, -0.4f}}};
    Surface icon(size, size, Rgb(0, 0, 0));
    alpha.assign(static_cast<std::size_t>(size * size), 0.0f);
    const float q = size / 2.0f; // one creature per quarter
    for (int i = 0; i < 4; ++i) {
        CreatureLook k;
        k.cx = (i % 2) * q + q / 2, k.cy = (i / 2) * q + q / 2 + q * 0.03f;
        k.rx = q / 2 - 0.3f * s, k.ry = q / 2 - 0.5f * s;
        k.body = colours[static_cast<std::size_t>(i)];
        k.lookX = looks[static_cast<std::size_t>(i)][0], k.lookY = looks[static_cast<std::size_t>(i)][1];
        k.outline = 1.1f * s;
        k.tuftInside = true;
        k.eyeScale = 1.15f;
        k.eyeLine = 0.4f * s;
        PaintCreature(icon, k, PixelRect{0, 0, size - 1, size - 1}, &alpha);
    }
    return icon;
}

} // namespace

Surface PaintIcon(int size) {
    std::vector<float> alpha;
    return PaintIconWithAlpha(size, alpha);
}

std::vector<uint8_t> PaintIconAlpha(int size) {
    std::vector<float> alpha;
    PaintIconWithAlpha(size, alpha);
    std::vector<uint8_t> out(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        out[i] = static_cast<uint8_t>(Channel(alpha[i] * 255));
    return out;
}

} // namespace quonder
