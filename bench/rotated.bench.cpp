// Ways to draw a sprite turned by a constant angle in SDL's software renderer, each beside the
// way the game draws it (two textured triangles): the time of one draw, and how many pixels
// of the result differ from the triangles' (and by how much at most). The picture is the main
// menu's turned title at the size it shows.
//   Triangles   SDL_RenderGeometry, as the renderer draws every turned quad
//   CopyEx      SDL_RenderCopyEx: SDL turns a copy of the picture on the CPU, then blends it
//   CachedCopy  the triangles drawn once into a transparent texture, then that texture copied
//               and blended upright (what caching a turned picture would cost per frame)
//   Bands       the triangles drawn in horizontal bands, each clipped to the part of the quad
//               in it, so SDL tests fewer pixels outside the triangles

#include <SDL.h>
#include <SDL_image.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;
constexpr float kScale = 1.6f, kDegrees = -40.0f;
constexpr float kCx = 300.3f, kCy = 400.7f; // between pixels, as a sprite usually is
constexpr std::array<int, 6> kIndices{0, 1, 3, 1, 2, 3};

struct Setup {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* background = nullptr;
    float w = 0, h = 0;
    bool ok = false;

    Setup() {
        SDL_Init(0);
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        picture = load("mery_christmas.png", SDL_BLENDMODE_BLEND);
        background = load("main_bg.png", SDL_BLENDMODE_NONE);
        ok = renderer && picture && background;
    }
    SDL_Texture* load(const char* name, SDL_BlendMode mode) {
        SDL_Surface* raw = IMG_Load((std::string(YULEFIND_ASSET_DIR) + "/" + name).c_str());
        if (!raw || !renderer) return nullptr;
        // As the game's texture cache holds every picture.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!argb) return nullptr;
        if (mode == SDL_BLENDMODE_BLEND)
            w = static_cast<float>(argb->w) * kScale, h = static_cast<float>(argb->h) * kScale;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
        SDL_FreeSurface(argb);
        if (t) SDL_SetTextureBlendMode(t, mode);
        return t;
    }
    std::array<SDL_Vertex, 4> corners(float dx = 0, float dy = 0) const {
        const float a = kDegrees * static_cast<float>(M_PI) / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        const std::array<float, 4> xs{-w / 2, w / 2, w / 2, -w / 2},
            ys{h / 2, h / 2, -h / 2, -h / 2};
        const std::array<float, 4> us{0, 1, 1, 0}, vs{1, 1, 0, 0};
        std::array<SDL_Vertex, 4> v{};
        for (std::size_t i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{{kCx + xs[i] * c - ys[i] * s - dx, kCy + xs[i] * s + ys[i] * c - dy},
                              {255, 255, 255, 255},
                              {us[i], vs[i]}};
        return v;
    }
    void triangles(SDL_Texture* t, const std::array<SDL_Vertex, 4>& v) const {
        SDL_RenderGeometry(renderer, t, v.data(), 4, kIndices.data(), 6);
    }
    std::vector<Uint32> frame(const std::function<void()>& draw) const {
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        draw();
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint32*>(target->pixels);
        return {p, p + kW * kH};
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void drawTriangles() {
    setup().triangles(setup().picture, setup().corners());
}

void drawCopyEx() {
    Setup& s = setup();
    const SDL_FRect dst{kCx - s.w / 2, kCy - s.h / 2, s.w, s.h};
    SDL_RenderCopyExF(s.renderer, s.picture, nullptr, &dst, kDegrees, nullptr, SDL_FLIP_NONE);
}

// The turned picture drawn once, unblended, into a transparent texture at the same place
// within a pixel; then copied.
struct Cached {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{0, 0, 0, 0};
};
Cached& cached() {
    static Cached c = [] {
        Setup& s = setup();
        const auto v = s.corners();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const SDL_Vertex& p : v) {
            minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
            minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
        }
        Cached out;
        out.at = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
        out.at.w = static_cast<int>(std::ceil(maxX)) - out.at.x + 1;
        out.at.h = static_cast<int>(std::ceil(maxY)) - out.at.y + 1;
        out.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, out.at.w, out.at.h);
        SDL_SetRenderTarget(s.renderer, out.texture);
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
        SDL_RenderClear(s.renderer);
        SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
        s.triangles(s.picture,
                    s.corners(static_cast<float>(out.at.x), static_cast<float>(out.at.y)));
        SDL_RenderFlush(s.renderer);
        SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        return out;
    }();
    return c;
}

void drawCachedCopy() {
    SDL_RenderCopy(setup().renderer, cached().texture, nullptr, &cached().at);
}

// Each triangle in bands of 8 rows, clipped to the triangle's extent within the band (with a
// pixel to spare): every pixel the triangle covers lies in exactly one band.
void drawBands() {
    Setup& s = setup();
    const auto q = s.corners();
    constexpr int kBand = 8;
    for (std::size_t t = 0; t < 2; ++t) {
        const std::array<SDL_Vertex, 3> tri{q[static_cast<std::size_t>(kIndices[t * 3])],
                                            q[static_cast<std::size_t>(kIndices[t * 3 + 1])],
                                            q[static_cast<std::size_t>(kIndices[t * 3 + 2])]};
        float top = 1e9f, bottom = -1e9f;
        for (const SDL_Vertex& p : tri)
            top = std::min(top, p.position.y), bottom = std::max(bottom, p.position.y);
        for (int y = static_cast<int>(std::floor(top)) - 1; y <= static_cast<int>(bottom) + 1;
             y += kBand) {
            const float lo = static_cast<float>(y) - 1, hi = static_cast<float>(y + kBand) + 1;
            float left = 1e9f, right = -1e9f;
            for (std::size_t e = 0; e < 3; ++e) {
                const SDL_FPoint a = tri[e].position, b = tri[(e + 1) % 3].position;
                if (a.y >= lo && a.y <= hi)
                    left = std::min(left, a.x), right = std::max(right, a.x);
                for (float edge : {lo, hi}) {
                    if ((a.y - edge) * (b.y - edge) >= 0) continue;
                    const float x = a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
            if (left > right) continue;
            const SDL_Rect clip{static_cast<int>(std::floor(left)) - 2, y,
                                static_cast<int>(right - std::floor(left)) + 5, kBand};
            SDL_RenderSetClipRect(s.renderer, &clip);
            const std::array<int, 3> one{0, 1, 2};
            SDL_RenderGeometry(s.renderer, s.picture, tri.data(), 3, one.data(), 3);
        }
    }
    SDL_RenderSetClipRect(s.renderer, nullptr);
}

void measure(benchmark::State& state, void (*draw)()) {
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("no software renderer or no pictures");
        return;
    }
    const std::vector<Uint32> reference = s.frame(drawTriangles), mine = s.frame(draw);
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (((reference[i] ^ mine[i]) & 0xFFFFFFu) == 0) continue; // the unused byte aside
        ++differ;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((reference[i] >> shift) & 0xFF) -
                                           static_cast<int>((mine[i] >> shift) & 0xFF)));
    }
    for (auto _ : state) {
        draw();
        SDL_RenderFlush(s.renderer);
    }
    state.counters["pixels_differ"] = differ;
    state.counters["most_differ"] = most;
}

BENCHMARK_CAPTURE(measure, Triangles, drawTriangles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measure, CopyEx, drawCopyEx)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measure, CachedCopy, drawCachedCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measure, Bands, drawBands)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
