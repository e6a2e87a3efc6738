// CPU time of one frame of each of the game's screens and popups as a window pays it: stepped,
// drawn and presented through the SDL backend's software renderer at 1024 x 768 on SDL's
// offscreen video driver (no display needed). Reports the median, the 99th percentile and the
// worst frame, in milliseconds of this thread's CPU time, and the quads of a drawn frame.
// Argument 0: frames as the game runs them (a still frame is skipped); 1: every frame drawn
// again, which is what a frame costs whenever something on that screen moves.

#include "GameScreens.h"

#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include "sleigh/Log.h"
#include "sleigh/Scene.h"
#include "sleigh/Stage.h"
#include "sleigh/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::MakeScene;
using bench::Prepare;

// Measured from 2 s after a screen is built (past the slide-ins) for 5 s, then built again.
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 300;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void startScene(const MakeScene& make, const Prepare& prepare) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.reset();
    state::resetToProcessStart();
    Get_Level_No = 1;
    stage.runWithScene(make());
    const double dt = stage.getAnimationInterval();
    for (int i = 0; i < kSettleFrames / 2; ++i)
        stage.frame(dt);
    if (prepare) prepare(*stage.getRunningScene());
    for (int i = 0; i < kSettleFrames / 2; ++i)
        stage.frame(dt);
}

void screen(benchmark::State& state, const MakeScene& make, const Prepare& prepare = {}) {
    const bool redrawAll = state.range(0) != 0;
    sleigh::setLogEnabled(false);
    Ads::setNoted(false);
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.reset();
    stage.setAssetRoot(YULEFIND_ASSET_DIR);
    sleigh::sdl::SdlBackend backend;
    sleigh::sdl::SdlOptions options;
    options.offscreen = true;
    options.audio = false;
    options.vsync = false;
    if (!backend.open(options)) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    backend.install();
    startScene(make, prepare);
    const double dt = stage.getAnimationInterval();
    std::vector<double> ms;
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kMeasuredFrames) {
            state.PauseTiming();
            startScene(make, prepare);
            frames = 0;
            state.ResumeTiming();
        }
        if (redrawAll) stage.markChanged();
        const double before = threadCpuMs();
        stage.frame(dt);
        ms.push_back(threadCpuMs() - before);
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0
                          : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
    state.counters["draws"] = backend.lastFrameDrawCalls();
    state.counters["quads"] = backend.lastFrameQuads();
    stage.reset();
    stage.setBackend({});
    sleigh::setLogEnabled(true);
    Ads::setNoted(true);
}

// One benchmark a screen of the shared table, named BM_<screen>.
[[maybe_unused]] const bool kRegistered = [] {
    for (const bench::GameScreen& s : bench::gameScreens()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_") + s.name).c_str(),
            [&s](benchmark::State& state) { screen(state, s.make, s.prepare); })
            ->Arg(0)
            ->Arg(1)
            ->Iterations(900)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
