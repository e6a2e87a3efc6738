// Frame timing: exact steps on time, real steps when late, no bursts after a stall.
#include "sleigh/kit/FramePacer.h"

#include <gtest/gtest.h>

using sleigh::kit::FramePacer;

namespace {

constexpr double kI = 1.0 / 60.0;

TEST(FramePacer, FramesNearTheirDeadlineAdvanceByExactlyOneInterval) {
    FramePacer pacer(kI);
    double now = 100.0;
    EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kI);
    // Sleep jitter of a fraction of a millisecond either way.
    for (double jitter : {0.0004, -0.0007, 0.0011, -0.0002, 0.0}) {
        now += kI + jitter;
        EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kI) << "jitter " << jitter;
    }
    // Six on-time frames are exactly 0.1 s of game time: a 0.1 s timer fires every 6 frames.
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += pacer.beginFrame(now += kI);
    EXPECT_NEAR(sum, 0.1, 1e-12);
}

TEST(FramePacer, DeadlinesAdvanceByWholeIntervalsSoTheRateStaysExact) {
    FramePacer pacer(kI);
    pacer.beginFrame(0.0);
    EXPECT_DOUBLE_EQ(pacer.nextDeadline(), kI);
    pacer.beginFrame(kI + 0.002); // woke 2 ms late
    EXPECT_DOUBLE_EQ(pacer.nextDeadline(), 2 * kI) << "the lateness is not carried forward";
}

TEST(FramePacer, LateFramesPassTheRealTimeButAStallIsCapped) {
    struct Case {
        double elapsed;
        double expected;
    };
    const Case cases[] = {{2 * kI, 2 * kI}, {0.1, 0.1}, {3.0, 0.25}};
    for (const Case& c : cases) {
        FramePacer pacer(kI);
        pacer.beginFrame(10.0);
        EXPECT_NEAR(pacer.beginFrame(10.0 + c.elapsed), c.expected, 1e-9) << c.elapsed;
        // Behind: the next deadline is one interval from now, not a burst of catch-up frames.
        EXPECT_NEAR(pacer.nextDeadline(), 10.0 + c.elapsed + kI, 1e-9);
    }
}

TEST(FramePacer, AChangedIntervalAppliesFromTheNextFrame) {
    FramePacer pacer(kI);
    pacer.beginFrame(0.0);
    pacer.setInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(1.0 / 30.0), 1.0 / 30.0);
    pacer.setInterval(0.0); // nonsense keeps the old interval
    EXPECT_DOUBLE_EQ(pacer.interval(), 1.0 / 30.0);
}

} // namespace
