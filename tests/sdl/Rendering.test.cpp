// Real pixels from the SDL renderer: a small scene of every drawable kind, checked at chosen
// points, with SDL's offscreen driver and (when there is a display) in a real window.
#include "SdlTestSupport.h"

#include "sleigh/View.h"

#include "sleigh/Label.h"
#include "sleigh/Layer.h"
#include "sleigh/ParticleSystem.h"
#include "sleigh/ProgressTimer.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"

#include <SDL.h>

using namespace sleigh;
using namespace sdltest;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr int kTolerance = 12; // linear filtering and 8-bit blending round a little

struct Probe {
    const char* what;
    Vec2 at;
    Color4B expected;
};

class Rendering : public StageOnSdl, public ::testing::WithParamInterface<bool> {
  protected:
    void writeFixtures() {
        writeSolidBmp(dir / "red.bmp", 40, 40, kRed);
        writeSolidBmp(dir / "white.bmp", 80, 20, kWhite);
        // Left half red, right half green: shows which way a flip or a rotation went.
        writeBmp(dir / "halves.bmp", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
        fs::copy_file(kFont, dir / "font.ttf");
    }

    /// The scene, 320 x 240: sprites along the bottom row, text, particles and a bar above.
    void buildScene() {
        auto scene = Scene::create();
        auto layer = Layer::create();

        auto plain = Sprite::create("red.bmp");
        plain->setPosition(40, 40);
        layer->addChild(std::move(plain));

        auto flipped = Sprite::create("halves.bmp");
        flipped->setPosition(120, 40);
        flipped->setFlippedX(true);
        layer->addChild(std::move(flipped));

        auto rotated = Sprite::create("halves.bmp");
        rotated->setPosition(200, 40);
        rotated->setRotation(90); // clockwise: the left (red) end turns upwards
        layer->addChild(std::move(rotated));

        auto tinted = Sprite::create("red.bmp");
        tinted->setPosition(280, 40);
        auto tintedWhite = Sprite::create("white.bmp");
        tintedWhite->setPosition(280, 40);
        tintedWhite->setScale(0.5f, 2.0f); // 40 x 40, over the red square
        tintedWhite->setColor({0, 255, 0});
        tintedWhite->setOpacity(128);
        layer->addChild(std::move(tinted));
        layer->addChild(std::move(tintedWhite));

        auto label = Label::createWithTTF("HIH", "font.ttf", 48);
        label->setColor({255, 255, 0});
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 120);
        labelBox = label->getBoundingBox();
        layer->addChild(std::move(label));

        // Particles that stay where they are born: additive green squares over a red sprite.
        auto under = Sprite::create("red.bmp");
        under->setPosition(40, 180);
        layer->addChild(std::move(under));
        ParticleDescription d;
        d.maxParticles = 20;
        d.particleLifespan = 2; // 10 a second, none dies during the test
        d.startParticleSize = d.finishParticleSize = 20;
        d.startColor = d.finishColor = Color4F{0, 1, 0, 1};
        d.blend = BlendFunc::additive();
        auto particles = ParticleSystem::create(d);
        particles->setPosition(40, 180);
        particleSystem = layer->addChild(std::move(particles));

        auto bar = ProgressTimer::create(Sprite::create("white.bmp"));
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(50);
        bar->setPosition(240, 180); // 200..280 wide, the left half shown
        layer->addChild(std::move(bar));

        scene->addChild(std::move(layer));
        Stage::instance().runWithScene(std::move(scene));
    }

    Rect labelBox;
    ParticleSystem* particleSystem = nullptr;
};

