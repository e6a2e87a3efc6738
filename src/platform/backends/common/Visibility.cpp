/*
 * Turns a platform's hide and show events into one background or foreground call per change, with
 * hidden_ as the latch that swallows repeats.
 */
#include "sleigh/kit/Visibility.h"

#include "sleigh/Application.h"
#include "sleigh/Stage.h"

namespace sleigh::kit {

void Visibility::hide(TouchTracker& touches) {
    if (hidden_) return;
    // Set before anything is called, so a hide() that re-enters from the application's handler
    // returns at once.
    hidden_ = true;
    // A press held while the program goes away never gets its release.
    if (auto cancelled = touches.cancel())
        Stage::instance().queueTouch(cancelled->phase, cancelled->location);
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        Stage::instance().stopAnimation();
    }
}

void Visibility::show() {
    if (!hidden_) return;
    hidden_ = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        Stage::instance().startAnimation();
    }
}

} // namespace sleigh::kit
