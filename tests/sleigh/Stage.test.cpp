/*
 * Tests the stage on its own: how scenes are swapped and freed, what stopping and resetting do,
 * how asset names and pictures resolve, and what reaches the renderer. A test builds a scene,
 * changes it through `stage()`, steps the clock with `frames(n)` and then reads fakes such as
 * `renderer.calls`, `images` and `diagnostics`. The scene tests hang on one order: `runWithScene`
 * acts at once, `replaceScene` waits for the next frame, and the replaced scene is freed one frame
 * after that.
 */
#include "EngineFakes.h"

#include <functional>

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

// A scene that says when it is entered, left and freed.
struct WatchedScene : Scene {
    // The counters live outside the scene because `freed` is set by the destructor and read when
    // the scene is gone. A log must therefore outlive the scene that points to it.
    struct Log {
        int entered = 0, exited = 0;
        bool freed = false;
    };
    Log* log = nullptr;
    explicit WatchedScene(Log* l) : log(l) {}
    void onEnter() override {
        Scene::onEnter();
        ++log->entered;
    }
    void onExit() override {
        ++log->exited;
        Scene::onExit();
    }
    ~WatchedScene() override { log->freed = true; }
    static std::unique_ptr<WatchedScene> make(Log* l) { return std::make_unique<WatchedScene>(l); }
};

// The logs outlive the scenes: the fixture is destroyed after TearDown has reset the stage.
class StageSceneTest : public StageTest {
  protected:
    WatchedScene::Log a, b, c3;
};

// Follows the first scene over two frames: frame 1 leaves it and enters the second but keeps it
// allocated, frame 2 frees it.
TEST_F(StageSceneTest, RunEntersAtOnceReplaceWaitsForTheFrame) {
    WatchedScene::Log& first = a;
    WatchedScene::Log& second = b;
    stage().runWithScene(WatchedScene::make(&first));
    EXPECT_EQ(first.entered, 1);
    stage().replaceScene(WatchedScene::make(&second));
    EXPECT_EQ(second.entered, 0);
    EXPECT_TRUE(stage().hasPendingScene());
    frames(1);
    EXPECT_EQ(first.exited, 1);
    EXPECT_FALSE(first.freed); // valid for the rest of the frame it was replaced in
    EXPECT_EQ(second.entered, 1);
    EXPECT_FALSE(stage().hasPendingScene());
    frames(1);
    EXPECT_TRUE(first.freed);
}

// The old scene is replaced from inside a callback of its own nodes; it must survive until
// the frame is over (the sanitizers catch a use after free), and be freed when the next
// frame begins.
TEST_F(StageSceneTest, SceneReplacedFromItsOwnCallbacksIsReleasedAfterThem) {
    // `arm` sets up, on the running scene, something that will call `replace` during the next
    // frame. A new case needs only that, since the checks in the loop are shared.
    struct Case {
        const char* name;
        std::function<void(Scene&, std::function<void()>)> arm;
    };
    const Case cases[] = {
        {"touch handler",
         [](Scene& s, std::function<void()> replace) {
             Layer* layer = s.addChild(Layer::create());
             auto l = TouchListener::create();
             l->onTouchBegan = [replace, layer](Touch*, Event*) {
                 replace();
                 // Writes to a node of the scene that was just replaced. If `replaceScene` freed
                 // the old scene on the spot, this would touch freed memory.
                 layer->setTag(7); // still alive
                 return true;
             };
             l->onTouchEnded = [layer](Touch*, Event*) { layer->setTag(8); };
             Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l),
                                                                                      layer);
             // Both phases are queued before the frame runs, so the replacement is asked for while
             // the end of the same touch is still waiting.
             Stage::instance().queueTouch(TouchPhase::Began, {1, 1});
             Stage::instance().queueTouch(TouchPhase::Ended, {1, 1});
         }},
        {"timer",
         [](Scene& s, std::function<void()> replace) {
             s.scheduleOnce(
                 "go",
                 [replace, &s](float) {
                     replace();
                     // The callback empties the scene and its timers while the scheduler is still
                     // inside it. Nothing captured is used after `unscheduleAll`, which may drop
                     // this very callback.
                     s.removeAllChildren();
                     s.unscheduleAll();
                 },
                 0.0f);
         }},
        {"action completion",
         [](Scene& s, std::function<void()> replace) {
             Node* n = s.addChild(Node::create());
             // The node removes itself in the first step of its own sequence while a second step,
             // the zero-length move, is still to come. The sequence must cope with losing its
             // target between two steps.
             n->runAction(Sequence::make(CallFunc::create([replace, n] {
                                             replace();
                                             n->removeFromParent();
                                         }),
                                         MoveTo::create(0.0f, {1, 1})));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedScene::Log oldLog;
        WatchedScene::Log& newLog = b;
        // `b` serves every case in turn. Without this line `newLog.entered` would be 2 in the
        // second case.
        newLog = {};
        auto old = WatchedScene::make(&oldLog);
        // Taken before the move below, which leaves `old` null.
        WatchedScene* oldRaw = old.get();
        stage().runWithScene(std::move(old));
        c.arm(*oldRaw, [&newLog] { Stage::instance().replaceScene(WatchedScene::make(&newLog)); });
        frames(1);
        // The replacement asked for inside the callback is already carried out by the end of the
        // same frame, but the old scene is still allocated.
        EXPECT_EQ(oldLog.exited, 1);
        EXPECT_FALSE(oldLog.freed);
        EXPECT_EQ(newLog.entered, 1);
        frames(1);
        EXPECT_TRUE(oldLog.freed);
        EXPECT_FALSE(newLog.freed);
        // Frees the scene that is still running, so the next case starts from an empty stage. The
        // exit count of 1 shows that `reset` also leaves the scene instead of just deleting it.
        stage().reset();
        EXPECT_TRUE(newLog.freed);
        EXPECT_EQ(newLog.exited, 1);
    }
}

