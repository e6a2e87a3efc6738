// Recording touches: what reaches the game is written as replay lines that read back to the
// same touches, and the game still receives every touch.
#include "AppProcess.h"
#include "Harness.h"
#include "TempDir.h"
#include "app/Replay.h"
#include "app/TouchRecorder.h"

#include <gtest/gtest.h>

#include <sleigh/sleigh.h>

#include <sstream>

namespace {

using app::ReplayKind;

/// A scene whose layer claims and counts the touches it hears, swallowing them as the game's
/// screens do.
struct CountingScene {
    int began = 0, moved = 0, ended = 0;
    void run() {
        auto scene = sleigh::Scene::create();
        auto layer = sleigh::Layer::create();
        auto l = sleigh::TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](sleigh::Touch*, sleigh::Event*) { return ++began > 0; };
        l->onTouchMoved = [this](sleigh::Touch*, sleigh::Event*) { ++moved; };
        l->onTouchEnded = [this](sleigh::Touch*, sleigh::Event*) { ++ended; };
        sleigh::Layer* raw = scene->addChild(std::move(layer));
        sleigh::Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(
            std::move(l), raw);
        sleigh::Stage::instance().runWithScene(std::move(scene));
    }
};

class AppRecorder : public ::testing::Test {
  protected:
    /// One frame as the program runs it: the recorder looks at the scene first.
    void frame() {
        recorder.attach();
        h.frames(1);
    }
    std::vector<app::ReplayEvent> written() {
        recorder.finish();
        auto parsed = app::parseReplay(out.str());
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.events;
    }
    Harness h;
    std::ostringstream out;
    app::TouchRecorder recorder{out};
    CountingScene game;
};

TEST_F(AppRecorder, TapsDragsAndTheirFrames) {
    game.run();
    frame();
    sleigh::Stage& stage = sleigh::Stage::instance();
    recorder.attach();
    h.tap({100, 200});
    const double tapTime = stage.getTime();
    recorder.attach();
    h.press({10, 20});
    const double downTime = stage.getTime();
    recorder.attach();
    h.move({15, 25});
    recorder.attach();
    h.release({15, 26});
    const double upTime = stage.getTime();

    auto events = written();
    ASSERT_EQ(events.size(), 4u) << out.str();
    EXPECT_EQ(events[0].kind, ReplayKind::Tap);
    EXPECT_EQ(events[0].point, (sleigh::Vec2{100, 200}));
    EXPECT_EQ(events[1].kind, ReplayKind::Down);
    EXPECT_EQ(events[2].kind, ReplayKind::Move);
    EXPECT_EQ(events[2].point, (sleigh::Vec2{15, 25}));
    EXPECT_EQ(events[3].kind, ReplayKind::Up);
    // Each is written for the frame that delivered it, never later.
    EXPECT_LE(events[0].time, tapTime);
    EXPECT_GT(events[0].time, tapTime - stage.getAnimationInterval());
    EXPECT_LE(events[1].time, downTime);
    EXPECT_LE(events[3].time, upTime);
    EXPECT_GT(events[3].time, upTime - stage.getAnimationInterval());
    // The game heard everything, although it swallows touches.
    EXPECT_EQ(game.began, 2);
    EXPECT_EQ(game.moved, 1);
    EXPECT_EQ(game.ended, 2);
}

TEST_F(AppRecorder, KeepsHearingAfterEveryListenerIsRemovedAndOnANewScene) {
    game.run();
    frame();
    // A game over removes every listener, in the middle of a touch.
    recorder.attach();
    h.press({1, 1});
    sleigh::Stage::instance().getEventDispatcher().removeAllListeners();
    frame();
    h.release({1, 1});
    frame();
    recorder.attach();
    h.tap({2, 2});
    // A new scene gets its own listening node.
    sleigh::Stage::instance().replaceScene(sleigh::Scene::create());
    frame();
    frame();
    recorder.attach();
    h.tap({3, 3});

    auto events = written();
    std::vector<std::pair<ReplayKind, float>> seen;
    for (const auto& e : events)
        seen.emplace_back(e.kind, e.point.x);
    EXPECT_EQ(seen,
              (std::vector<std::pair<ReplayKind, float>>{
                  {ReplayKind::Down, 1.0f}, {ReplayKind::Tap, 2.0f}, {ReplayKind::Tap, 3.0f}}))
        << out.str();
}

TEST_F(AppRecorder, AppEventsAndTheEnd) {
    recorder.noteEvent(ReplayKind::Background, 3.5);
    recorder.noteEvent(ReplayKind::Foreground, 4.0);
    recorder.noteEvent(ReplayKind::End, 9.25);
    auto events = written();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ReplayKind::Background);
    EXPECT_EQ(events[1].kind, ReplayKind::Foreground);
    EXPECT_EQ(events[2].kind, ReplayKind::End);
    EXPECT_EQ(events[2].time, 9.25);
}

struct RecordCase {
    const char* name;
    const char* replay;
    /// A line the run must not log (empty: none).
    const char* absent;
};

// The real program: a run that replays a file while recording writes a file that replays to
// the same game log, and a touch held while the app goes to the background is cancelled there,
// as a hidden window cancels it.
TEST(AppRecordReplay, ARecordingReplaysToTheSameRun) {
    const std::vector<RecordCase> cases{
        {"app events and a tap in one frame",
         "5.5 background\n5.5 foreground\n5.5 tap 343 603\n12.0 tap 490 300\n", ""},
        {"a held touch hidden",
         "12 down 900 100\n12.5 background\n13 foreground\n13.5 up 900 100\n",
         "Toched Ended...:Point(POSX*900,POSY*100)"},
    };
    TempDir scratch;
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "case" + std::to_string(i++);
        const auto replay = scratch / (tag + ".replay");
        const auto recorded = scratch / (tag + ".recorded");
        app_test::writeFile(replay, c.replay);
        auto first =
            app_test::runYulefind({"--headless", "--data-dir", (scratch / (tag + "a")).string(),
                                   "--replay", replay.string(), "--record", recorded.string()},
                                  scratch.path(), tag + "-first");
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string text = app_test::readFile(recorded);
        auto parsed = app::parseReplay(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error << "\n" << text;
        if (*c.absent) {
            EXPECT_EQ(app_test::count(app_test::lines(first.out), c.absent), 0);
        }

        auto again =
            app_test::runYulefind({"--headless", "--data-dir", (scratch / (tag + "b")).string(),
                                   "--replay", recorded.string()},
                                  scratch.path(), tag + "-again");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out) << text;
    }
}

} // namespace
