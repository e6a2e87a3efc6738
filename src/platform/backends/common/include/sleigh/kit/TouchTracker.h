#pragma once
/// One touch at a time from a mouse and any number of fingers, in world points.

#include "sleigh/Touch.h"
#include "sleigh/Types.h"
#include "sleigh/kit/Letterbox.h"

#include <cstdint>
#include <optional>

namespace sleigh::kit {

/// What pressed: the mouse, or one finger told apart by its id.
struct Pointer {
    enum class Kind { Mouse, Finger };
    Kind kind = Kind::Mouse;
    std::int64_t id = 0;
    bool operator==(const Pointer&) const = default;
};

/// A touch phase at a world point, ready for Stage::queueTouch.
struct TouchEvent {
    TouchPhase phase;
    Vec2 location;
};

/// Follows the pointer that pressed first until it lifts; every other pointer is ignored
/// meanwhile. A press on a letterbox bar starts nothing; a touch that started inside stays
/// inside (its moves and its end are clamped onto the visible area). Positions are output
/// pixels (y down) of the given letterbox.
class TouchTracker {
  public:
    std::optional<TouchEvent> press(Pointer p, Vec2 pixel, const Letterbox& box);
    std::optional<TouchEvent> move(Pointer p, Vec2 pixel, const Letterbox& box);
    std::optional<TouchEvent> release(Pointer p, Vec2 pixel, const Letterbox& box);
    /// The held touch ends without a release (the window went away): its cancellation.
    std::optional<TouchEvent> cancel();
    bool isTouching() const { return active_.has_value(); }

  private:
    std::optional<Pointer> active_;
    Vec2 last_;
};

} // namespace sleigh::kit