TEST_P(Rendering, SceneOfEveryKindShowsAtTheRightPixels) {
    ASSERT_NO_FATAL_FAILURE(openBackend(/*offscreen=*/GetParam()));
    if (IsSkipped()) return;
    writeFixtures();
    buildScene();
    frames(30);
    ASSERT_GT(particleSystem->getParticleCount(), 0);

    const Probe probes[] = {
        {"plain sprite centre", {40, 40}, kRed},
        {"beside the plain sprite", {70, 40}, kBlack},
        {"flipped sprite, left half now green", {110, 40}, kGreen},
        {"flipped sprite, right half now red", {130, 40}, kRed},
        {"rotated sprite, top is the red end", {200, 50}, kRed},
        {"rotated sprite, bottom is the green end", {200, 30}, kGreen},
        {"rotated sprite is 20 wide now", {215, 40}, kBlack},
        {"half-opaque green over red", {280, 40}, {127, 128, 0, 255}},
        {"additive green particle over red", {40, 180}, {255, 255, 0, 255}},
        {"red sprite outside the particle", {40, 165}, kRed},
        {"bar, shown half", {220, 180}, kWhite},
        {"bar, hidden half", {260, 180}, kBlack},
        {"empty corner", {5, 235}, kBlack},
    };
    for (const Probe& p : probes) {
        const Color4B got = backend.pixelAt(p.at);
        EXPECT_TRUE(near(got, p.expected, kTolerance))
            << p.what << " at (" << p.at.x << "," << p.at.y << "): got " << str(got)
            << ", expected " << str(p.expected);
    }

    // The label: yellow glyph pixels inside its box, none just above or below it.
    int yellowInside = 0, yellowOutside = 0;
    for (float x = labelBox.minX(); x < labelBox.maxX(); x += 1) {
        for (float y = labelBox.minY(); y < labelBox.maxY(); y += 1)
            yellowInside += near(backend.pixelAt({x, y}), {255, 255, 0, 255}, 40) ? 1 : 0;
        yellowOutside += near(backend.pixelAt({x, labelBox.maxY() + 3}), {255, 255, 0, 255}, 60);
        yellowOutside += near(backend.pixelAt({x, labelBox.minY() - 3}), {255, 255, 0, 255}, 60);
    }
    EXPECT_GT(yellowInside, 100) << "label box " << labelBox.size.width << "x"
                                 << labelBox.size.height;
    EXPECT_EQ(yellowOutside, 0);
}

