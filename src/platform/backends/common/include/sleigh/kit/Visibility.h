#pragma once
/// Hide and show of the program, turned into the application's background and foreground.

#include "sleigh/kit/TouchTracker.h"

namespace sleigh::kit {

/// Remembers whether the program is hidden so that each change reaches the application once,
/// however many events the platform sends for it (hidden and minimised often come together).
class Visibility {
  public:
    /// Hides the program: the touch `touches` holds is cancelled (its Cancelled phase goes to
    /// Stage::queueTouch), then the application's applicationDidEnterBackground(), or, with
    /// no application, the stage's animation stops. Nothing when hidden already.
    void hide(TouchTracker& touches);
    /// Shows the program again: applicationWillEnterForeground(), or the stage's animation
    /// starts. Nothing when shown already.
    void show();
    bool hidden() const { return hidden_; }

  private:
    bool hidden_ = false;
};

} // namespace sleigh::kit
