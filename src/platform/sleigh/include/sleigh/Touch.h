#pragma once
/// One touch and the one-by-one touch listener.

#include "sleigh/Types.h"

#include <functional>
#include <memory>

namespace sleigh {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A touch in world coordinates (points, origin at the bottom left). Handlers receive it for
/// the duration of the call only: do not keep the pointer.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
};

/// The event that carries a touch; transient like the touch.
struct Event {
    bool stopped = false;
};

/// Receives touches one at a time. A listener whose onTouchBegan returns true claims the touch
/// and gets its moves and its end; if it also swallows, listeners below it never see the touch.
class TouchListener {
  public:
    static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

  private:
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace sleigh