// Pictures with transparent pixels are copied into the window's pixels when drawn upright
// and unscaled; where each pixel is fully opaque or fully transparent the window must show
// exactly what the renderer draws (a captured frame goes through the renderer alone), in draw
// order, clipped.
TEST_P(Rendering, HardEdgedPicturesShowInTheWindowAsTheRendererDrawsThem) {
    ASSERT_NO_FATAL_FAILURE(openBackend(/*offscreen=*/GetParam()));
    if (IsSkipped()) return;
    // Behind: an opaque gradient, so every pixel behind a sprite is different.
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    writeBmp(dir / "behind.bmp", 320, 240, [&](int x, int y) {
        return Color4B{byte(x * 255 / 320), byte(y), byte(60 + (x + y) % 190), 255};
    });
    // 24 x 24, lopsided so a flip or an offset shows: an opaque L with a hole beside it.
    writeAlphaBmp(dir / "hard.bmp", 24, 24, [&](int x, int y) {
        if (x < 6 || y >= 18) return Color4B{255, byte(x * 10), 40, 255};
        if (x > 14 && y < 8) return Color4B{20, 200, 255, 255};
        return Color4B{0, 0, 0, 0};
    });
    writeAlphaBmp(dir / "soft.bmp", 30, 30, [&](int x, int y) {
        return Color4B{40, 255, 120, byte((x * 8 + y) % 256)};
    });
    auto scene = Scene::create();
    auto behind = Sprite::create("behind.bmp");
    behind->setPosition(160, 120);
    scene->addChild(std::move(behind));
    struct Placed {
        Vec2 at;
        float scale;
        bool flip;
        std::uint8_t opacity;
    };
    const Placed placed[] = {
        {{40, 40}, 1, false, 255},  {{100.5f, 40.5f}, 1, false, 255}, // whole pixels, rounded
        {{6, 100}, 1, false, 255},  {{300, 235}, 1, false, 255},      // cut by the edges
        {{160, 40}, 1, true, 255},  {{220, 40}, 2, false, 255},       // flipped, scaled
        {{280, 40}, 1, false, 128}, {{200, 150}, 1, false, 255},      // faded; under soft
    };
    Node* first = nullptr;
    for (const Placed& p : placed) {
        auto s = Sprite::create("hard.bmp");
        s->setPosition(p.at);
        s->setScale(p.scale);
        s->setFlippedX(p.flip);
        s->setOpacity(p.opacity);
        Node* added = scene->addChild(std::move(s));
        if (!first) first = added;
    }
    // A bar shows part of a picture: 53 % of 200 texels is a rounding error off 106.
    writeAlphaBmp(dir / "stripes.bmp", 200, 28, [&](int x, int y) {
        return y == 0 ? Color4B{0, 0, 0, 0} : Color4B{byte(x * 37 % 256), 90, 200, 255};
    });
    auto partly = ProgressTimer::create(Sprite::create("stripes.bmp"));
    partly->setMidpoint({0, 0});
    partly->setBarChangeRate({1, 0});
    partly->setPercentage(53);
    partly->setPosition(160, 200);
    scene->addChild(std::move(partly));
    auto soft = Sprite::create("soft.bmp");
    soft->setPosition(210, 160);
    soft->setScale(1.2f); // scaled, so the renderer blends it, over a copy
    scene->addChild(std::move(soft));
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    EXPECT_GE(backend.lastFrameBlits(), 5) << "the upright, unscaled, untinted copies";

    // What the window shows from world x `left` to `right`, row by row from y 0; then every
    // visible pixel as the renderer draws it and the bars black.
    const auto windowMatchesRenderer = [&](int left, int right) {
        std::vector<Color4B> shown;
        for (int y = 0; y < 240; ++y)
            for (int x = left; x < right; ++x)
                shown.push_back(backend.shownPixelAt({x + 0.5f, y + 0.5f}));
        int differ = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = left; x < right; ++x) {
                const bool bar = x < 0 || x >= 320;
                const Color4B drawn = bar ? kBlack : backend.pixelAt({x + 0.5f, y + 0.5f});
                const Color4B got = shown[static_cast<std::size_t>(y * (right - left) + x - left)];
                if (near(got, drawn, 0)) continue;
                if (++differ <= 5)
                    ADD_FAILURE() << "at (" << x << "," << y << ") the window shows " << str(got)
                                  << ", the renderer draws " << str(drawn);
            }
        }
        EXPECT_EQ(differ, 0);
        return shown;
    };
    const std::vector<Color4B> shown = windowMatchesRenderer(0, 320);
    // The sprite at (40, 40) spans x 28..52, y 28..52: texel (2, 10) is on its L, texel
    // (10, 10) in its hole.
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * 320 + x)]; };
    EXPECT_TRUE(near(at(30, 41), {255, 20, 40, 255}, 0)) << str(at(30, 41));
    EXPECT_FALSE(near(at(38, 41), {255, 100, 40, 255}, 8)) << "the hole shows what is behind";

    // Wider than the visible area at the same scale: bars left and right, which the sprite
    // reaching past the left edge must not paint over.
    if (!GetParam()) return; // an offscreen window resizes at once
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 240);
    backend.pumpEvents();
    first->setPosition(41, 41); // something to draw
    frames(2);
    EXPECT_GE(backend.lastFrameBlits(), 5);
    windowMatchesRenderer(-40, 360);
}

