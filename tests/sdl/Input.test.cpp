// Real mouse input in a real window (Xvfb and xdotool): clicks reach a touch listener at the
// right world point, also after the window has been resized and the frame letterboxed.
#include "SdlTestSupport.h"

#include "sleigh/Application.h"
#include "sleigh/EventDispatcher.h"
#include "sleigh/Layer.h"
#include "sleigh/Scene.h"
#include "sleigh/View.h"

#include <algorithm>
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
        ASSERT_NO_FATAL_FAILURE(openBackend(false, {kWidth, kHeight}, false));
        if (IsSkipped()) return;
        // xdotool is given our window's own id: searching the shared X server by name walks
        // every other test's windows, and one destroyed during the walk fails the search.
        window = std::to_string(backend.nativeWindowId());
        ASSERT_NE(window, "0") << "no X11 window id";
        // The input tests run at the same time on one X server; each window gets a column of
        // the screen of its own, so that one test's click never lands in another's window.
        ASSERT_TRUE(xdotool("windowmove --sync %1 " + std::to_string(screenColumn()) + " 0"));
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

    static constexpr float kWidth = 400, kHeight = 300;

    /// The left edge of this test's column of the screen (see SetUp).
    static int screenColumn() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        static const std::vector<std::string> order{
            "ClickReachesTheListenerAtTheWorldPoint",
            "AfterAResizeClicksAreMappedThroughTheLetterbox",
            "HidingTheWindowIsTheBackgroundAndShowingItAgainTheForeground"};
        const auto at = std::find(order.begin(), order.end(), name);
        return 420 * static_cast<int>(at - order.begin());
    }

    /// Runs frames while the X server delivers what xdotool sent.
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            backend.pumpEvents();
            Stage::instance().frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    /// Runs xdotool commands in which every "%1" stands for our window; true when it succeeded.
    bool xdotool(std::string commands) {
        for (auto at = commands.find("%1"); at != std::string::npos; at = commands.find("%1", at))
            commands.replace(at, 2, window);
        return std::system(("xdotool " + commands).c_str()) == 0;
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

    std::string window; // the X11 id of our window, in decimal
    std::vector<Seen> seen;
};

TEST_F(Input, ClickReachesTheListenerAtTheWorldPoint) {
    ASSERT_TRUE(tapAt(100, 200));
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    // Window pixel (100, 200) from the top left is world (100, 100) from the bottom left.
    EXPECT_NEAR(seen[0].at.x, 100, 1.0);
    EXPECT_NEAR(seen[0].at.y, 100, 1.0);
}

TEST_F(Input, AfterAResizeClicksAreMappedThroughTheLetterbox) {
    ASSERT_TRUE(xdotool("windowsize --sync %1 200 300"));
    step(10);
    // 200 x 300 shows the 400 x 300 area at half size, 150 high, with 75-pixel bars above
    // and below; window pixel (100, 123) is 48 pixels into the picture.
    ASSERT_TRUE(tapAt(100, 123));
    EXPECT_NEAR(seen[0].at.x, 200, 2.0);
    EXPECT_NEAR(seen[0].at.y, 300 - 48 * 2, 2.0);

    // A click on a bar is not a touch of the game.
    seen.clear();
    ASSERT_TRUE(xdotool("windowraise %1 mousemove --window %1 100 20 click 1"));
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
