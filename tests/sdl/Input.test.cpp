// Real mouse input in a real window (Xvfb and xdotool): clicks reach a touch listener at the
// right world point, also after the window has been resized and the frame letterboxed.
#include "SdlTestSupport.h"

#include "sleigh/EventDispatcher.h"
#include "sleigh/Layer.h"
#include "sleigh/Scene.h"
#include "sleigh/View.h"

#include <chrono>
#include <thread>

using namespace sleigh;
using namespace sdltest;

namespace {

constexpr const char* kTitle = "sleigh-sdl-input-test";

struct Seen {
    TouchPhase phase;
    Vec2 at;
};

class Input : public StageOnSdl {
  protected:
    void SetUp() override {
        if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
        ASSERT_NO_FATAL_FAILURE(openBackend(false, {1024, 768}, false, kTitle));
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
        const std::string cmd =
            std::string("xdotool search --sync --name '^") + kTitle + "$' " + commands;
        return std::system(cmd.c_str()) == 0;
    }
    /// Frames until a touch has begun and ended (bounded: xdotool's events are asynchronous).
    bool awaitTap() {
        for (int i = 0; i < 400 && seen.size() < 2; ++i)
            step(1);
        return seen.size() >= 2;
    }

    std::vector<Seen> seen;
};

TEST_F(Input, ClickReachesTheListenerAtTheWorldPoint) {
    ASSERT_TRUE(xdotool("mousemove --window %1 100 200 click 1"));
    ASSERT_TRUE(awaitTap());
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
    ASSERT_TRUE(xdotool("mousemove --window %1 256 288 click 1"));
    ASSERT_TRUE(awaitTap());
    EXPECT_NEAR(seen[0].at.x, 512, 2.0);
    EXPECT_NEAR(seen[0].at.y, 768 - 96 * 2, 2.0);

    // A click on a bar is not a touch of the game.
    seen.clear();
    ASSERT_TRUE(xdotool("mousemove --window %1 256 50 click 1"));
    step(40);
    EXPECT_TRUE(seen.empty());
}

} // namespace