// A partly transparent pixel copied into the window is blended with the copy's own rounding:
// at most two levels from what the renderer draws, and only there.
TEST_P(Rendering, TranslucentPicturesShowInTheWindowWithinTwoLevelsOfTheRenderer) {
    ASSERT_NO_FATAL_FAILURE(openBackend(/*offscreen=*/GetParam()));
    if (IsSkipped()) return;
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    writeBmp(dir / "behind.bmp", 320, 240, [&](int x, int y) {
        return Color4B{byte(x * 255 / 320), byte(y), byte(255 - y), 255};
    });
    // 100 x 60: bands of no, full and every partial alpha.
    const auto alpha = [&](int tx, int ty) {
        return ty < 10 ? 0 : ty < 20 ? 255 : byte(tx * 255 / 99 + ty);
    };
    writeAlphaBmp(dir / "glow.bmp", 100, 60, [&](int tx, int ty) {
        return Color4B{250, byte(tx * 2), byte(ty * 4), byte(alpha(tx, ty))};
    });
    auto scene = Scene::create();
    scene->addChild(Sprite::create("behind.bmp"))->setPosition(160, 120);
    scene->addChild(Sprite::create("glow.bmp"))->setPosition(160, 120); // x 110..210, y 90..150
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    EXPECT_EQ(backend.lastFrameBlits(), 1);

    std::vector<Color4B> shown;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            shown.push_back(backend.shownPixelAt({x + 0.5f, y + 0.5f}));
    int partial = 0, apart = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int tx = x - 110, ty = 149 - y;
            const bool inside = tx >= 0 && tx < 100 && ty >= 0 && ty < 60;
            const int a = inside ? alpha(tx, ty) : 0;
            const bool isPartial = a != 0 && a != 255;
            const Color4B got = shown[static_cast<std::size_t>(y * 320 + x)];
            const Color4B drawn = backend.pixelAt({x + 0.5f, y + 0.5f});
            partial += isPartial ? 1 : 0;
            if (near(got, drawn, isPartial ? 2 : 0)) continue;
            if (++apart <= 5)
                ADD_FAILURE() << "at (" << x << "," << y << "), alpha " << a
                              << ", the window shows " << str(got) << ", the renderer draws "
                              << str(drawn);
        }
    }
    EXPECT_GT(partial, 3000);
    EXPECT_EQ(apart, 0);
}

INSTANTIATE_TEST_SUITE_P(OffscreenAndWindow, Rendering, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "Offscreen" : "Window"; });

class RenderingOffscreen : public StageOnSdl {};

TEST_F(RenderingOffscreen, MissingAndBrokenPicturesDrawMagentaWithOneDiagnosticEach) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    // A PNG header that promises 16 x 16 pixels, followed by rubbish.
    {
        std::ofstream out(dir / "broken.png", std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 16};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out << "not really a picture";
    }
    Diagnostics diagnostics;
    auto scene = Scene::create();
    for (const char* name : {"missing.png", "broken.png"}) {
        auto s = Sprite::create(name);
        s->setScale(2);
        s->setPosition(name[0] == 'm' ? 50 : 150, 100);
        scene->addChild(std::move(s));
    }
    Stage::instance().runWithScene(std::move(scene));
    frames(3);
    EXPECT_TRUE(near(backend.pixelAt({50, 100}), kMagenta, 0)) << str(backend.pixelAt({50, 100}));
    EXPECT_TRUE(near(backend.pixelAt({150, 100}), kMagenta, 0)) << str(backend.pixelAt({150, 100}));
    EXPECT_EQ(diagnostics.countMentioning("missing.png"), 1);
    EXPECT_EQ(diagnostics.countMentioning("broken.png"), 1);
}

