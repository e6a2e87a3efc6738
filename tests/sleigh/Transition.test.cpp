/*
 * Tests scene changes that play a transition, from the first frame to the release of the old
 * scene. Watched scenes report entering, leaving, touches and destruction into a `Watch` that the
 * test owns, while `shows` reads the recorded draw calls to decide whether a scene's picture can
 * be seen. The order checked is: the new scene enters when the transition starts, the old one is
 * left when it ends, and the old one is freed a frame later. Further tests interrupt that order
 * with a pause, another replacement or a reset.
 */
#include "EngineFakes.h"

#include <algorithm>
#include <cmath>

using namespace sleigh;
using sleigh::testing::DrawCall;
using sleigh::testing::StageTest;

namespace {

// Kept apart from the scene so that it can be read after the scene is destroyed. It must outlive
// the scene, whose destructor writes `freed`.
struct Watch {
    int entered = 0, exited = 0, touched = 0;
    bool freed = false;
};

// A scene with one full-screen picture and a touch listener, reporting its life.
struct WatchedScene : Scene {
    Watch* w;
    Sprite* picture = nullptr;
    explicit WatchedScene(Watch* watch) : w(watch) {}
    void onEnter() override {
        Scene::onEnter();
        ++w->entered;
    }
    void onExit() override {
        ++w->exited;
        Scene::onExit();
    }
    ~WatchedScene() override { w->freed = true; }
    static std::unique_ptr<WatchedScene> make(Watch* watch, const char* picture) {
        auto s = std::make_unique<WatchedScene>(watch);
        s->picture = s->addChild(Sprite::create(picture));
        s->picture->setAnchorPoint({0, 0});
        auto l = TouchListener::create();
        // Counts the touch and claims it in one expression: the count is at least 1 after the
        // increment, so the result is true. It captures the watch and not the scene.
        l->onTouchBegan = [watch](Touch*, Event*) { return ++watch->touched > 0; };
        Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l),
                                                                                 s.get());
        return s;
    }
};

// The main test runs once for each entry, so a kind that is not listed here is not covered by it.
const TransitionKind kAllKinds[] = {
    TransitionKind::Fade,
    TransitionKind::FadeBottomLeftTiles,
    TransitionKind::FadeDown,
    TransitionKind::FlipAngular,
    TransitionKind::FlipX,
    TransitionKind::JumpZoom,
    TransitionKind::MoveInBottom,
    TransitionKind::MoveInLeft,
    TransitionKind::ProgressHorizontal,
    TransitionKind::ProgressInOut,
    TransitionKind::TurnOffTiles,
};

// Sums the cross products of neighbouring corners and halves the result. A 4 x 3 rectangle at the
// origin gives 0 + 12 + 12 + 0 = 24, so 12. The absolute value makes mirrored quads count the
// same, and a quad turned edge-on gives 0.
float quadArea(const Quad& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = q.pos[static_cast<std::size_t>(i)];
        const Vec2 n = q.pos[static_cast<std::size_t>((i + 1) % 4)];
        a += p.x * n.y - n.x * p.y;
    }
    return std::abs(a) / 2;
}

// Compares the quad's bounding box with the screen. Touching an edge is not enough: a picture
// moved out to x from -1024 to 0 has `maxX` 0 and does not count. Neither does one that is almost
// flat or fully transparent.
bool onScreen(const Quad& q, Size screen) {
    float minX = q.pos[0].x, maxX = minX, minY = q.pos[0].y, maxY = minY;
    for (const Vec2& p : q.pos) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return quadArea(q) > 1.0f && maxX > 0 && minX < screen.width && maxY > 0 &&
           minY < screen.height && q.color.a > 0;
}

// Whether the frame shows any of `source`'s picture: drawn straight, or through a layer that
// holds it and is composited visibly; and not hidden under a final opaque black cover.
bool shows(const std::vector<DrawCall>& calls, const Node* source, Size screen) {
    int current = -1;
    std::vector<int> holding;
    bool seen = false;
    for (const DrawCall& c : calls) {
        if (c.kind == "beginLayer") current = c.layer;
        if (c.kind == "endLayer") current = -1;
        if (c.kind == "picture" && c.source == source) {
            if (current >= 0)
                holding.push_back(current);
            else
                seen = seen || onScreen(c.quad, screen);
        }
        if (c.kind == "layer" &&
            std::find(holding.begin(), holding.end(), c.layer) != holding.end())
            seen = seen || onScreen(c.quad, screen);
        // An opaque cover wipes out what was seen so far, but a picture drawn after it sets `seen`
        // again. A cover inside a layer or with an alpha below 255 hides nothing here.
        if (c.kind == "solid" && current < 0 && c.quad.color.a == 255 &&
            quadArea(c.quad) >= screen.width * screen.height)
            seen = false; // covered
    }
    return seen;
}

