// The share of one core that a window of each screen and popup uses once it has settled: the
// game's real frame loop in a real window (run it under Xvfb), with the renderer the game would
// choose, measured as process CPU time over wall time. Needs DISPLAY; skipped without one.

#include "GameScreens.h"

#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include "sleigh/Log.h"
#include "sleigh/Scene.h"
#include "sleigh/Stage.h"
#include "sleigh/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

using bench::MakeScene;
using bench::Prepare;

constexpr double kSettleSeconds = 3.0; // past the slide-ins and the popup's entrance
constexpr double kMeasureSeconds = 5.0;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void idle(benchmark::State& state, const MakeScene& make, const Prepare& prepare = {}) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    sleigh::setLogEnabled(false);
    Ads::setNoted(false);
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.reset();
    stage.setAssetRoot(YULEFIND_ASSET_DIR);
    sleigh::sdl::SdlBackend backend;
    sleigh::sdl::SdlOptions options;
    options.audio = false;
    options.title = "Yulefind bench";
    if (!backend.open(options)) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    backend.install();
    state::resetToProcessStart();
    Get_Level_No = 1;
    stage.runWithScene(make());
    double share = 0.0;
    for (auto _ : state) {
        const double start = wallSeconds();
        bool prepared = false, measuring = false;
        double wall0 = 0.0, cpu0 = 0.0;
        backend.run([&](double) {
            const double now = wallSeconds() - start;
            if (!prepared && now >= kSettleSeconds / 2) {
                prepared = true;
                if (prepare && stage.getRunningScene()) prepare(*stage.getRunningScene());
            }
            if (!measuring && now >= kSettleSeconds) {
                measuring = true;
                wall0 = wallSeconds();
                cpu0 = processCpuSeconds();
            }
            return now < kSettleSeconds + kMeasureSeconds;
        });
        share = (processCpuSeconds() - cpu0) / (wallSeconds() - wall0);
    }
    state.counters["core_share_pct"] = share * 100.0;
    stage.reset();
    stage.setBackend({});
    sleigh::setLogEnabled(true);
    Ads::setNoted(true);
}

// One benchmark a screen of the shared table, named BM_Idle<screen>.
[[maybe_unused]] const bool kRegistered = [] {
    for (const bench::GameScreen& s : bench::gameScreens()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Idle") + s.name).c_str(),
            [&s](benchmark::State& state) { idle(state, s.make, s.prepare); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