TEST_F(RenderingOffscreen, OpaquePicturesBlendOnlyWhenFadedAndAFullFrameOneReplacesTheClear) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    constexpr Color4B kBlue{0, 0, 255, 255};
    writeSolidBmp(dir / "bg.bmp", 320, 240, kBlue);
    writeSolidBmp(dir / "red.bmp", 40, 40, kRed);
    auto scene = Scene::create();
    Node* bg = scene->addChild(Sprite::create("bg.bmp"));
    bg->setPosition(160, 120);
    Node* faded = scene->addChild(Sprite::create("red.bmp"));
    faded->setPosition(40, 40);
    faded->setOpacity(128);
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    EXPECT_TRUE(near(backend.pixelAt({200, 200}), kBlue, 0)) << str(backend.pixelAt({200, 200}));
    EXPECT_TRUE(near(backend.pixelAt({40, 40}), Color4B{128, 0, 127, 255}, 2))
        << "an opaque picture that is faded still blends: " << str(backend.pixelAt({40, 40}));

    // Moved off one edge, it no longer hides the last frame: the strip it leaves is cleared.
    bg->setPosition(170, 120);
    frames(1);
    EXPECT_TRUE(near(backend.pixelAt({5, 200}), kBlack, 0)) << str(backend.pixelAt({5, 200}));
    EXPECT_TRUE(near(backend.pixelAt({200, 200}), kBlue, 0));
    bg->setVisible(false);
    frames(1);
    EXPECT_TRUE(near(backend.pixelAt({200, 200}), kBlack, 0)) << str(backend.pixelAt({200, 200}));
    EXPECT_TRUE(near(backend.pixelAt({40, 40}), Color4B{128, 0, 0, 255}, 2))
        << str(backend.pixelAt({40, 40}));
}

// A large picture that is mostly transparent is kept as the box around what it shows; drawn
// at any scale, flip or turn it shows the same pixels in the same places as the whole picture.
TEST_F(RenderingOffscreen, MostlyTransparentPicturesShowTheSamePixelsWhereverTheyAreDrawn) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    // 200 x 200, clear but for a red square at x 120..139, y 40..59 (y down) and a green
    // pixel column beside it, so a mirrored or misplaced crop shows.
    writeAlphaBmp(dir / "overlay.bmp", 200, 200, [](int x, int y) {
        if (y >= 40 && y < 60 && x >= 120 && x < 140) return Color4B{255, 0, 0, 255};
        if (y >= 40 && y < 60 && x >= 140 && x < 145) return Color4B{0, 255, 0, 255};
        return Color4B{0, 0, 0, 0};
    });
    struct Case {
        const char* what;
        float scale;
        bool flip;
        float rotation;
        Vec2 red, green, clear; // world points: centre of the picture at (160, 120)
    };
    // Unscaled, the picture spans x 60..260, y 20..220 (world y up): the red square's centre
    // is at x 60 + 130, y 220 - 50.
    const Case cases[] = {
        {"as it is", 1.0f, false, 0.0f, {190, 170}, {202, 170}, {150, 120}},
        {"mirrored", 1.0f, true, 0.0f, {130, 170}, {118, 170}, {190, 170}},
        {"half size", 0.5f, false, 0.0f, {175, 145}, {181, 145}, {150, 120}},
        {"turned upside down", 1.0f, false, 180.0f, {130, 70}, {118, 70}, {190, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = Scene::create();
        auto s = Sprite::create("overlay.bmp");
        s->setPosition(160, 120);
        s->setScale(c.scale);
        s->setFlippedX(c.flip);
        s->setRotation(c.rotation);
        scene->addChild(std::move(s));
        Stage::instance().runWithScene(std::move(scene));
        frames(2);
        EXPECT_TRUE(near(backend.pixelAt(c.red), kRed, 8)) << str(backend.pixelAt(c.red));
        EXPECT_TRUE(near(backend.pixelAt(c.green), kGreen, 8)) << str(backend.pixelAt(c.green));
        EXPECT_TRUE(near(backend.pixelAt(c.clear), kBlack, 0)) << str(backend.pixelAt(c.clear));
    }
}

TEST_F(RenderingOffscreen, SpritesOfOnePictureAreOneDrawCall) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    writeSolidBmp(dir / "a.bmp", 8, 8, kRed);
    writeSolidBmp(dir / "b.bmp", 8, 8, kGreen);
    auto scene = Scene::create();
    for (int i = 0; i < 100; ++i) {
        auto s = Sprite::create("a.bmp");
        s->setPosition(static_cast<float>(10 + (i % 20) * 15),
                       static_cast<float>(10 + (i / 20) * 15));
        s->setRotation(static_cast<float>(i * 7)); // the transform does not split a batch
        scene->addChild(std::move(s));
    }
    Node* root = scene.get();
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    EXPECT_EQ(backend.lastFrameDrawCalls(), 1);

    // Another picture on top: one more batch, not one call per sprite.
    for (int i = 0; i < 50; ++i) {
        auto s = Sprite::create("b.bmp");
        s->setPosition(static_cast<float>(5 + i * 6), 200);
        root->addChild(std::move(s), 1);
    }
    frames(1);
    EXPECT_EQ(backend.lastFrameDrawCalls(), 2);
}

