// Every backend this build has plays the same short game through the backend contract (open,
// install, the loop's tick, hide and show, the title) and must write the same game log.
#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameRun.h"
#include "app/Replay.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <sleigh/backends/MakeBackend.h>
#include <sleigh/sleigh.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sleigh::backends::BackendKind;

/// Level 1 from the menu to its completion, with a trip to the background and back.
std::vector<app::ReplayEvent> levelOneReplay() {
    std::ifstream in(std::string(YULEFIND_TEST_FIXTURES) + "/replays/level1-complete.replay");
    std::ostringstream text;
    text << in.rdbuf();
    app::ReplayParseResult parsed = app::parseReplay(text.str());
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.events;
}

/// What one backend made of the scenario.
struct Outcome {
    std::vector<std::string> log;
    std::vector<std::pair<std::string, std::string>> store;
    std::string title;
    std::vector<double> nows;
    double endTime = 0.0;
    int status = -1;
};

/// Ticks the run and, at the replay's background and foreground times, hides and shows the
/// program through the backend instead of through the replay.
class HidingTicker : public sleigh::kit::FrameTicker {
  public:
    HidingTicker(app::GameRun& run, sleigh::kit::Platform& backend, double hideAt, double showAt)
        : run_(run), backend_(backend), hideAt_(hideAt), showAt_(showAt) {}
    bool tick(double now) override {
        constexpr double kTolerance = 1e-6; // as the replay's events come due
        if (!hidden_ && now >= hideAt_ - kTolerance) {
            hidden_ = true;
            backend_.hide();
            backend_.hide(); // a second event for the same change reaches nobody
        }
        if (!shown_ && now >= showAt_ - kTolerance) {
            shown_ = true;
            backend_.show();
            backend_.show();
        }
        nows.push_back(now);
        return run_.tick(now);
    }
    /// Every `now` the loop passed, in order.
    std::vector<double> nows;

  private:
    app::GameRun& run_;
    sleigh::kit::Platform& backend_;
    double hideAt_, showAt_;
    bool hidden_ = false, shown_ = false;
};

/// Plays level 1 on a backend of `kind`; nothing when this build has none. With
/// `throughBackend` the replay's background and foreground become the backend's hide and show.
std::optional<Outcome> play(BackendKind kind, bool throughBackend) {
    std::unique_ptr<sleigh::kit::Platform> backend = sleigh::backends::makeBackend(kind);
    if (!backend) return std::nullopt;
    Harness h;
    state::resetToProcessStart(); // each play starts as a fresh process does
    GameApplication application;
    application.initGLContextAttrs();
    sleigh::kit::PlatformOptions options;
    options.visibleSize = {1024, 768};
    options.title = "Yulefind";
    EXPECT_TRUE(backend->open(options)) << backend->error();
    backend->install();
    application.applicationDidFinishLaunching();

    app::SessionPlan plan;
    plan.headless = true;
    plan.replay = levelOneReplay();
    double hideAt = 0, showAt = 0;
    if (throughBackend) {
        std::erase_if(plan.replay, [&](const app::ReplayEvent& e) {
            if (e.kind == app::ReplayKind::Background) hideAt = e.time;
            if (e.kind == app::ReplayKind::Foreground) showAt = e.time;
            return e.kind == app::ReplayKind::Background || e.kind == app::ReplayKind::Foreground;
        });
        EXPECT_GT(showAt, hideAt);
    } else {
        hideAt = showAt = 1e9; // the replay's own events do it
    }
    std::ostringstream err;
    app::GameRun run(std::move(plan), {}, nullptr, err);
    HidingTicker ticker(run, *backend, hideAt, showAt);
    run.begin();
    backend->run(ticker);
    Outcome o;
    o.endTime = sleigh::Stage::instance().getTime();
    o.store = h.store().entries();
    o.status = run.end();
    backend->uninstall();
    o.log = h.log();
    o.title = backend->title();
    o.nows = ticker.nows;
    return o;
}

TEST(BackendContract, EveryBackendPlaysTheSameGameWithTheSameLog) {
    // The reference: the headless backend with the replay's own background and foreground.
    const std::optional<Outcome> reference = play(BackendKind::Headless, false);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->status, 0);
    ASSERT_GT(reference->log.size(), 10u);
    EXPECT_NE(std::find(reference->log.begin(), reference->log.end(), "you win......"),
              reference->log.end())
        << "the scenario plays level 1 to its end";

    int compared = 0;
    for (BackendKind kind : {BackendKind::Headless, BackendKind::Offscreen}) {
        const std::optional<Outcome> o = play(kind, true);
        if (!o) continue; // not in this build
        ++compared;
        SCOPED_TRACE(kind == BackendKind::Headless ? "headless" : "offscreen");
        EXPECT_EQ(o->status, 0);
        EXPECT_EQ(o->log, reference->log);
        EXPECT_EQ(o->store, reference->store);
        EXPECT_EQ(o->nows, reference->nows) << "the same frames, ticked with the same now";
        EXPECT_EQ(o->endTime, reference->endTime);
        EXPECT_EQ(o->title, "Yulefind");
    }
    EXPECT_GE(compared, 1);
}

} // namespace
