// The screens' 470 by 600 backgrounds: green stone around black panels, and on the menu the
// title and a heap of creatures.
#include "assets/creature.h"
#include "assets/lettering.h"
#include "assets/pictures.h"
#include "assets/stone.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace quonder {
namespace {

using namespace paint;

constexpr std::array<Rgbf, 5> kHeapColours{{
    {255, 39, 39},  // red
    {56, 131, 255}, // blue
    {198, 40, 249}, // purple
    {255, 255, 56}, // yellow
    {86, 232, 41},  // green
}};

// The menu's heap of creatures fills this L-shaped recess, around the panel of items.
constexpr PixelRect kHeapTop{12, 122, 457, 296};
constexpr PixelRect kHeapLeft{12, 297, MenuItemPanel.left - 1, 587};

void PaintHeap(Surface& s) {
    // A dark hollow behind the heap, in case a gap shows.
    for (const PixelRect& r : {kHeapTop, kHeapLeft})
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const float t = static_cast<float>(y - kHeapTop.top) / (kHeapLeft.bottom - kHeapTop.top);
                s.at(x, y) = ToColor(Mix(Rgbf{6, 20, 16}, Rgbf{18, 40, 30}, t));
            }

    // Rows of creatures from the top of the heap down, so that the lower ones lie in front.
    Rng rng(0x51A7E);
    std::vector<CreatureLook> heap;
    int colour = 0;
    float y = static_cast<float>(kHeapTop.top) + 10;
    for (int rowIndex = 0; y < kHeapLeft.bottom + 40; ++rowIndex) {
        const float t = (y - kHeapTop.top) / (kHeapLeft.bottom - kHeapTop.top);
        const float r = 26 + 14 * t;
        float x = kHeapTop.left - rng.uniform(0, r) + (rowIndex % 2) * 0.7f * r;
        while (x < kHeapTop.right + r) {
            CreatureLook k;
            const float rr = r * rng.uniform(0.72f, 1.2f);
            k.cx = x, k.cy = y + rng.uniform(-0.4f, 0.4f) * r;
            k.rx = rr * rng.uniform(1.0f, 1.12f), k.ry = rr * rng.uniform(0.9f, 1.0f);
            colour = (colour + 1 + rng.below(4)) % static_cast<int>(kHeapColours.size());
            k.body = kHeapColours[static_cast<std::size_t>(colour)];
            k.lookX = rng.uniform(-1, 1), k.lookY = rng.uniform(-1, 1);
            k.outline = std::max(1.6f, 0.07f * rr);
            k.smile = rng.below(3) == 0;
            heap.push_back(k);
            x += rr * rng.uniform(1.35f, 1.8f);
        }
        y += r * rng.uniform(1.0f, 1.2f);
    }
    std::stable_sort(heap.begin(), heap.end(),
                     [](const CreatureLook& a, const CreatureLook& b) { return a.cy + a.ry < b.cy + b.ry; });

    // From the front of the heap to its back, each pixel only until it is covered, so that the
    // depth of the heap costs nothing.
    const PixelRect box{kHeapTop.left, kHeapTop.top, kHeapTop.right, kHeapLeft.bottom};
    const std::size_t n = static_cast<std::size_t>(box.width() * box.height());
    std::vector<Rgbf> painted(n);
    std::vector<float> cover(n, 0.0f);
    for (auto k = heap.rbegin(); k != heap.rend(); ++k) {
        const PixelRect b = CreatureBounds(*k);
        for (const PixelRect& r : {kHeapTop, kHeapLeft})
            for (int y = std::max(b.top, r.top); y <= std::min(b.bottom, r.bottom); ++y)
                for (int x = std::max(b.left, r.left); x <= std::min(b.right, r.right); ++x) {
                    const std::size_t i =
                        static_cast<std::size_t>((y - box.top) * box.width() + (x - box.left));
                    if (cover[i] >= 0.998f) continue;
                    const Sample sample = CreaturePixel(*k, x, y);
                    const float w = (1 - cover[i]) * sample.alpha;
                    if (w <= 0) continue;
                    painted[i] = {painted[i].r + w * sample.colour.r, painted[i].g + w * sample.colour.g,
                                  painted[i].b + w * sample.colour.b};
                    cover[i] += w;
                }
    }
    for (const PixelRect& r : {kHeapTop, kHeapLeft})
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const std::size_t i = static_cast<std::size_t>((y - box.top) * box.width() + (x - box.left));
                const Rgbf under = Scale(ToRgbf(s.at(x, y)), 1 - cover[i]);
                s.at(x, y) =
                    ToColor({painted[i].r + under.r, painted[i].g + under.g, painted[i].b + under.b});
            }
    CastShadow(s, kHeapTop, 12);
    CastShadow(s, kHeapLeft, 12, false, true);
}

