// The credits animation: a creature bouncing on the floor of its black box, nine frames a cycle,
// squashed as it lands and stretched as it flies.
#include "assets/creature.h"
#include "assets/pictures.h"

#include <stdexcept>
#include <string>

namespace quonder {

Surface PaintBounceFrame(int n) {
    using namespace paint;
    if (n < 1 || n > BounceFrameCount)
        throw std::out_of_range("bounce frames are numbered 1 to 9, not " + std::to_string(n));
    constexpr float floorY = 89, rise = 42, radius = 19;
    const float t = static_cast<float>(n - 1) / BounceFrameCount; // 0 on the floor
    const float height = 4 * t * (1 - t);                         // 0 to 1
    const float speed = std::abs(1 - 2 * t);                      // 1 at the floor, 0 at the top

    Surface frame(BounceFrameWidth, BounceFrameHeight, Rgb(0, 0, 0));
    const float cx = BounceFrameWidth / 2.0f;

    // Its shadow on the floor, smaller and fainter the higher it flies.
    const float srx = radius * (1.15f - 0.45f * height), sry = 3.2f * (1 - 0.3f * height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const float d = SdEllipse(x + 0.5f, y + 0.5f, cx, floorY + 1, srx, sry);
            Blend(frame.at(x, y), Rgbf{70, 70, 70},
                  (1 - 0.6f * height) * std::clamp(0.5f - d / 2.5f, 0.0f, 1.0f));
        }

    CreatureLook k;
    k.body = {86, 232, 41};
    if (n == 1) { // landed: squashed flat
        k.rx = radius * 1.32f, k.ry = radius * 0.7f;
        k.lookY = 0.5f;
    } else { // flying: stretched along its speed
        k.rx = radius * (1 - 0.14f * speed), k.ry = radius * (1 + 0.24f * speed);
        k.lookY = t < 0.5f ? -0.7f : 0.7f;
    }
    k.cx = cx;
    k.cy = floorY - rise * height - k.ry;
    k.outline = 1.8f;
    k.smile = true;
    PaintCreature(frame, k, PixelRect{0, 0, frame.width - 1, frame.height - 1});
    return frame;
}

} // namespace quonder
