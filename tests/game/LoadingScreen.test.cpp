// The loading screen: its build, the blinking dots, the percentage text tick by tick, the
// swallowed touches and the switch to the main menu or to a level once the bar is full.

#include "screens/LoadingScreen.h"
#include "Harness.h"
#include "ScreenSizeTest.h"
#include "gamekit/SceneWith.h"
#include "level/All_Phase.h"
#include "platform/ads/Ads.h"
#include "screens/MainScreen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;

sleigh::Stage& stage() {
    return sleigh::Stage::instance();
}

class LoadingScreenTest : public ScreenSizeTest {
  protected:
    /// Runs a new loading screen as the first scene and returns it.
    LoadingScreen* start(Harness& h) {
        stage().runWithScene(LoadingScreen::createScene());
        h.frames(1);
        return h.find<LoadingScreen>();
    }
};

/// Every text the percentage label shows, in order, until the screen is left, and the game
/// time at which the fade away began.
struct LoadingRun {
    std::vector<std::string> texts;
    double leftAt = -1.0;
};

LoadingRun runUntilLeft(Harness& h, LoadingScreen* screen, double limitSeconds) {
    LoadingRun run;
    run.texts.push_back(screen->percent_label->getString());
    const double start = stage().getTime();
    sleigh::Scene* loading = stage().getRunningScene();
    while (stage().getTime() - start < limitSeconds) {
        h.frames(1);
        if (stage().getRunningScene() != loading) {
            run.leftAt = stage().getTime() - start;
            break;
        }
        if (screen->percent_label->getString() != run.texts.back())
            run.texts.push_back(screen->percent_label->getString());
    }
    return run;
}

TEST_P(LoadingScreenTest, BuildsItsPicturesBarAndText) {
    Harness h(GetParam());
    h.clearLog();
    LoadingScreen* s = start(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.diagnostics(), std::vector<std::string>{}); // every file named is packaged
    EXPECT_TRUE(h.logged(sleigh::format("%3.0f", static_cast<double>(GetParam().width))));
    EXPECT_FLOAT_EQ(s->scaleX, sx());
    EXPECT_FLOAT_EQ(s->scaleY, sy());

    const Vec2 centre(GetParam().width / 2, GetParam().height / 2);
    struct Row {
        sleigh::Node* node;
        Vec2 at;
    };
    const Row rows[] = {{s->loading_bg, centre},
                        {s->loading_art, centre},
                        {s->loading_dots[0], {675 * sx(), 440 * sy()}},
                        {s->loading_dots[1], {695 * sx(), 440 * sy()}},
                        {s->loading_dots[2], {715 * sx(), 440 * sy()}},
                        {s->loading_frame, {513 * sx(), 300 * sy()}},
                        {s->loading_bar, {518 * sx(), 300 * sy()}}};
    for (const Row& r : rows) {
        ASSERT_NE(r.node, nullptr);
        EXPECT_FLOAT_EQ(r.node->getPosition().x, r.at.x);
        EXPECT_FLOAT_EQ(r.node->getPosition().y, r.at.y);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), sx());
        EXPECT_FLOAT_EQ(r.node->getScaleY(), sy());
    }
    EXPECT_EQ(s->loading_bg->getTextureFile(), "main_bg.png");
    EXPECT_EQ(s->loading_art->getTextureFile(), "loading_landscape.png");
    EXPECT_EQ(s->loading_dots[1]->getTextureFile(), "Loadinddot.png");
    EXPECT_EQ(s->loading_frame->getTextureFile(), "Loadindbar_1.png");
    EXPECT_EQ(s->loading_bar->getSprite()->getTextureFile(), "Loadindbar_2.png");
    EXPECT_EQ(s->loading_bar->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(s->loading_bar->getBarChangeRate(), Vec2(1, 0));

    // The text is placed at its design point but keeps its own size.
    EXPECT_EQ(s->percent_label->getFontFile(), "fonts/arial.ttf");
    EXPECT_FLOAT_EQ(s->percent_label->getFontSize(), 30.0f);
    EXPECT_FLOAT_EQ(s->percent_label->getPosition().x, 513 * sx());
    EXPECT_FLOAT_EQ(s->percent_label->getPosition().y, 381 * sy());
    EXPECT_FLOAT_EQ(s->percent_label->getScaleX(), 1.0f);

    // Drawn in the order built: the bar over its frame, the text under both.
    const std::vector<sleigh::Node*> order = s->getChildren();
    const std::vector<sleigh::Node*> expected = {
        s->loading_bg,      s->loading_art,   s->loading_dots[0], s->loading_dots[1],
        s->loading_dots[2], s->percent_label, s->loading_frame,   s->loading_bar};
    EXPECT_EQ(order, expected);
}

