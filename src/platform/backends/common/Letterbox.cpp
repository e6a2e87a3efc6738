/*
 * Fits a visible world area into an output of another shape, centred with bars, and converts
 * points both ways. The y axis flips on the way, as world y grows upwards and pixel y downwards.
 * fit sets the scale and offsets that the conversions and the hit test share.
 */
#include "sleigh/kit/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sleigh::kit {

Letterbox Letterbox::fit(Size visible, Vec2 origin, int outputW, int outputH) {
    Letterbox box;
    box.visible = visible;
    box.origin = origin;
    // Returns before the divisions below, leaving scale and offsets at their defaults.
    if (outputW <= 0 || outputH <= 0 || visible.width <= 0 || visible.height <= 0) return box;
    const float sx = static_cast<float>(outputW) / visible.width;
    const float sy = static_cast<float>(outputH) / visible.height;
    // The smaller ratio lets both sides fit: a 100x100 area in 200x100 pixels gets scale 1 and
    // offsetX 50.
    box.scale = std::min(sx, sy);
    // Whole-pixel offsets keep the bars crisp and the picture aligned to the pixel grid.
    box.offsetX = std::floor((static_cast<float>(outputW) - visible.width * box.scale) / 2.0f);
    box.offsetY = std::floor((static_cast<float>(outputH) - visible.height * box.scale) / 2.0f);
    return box;
}

Vec2 Letterbox::worldToPixel(Vec2 world) const {
    return {offsetX + (world.x - origin.x) * scale,
            offsetY + (visible.height - (world.y - origin.y)) * scale};
}

Vec2 Letterbox::pixelToWorld(Vec2 pixel) const {
    return {origin.x + (pixel.x - offsetX) / scale,
            origin.y + visible.height - (pixel.y - offsetY) / scale};
}

bool Letterbox::containsPixel(Vec2 pixel) const {
    return pixel.x >= offsetX && pixel.x <= offsetX + visible.width * scale && pixel.y >= offsetY &&
           pixel.y <= offsetY + visible.height * scale;
}

Vec2 Letterbox::clampWorld(Vec2 world) const {
    return {std::clamp(world.x, origin.x, origin.x + visible.width),
            std::clamp(world.y, origin.y, origin.y + visible.height)};
}

} // namespace sleigh::kit
