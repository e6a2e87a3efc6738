/*
 * Runs node timers through whole frames of a test stage and checks on which frame their callbacks
 * fire. The fixture puts one node into a running scene, because timers outside it stand still.
 * Time passes only through frames(), and the expected numbers rest on 60 frames a second: 0.1 s is
 * 6 frames, 1 s is 60. Callbacks write to test locals by reference, so a timer must not fire after
 * its counter has gone.
 */
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

class SchedulerTest : public StageTest {
  protected:
    Scene* scene = nullptr;
    Node* node = nullptr;
    // The base sets up the stage, so it has to run before runScene().
    void SetUp() override {
        StageTest::SetUp();
        scene = runScene();
        node = scene->addChild(Node::create());
    }
    // Frame numbers (1-based, counted from now) on which `fired` grew.
    template <class F> std::vector<int> firingFrames(int count, F&& fired) {
        std::vector<int> out;
        int before = fired();
        for (int i = 1; i <= count; ++i) {
            frames(1);
            // Looks once per frame, so two firings in one frame would give a single entry.
            if (fired() != before) out.push_back(i);
            before = fired();
        }
        return out;
    }
};

TEST_F(SchedulerTest, RepeatingTimersFireOnExactFrameMultiples) {
    struct Case {
        float interval;
        std::vector<int> expected;
    };
    // 0.1 has no exact binary form; the twenty multiples of 6 show that adding up frame times does
    // not drift by a frame.
    const Case cases[] = {
        {0.1f, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96, 102, 108, 114, 120}},
        {1.0f, {60, 120}},
        {0.0f, {}}, // every frame: checked below
    };
    for (const Case& c : cases) {
        int fired = 0;
        node->schedule(
            "t", [&](float) { ++fired; }, c.interval);
        const std::vector<int> got = firingFrames(120, [&] { return fired; });
        if (c.interval == 0.0f)
            EXPECT_EQ(got.size(), 120u);
        else
            EXPECT_EQ(got, c.expected) << "interval " << c.interval;
        // The callback refers to this round's `fired`, so the timer must go before the round ends.
        node->unschedule("t");
    }
}

TEST_F(SchedulerTest, OnceTimerFiresExactlyOnceAndUnschedulesItself) {
    int fired = 0;
    float elapsedSeen = 0;
    node->scheduleOnce(
        "once", [&](float e) { ++fired, elapsedSeen = e; }, 0.5f);
    EXPECT_EQ(firingFrames(120, [&] { return fired; }), std::vector<int>{30});
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(elapsedSeen, 0.5f, 1e-4);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesItWithoutASecondTimer) {
    int first = 0, second = 0;
    node->schedule(
        "k", [&](float) { ++first; }, 0.1f);
    frames(3);
    node->schedule(
        "k", [&](float) { ++second; }, 0.1f);
    frames(3); // the elapsed time is kept: it fires at frame 6 of the original count
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Changed right after a firing, so no elapsed time is carried over and the next one comes a
    // full 60 frames later.
    node->schedule(
        "k", [&](float) { ++second; }, 1.0f);
    frames(59);
    EXPECT_EQ(second, 1);
    frames(1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, TimerScheduledDuringAFrameStartsCountingOnTheNextOne) {
    std::vector<unsigned long> order;
    node->scheduleOnce(
        "outer",
        [&](float) {
            order.push_back(stage().getFrameCount());
            node->scheduleOnce(
                "zero", [&](float) { order.push_back(stage().getFrameCount()); }, 0.0f);
            node->scheduleOnce(
                "tenth", [&](float) { order.push_back(stage().getFrameCount()); }, 0.1f);
        },
        0.0f);
    frames(10);
    // outer on the first frame, "zero" on the next, "tenth" six frames after outer's frame.
    EXPECT_EQ(order, (std::vector<unsigned long>{1, 2, 7}));
}

TEST_F(SchedulerTest, CallbacksMayChangeTimersAndRemoveTheirNode) {
    int a = 0, b = 0;
    node->schedule(
        "a",
        [&](float) {
            ++a;
            // Removes the timer whose callback is running. "b" is added on frame 1 and first
            // counts on frame 2, so three frames give it two firings.
            node->unschedule("a");
            node->schedule(
                "b", [&](float) { ++b; }, 0.0f);
        },
        0.0f);
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    bool destroyed = false;
    struct Flagged : Node {
        // Must be set before the node dies, since the destructor writes through it.
        bool* flag = nullptr;
        ~Flagged() override { *flag = true; }
    };
    auto f = std::make_unique<Flagged>();
    f->flag = &destroyed;
    Flagged* raw = scene->addChild(std::move(f));
    int ticks = 0;
    raw->schedule(
        "bye",
        [&, raw](float) {
            ++ticks;
            raw->removeFromParent();
            raw->unscheduleAll(); // still valid: freed only after the callbacks
            EXPECT_FALSE(destroyed);
        },
        0.0f);
    frames(1);
    EXPECT_EQ(ticks, 1);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, TimersOfNodesOutsideTheRunningSceneDoNotAdvance) {
    auto loose = Node::create();
    int fired = 0;
    loose->schedule(
        "t", [&](float) { ++fired; }, 0.0f);
    frames(5);
    EXPECT_EQ(fired, 0);
    Node* added = scene->addChild(std::move(loose));
    // Two firings in two frames: the five frames spent outside the scene are not made up for.
    frames(2);
    EXPECT_EQ(fired, 2);
    added->removeFromParent();
    frames(2);
    EXPECT_EQ(fired, 2);
}

} // namespace