TEST_F(RenderingOffscreen, PicturesLeaveVideoMemoryOnceNoSceneDrawsThem) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    writeSolidBmp(dir / "a.bmp", 8, 8, kRed);
    auto scene = Scene::create();
    Node* sprite = scene->addChild(Sprite::create("a.bmp"));
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    EXPECT_EQ(backend.textureCount(), 1u);
    frames(600);
    EXPECT_EQ(backend.textureCount(), 1u) << "a picture in use stays loaded";
    sprite->removeFromParent();
    frames(600); // ten seconds unused
    EXPECT_EQ(backend.textureCount(), 0u);
}

TEST_F(RenderingOffscreen, ScreenshotIsAPngOfTheVisibleSize) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true, {200, 100}));
    writeSolidBmp(dir / "a.bmp", 8, 8, kRed);
    auto scene = Scene::create();
    scene->addChild(Sprite::create("a.bmp"));
    Stage::instance().runWithScene(std::move(scene));
    frames(1);
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(backend.saveScreenshot(shot.string()));
    std::ifstream in(shot, std::ios::binary);
    unsigned char head[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head));
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[18] << 8) | head[19], 200); // IHDR width and height, big-endian
    EXPECT_EQ((head[22] << 8) | head[23], 100);

    Diagnostics diagnostics;
    EXPECT_FALSE(backend.saveScreenshot((dir / "no-such-folder" / "shot.png").string()));
    EXPECT_EQ(diagnostics.countMentioning("shot.png"), 1);
}

TEST_F(RenderingOffscreen, MissingFontDrawsNothingAndSaysSoOnce) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    Diagnostics diagnostics;
    auto scene = Scene::create();
    auto label = Label::createWithTTF("Hello", "no-such-font.ttf", 30);
    label->setPosition(160, 120);
    EXPECT_GT(label->getContentSize().width, 0.0f) << "an estimated box, so layout still works";
    scene->addChild(std::move(label));
    Stage::instance().runWithScene(std::move(scene));
    frames(3);
    EXPECT_TRUE(near(backend.pixelAt({160, 120}), kBlack, 0));
    EXPECT_EQ(diagnostics.countMentioning("no-such-font.ttf"), 1);
}

// The window opens before the application makes its view; it must take that view's title.
TEST_F(RenderingOffscreen, WindowTakesTheTitleOfAViewMadeAfterItOpened) {
    ASSERT_NO_FATAL_FAILURE(openBackend(true));
    EXPECT_EQ(backend.windowTitle(), "");
    sleigh::Stage::instance().setView(sleigh::View::create("My Game"));
    int frames = 0;
    backend.run([&](double) { return ++frames < 3; });
    EXPECT_EQ(backend.windowTitle(), "My Game");
}

// A title given in the options is the window's, whatever the view is called.
TEST_F(RenderingOffscreen, WindowKeepsTheTitleItWasOpenedWith) {
    sleigh::Stage::instance().reset();
    sleigh::sdl::SdlOptions options;
    options.offscreen = true;
    options.audio = false;
    options.title = "Yulefind";
    ASSERT_TRUE(backend.open(options)) << backend.error();
    backend.install();
    sleigh::Stage::instance().setView(sleigh::View::create("My Game"));
    int frames = 0;
    backend.run([&](double) { return ++frames < 3; });
    EXPECT_EQ(backend.windowTitle(), "Yulefind");
    EXPECT_EQ(sleigh::Stage::instance().getView()->getTitle(), "My Game");
}

} // namespace
