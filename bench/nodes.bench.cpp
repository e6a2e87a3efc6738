// The engine's own cost per node and frame, headless: N sprites, each with three running
// actions (a turn, a move back and forth, a pulse), stepped and walked for drawing with the
// headless renderer not recording. Reports microseconds of this thread's CPU time per node per
// frame, the heap each node holds (the scene's allocations over its node count), the heap
// allocations made per frame once the scene runs, and the size of a sprite.

#include "sleigh/Actions.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>

// Every allocation through operator new is counted, so a frame's allocations can be reported.
// (GCC takes the replaced operators for the standard ones and warns of a malloc/delete mix.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::size_t gAllocations = 0;
}
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace sleigh;

class FixedImages : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string&) override { return Size{32, 32}; }
};

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

void BM_NodesPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage& stage = Stage::instance();
    stage.reset();
    headless::HeadlessBackend headless;
    FixedImages images;
    Backend services = headless.services();
    services.images = &images;
    stage.setBackend(services);

    const std::size_t heapBefore = heapInUse();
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
    const double heapPerNode =
        static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(count);
    const std::size_t allocationsBefore = gAllocations;
    const double start = threadCpuUs();
    for (auto _ : state)
        stage.frame(dt);
    state.counters["allocations_per_frame"] =
        static_cast<double>(gAllocations - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["us_per_node"] =
        (threadCpuUs() - start) / (static_cast<double>(state.iterations()) * count);
    state.counters["heap_bytes_per_node"] = heapPerNode;
    state.counters["sizeof_Sprite"] = sizeof(Sprite);
    stage.reset();
    stage.setBackend(Backend{});
}

BENCHMARK(BM_NodesPerFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
