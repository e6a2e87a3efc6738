// Which frames are drawn: a frame is drawn when something on screen changed since the last
// drawn frame, and a still frame is neither drawn nor presented.

#include "EngineFakes.h"

#include <functional>
#include <string>

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

// The members are public because the change functions reach them through a `StillFramesTest&` from
// inside a derived test class, where protected access would not compile.
class StillFramesTest : public StageTest {
  public:
    Sprite* sprite = nullptr;
    Scene* scene = nullptr;

    // A scene with one sprite, run until it is still (the first frames show it).
    void SetUp() override {
        StageTest::SetUp();
        // The sizes must be known before a sprite asks for them, or it would get the placeholder
        // picture. They differ, so changing from one picture to the other also changes the
        // sprite's size.
        images.sizes["a.png"] = {10, 10};
        images.sizes["b.png"] = {20, 10};
        scene = runScene();
        sprite = scene->addChild(Sprite::create("a.png"));
        frames(2);
    }
    /// Runs `n` frames and returns how many of them were drawn.
    int drawnOf(int n) {
        // Counts by difference, so drawings made earlier in the test do not matter.
        const int before = renderer.frames;
        for (int i = 0; i < n; ++i)
            frames(1);
        return renderer.frames - before;
    }
};

TEST_F(StillFramesTest, AStillSceneIsNotDrawnAgain) {
    EXPECT_EQ(drawnOf(30), 0);
    EXPECT_FALSE(stage().wasLastFrameDrawn());
    // The frame clock and timers still run.
    EXPECT_GT(stage().getFrameCount(), 30u);
}