// The pending place holds one scene. `c3` displaces `b`, which is destroyed without having been
// entered, while `a` goes on running until the frame.
TEST_F(StageSceneTest, LaterReplacementBeforeTheSwitchWins) {
    stage().runWithScene(WatchedScene::make(&a));
    stage().replaceScene(WatchedScene::make(&b));
    stage().replaceScene(WatchedScene::make(&c3));
    frames(1);
    EXPECT_EQ(b.entered, 0);
    EXPECT_TRUE(b.freed);
    EXPECT_EQ(c3.entered, 1);
    stage().replaceScene(nullptr); // ignored, with a diagnostic
    frames(1);
    EXPECT_FALSE(c3.freed);
    EXPECT_FALSE(diagnostics.empty());
}

// While stopped, the clock moves on by 1/60 s a frame but timers and drawing do not. Missed ticks
// are not made up later: the first frame after the restart gives 1 tick, not 11.
TEST_F(StageSceneTest, StoppedAnimationOnlyAdvancesTime) {
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule(
        "t", [&](float) { ++ticks; }, 0.0f);
    stage().stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.frames, 0);
    EXPECT_NEAR(stage().getTime(), 10.0 / 60.0, 1e-9);
    stage().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(renderer.frames, 1);
}

// Moves the stage away from its start state in several ways before `reset`, so that the checks
// have something to catch. A new piece of stage state belongs in both halves of this test.
TEST_F(StageSceneTest, ResetReturnsToTheStartState) {
    Scene* scene = runScene();
    scene->addChild(Layer::create());
    stage().pause();
    stage().stopAnimation();
    stage().getStore().setInt("GET_LEVEL_NO", 4);
    stage().queueTouch(TouchPhase::Began, {1, 1});
    stage().setView(View::create("My Game"));
    stage().reset();
    EXPECT_EQ(stage().getRunningScene(), nullptr);
    EXPECT_FALSE(stage().isPaused());
    EXPECT_TRUE(stage().isAnimating());
    EXPECT_EQ(stage().getTime(), 0.0);
    EXPECT_EQ(stage().getView(), nullptr);
    EXPECT_EQ(stage().getStore().getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(stage().getEventDispatcher().listenerCount(), 0u);
    frames(1); // the dropped touch goes nowhere
}

// --- assets ------------------------------------------------------------------------------

using StageAssetTest = StageTest;

// A leading slash or a `..` part gets a name refused, even `fonts/..`, which ends at the root
// itself. A `.` part passes and is kept as written, so accepted paths are joined, not normalised.
TEST_F(StageAssetTest, AssetNamesThatLeaveTheFolderAreRefused) {
    stage().setAssetRoot("/game/assets");
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"main_bg.png", "/game/assets/main_bg.png"},
        {"fonts/arial.ttf", "/game/assets/fonts/arial.ttf"},
        {"a/./b.png", "/game/assets/a/./b.png"},
        {"/etc/passwd", ""},
        {"../secret.png", ""},
        {"fonts/../../x.png", ""},
        {"fonts/..", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        diagnostics.clear();
        EXPECT_EQ(stage().resolveAsset(c.name), c.expected) << c.name;
        // The list is cleared before each name, so the count belongs to that name alone: one
        // report for a refusal, none for an accepted name.
        EXPECT_EQ(diagnostics.size(), c.expected.empty() ? 1u : 0u) << c.name;
    }
    stage().setAssetRoot({});
}

