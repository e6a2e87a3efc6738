// Every level as a player first sees it (find list in, no object found), drawn by the SDL
// renderer offscreen, saved next to the kept picture of how the level looked before its scene
// was redrawn around the hidden objects: <build>/screenshots/before-after/level_L.png. The
// shot of today is also written small (<build>/screenshots/levels/level_L-small.png), the size
// the kept pictures in tests/fixtures/levels-before/ have.
#include "Harness.h"
#include "level/All_Phase.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#ifdef YULEFIND_HAS_SDL
#include <sleigh/sdl/SdlBackend.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#ifndef YULEFIND_BINARY_DIR
#define YULEFIND_BINARY_DIR "."
#endif

namespace {

constexpr int kSmallW = 384, kSmallH = 288, kGap = 8;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadRgb(const std::filesystem::path& file) {
    Surface raw(IMG_Load(file.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0));
}

Surface blank(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
}

// The picture scaled smoothly into `into` at (x, y), kSmallW x kSmallH.
bool drawSmall(SDL_Surface* from, SDL_Surface* into, int x) {
    SDL_Rect to{x, 0, kSmallW, kSmallH};
    return SDL_SoftStretchLinear(from, nullptr, into, &to) == 0;
}

// Share of sampled pixels in a half of the pair that are not near black.
double litShare(SDL_Surface* s, int x0) {
    int lit = 0, all = 0;
    for (int y = 4; y < kSmallH; y += 8)
        for (int x = x0 + 4; x < x0 + kSmallW; x += 8) {
            Uint8 r, g, b;
            Uint32 px = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            SDL_GetRGB(px, s->format, &r, &g, &b);
            ++all;
            lit += std::max({r, g, b}) > 16;
        }
    return static_cast<double>(lit) / all;
}

TEST(LevelBeforeAfter, EachLevelBesideHowItLookedBefore) {
    const std::filesystem::path out = std::filesystem::path(YULEFIND_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out / "levels");
    std::filesystem::create_directories(out / "before-after");
    const std::filesystem::path kept =
        std::filesystem::path(YULEFIND_TEST_FIXTURES) / "levels-before";
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string name = "level_" + std::to_string(level);
        {
            Harness h;
            sleigh::sdl::SdlBackend sdl;
            sleigh::sdl::SdlOptions o;
            o.offscreen = true;
            o.audio = false;
            o.vsync = false;
            ASSERT_TRUE(sdl.open(o)) << sdl.error();
            h.backend().install();
            state::resetToProcessStart();
            Ads::clearRequests();
            Get_Level_No = level;
            sleigh::Stage::instance().runWithScene(All_Phase::createScene());
            h.seconds(1.5); // the first five list entries have slid into their slots
            sleigh::Backend b = h.backend().services();
            b.renderer = sdl.services().renderer;
            sleigh::Stage::instance().setBackend(b);
            ASSERT_TRUE(sdl.saveScreenshot((out / "levels" / (name + ".png")).string()));
            h.backend().install();
        }
        Surface now = loadRgb(out / "levels" / (name + ".png"));
        ASSERT_TRUE(now) << IMG_GetError();
        Surface small = blank(kSmallW, kSmallH);
        ASSERT_TRUE(drawSmall(now.get(), small.get(), 0)) << SDL_GetError();
        ASSERT_EQ(
            IMG_SavePNG(small.get(), (out / "levels" / (name + "-small.png")).string().c_str()), 0);

        Surface before = loadRgb(kept / (name + ".png"));
        ASSERT_TRUE(before) << "no kept picture " << (kept / (name + ".png")).string();
        Surface pair = blank(2 * kSmallW + kGap, kSmallH);
        SDL_FillRect(pair.get(), nullptr, SDL_MapRGB(pair->format, 255, 255, 255));
        ASSERT_TRUE(drawSmall(before.get(), pair.get(), 0)) << SDL_GetError();
        ASSERT_TRUE(drawSmall(now.get(), pair.get(), kSmallW + kGap)) << SDL_GetError();
        EXPECT_GT(litShare(pair.get(), 0), 0.5) << "the kept picture is mostly black";
        EXPECT_GT(litShare(pair.get(), kSmallW + kGap), 0.5) << "today's shot is mostly black";
        ASSERT_EQ(
            IMG_SavePNG(pair.get(), (out / "before-after" / (name + ".png")).string().c_str()), 0);
    }
}

} // namespace
#endif
