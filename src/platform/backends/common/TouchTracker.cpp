/*
 * Turns pointer input into one touch at a time. The pointer that press accepts owns the touch
 * until release or cancel, and other pointers are ignored meanwhile. last_ holds the latest world
 * position for cancel, which is given none.
 */
#include "sleigh/kit/TouchTracker.h"

namespace sleigh::kit {

std::optional<TouchEvent> TouchTracker::press(Pointer p, Vec2 pixel, const Letterbox& box) {
    if (active_ || !box.containsPixel(pixel)) return std::nullopt;
    active_ = p;
    last_ = box.pixelToWorld(pixel);
    return TouchEvent{TouchPhase::Began, last_};
}

std::optional<TouchEvent> TouchTracker::move(Pointer p, Vec2 pixel, const Letterbox& box) {
    if (active_ != p) return std::nullopt;
    // A drag may leave the picture; its position then stays on the edge.
    last_ = box.clampWorld(box.pixelToWorld(pixel));
    return TouchEvent{TouchPhase::Moved, last_};
}

std::optional<TouchEvent> TouchTracker::release(Pointer p, Vec2 pixel, const Letterbox& box) {
    if (active_ != p) return std::nullopt;
    active_.reset();
    last_ = box.clampWorld(box.pixelToWorld(pixel));
    return TouchEvent{TouchPhase::Ended, last_};
}

std::optional<TouchEvent> TouchTracker::cancel() {
    if (!active_) return std::nullopt;
    active_.reset();
    return TouchEvent{TouchPhase::Cancelled, last_};
}

} // namespace sleigh::kit
