// The cost of one frame of each of the game's own screens, stepped and drawn through the
// headless backend with the packaged pictures: where frame time goes in the real game.

#include "level/All_Phase.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include "sleigh/Log.h"
#include "sleigh/Scene.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using MakeScene = std::function<std::unique_ptr<sleigh::Scene>()>;

// Frames are measured from 2 s to 7 s after a screen is built, again and again: past the
// slide-ins, and before the loading screen moves on or a level's countdown runs out.
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 300;

void startScene(sleigh::headless::HeadlessBackend& backend, const MakeScene& make) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.reset();
    stage.setVisibleSize({1024, 768});
    stage.setAssetRoot(YULEFIND_ASSET_DIR);
    backend.install();
    state::resetToProcessStart();
    Get_Level_No = 1;
    stage.runWithScene(make());
    backend.step(kSettleFrames);
}

void frameOf(benchmark::State& state, const MakeScene& make, bool record) {
    sleigh::setLogEnabled(false);
    sleigh::headless::HeadlessBackend backend;
    backend.renderer().setRecording(record);
    startScene(backend, make);
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kMeasuredFrames) {
            state.PauseTiming();
            startScene(backend, make);
            frames = 0;
            state.ResumeTiming();
        }
        backend.step(1);
    }
    state.counters["draws/frame"] = static_cast<double>(backend.renderer().lastFrameCallCount());
    sleigh::Stage::instance().reset();
    backend.uninstall();
    sleigh::setLogEnabled(true);
}

void BM_LoadingScreen(benchmark::State& s) {
    frameOf(s, LoadingScreen::createScene, s.range(0));
}
void BM_MainMenu(benchmark::State& s) {
    frameOf(s, MainScreen::createScene, s.range(0));
}
void BM_LevelSelection(benchmark::State& s) {
    frameOf(s, level_screen::createScene, s.range(0));
}
void BM_Level1(benchmark::State& s) {
    frameOf(s, All_Phase::createScene, s.range(0));
}

// Argument: 0 steps only (what a headless run pays), 1 also records every draw.
BENCHMARK(BM_LoadingScreen)->Arg(0)->Arg(1);
BENCHMARK(BM_MainMenu)->Arg(0)->Arg(1);
BENCHMARK(BM_LevelSelection)->Arg(0)->Arg(1);
BENCHMARK(BM_Level1)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