TEST_P(LoadingScreenTest, DotsLightOneAfterAnotherAndGoOutTogether) {
    Harness h(GetParam());
    LoadingScreen* s = start(h);
    ASSERT_NE(s, nullptr);
    // Sampled inside each phase of the 1.5 s cycle and just before its end, twice over.
    struct Sample {
        double at;
        bool lit[3];
    };
    const Sample samples[] = {{0.3, {false, false, false}}, {0.65, {true, false, false}},
                              {0.9, {true, true, false}},   {1.25, {true, true, true}},
                              {1.45, {true, true, true}},   {1.7, {false, false, false}},
                              {2.15, {true, false, false}}, {2.75, {true, true, true}},
                              {2.95, {true, true, true}},   {3.1, {false, false, false}}};
    double now = 0.0;
    for (const Sample& smp : samples) {
        h.seconds(smp.at - now);
        now = smp.at;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s->loading_dots[i]->isVisible(), smp.lit[i]) << "dot " << i << " at " << now;
    }
}

TEST_P(LoadingScreenTest, TextCountsFromZeroToNinetyNineThenTheMenuFollows) {
    Harness h(GetParam());
    LoadingScreen* s = start(h);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->percent_label->getString(), "0  %");

    const LoadingRun run = runUntilLeft(h, s, 15.0);
    ASSERT_EQ(run.texts.size(), 101u);
    EXPECT_EQ(run.texts[0], "0  %");
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(run.texts[i + 1], std::to_string(i) + " %");
    // 100 ticks fill the bar; the 101st, a little after 10 s, asks for the next frame's switch.
    EXPECT_GE(run.leftAt, 10.1 - 1e-6);
    EXPECT_LE(run.leftAt, 10.2);

    auto* fade = dynamic_cast<sleigh::TransitionScene*>(stage().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), sleigh::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(fade->duration(), 1.0f);
    h.seconds(1.1);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
    EXPECT_EQ(h.find<LoadingScreen>(), nullptr);
    EXPECT_EQ(h.find<All_Phase>(), nullptr);
}

TEST_P(LoadingScreenTest, BarGrowsOnePointPerTickAndIsFullBeforeTheSwitch) {
    Harness h(GetParam());
    LoadingScreen* s = start(h);
    ASSERT_NE(s, nullptr);
    float last = s->loading_bar->getPercentage();
    EXPECT_EQ(last, 0.0f);
    sleigh::Scene* loading = stage().getRunningScene();
    for (int frame = 0; frame < 700 && stage().getRunningScene() == loading; ++frame) {
        h.frames(1);
        if (stage().getRunningScene() != loading) break;
        const float now = s->loading_bar->getPercentage();
        EXPECT_TRUE(now == last || now == last + 1.0f) << last << " -> " << now;
        EXPECT_EQ(s->loading_percent, now == 0.0f ? 0 : static_cast<int>(now) - 1);
        last = now;
    }
    EXPECT_EQ(last, 100.0f);
}

TEST_P(LoadingScreenTest, AfterTheNextLevelRequestTheLoadingLeadsToALevel) {
    Harness h(GetParam());
    isnext = 1;
    Get_Level_No = 4;
    LoadingScreen* s = start(h);
    ASSERT_NE(s, nullptr);
    const LoadingRun run = runUntilLeft(h, s, 15.0);
    ASSERT_GT(run.leftAt, 0.0);
    auto* fade = dynamic_cast<sleigh::TransitionScene*>(stage().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), sleigh::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(fade->duration(), 1.0f);
    h.seconds(1.1);
    All_Phase* level = h.find<All_Phase>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->background, nullptr);
    EXPECT_EQ(level->background->getTextureFile(), "level_4_bg.png");
    EXPECT_EQ(h.find<MainScreen>(), nullptr);
    EXPECT_EQ(isnext, 1); // read, never cleared
}

/// Files that a page is still fetching, as the test says how many have come in.
class FetchingFiles : public sleigh::FileArrival {
  public:
    sleigh::FileCounts now{};
    sleigh::FileCounts counts() override { return now; }
};

/// A moment at which the files' counts change, in seconds since the screen started.
struct Arrival {
    double at;
    std::size_t arrived;
    std::size_t failed;
};

