// One touch at a time from the mouse and fingers: the first pointer down owns the touch until
// it lifts; presses on the letterbox bars start nothing; a held touch stays on the area.
#include "sleigh/kit/TouchTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace sleigh;
using namespace sleigh::kit;

namespace {

enum class Act { Press, Move, Release };

// One call on the tracker and its outcome. Pixels count down from the window's top, world points
// up from the area's bottom: pixel y 228 is 228 - 128 = 100 below the area's top, so world y is
// 768 - 100 = 668.
struct Step {
    Act act;
    Pointer pointer;
    Vec2 pixel;
    std::optional<TouchPhase> expected; ///< nothing: the step is ignored
    // Compared only when a touch is expected, so ignored steps leave it at zero.
    Vec2 world{};                       ///< where the expected touch lands
};

constexpr Pointer kMouse{Pointer::Kind::Mouse, 0};
constexpr Pointer kFinger1{Pointer::Kind::Finger, 1};
constexpr Pointer kFinger2{Pointer::Kind::Finger, 2};

// The steps run in order on one tracker, and the last must leave no touch held.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// A 1024 x 1024 window showing the 1024 x 768 area between bars 128 pixels high.
const Letterbox kBox = Letterbox::fit({1024, 768}, {}, 1024, 1024);

TEST(TouchTracker, FollowsOnePointerAtATimeAndKeepsItOnTheArea) {
    using P = TouchPhase;
    // In the drag case the area covers pixel rows 128 to 896. Row 1000 lies below it and gives
    // world y 0; the release at (-40, 10) lies left of and above it and gives the corner (0, 768).
    const Scenario scenarios[] = {
        {"a mouse tap",
         {{Act::Press, kMouse, {100, 228}, P::Began, {100, 668}},
          {Act::Release, kMouse, {100, 228}, P::Ended, {100, 668}}}},
        {"a second finger while the first is down is ignored, even its release",
         {{Act::Press, kFinger1, {10, 200}, P::Began, {10, 696}},
          {Act::Press, kFinger2, {500, 500}, std::nullopt},
          {Act::Move, kFinger2, {510, 500}, std::nullopt},
          {Act::Release, kFinger2, {510, 500}, std::nullopt},
          {Act::Move, kFinger1, {20, 200}, P::Moved, {20, 696}},
          {Act::Release, kFinger1, {20, 200}, P::Ended, {20, 696}}}},
        {"the mouse cannot join a finger's touch",
         {{Act::Press, kFinger1, {10, 200}, P::Began, {10, 696}},
          {Act::Press, kMouse, {300, 300}, std::nullopt},
          {Act::Release, kMouse, {300, 300}, std::nullopt},
          {Act::Release, kFinger1, {10, 200}, P::Ended, {10, 696}}}},
        {"a press on a bar starts nothing, and its release ends nothing",
         {{Act::Press, kMouse, {500, 50}, std::nullopt},
          {Act::Move, kMouse, {500, 300}, std::nullopt},
          {Act::Release, kMouse, {500, 300}, std::nullopt}}},
        {"a touch dragged onto a bar and out of the window stays on the area",
         {{Act::Press, kMouse, {500, 200}, P::Began, {500, 696}},
          {Act::Move, kMouse, {500, 1000}, P::Moved, {500, 0}},
          {Act::Release, kMouse, {-40, 10}, P::Ended, {0, 768}}}},
        {"moves without a press are nothing", {{Act::Move, kMouse, {500, 500}, std::nullopt}}},
    };
    for (const Scenario& s : scenarios) {
        // A new tracker for each scenario, so a touch left held by one cannot change the next.
        TouchTracker tracker;
        int i = 0;
        for (const Step& step : s.steps) {
            std::optional<TouchEvent> got;
            switch (step.act) {
            case Act::Press:
                got = tracker.press(step.pointer, step.pixel, kBox);
                break;
            case Act::Move:
                got = tracker.move(step.pointer, step.pixel, kBox);
                break;
            case Act::Release:
                got = tracker.release(step.pointer, step.pixel, kBox);
                break;
            }
            // This must be an ASSERT: it stops the test on a mismatch, so reading step.expected
            // below is valid whenever got holds an event.
            ASSERT_EQ(got.has_value(), step.expected.has_value()) << s.name << ", step " << i;
            if (got) {
                EXPECT_EQ(got->phase, *step.expected) << s.name << ", step " << i;
                EXPECT_NEAR(got->location.x, step.world.x, 1e-3) << s.name << ", step " << i;
                EXPECT_NEAR(got->location.y, step.world.y, 1e-3) << s.name << ", step " << i;
            }
            ++i;
        }
        // Also holds for scenarios whose steps were all ignored: a refused press must not leave
        // the tracker holding a pointer.
        EXPECT_FALSE(tracker.isTouching()) << s.name;
    }
}

// cancel() is given neither a pixel nor a letterbox, so its location has to come from what the
// tracker remembers.
TEST(TouchTracker, CancellingEndsTheHeldTouchWhereItWasAndFreesTheTracker) {
    TouchTracker tracker;
    EXPECT_FALSE(tracker.cancel().has_value()) << "nothing held";
    ASSERT_TRUE(tracker.press(kFinger1, {100, 228}, kBox));
    // Moves from x 100 to 120, so the check below tells the last position from the place of the
    // press.
    ASSERT_TRUE(tracker.move(kFinger1, {120, 228}, kBox));
    const auto cancelled = tracker.cancel();
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->phase, TouchPhase::Cancelled);
    EXPECT_NEAR(cancelled->location.x, 120, 1e-3);
    EXPECT_FALSE(tracker.release(kFinger1, {120, 228}, kBox)) << "its late release is dropped";
    // A different pointer from the cancelled one, which shows that the finger no longer owns the
    // tracker.
    EXPECT_TRUE(tracker.press(kMouse, {300, 300}, kBox)) << "a new touch can begin";
}

} // namespace
