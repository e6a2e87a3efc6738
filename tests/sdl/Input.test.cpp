// Real mouse input in a real window (Xvfb and xdotool): clicks reach a touch listener at the
// right world point, also after the window has been resized and the frame letterboxed.
#include "SdlTestSupport.h"

#include "sleigh/Application.h"
#include "sleigh/EventDispatcher.h"
#include "sleigh/Layer.h"
#include "sleigh/Scene.h"
#include "sleigh/View.h"

#include <unistd.h>

#include <chrono>
#include <thread>

using namespace sleigh;
using namespace sdltest;

namespace {

struct Seen {
    TouchPhase phase;
    Vec2 at;
};

class Input : public StageOnSdl {
  protected:
    void SetUp() override {
        if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
        // Other test programs may have windows on the same X server: ours has a title of its own.
        title = "sleigh-sdl-input-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_NO_FATAL_FAILURE(openBackend(false, {1024, 768}, false, title.c_str()));
        if (IsSkipped()) return;
        auto scene = Scene::create();
        auto layer = Layer::create();
        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back({TouchPhase::Began, t->getLocation()});
            return true;
        };
        listener->onTouchEnded = [this](Touch* t, Event*) {
            seen.push_back({TouchPhase::Ended, t->getLocation()});
        };
        Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(
            std::move(listener), layer.get());
        scene->addChild(std::move(layer));
        Stage::instance().runWithScene(std::move(scene));
        step(5);
    }

    /// Runs frames while the X server delivers what xdotool sent.
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            backend.pumpEvents();
            Stage::instance().frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    /// Runs xdotool against our window; true when it succeeded.
    bool xdotool(const std::string& commands) {
        const std::string cmd = "xdotool search --sync --name '^" + title + "$' " + commands;
        return std::system(cmd.c_str()) == 0;
    }
    /// Clicks at a point of our window and runs frames until the tap has arrived. The X server
    /// may be shared with other tests' windows that can cover ours for a moment, so the window
    /// is raised first and the click is tried a few times.
    bool tapAt(int x, int y) {
        for (int attempt = 0; attempt < 5 && seen.size() < 2; ++attempt) {
            seen.clear();
            if (!xdotool("windowraise %1 mousemove --window %1 " + std::to_string(x) + " " +
                         std::to_string(y) + " click 1"))
                return false;
            for (int i = 0; i < 100 && seen.size() < 2; ++i)
                step(1);
        }
        return seen.size() >= 2;
    }

    std::string title;
    std::vector<Seen> seen;
};

TEST_F(Input, ClickReachesTheListenerAtTheWorldPoint) {
    ASSERT_TRUE(tapAt(100, 200));
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    // Window pixel (100, 200) from the top left is world (100, 568) from the bottom left.
    EXPECT_NEAR(seen[0].at.x, 100, 1.0);
    EXPECT_NEAR(seen[0].at.y, 568, 1.0);
}

TEST_F(Input, AfterAResizeClicksAreMappedThroughTheLetterbox) {
    ASSERT_TRUE(xdotool("windowsize --sync %1 512 768"));
    step(10);
    // 512 x 768 shows the area at half size, 384 high, with 192-pixel bars above and below.
    ASSERT_TRUE(tapAt(256, 288));
    EXPECT_NEAR(seen[0].at.x, 512, 2.0);
    EXPECT_NEAR(seen[0].at.y, 768 - 96 * 2, 2.0);

    // A click on a bar is not a touch of the game.
    seen.clear();
    ASSERT_TRUE(xdotool("windowraise %1 mousemove --window %1 256 50 click 1"));
    step(40);
    EXPECT_TRUE(seen.empty());
}

/// Records the platform's calls, and stops and starts the frame loop as the game does.
class RecordingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.emplace_back("background");
        Stage::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.emplace_back("foreground");
        Stage::instance().startAnimation();
    }
    std::vector<std::string> calls;
};

TEST_F(Input, HidingTheWindowIsTheBackgroundAndShowingItAgainTheForeground) {
    RecordingApp app;
    ASSERT_TRUE(xdotool("windowunmap --sync %1"));
    for (int i = 0; i < 200 && app.calls.empty(); ++i)
        step(1);
    EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
    EXPECT_FALSE(Stage::instance().isAnimating());

    ASSERT_TRUE(xdotool("windowmap --sync %1"));
    for (int i = 0; i < 200 && app.calls.size() < 2; ++i)
        step(1);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(Stage::instance().isAnimating());
}

} // namespace
