// The application object: the start-up sequence with a clean, a used and an odd store, an
// existing view, the context attributes, and going to the background and back.
#include "Harness.h"
#include "app/GameApplication.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <sleigh/View.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Runs every test once per view size. Members are built in the order written, so the harness is in
// place before the application object is constructed, and is destroyed after it.
class AppStartup : public ::testing::TestWithParam<sleigh::Size> {
  protected:
    // The game's state lives in globals such as `Get_Level_No`, which outlast a single test in the
    // same process. Without this reset a test would start from the level the one before it left.
    void SetUp() override {
        state::resetToProcessStart();
        Ads::clearRequests();
    }
    Harness h{GetParam()};
    GameApplication app;
    sleigh::Stage& stage = sleigh::Stage::instance();
    // The visible width as the loading screen logs it, without decimals: 1024 gives "1024".
    static std::string width() {
        return sleigh::format("%3.0f", static_cast<double>(GetParam().width));
    }
};

TEST_P(AppStartup, FirstRunOnACleanStore) {
    // An assert, because a leftover first-run marker would send the launch down the other branch
    // and make the checks below meaningless.
    ASSERT_TRUE(h.store().entries().empty());
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_TRUE(h.store().getBool("isRunMoreThanOnce"));
    ASSERT_TRUE(h.store().has("GET_LEVEL_NO"));
    // Level 0 is written out explicitly. Reading a missing key could look the same, which is why
    // `has` is asserted first.
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(Get_Level_No, 0);
    // The loading screen is built (it logs the visible width) before the level is loaded.
    EXPECT_EQ(h.log(), (std::vector<std::string>{width(), "GET_LEVEL_NO===0"}));

    ASSERT_NE(stage.getView(), nullptr);
    EXPECT_EQ(stage.getView()->getTitle(), "My Game");
    EXPECT_FALSE(stage.isDisplayStats());
    EXPECT_EQ(stage.getAnimationInterval(), 0.016666666666666666);
    // The loading screen is the first scene, entered at once (no transition).
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_FALSE(stage.isInTransition());
    EXPECT_NE(h.find<LoadingScreen>(), nullptr);
    // Launching makes no ad request and leaves the stage running.
    EXPECT_TRUE(Ads::requests().empty());
    EXPECT_FALSE(stage.isPaused());
}

struct StoredCase {
    const char* name;
    // Compared as a whole with `entries()`, so the keys must be listed in the order the store
    // returns them.
    Entries before; // what earlier runs left
    int expectedLevel;
};