class TransitionTest : public StageTest {
  protected:
    Watch out, in;
};

// At 60 frames a second the one-second transition is stepped as 1 + 30 + 29 + 1 frames. The first
// shows it at time 0, the next 30 reach the middle, 29 stop just short of the end, and the last
// one finishes it.
TEST_F(TransitionTest, EveryKindEntersAtStartDropsTouchesAndHandsOverAtTheEnd) {
    images.sizes["a.png"] = {1024, 768};
    images.sizes["b.png"] = {1024, 768};
    for (TransitionKind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        out = {};
        in = {};
        stage().runWithScene(WatchedScene::make(&out, "a.png"));
        const Sprite* outPicture = dynamic_cast<WatchedScene*>(stage().getRunningScene())->picture;
        auto incoming = WatchedScene::make(&in, "b.png");
        // Fetched before `incoming` is moved into the transition. `shows` only compares these
        // pointers and does not follow them.
        const Sprite* inPicture = incoming->picture;
        stage().replaceScene(TransitionScene::create(kind, 1.0f, std::move(incoming)));
        frames(1);
        EXPECT_TRUE(stage().isInTransition());
        EXPECT_EQ(in.entered, 1);
        EXPECT_EQ(out.exited, 0);
        EXPECT_TRUE(shows(renderer.calls, outPicture, stage().getVisibleSize()));

        // Aimed at both scenes while the transition runs. Neither may hear it, so the sum stays 0.
        tap({500, 400});
        frames(30); // exactly halfway
        EXPECT_EQ(out.touched + in.touched, 0);
        // These three kinds pass through a moment when neither picture is visible. For the other
        // kinds in the list both must show at half time, so one flag gives the expected result for
        // both scenes.
        const bool blackAtHalf = kind == TransitionKind::Fade || kind == TransitionKind::FlipX ||
                                 kind == TransitionKind::FlipAngular;
        const Size screen = stage().getVisibleSize();
        EXPECT_EQ(shows(renderer.calls, outPicture, screen), !blackAtHalf);
        EXPECT_EQ(shows(renderer.calls, inPicture, screen), !blackAtHalf);

        frames(29);
        EXPECT_TRUE(stage().isInTransition());
        EXPECT_FALSE(out.freed);
        frames(1);
        EXPECT_FALSE(stage().isInTransition());
        EXPECT_EQ(out.exited, 1);
        EXPECT_EQ(in.entered, 1); // not entered a second time
        EXPECT_EQ(in.exited, 0);
        EXPECT_TRUE(shows(renderer.calls, inPicture, screen));
        EXPECT_FALSE(shows(renderer.calls, outPicture, screen));

        tap({500, 400});
        frames(1);
        EXPECT_TRUE(out.freed); // at the start of the frame after the end
        EXPECT_EQ(in.touched, 1);
        // Destroys the incoming scene before the loop clears the watches for the next kind.
        stage().reset();
        EXPECT_TRUE(in.freed);
    }
}

// The outgoing move covers 600 in 60 frames. After 1 + 10 frames it stands at 600 * 11 / 60 = 110,
// so it also advanced in the frame that started the transition, while the incoming timer did not
// count that frame.
TEST_F(TransitionTest, BothScenesAnimateDuringTheTransitionUnlessPaused) {
    stage().runWithScene(WatchedScene::make(&out, "a.png"));
    Scene* outgoing = stage().getRunningScene();
    Node* outPicture = dynamic_cast<WatchedScene*>(outgoing)->picture;
    outPicture->runAction(MoveTo::create(1.0f, {600, 0}));
    int inTicks = 0;
    auto incoming = WatchedScene::make(&in, "b.png");
    incoming->schedule(
        "t", [&](float) { ++inTicks; }, 0.0f);
    stage().replaceScene(
        TransitionScene::create(TransitionKind::MoveInLeft, 0.5f, std::move(incoming)));
    frames(1);
    EXPECT_EQ(inTicks, 0); // counts from the frame after it entered
    frames(10);
    EXPECT_EQ(inTicks, 10);
    EXPECT_NEAR(outPicture->getPosition().x, 600.0f * 11 / 60, 1e-2f) << "still animated";
    stage().pause();
    // Of the transition's 30 frames 10 have passed since it started, so 40 more are ample for it
    // to end and for the old scene to be freed. The timer stays at 10 because the scenes are
    // paused.
    frames(40); // the transition itself still ends
    EXPECT_EQ(inTicks, 10);
    EXPECT_FALSE(stage().isInTransition());
    EXPECT_TRUE(out.freed);
}