// Each case makes one change to a still scene and expects exactly one drawn frame, then stillness.
// A new setter that alters what is seen belongs in this table; if it fails to mark the stage as
// changed, the screen would go on showing the old state.
TEST_F(StillFramesTest, EveryChangeOfLooksOrTreeDrawsOneFrame) {
    struct Case {
        const char* what;
        std::function<void(StillFramesTest&)> change;
    };
    const Case cases[] = {
        {"position", [](StillFramesTest& t) { t.sprite->setPosition(5, 5); }},
        {"anchor",
         [](StillFramesTest& t) {
             t.sprite->setAnchorPoint({0, 0});
         }},
        {"scale", [](StillFramesTest& t) { t.sprite->setScale(2.0f); }},
        {"scale x", [](StillFramesTest& t) { t.sprite->setScaleX(2.0f); }},
        {"rotation", [](StillFramesTest& t) { t.sprite->setRotation(30.0f); }},
        {"visibility", [](StillFramesTest& t) { t.sprite->setVisible(false); }},
        {"colour", [](StillFramesTest& t) { t.sprite->setColor(Color3B::yellow()); }},
        {"opacity", [](StillFramesTest& t) { t.sprite->setOpacity(100); }},
        {"flip", [](StillFramesTest& t) { t.sprite->setFlippedX(true); }},
        {"picture", [](StillFramesTest& t) { t.sprite->setTexture("b.png"); }},
        {"child added", [](StillFramesTest& t) { t.scene->addChild(Sprite::create("b.png")); }},
        {"child removed", [](StillFramesTest& t) { t.sprite->removeFromParent(); }},
        {"child reordered", [](StillFramesTest& t) { t.scene->reorderChild(t.sprite, 4); }},
        {"label text",
         [](StillFramesTest& t) {
             auto* label = t.scene->addChild(Label::createWithTTF("a", "font.ttf", 20));
             // Shows the new label first. Otherwise the frame counted later would be owed to
             // `addChild`, and a `setString` that marks nothing would go unnoticed. The bar case
             // below does the same.
             frames(1);
             label->setString("b");
         }},
        {"bar percentage",
         [](StillFramesTest& t) {
             auto* bar = t.scene->addChild(ProgressTimer::create(Sprite::create("a.png")));
             frames(1);
             bar->setPercentage(40.0f);
         }},
        {"touch",
         [](StillFramesTest&) {
             // No listener is added here, so the frame is drawn for the touch itself and not for
             // something a handler did.
             tap({1, 1});
         }},
        {"marked by a backend (window exposed)",
         [](StillFramesTest&) { Stage::instance().markChanged(); }},
        {"pause", [](StillFramesTest&) { Stage::instance().pause(); }},
        {"back from hidden",
         [](StillFramesTest&) {
             Stage::instance().stopAnimation();
             // This frame passes while the stage is stopped and draws nothing. The counted frame
             // is the first one after the restart, when the screen has to be shown again.
             frames(1);
             Stage::instance().startAnimation();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture by hand so that no change leaks into the next case. The calls stay
        // paired: the framework's own `SetUp` is undone by the first `TearDown` here, and its
        // final `TearDown` undoes the last `SetUp`.
        TearDown();
        SetUp();
        // Makes sure the scene is still beforehand, so that the drawn frame can only come from the
        // change.
        ASSERT_EQ(drawnOf(3), 0);
        c.change(*this);
        EXPECT_EQ(drawnOf(1), 1);
        EXPECT_TRUE(stage().wasLastFrameDrawn());
        EXPECT_EQ(drawnOf(5), 0) << "still again after the change was shown";
    }
}

// At 1/60 s a frame, 0.5 s is 30 frames, each with a new position. The last of them finishes the
// action, so the next frame is already still.
TEST_F(StillFramesTest, ARunningActionDrawsEachFrameUntilItIsDone) {
    sprite->runAction(MoveTo::create(0.5f, {100, 0}));
    EXPECT_EQ(drawnOf(30), 30);
    EXPECT_EQ(drawnOf(10), 0);
}

TEST_F(StillFramesTest, WaitingTimersAndDelaysDrawNothingUntilTheyChangeANode) {
    sprite->runAction(Sequence::make(DelayTime::create(0.5f), MoveTo::create(0.0f, {50, 0})));
    sprite->schedule(
        "idle", [](float) {}, 0.1f);
    // The delay lasts 30 frames. The check stops at 29 and then allows two frames for the single
    // move, so rounding in the summed time cannot break it. The `idle` timer fires several times
    // meanwhile without causing a drawing.
    EXPECT_EQ(drawnOf(29), 0);
    EXPECT_EQ(drawnOf(2), 1) << "the move at the end of the delay";
    sprite->schedule(
        "hop",
        [this](float) {
            sprite->setPosition(sprite->getPosition() + Vec2{1, 0});
        },
        0.5f);
    // A 0.5 s timer fires twice in 60 frames, and only the frames in which it moves the sprite are
    // drawn.
    EXPECT_EQ(drawnOf(60), 2);
}

TEST_F(StillFramesTest, WhilePausedActionsStandStillAndNothingIsDrawn) {
    sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    EXPECT_EQ(drawnOf(5), 5);
    stage().pause();
    EXPECT_EQ(drawnOf(30), 1) << "only the frame of the pause itself";
    stage().resume();
    EXPECT_EQ(drawnOf(5), 5);
}

// Emission lasts 0.5 s, or 30 frames, and the last particles live for another 30. The five
// uncounted frames leave room for rounding before stillness is expected.
TEST_F(StillFramesTest, ParticlesDrawWhileAliveOrEmitting) {
    ParticleDescription d;
    d.maxParticles = 10;
    d.particleLifespan = 0.5f;
    d.duration = 0.5f;
    scene->addChild(ParticleSystem::create(d));
    EXPECT_EQ(drawnOf(30), 30) << "emitting";
    EXPECT_EQ(drawnOf(30), 30) << "the last particles live on after emission stops";
    frames(5);
    EXPECT_EQ(drawnOf(30), 0) << "stopped and empty";
}

// The fade runs on a clock that `pause` does not stop, so its 30 frames are drawn. Two spare
// frames let the handover finish before the stage is expected to be still.
TEST_F(StillFramesTest, ATransitionDrawsEveryFrameEvenWhilePaused) {
    stage().pause();
    stage().replaceScene(TransitionScene::create(TransitionKind::Fade, 0.5f, Scene::create()));
    EXPECT_EQ(drawnOf(30), 30);
    frames(2);
    EXPECT_EQ(drawnOf(10), 0);
}

TEST_F(StillFramesTest, ScreenshotsDrawWhetherOrNotAnythingChanged) {
    frames(5);
    const int before = renderer.frames;
    // Draws directly, outside a frame, so the check for changes does not apply. The single call
    // also shows that `calls` holds just the latest drawing, as the same sprite was drawn before.
    stage().draw();
    EXPECT_EQ(renderer.frames, before + 1);
    EXPECT_EQ(renderer.calls.size(), 1u) << "the whole scene, not only what changed";
}

} // namespace