struct WaitCase {
    const char* name;
    std::vector<Arrival> arrivals; // of 10 files; none arrived at the start
    double leftFrom, leftBy;       // when the fade away begins; -1: not in 30 s
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingWaitsForFiles : public ::testing::TestWithParam<WaitCase> {
  protected:
    void SetUp() override { state::resetToProcessStart(); }
};

// The screen never leaves while a file is on its way, leaves a tick after the last one has
// arrived or failed, and keeps its 10 s when the files come sooner.
TEST_P(LoadingWaitsForFiles, LeavesOnlyOnceNoFileIsOnItsWay) {
    const WaitCase& c = GetParam();
    Harness h;
    FetchingFiles files;
    files.now.total = 10;
    sleigh::Backend services = h.backend().services();
    services.files = &files;
    stage().setBackend(services);
    stage().runWithScene(LoadingScreen::createScene());
    h.frames(1);
    LoadingScreen* s = h.find<LoadingScreen>();
    ASSERT_NE(s, nullptr);
    sleigh::Scene* loading = stage().getRunningScene();

    const double start = stage().getTime();
    std::size_t next = 0;
    double leftAt = -1.0;
    while (stage().getTime() - start < 30.0) {
        const double t = stage().getTime() - start;
        for (; next < c.arrivals.size() && c.arrivals[next].at <= t; ++next)
            files.now = {10, c.arrivals[next].arrived, c.arrivals[next].failed};
        // The bar shows no more than the share settled.
        const sleigh::FileCounts& n = files.now;
        if (!n.complete()) {
            EXPECT_LE(s->loading_bar->getPercentage(),
                      10.0f * static_cast<float>(n.arrived + n.failed))
                << "at " << t;
        }
        h.frames(1);
        if (stage().getRunningScene() != loading) {
            leftAt = stage().getTime() - start;
            break;
        }
    }
    if (c.leftBy < 0) {
        EXPECT_LT(leftAt, 0.0) << "left with no file in";
        EXPECT_EQ(s->percent_label->getString(), "0 %");
        return;
    }
    EXPECT_GE(leftAt, c.leftFrom);
    EXPECT_LE(leftAt, c.leftBy);
    h.seconds(1.1);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingWaitsForFiles,
    ::testing::Values(
        WaitCase{"AllInBeforeTheBarIsFull", {{2.0, 4, 0}, {5.0, 10, 0}}, 10.1 - 1e-6, 10.2},
        WaitCase{"LastFileLateTheBarCatchesUp", {{3.0, 6, 0}, {14.0, 10, 0}}, 14.0, 14.25},
        WaitCase{"AFailedFileCountsAsSettled", {{1.0, 9, 1}}, 10.1 - 1e-6, 10.2},
        WaitCase{"FailedLateStillLeaves", {{4.0, 9, 0}, {20.0, 9, 1}}, 20.0, 20.25},
        WaitCase{"NothingInYetStays", {}, -1.0, -1.0}),
    [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

/// A layer under the loading screen that notes every touch it hears.
class Probe : public sleigh::Layer {
  public:
    int heard = 0;
    void onEnter() override {
        sleigh::Layer::onEnter();
        auto l = sleigh::TouchListener::create();
        l->onTouchBegan = [this](sleigh::Touch*, sleigh::Event*) { return ++heard, true; };
        l->onTouchMoved = [this](sleigh::Touch*, sleigh::Event*) { ++heard; };
        l->onTouchEnded = [this](sleigh::Touch*, sleigh::Event*) { ++heard; };
        stage().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), this);
    }
};

TEST_P(LoadingScreenTest, TouchesAreSwallowedAndOnlyAMoveIsLogged) {
    Harness h(GetParam());
    auto scene = sleigh::Scene::create();
    auto probe = std::make_unique<Probe>();
    probe->init();
    Probe* below = scene->addChild(std::move(probe));
    LoadingScreen* s = scene->addChild(LoadingScreen::create());
    ASSERT_NE(s, nullptr);
    stage().runWithScene(std::move(scene));
    h.frames(1);
    h.seconds(1.0);
    h.clearLog();

    h.press({300, 200});
    h.move({340, 215});
    h.release({340, 215});
    EXPECT_EQ(h.log(), std::vector<std::string>{"340 215"});
    EXPECT_EQ(below->heard, 0);
    EXPECT_EQ(stage().getRunningScene(), s->getParent());
    EXPECT_FALSE(stage().hasPendingScene());
}

// The three screens' factories share this wrapper; a failed build must not stop the flow.
TEST(ScreenScene, ALayerThatFailedToBuildGivesAnEmptySceneAndOneDiagnostic) {
    Harness h;
    std::unique_ptr<sleigh::Scene> scene =
        gamekit::sceneWith(std::unique_ptr<LoadingScreen>(), "LoadingScreen");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    ASSERT_EQ(h.diagnostics().size(), 1u);
    EXPECT_NE(h.diagnostics()[0].find("LoadingScreen"), std::string::npos);
    stage().runWithScene(std::move(scene));
    h.tap({100, 100});
    h.frames(2);
    EXPECT_NE(h.scene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadingScreenTest,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}));

} // namespace