// What a replaced scene had asked to be called later, or asks for while it is being left,
// never runs: not during the transition, not in the frame of the replacement, not after.
TEST_F(TransitionTest, ALeftSceneCallsNothingBackWithOrWithoutATransition) {
    for (bool withTransition : {true, false}) {
        SCOPED_TRACE(withTransition ? "fade" : "cut");
        out = {};
        in = {};
        stage().runWithScene(WatchedScene::make(&out, "a.png"));
        Scene* outgoing = stage().getRunningScene();
        Node* picture = dynamic_cast<WatchedScene*>(outgoing)->picture;
        std::vector<std::string> called;
        // Three kinds of callback are left waiting: a one-shot timer, a repeating one and an
        // action after a delay. Their times fall within the 60 frames run below, so one that
        // survived would show up in `called`.
        outgoing->scheduleOnce(
            "once", [&](float) { called.push_back("once"); }, 0.1f);
        picture->schedule(
            "every", [&](float) { called.push_back("every"); }, 0.0f);
        picture->runAction(Sequence::make(DelayTime::create(0.05f),
                                          CallFunc::create([&] { called.push_back("call"); })));
        int inTicks = 0;
        auto incoming = WatchedScene::make(&in, "b.png");
        incoming->schedule(
            "t", [&](float) { ++inTicks; }, 0.0f);
        frames(1);
        // The repeating timer has fired in the frame before, which is allowed. Only calls after
        // the replacement count.
        called.clear();
        if (withTransition) {
            stage().replaceScene(
                TransitionScene::create(TransitionKind::Fade, 0.5f, std::move(incoming)));
        } else {
            stage().replaceScene(std::move(incoming));
        }
        EXPECT_FALSE(outgoing->isScheduled("once")) << "cancelled at once";
        // Scheduled on a node of a scene that is already on its way out. The node still exists,
        // but the timer must not fire.
        picture->scheduleOnce(
            "late", [&](float) { called.push_back("late"); }, 0.0f);
        frames(60);
        EXPECT_EQ(called, std::vector<std::string>{});
        EXPECT_GT(inTicks, 0) << "the new scene's own timers run";
        // The callbacks hold references to `called` and `inTicks`, so the scenes have to go before
        // these locals do.
        stage().reset();
    }
}

TEST_F(TransitionTest, ReplacingDuringATransitionFinishesItFirst) {
    Watch third;
    stage().runWithScene(WatchedScene::make(&out, "a.png"));
    stage().replaceScene(
        TransitionScene::create(TransitionKind::Fade, 1.0f, WatchedScene::make(&in, "b.png")));
    frames(10);
    // Asked for 10 frames into a 60-frame transition. The next frame ends that transition early
    // and makes the second switch too, so both earlier scenes are left exactly once.
    stage().replaceScene(WatchedScene::make(&third, "a.png"));
    frames(1);
    EXPECT_EQ(out.exited, 1);
    EXPECT_EQ(in.exited, 1);
    EXPECT_EQ(third.entered, 1);
    frames(1);
    EXPECT_TRUE(out.freed && in.freed);
    EXPECT_FALSE(stage().isInTransition());
    // `third` is a local of this test and its scene still writes to it on exit and destruction.
    // Resetting here ends the scene while the watch exists; leaving it to `TearDown` would be too
    // late.
    stage().reset();
}

// No frame runs after the reset, so both scenes must be left and freed inside the call itself and
// not at the start of a next frame.
TEST_F(TransitionTest, ResetDuringATransitionReleasesBothScenes) {
    stage().runWithScene(WatchedScene::make(&out, "a.png"));
    stage().replaceScene(TransitionScene::create(TransitionKind::TurnOffTiles, 1.0f,
                                                 WatchedScene::make(&in, "b.png")));
    frames(5);
    stage().reset();
    EXPECT_TRUE(out.freed && in.freed);
    EXPECT_EQ(out.exited, 1);
    EXPECT_EQ(in.exited, 1);
}

} // namespace
