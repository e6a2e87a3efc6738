#pragma once
/// The 1024 x 768 design space that every screen is laid out in, mapped onto the visible size.

#include <sleigh/Types.h>

namespace gamekit {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

/// Per-axis factors from design points to world points. A plain value: copy it freely.
struct DesignSpace {
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    /// The factors for the stage's visible size at the moment of the call.
    static DesignSpace ofVisibleSize();
    /// The world point of design point (x, y).
    sleigh::Vec2 at(float x, float y) const { return {x * scaleX, y * scaleY}; }
};

} // namespace gamekit