// A creature resting on the stone, with its shadow.
void PaintResting(Surface& s, const CreatureLook& k) {
    const PixelRect all{0, 0, s.width - 1, s.height - 1};
    for (int y = static_cast<int>(k.cy); y <= static_cast<int>(k.cy + k.ry + 6); ++y)
        for (int x = static_cast<int>(k.cx - k.rx); x <= static_cast<int>(k.cx + k.rx + 8); ++x) {
            if (!s.contains(x, y)) continue;
            const float d =
                SdEllipse(x + 0.5f, y + 0.5f, k.cx + 4, k.cy + k.ry - 1, k.rx * 0.95f, k.ry * 0.3f);
            Blend(s.at(x, y), Rgbf{0, 20, 0}, 0.5f * std::clamp(0.5f - d / 4, 0.0f, 1.0f));
        }
    PaintCreature(s, k, all);
}

CreatureLook Resting(float cx, float bottom, float r, Rgbf body, float lookX, float lookY) {
    CreatureLook k;
    k.cx = cx, k.rx = r * 1.08f, k.ry = r;
    k.cy = bottom - r;
    k.body = body;
    k.lookX = lookX, k.lookY = lookY;
    k.outline = 1.8f;
    k.smile = true;
    return k;
}

// A page panel with an "Ok" slot beneath it, a creature resting on either side of the slot.
Surface PanelScreen(uint32_t seed, std::span<const PixelRect> recesses, Rgbf left, Rgbf right) {
    Surface s = StoneBackground(StoneStyle{.seed = seed, .stoneSize = 22}, recesses);
    PaintResting(s, Resting(80, 594, 21, left, 0.8f, 0.1f));
    PaintResting(s, Resting(392, 594, 21, right, -0.8f, 0.1f));
    return s;
}

} // namespace

Surface PaintMenuBackground() {
    std::vector<PixelRect> recesses{kHeapTop, kHeapLeft, MenuCreditsSlot};
    recesses.insert(recesses.end(), MenuItemSlots.begin(), MenuItemSlots.end());
    Surface s = StoneBackground(StoneStyle{.seed = 11}, recesses);
    PaintHeap(s);
    PaintMoulding(s, MenuCreditsSlot, 4);
    PaintTitle(s, 22, 100);
    return s;
}

Surface PaintGameBackground() {
    const std::array recesses{GameWellPanel, GameNextPanel, GameScorePanel};
    Surface s = StoneBackground(StoneStyle{.seed = 23, .stoneSize = 18}, recesses);
    // A piece of three standing between the preview and the score.
    const float cx = (GameNextPanel.left + GameNextPanel.right + 1) / 2.0f;
    const std::array<Rgbf, 3> piece{kHeapColours[0], kHeapColours[3], kHeapColours[1]};
    const std::array<float, 3> looks{-0.7f, 0.6f, -0.2f};
    for (int i = 2; i >= 0; --i) // from the bottom up, each resting on the one below
        PaintResting(s, Resting(cx, 384 - 42.0f * (2 - i), 20, piece[static_cast<std::size_t>(i)],
                                looks[static_cast<std::size_t>(i)], 0.3f));
    return s;
}

Surface PaintHighScoresBackground() {
    const std::array recesses{PagePanel, OkSlot};
    return PanelScreen(37, recesses, kHeapColours[3], kHeapColours[2]);
}

Surface PaintControlsBackground() {
    const std::array recesses{PagePanel, OkSlot};
    return PanelScreen(41, recesses, kHeapColours[1], kHeapColours[0]);
}

Surface PaintHelpBackground() {
    const std::array recesses{HelpAimTab, HelpPiecesTab, HelpPagePanel, OkSlot};
    return PanelScreen(53, recesses, kHeapColours[4], kHeapColours[3]);
}

Surface PaintCreditsBackground() {
    const std::array recesses{PagePanel, OkSlot};
    return PanelScreen(67, recesses, kHeapColours[2], kHeapColours[4]);
}

} // namespace quonder
