// N moving 32 x 32 sprites drawn by our engine through the SDL backend's software renderer at
// 1024 x 768 (SDL's offscreen video driver, so no display is needed): the same work as SDL's
// own testsprite2, for a side-by-side comparison (bench/compare_testsprite2.sh).
// Every iteration is one whole stage frame: move the sprites, step, draw, present.

#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

using namespace sleigh;
namespace fs = std::filesystem;

constexpr float kW = 1024, kH = 768;

void putLE(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// Writes a 32 x 32 BMP with an alpha channel; `argb(x, y)` gives each pixel (y down).
template <class F> void writeArgbBmp(const fs::path& path, F argb) {
    std::ofstream out(path, std::ios::binary);
    out.write("BM", 2);
    putLE(out, 54 + 32 * 32 * 4, 4);
    putLE(out, 0, 4);
    putLE(out, 54, 4);
    putLE(out, 40, 4);
    putLE(out, 32, 4);
    putLE(out, 32, 4);
    putLE(out, 1, 2);
    putLE(out, 32, 2);
    for (int i = 0; i < 6; ++i)
        putLE(out, 0, 4);
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x)
            putLE(out, argb(x, y), 4);
}

// testsprite2's own picture when SDL's tests are installed, with the transparency testsprite2
// gives it (its top-left colour is see-through), so both draw the same pixels; otherwise a
// plain 32 x 32 square of our own.
fs::path spritePicture() {
    const fs::path out = fs::temp_directory_path() / "sleigh-bench-sprite.bmp";
    std::ifstream in("/usr/libexec/installed-tests/SDL2/icon.bmp", std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    auto le = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | b[at + static_cast<std::size_t>(i)];
        return v;
    };
    // The icon is a 4-bit paletted 32 x 32 BMP stored bottom-up.
    if (b.size() < 54 || le(18, 4) != 32 || le(22, 4) != 32 || le(28, 2) != 4) {
        writeArgbBmp(out, [](int, int) { return 0xFF3080F0u; });
        return out;
    }
    const std::size_t palette = 14 + le(14, 4), pixels = le(10, 4);
    auto index = [&](int x, int y) { // y down
        const std::size_t row = pixels + static_cast<std::size_t>(31 - y) * 16;
        const unsigned char byte = b[row + static_cast<std::size_t>(x / 2)];
        return x % 2 ? byte & 0x0F : byte >> 4;
    };
    const int key = index(0, 0);
    writeArgbBmp(out, [&](int x, int y) -> std::uint32_t {
        const int i = index(x, y);
        if (i == key) return 0;
        const std::size_t e = palette + static_cast<std::size_t>(i) * 4; // blue, green, red
        return 0xFF000000u | (std::uint32_t{b[e + 2]} << 16) | (std::uint32_t{b[e + 1]} << 8) |
               b[e];
    });
    return out;
}

struct Mover {
    Sprite* sprite;
    Vec2 velocity;
};

void BM_MovingSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage& stage = Stage::instance();
    stage.reset();
    const fs::path picture = spritePicture();
    stage.setAssetRoot(picture.parent_path());

    sdl::SdlBackend backend;
    sdl::SdlOptions options;
    options.visibleSize = {kW, kH};
    options.offscreen = true;
    options.audio = false;
    options.vsync = false;
    if (!backend.open(options)) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    backend.install();

    auto scene = Scene::create();
    std::mt19937 rng(2026);
    std::uniform_real_distribution<float> px(16, kW - 16), py(16, kH - 16), v(-3, 3);
    std::vector<Mover> movers;
    movers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Sprite* s = scene->addChild(Sprite::create(picture.filename().string()));
        s->setPosition(px(rng), py(rng));
        movers.push_back({s, {v(rng), v(rng)}});
    }
    stage.runWithScene(std::move(scene));

    for (auto _ : state) {
        // Bounce off the edges like testsprite2 does.
        for (Mover& m : movers) {
            Vec2 p = m.sprite->getPosition() + m.velocity;
            if (p.x < 16 || p.x > kW - 16) m.velocity.x = -m.velocity.x;
            if (p.y < 16 || p.y > kH - 16) m.velocity.y = -m.velocity.y;
            m.sprite->setPosition(p);
        }
        stage.frame(1.0 / 60.0);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = backend.lastFrameDrawCalls();
    stage.reset();
    stage.setBackend({});
}

BENCHMARK(BM_MovingSprites)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
