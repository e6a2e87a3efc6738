// Screens where nothing moves are not drawn again frame after frame: the pause and the
// level-complete popups stand still, and the level under them is shown as it was left.

#include "LevelHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace level_test;

/// Frames drawn out of the next `n`.
unsigned long drawnOf(Harness& h, int n) {
    const unsigned long before = h.renderer().framesBegun();
    h.frames(n);
    return h.renderer().framesBegun() - before;
}

TEST(StillScreens, OpenPopupsAreDrawnOnlyWhileTheyMove) {
    struct Case {
        const char* what;
        void (*open)(Harness&, All_Phase&);
    };
    const Case cases[] = {
        {"pause", [](Harness& h, All_Phase& lvl) { h.tap(pauseButton(lvl)); }},
        {"level complete", [](Harness&, All_Phase& lvl) { lvl.level_Complite(0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        All_Phase* lvl = startLevel(h, 1);
        ASSERT_NE(lvl, nullptr);
        h.seconds(3.0);
        EXPECT_GT(drawnOf(h, 30), 0u) << "the level in play moves";
        c.open(h, *lvl);
        h.seconds(2.0); // the popup has settled
        EXPECT_EQ(drawnOf(h, 120), 0u);
        // A touch beside the buttons is shown (it may press one), then all is still again.
        const unsigned long before = h.renderer().framesBegun();
        h.tap({10, 10});
        EXPECT_GE(h.renderer().framesBegun() - before, 1u);
        EXPECT_EQ(drawnOf(h, 60), 0u);
    }
}

} // namespace
