// One run, frame by frame: when replay events and screenshots come due, what tap, background
// and end do, and when a run stops.
#include "Harness.h"
#include "app/Session.h"

#include <gtest/gtest.h>

#include <sleigh/sleigh.h>

#include <sstream>

namespace {

using app::ReplayEvent;
using app::ReplayKind;
using app::Session;
using app::SessionPlan;

// A parse error marks the test as failed but does not stop it, and whatever events the result
// holds are still returned.
std::vector<ReplayEvent> replay(const char* text) {
    auto parsed = app::parseReplay(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.events;
}

// One plan and the stop time it must give. An empty `seconds` means the plan sets no duration, and
// an empty `stop` means the session must have no stop time at all.
struct StopCase {
    const char* name;
    bool headless;
    const char* replayText;
    std::optional<double> seconds;
    std::vector<app::ScreenshotRequest> shots;
    bool autoplay;
    std::optional<double> stop;
};

TEST(AppSession, WhenARunStops) {
    // In the headless rows without `end` or `seconds`, the latest thing planned decides: a last
    // event at 9.5 gives 9.5 + 1 = 10.5, while a screenshot at 20 outlasts 2 + 1 = 3. The same tap
    // in a window gives no stop time, because there only `seconds` or `end` sets one.
    const std::vector<StopCase> cases{
        {"bare headless run", true, "", {}, {}, false, app::kDefaultHeadlessSeconds},
        {"seconds", true, "", 7.5, {}, false, 7.5},
        {"one second after the last event", true, "2 tap 1 1\n9.5 tap 1 1\n", {}, {}, false, 10.5},
        {"end", true, "2 tap 1 1\n4 end\n", {}, {}, false, 4.0},
        {"the earlier of end and seconds", true, "9 end\n", 5.0, {}, false, 5.0},
        {"the earlier of seconds and end", true, "3 end\n", 5.0, {}, false, 3.0},
        {"a later screenshot keeps the run going",
         true,
         "2 tap 1 1\n",
         {},
         {{20, "x.png"}},
         false,
         20.0},
        {"screenshots alone", true, "", {}, {{3, "a.png"}, {8, "b.png"}}, false, 8.0},
        {"autoplay runs until it is done", true, "", {}, {}, true, app::kAutoplayLimitSeconds},
        {"a window runs until it is closed", false, "2 tap 1 1\n", {}, {}, false, {}},
        {"a window with seconds", false, "", 4.0, {}, false, 4.0},
        {"a window with end", false, "6 end\n", {}, {}, false, 6.0},
    };
    for (const auto& c : cases) {
        SessionPlan plan;
        plan.headless = c.headless;
        plan.replay = replay(c.replayText);
        plan.seconds = c.seconds;
        plan.screenshots = c.shots;
        plan.autoplay = c.autoplay;
        // The screenshot callback can be empty even for plans that list screenshots, since no
        // frame is run here: the stop time is read straight after construction.
        Session session(plan, {}, nullptr);
        EXPECT_EQ(session.stopTime(), c.stop) << c.name;
    }
}

/// A scene that notes the game time of every touch phase it hears.
struct NotingScene {
    // Phase letter ('b' began, 'm' moved, 'e' ended) and the stage time when it was heard, in
    // order of arrival.
    std::vector<std::pair<char, double>> heard;
    void run() {
        auto scene = sleigh::Scene::create();
        auto* layer = scene->addChild(sleigh::Layer::create());
        auto l = sleigh::TouchListener::create();
        // Captures `this`, and each listener callback keeps a copy, so the NotingScene must stay
        // alive and in place while touches can still arrive.
        auto note = [this](char c) { heard.emplace_back(c, sleigh::Stage::instance().getTime()); };
        l->onTouchBegan = [note](sleigh::Touch*, sleigh::Event*) {
            note('b');
            return true;
        };
        l->onTouchMoved = [note](sleigh::Touch*, sleigh::Event*) { note('m'); };
        l->onTouchEnded = [note](sleigh::Touch*, sleigh::Event*) { note('e'); };
        sleigh::Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(
            std::move(l), layer);
        sleigh::Stage::instance().runWithScene(std::move(scene));
    }
};

/// Counts the platform's calls.
class CountingApp : public sleigh::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

/// Runs frames as the program does until the session says stop; returns the frames run.
int runFrames(Session& session, Harness& h, int limit = 100000) {
    auto& stage = sleigh::Stage::instance();
    int frames = 0;
    while (frames < limit) {
        double now = stage.getTime();
        // The session gets the current time and the time one frame later. It does its due work
        // inside this call, also in the call that returns false: with `seconds` at 2.0, a
        // screenshot at 2.0 is still taken although no further frame runs.
        if (!session.beforeFrame(now, now + stage.getAnimationInterval())) break;
        h.frames(1);
        ++frames;
    }
    return frames;
}

TEST(AppSession, EventsArriveAtTheFirstFrameAtOrAfterTheirTime) {
    Harness h;
    NotingScene game;
    game.run();
    // The session is never handed this object. It is reached as the current application, which an
    // Application becomes when constructed, so it must exist before the frames run.
    CountingApp app;
    SessionPlan plan;
    plan.headless = true;
    // 0.5 s is exactly frame 30; 0.51 s falls between frames 30 and 31.
    plan.replay = replay("0.5 tap 10 10\n0.51 down 1 1\n0.51 move 2 2\n1.0 up 2 2\n"
                         "1.5 background\n2.0 foreground\n2.5 end\n3.0 tap 5 5\n");
    Session session(plan, {}, nullptr);
    int frames = runFrames(session, h);

    const double f = 1.0 / 60.0;
    // Five phases: began and ended from the tap, then one each from down, move and up. The assert
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(game.heard.size(), 5u);
    EXPECT_EQ(game.heard[0].first, 'b');
    EXPECT_NEAR(game.heard[0].second, 30 * f, 1e-9);
    EXPECT_EQ(game.heard[1].first, 'e') << "a tap ends in the frame it began";
    EXPECT_NEAR(game.heard[1].second, 30 * f, 1e-9);
    EXPECT_EQ(game.heard[2].first, 'b');
    // 0.51 s × 60 = 30.6, so the event waits for frame 31. The move has the same time and arrives
    // in the same frame, after the down, as in the replay text.
    EXPECT_NEAR(game.heard[2].second, 31 * f, 1e-9);
    EXPECT_EQ(game.heard[3].first, 'm');
    EXPECT_NEAR(game.heard[3].second, 31 * f, 1e-9);
    EXPECT_EQ(game.heard[4].first, 'e');
    EXPECT_NEAR(game.heard[4].second, 60 * f, 1e-9);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    // The run stops after the frame at the end's time; the tap after the end never comes.
    EXPECT_EQ(frames, 150);
}

TEST(AppSession, ScreenshotsAtTheirFramesAndTheMissingOnesReported) {
    Harness h;
    NotingScene game;
    game.run();
    std::vector<std::pair<std::string, double>> taken;
    SessionPlan plan;
    plan.headless = true;
    plan.seconds = 2.0;
    // Deliberately not in time order: "fails.png" at 1.5 comes last in the list but must be taken
    // before "last.png" at 2.0. The two requests at 1.01 check that equal times keep their listed
    // order.
    plan.screenshots = {{0.0, "zero.png"}, {1.01, "soon.png"}, {1.01, "same.png"},
                        {2.0, "last.png"}, {2.5, "late.png"},  {1.5, "fails.png"}};
    Session session(
        plan,
        [&](const std::string& path) {
            // Recorded before the result is returned, so the failed write also counts as an
            // attempt. That makes five entries from six requests, with only "late.png" absent.
            taken.emplace_back(path, sleigh::Stage::instance().getTime());
            return path != "fails.png";
        },
        nullptr);
    runFrames(session, h);
    const double f = 1.0 / 60.0;
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[0].first, "zero.png");
    // Compared exactly because no frame has yet added to the clock; the later times are sums of
    // frame steps and need a tolerance.
    EXPECT_EQ(taken[0].second, 0.0) << "the first frame shown, before any has run";
    EXPECT_EQ(taken[1].first, "soon.png");
    EXPECT_NEAR(taken[1].second, 61 * f, 1e-9);
    EXPECT_EQ(taken[2].first, "same.png");
    EXPECT_NEAR(taken[2].second, 61 * f, 1e-9);
    EXPECT_EQ(taken[3].first, "fails.png");
    // It appears once only, so a screenshot that fails is not tried again on the following frames.
    EXPECT_EQ(taken[4].first, "last.png");
    EXPECT_NEAR(taken[4].second, 2.0, 1e-9);

    std::ostringstream err;
    // One failed write and one screenshot never reached together give status 1, and each gets its
    // own message in the stream.
    EXPECT_EQ(session.finish(sleigh::Stage::instance().getTime(), err), 1);
    EXPECT_NE(err.str().find("could not be written to 'fails.png'"), std::string::npos)
        << err.str();
    // An explicit `seconds` of 2.0 is not stretched by the screenshot at 2.5, unlike a headless
    // run without `seconds`, which goes on until its last screenshot.
    EXPECT_NE(err.str().find("the screenshot at 2.5 s ('late.png') was not taken"),
              std::string::npos)
        << err.str();
}

TEST(AppSession, ARunThatDidEverythingEndsWithStatusZero) {
    Harness h;
    SessionPlan plan;
    plan.headless = true;
    plan.seconds = 0.5;
    plan.screenshots = {{0.25, "a.png"}};
    Session session(
        plan, [](const std::string&) { return true; }, nullptr);
    // 0.5 s × 60 = 30 frames. The screenshot at 0.25 s falls due at frame 15, well before the
    // stop.
    EXPECT_EQ(runFrames(session, h), 30);
    std::ostringstream err;
    EXPECT_EQ(session.finish(sleigh::Stage::instance().getTime(), err), 0);
    EXPECT_EQ(err.str(), "");
}

} // namespace
