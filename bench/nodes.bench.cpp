// The engine's own cost per node and frame, headless: N sprites, each with three running
// actions (a turn, a move back and forth, a pulse), stepped and walked for drawing with the
// headless renderer not recording. Reports microseconds per node per frame.

#include "sleigh/Actions.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace sleigh;

class FixedImages : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string&) override { return Size{32, 32}; }
};

void BM_NodesPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage& stage = Stage::instance();
    stage.reset();
    headless::HeadlessBackend headless;
    FixedImages images;
    Backend services = headless.services();
    services.images = &images;
    stage.setBackend(services);

    auto scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        const Vec2 home{static_cast<float>(i % 1000), static_cast<float>((i / 1000) % 768)};
        auto* s = scene->addChild(Sprite::create("bench.png"));
        s->setPosition(home);
        s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        s->runAction(RepeatForever::create(
            Sequence::make(MoveTo::create(1.0f, home + Vec2{40, 25}), MoveTo::create(1.0f, home))));
        s->runAction(RepeatForever::create(
            Sequence::make(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
    }
    stage.runWithScene(std::move(scene));
    const double dt = stage.getAnimationInterval();
    for (int i = 0; i < 10; ++i)
        stage.frame(dt);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        stage.frame(dt);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    state.counters["us_per_node"] =
        spent.count() / (static_cast<double>(state.iterations()) * count);
    state.counters["sizeof_Sprite"] = sizeof(Sprite);
    stage.reset();
    stage.setBackend(Backend{});
}

BENCHMARK(BM_NodesPerFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
