// The cost of one headless frame of a busy scene: 200 sprites with 10 running actions each and
// two particle systems of 300 particles, stepped and drawn through the headless backend.
// Pictures come from a fake image source (every picture 32 x 32) so no game asset is needed.

#include "sleigh/Actions.h"
#include "sleigh/ParticleSystem.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace sleigh;

class FixedImages : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string&) override { return Size{32, 32}; }
};

constexpr int kSprites = 200;
constexpr int kParticles = 300;

// Ten actions that never finish, so every frame steps all of them.
void runTenActions(Sprite& s, Vec2 home, unsigned long& calls) {
    auto forever = [&](FiniteActionPtr a) { s.runAction(RepeatForever::create(std::move(a))); };
    const Vec2 away = home + Vec2{40, 25};
    forever(RotateBy::create(1.0f, 90.0f));
    forever(Sequence::make(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)));
    forever(Sequence::make(MoveTo::create(1.0f, away), MoveTo::create(1.0f, home)));
    forever(Sequence::make(TintTo::create(0.7f, Color3B::yellow()),
                           TintTo::create(0.7f, Color3B::white())));
    forever(TintBy::create(0.5f, 1, 1, 1));
    forever(Blink::create(1.0f, 2));
    forever(Sequence::make(DelayTime::create(0.3f), Show::create()));
    forever(Sequence::make(DelayTime::create(0.4f), CallFunc::create([&calls] { ++calls; })));
    forever(Spawn::make(RotateBy::create(2.0f, -30.0f), DelayTime::create(2.0f)));
    forever(
        Sequence::make(JumpTo::create(1.5f, away, 20.0f, 2), JumpTo::create(1.5f, home, 20.0f, 2)));
}

std::unique_ptr<ParticleSystem> particles(Vec2 at) {
    ParticleDescription d;
    d.maxParticles = kParticles;
    d.particleLifespan = 1.0f;
    d.speed = 60.0f;
    d.angleVariance = 180.0f;
    d.gravity = {0.0f, -40.0f};
    d.finishParticleSize = 2.0f;
    d.finishColor = {1, 1, 1, 0};
    auto p = ParticleSystem::create(d);
    p->setPosition(at);
    return p;
}

void runFrames(benchmark::State& state, bool recording) {
    Stage& stage = Stage::instance();
    stage.reset();
    headless::HeadlessBackend headless;
    FixedImages images;
    Backend services = headless.services();
    services.images = &images;
    stage.setBackend(services);
    headless.renderer().setRecording(recording);

    unsigned long calls = 0;
    auto scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 home{static_cast<float>(40 + (i % 20) * 48),
                        static_cast<float>(60 + (i / 20) * 64)};
        auto* s = scene->addChild(Sprite::create("bench.png"), i % 3);
        s->setPosition(home);
        runTenActions(*s, home, calls);
    }
    ParticleSystem* a = scene->addChild(particles({300, 500}), 5);
    ParticleSystem* b = scene->addChild(particles({700, 500}), 5);
    stage.runWithScene(std::move(scene));
    const double dt = stage.getAnimationInterval();
    for (int i = 0; i < 120; ++i)
        stage.frame(dt); // warm up: both systems full

    double draws = 0;
    for (auto _ : state) {
        stage.frame(dt);
        draws += static_cast<double>(headless.renderer().lastFrameCallCount());
    }
    state.counters["sprites"] = kSprites;
    state.counters["actions"] = kSprites * 10;
    state.counters["particles"] = a->getParticleCount() + b->getParticleCount();
    // Blinking sprites are hidden part of the time, so this is an average per frame.
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    stage.reset();
    stage.setBackend(Backend{});
}

void BM_HeadlessFrame(benchmark::State& state) {
    runFrames(state, false);
}
void BM_HeadlessFrameRecording(benchmark::State& state) {
    runFrames(state, true);
}

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameRecording)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