TEST_F(StageAssetTest, UnreadablePictureGetsAPlaceholderAndOneDiagnostic) {
    images.sizes["tree.png"] = {300, 200};
    EXPECT_EQ(stage().pictureSize("tree.png"), (Size{300, 200}));
    // The failure is reported once per name, not per use: three sprites ask for the same missing
    // picture, each gets the 16 x 16 size, and one diagnostic results.
    for (int i = 0; i < 3; ++i) {
        auto s = Sprite::create("missing.png");
        EXPECT_EQ(s->getContentSize(), (Size{16, 16}));
    }
    EXPECT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("missing.png"), std::string::npos);
    const std::size_t asked = images.asked.size();
    stage().pictureSize("tree.png");
    EXPECT_EQ(images.asked.size(), asked); // cached
}

TEST_F(StageAssetTest, TextIsEstimatedWithoutFontMetrics) {
    auto label = Label::createWithTTF("Score", "COASBL_.TTF", 20);
    // The estimate follows from length and font size: 5 characters at size 20 give 60, or 0.6 of
    // the size per character, and the height 24 is 1.2 times the size.
    EXPECT_EQ(label->getContentSize(), (Size{60, 24}));
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.0f);
}

// Siblings are drawn by rising z and children directly after their parent: `back` (-1), its label,
// then `front` (2). `hidden` (0) would come between the label and `front` but emits nothing.
TEST_F(StageAssetTest, DrawEmitsSpritesAndLabelsInTreeOrder) {
    images.sizes["bg.png"] = {100, 50};
    Scene* scene = runScene();
    Sprite* front = scene->addChild(Sprite::create("bg.png"), 2);
    Sprite* back = scene->addChild(Sprite::create("bg.png"), -1);
    Label* text = back->addChild(Label::createWithTTF("hi", "f.ttf", 10));
    Sprite* hidden = scene->addChild(Sprite::create("bg.png"));
    hidden->setVisible(false);
    front->setPosition(50, 25);
    front->setFlippedX(true);
    front->setOpacity(128);
    frames(1);
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].source, back);
    EXPECT_EQ(renderer.calls[1].source, text);
    EXPECT_EQ(renderer.calls[2].source, front);
    const Quad& q = renderer.calls[2].quad;
    // The 100 x 50 sprite is centred on (50, 25), so it spans (0, 0) to (100, 50), with `pos[0]`
    // at the lower left. Texture v runs downwards, so unflipped that corner would have uv {0, 1};
    // the flip changes u only.
    EXPECT_EQ(q.pos[0], (Vec2{0, 0}));
    EXPECT_EQ(q.pos[2], (Vec2{100, 50}));
    EXPECT_EQ(q.uv[0], (Vec2{1, 1})); // mirrored
    EXPECT_EQ(q.color.a, 128);
}

TEST_F(StageAssetTest, ProgressBarShowsThePartFromItsMidpoint) {
    images.sizes["bar.png"] = {200, 20};
    auto bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    struct Case {
        float percent;
        Rect expected;
    };
    // With a change rate of {1, 0} only the width follows the percentage: 25% of 200 is 50, while
    // the height stays 20. Values above 100 are clamped, so 250 gives the full bar.
    const Case cases[] = {{0, {{0, 0}, {0, 20}}},
                          {25, {{0, 0}, {50, 20}}},
                          {100, {{0, 0}, {200, 20}}},
                          {250, {{0, 0}, {200, 20}}}};
    for (const Case& c : cases) {
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->visibleRect(), c.expected) << c.percent;
    }
    // Now both sides shrink towards the centre. At 50% the part is 100 x 10, and the remaining 100
    // x 10 is split by the midpoint, which puts its origin at (50, 5).
    bar->setMidpoint({0.5f, 0.5f});
    bar->setBarChangeRate({1, 1});
    bar->setPercentage(50);
    EXPECT_EQ(bar->visibleRect(), (Rect{{50, 5}, {100, 10}}));

    Scene* scene = runScene();
    ProgressTimer* shown = scene->addChild(std::move(bar));
    shown->setAnchorPoint({0, 0});
    frames(1);
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The uv follows the visible part instead of squeezing the whole picture into it: u is 50/200
    // = 0.25, and v is 1 - 5/20 = 0.75 because it counts from the top.
    EXPECT_EQ(renderer.calls[0].quad.uv[0], (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(renderer.calls[0].quad.pos[2], (Vec2{150, 15}));
}

TEST(ApplicationTest, RegistersItselfWhileItLives) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner block ends the life of `app` before the last check, which needs the destructor
        // to have cleared the instance.
        App app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    const GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    View::setGLContextAttrs(attrs);
    EXPECT_EQ(View::getGLContextAttrs(), attrs);
    EXPECT_EQ(View::create("My Game")->getTitle(), "My Game");
}

} // namespace
