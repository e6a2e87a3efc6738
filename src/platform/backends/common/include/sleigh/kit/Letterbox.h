#pragma once
/// Fitting the fixed visible area into a window of any size, and mapping points both ways.

#include "sleigh/Types.h"

namespace sleigh::kit {

/// Where the visible area sits inside an output of `outputW` x `outputH` pixels: scaled
/// uniformly to fit, centred, with black bars on the two remaining sides. A plain value.
struct Letterbox {
    Size visible{1024, 768}; ///< the visible area in points
    Vec2 origin;             ///< world point shown at the bottom-left corner of the area
    float scale = 1.0f;      ///< output pixels per point
    float offsetX = 0.0f;    ///< left edge of the area in output pixels
    float offsetY = 0.0f;    ///< top edge of the area in output pixels

    /// The fit of `visible` into an output of the given pixel size (an empty output keeps
    /// scale 1 so that nothing divides by zero).
    static Letterbox fit(Size visible, Vec2 origin, int outputW, int outputH);
    /// A world point as output pixel coordinates (y down).
    Vec2 worldToPixel(Vec2 world) const;
    /// An output pixel position (y down) as a world point (y up).
    Vec2 pixelToWorld(Vec2 pixel) const;
    /// True when the output pixel position lies on the visible area (not on a bar).
    bool containsPixel(Vec2 pixel) const;
    /// The world point clamped onto the visible area.
    Vec2 clampWorld(Vec2 world) const;
};

} // namespace sleigh::kit