// The loaded level is held between 0 and 10, but only in memory: a stored 11 loads as 10 and a
// stored -2 as 0, while the store keeps the 11 and the -2.
TEST_P(AppStartup, LaterRunsLoadTheStoredLevelWithoutWriting) {
    const std::vector<StoredCase> cases{
        {"progress 4", {{"GET_LEVEL_NO", "4"}, {"isRunMoreThanOnce", "true"}}, 4},
        {"progress 10", {{"GET_LEVEL_NO", "10"}, {"isRunMoreThanOnce", "true"}}, 10},
        {"no level key", {{"isRunMoreThanOnce", "true"}}, 0},
        {"progress above the last level",
         {{"GET_LEVEL_NO", "11"}, {"isRunMoreThanOnce", "true"}},
         10},
        {"negative progress", {{"GET_LEVEL_NO", "-2"}, {"isRunMoreThanOnce", "true"}}, 0},
        {"other keys kept",
         {{"GET_LEVEL_NO", "3"},
          {"Level_2_Get_Hint", "1"},
          {"SET_LEVEL_SCORE", "75"},
          {"isRunMoreThanOnce", "true"}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store, and the reference to it is taken only after this swap,
        // since the old store is gone by then.
        stage.setStore(std::make_unique<sleigh::MemoryStore>());
        state::resetToProcessStart();
        h.clearLog();
        auto& store = h.store();
        for (const auto& [key, value] : c.before) {
            // The text "true" selects a bool entry; any other text goes through `std::stoi`, which
            // throws if it does not start with a number.
            if (value == "true") {
                store.setBool(key, true);
            } else {
                store.setInt(key, std::stoi(value));
            }
        }
        Entries before = store.entries();
        // Checks the seeding itself, so that a later difference can only come from the launch.
        ASSERT_EQ(before, c.before);

        EXPECT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(Get_Level_No, c.expectedLevel);
        EXPECT_EQ(store.entries(), before) << "nothing is written at a later start";
        // The log was cleared for this case, so the whole of it must be these two lines: the width
        // first, then the level after clamping.
        EXPECT_EQ(h.log(), (std::vector<std::string>{
                               width(), "GET_LEVEL_NO===" + std::to_string(c.expectedLevel)}));
    }
}

TEST_P(AppStartup, AFirstRunMarkerOtherThanTrueCountsAsAFirstRun) {
    // The key is present but false, so a check for mere presence of the marker would wrongly treat
    // this as a later run.
    h.store().setBool("isRunMoreThanOnce", false);
    // Any level but 0 would do here; it has to differ from the value the first-run branch writes.
    h.store().setInt("GET_LEVEL_NO", 6);
    app.applicationDidFinishLaunching();
    // The first-run branch stores the process-start level (0) over the old value.
    EXPECT_TRUE(h.store().getBool("isRunMoreThanOnce"));
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(Get_Level_No, 0);
}

TEST_P(AppStartup, AViewThatIsThereAlreadyIsKept) {
    stage.setView(sleigh::View::create("activity view"));
    const sleigh::View* existing = stage.getView();
    app.applicationDidFinishLaunching();
    // The same pointer and the old title together show that the launch neither replaced the view
    // nor renamed it.
    EXPECT_EQ(stage.getView(), existing);
    EXPECT_EQ(stage.getView()->getTitle(), "activity view");
}

TEST_P(AppStartup, ContextAttributesForEveryView) {
    // Starts from values that differ from the expected ones. The attributes are static and shared
    // by all views, so an earlier test could otherwise have set the right ones already.
    sleigh::GLContextAttrs other;
    other.depthBits = 16;
    other.stencilBits = 0;
    other.alphaBits = 0;
    sleigh::View::setGLContextAttrs(other);
    app.initGLContextAttrs();
    sleigh::GLContextAttrs expected;
    expected.redBits = expected.greenBits = expected.blueBits = expected.alphaBits = 8;
    expected.depthBits = 24;
    expected.stencilBits = 8;
    // Compares the whole struct, so attributes not assigned above must equal those of a freshly
    // constructed one.
    EXPECT_EQ(sleigh::View::getGLContextAttrs(), expected);
}

TEST_P(AppStartup, TheApplicationRegistersItself) {
    // Nothing has been launched at this point: the fixture's construction of `app` alone must have
    // registered it.
    EXPECT_EQ(sleigh::Application::getInstance(), &app);
}

TEST_P(AppStartup, BackgroundStopsTheLoopAndTheMusicForegroundResumesBoth) {
    app.applicationDidFinishLaunching();
    // On to the main menu, whose music plays.
    h.seconds(12.0);
    ASSERT_NE(h.find<MainScreen>(), nullptr);
    ASSERT_TRUE(stage.getAudio().isMusicPlaying());
    // Drops the calls made on the way to the menu, so the next comparison sees only what going to
    // the background causes.
    h.audio().clear();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(stage.isAnimating());
    EXPECT_TRUE(stage.getAudio().isMusicPaused());
    EXPECT_EQ(h.audio().lines(), std::vector<std::string>{"pauseMusic"});
    EXPECT_FALSE(stage.isPaused()) << "the game's own pause is a different switch";

    // While hidden, frames only move the clock: the menu's animations stand still.
    MainScreen* menu = h.find<MainScreen>();
    const float scale = menu->main_text_1->getScaleX();
    // Taken while hidden, to show that the five seconds below add no stage frames even though the
    // harness keeps running.
    const unsigned long frames = stage.getFrameCount();
    h.seconds(5.0);
    EXPECT_EQ(menu->main_text_1->getScaleX(), scale);
    EXPECT_EQ(stage.getFrameCount(), frames);

    h.audio().clear();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(stage.isAnimating());
    EXPECT_TRUE(stage.getAudio().isMusicPlaying());
    EXPECT_EQ(h.audio().lines(), std::vector<std::string>{"resumeMusic"});
    h.seconds(0.5);
    EXPECT_NE(menu->main_text_1->getScaleX(), scale) << "the animations go on";
    // Sound effects and the sound switch are not touched.
    EXPECT_EQ(MUSIC, 1);
}

TEST_P(AppStartup, BackgroundDuringAPausedLevelKeepsItsPause) {
    app.applicationDidFinishLaunching();
    // Picks the level directly in the global instead of going through the menu.
    Get_Level_No = 2;
    stage.replaceScene(All_Phase::createScene());
    h.frames(2);
    All_Phase* level = h.find<All_Phase>();
    ASSERT_NE(level, nullptr);
    level->Pause_btn_click(nullptr);
    ASSERT_TRUE(stage.isPaused());

    app.applicationDidEnterBackground();
    h.seconds(3.0);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(stage.isAnimating());
    // Two separate switches: returning to the foreground turns the loop on again but must not
    // clear a pause the player set.
    EXPECT_TRUE(stage.isPaused()) << "the level stays frozen under its pause popup";
    EXPECT_EQ(level->popup_shown, 1.0f);

    // A running level: the countdown stops while hidden and goes on afterwards.
    level->Resume_game(nullptr);
    ASSERT_FALSE(stage.isPaused());
    h.seconds(2.0);
    // Read after two running seconds, so the countdown is already under way. The ten hidden
    // seconds must cost nothing and the one visible second afterwards exactly one.
    const int left = Coman_Panal_obj->time_left;
    app.applicationDidEnterBackground();
    h.seconds(10.0);
    EXPECT_EQ(Coman_Panal_obj->time_left, left);
    app.applicationWillEnterForeground();
    h.seconds(1.0);
    EXPECT_EQ(Coman_Panal_obj->time_left, left - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppStartup,
                         ::testing::Values(sleigh::Size{1024, 768}, sleigh::Size{2048, 1536}),
                         [](const ::testing::TestParamInfo<sleigh::Size>& p) {
                             // The cast to int matters: `std::to_string` of a float gives
                             // "1024.000000", and GoogleTest does not accept a dot in a test name.
                             // The result here is "1024x768".
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

} // namespace
