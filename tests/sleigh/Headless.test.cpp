// The headless backend: picture sizes from PNG headers, the placeholder for a missing picture,
// the virtual clock, recorded draws in draw order, recorded audio and measured text.

#include "Harness.h"

#include "sleigh/Audio.h"
#include "sleigh/Label.h"
#include "sleigh/Layer.h"
#include "sleigh/ParticleSystem.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;
using sleigh::headless::DrawCall;

// Fixture paths below are this string plus a name that brings its own leading slash.
const std::string kFixtures = YULEFIND_TEST_FIXTURES;

TEST(Headless, PngSizeComesFromTheHeaderAndAnythingElseIsUnreadable) {
    // The short file ends after the eight signature bytes, so it looks like a PNG but has no
    // header to take a size from.
    TempDir dir;
    { std::ofstream(dir / "short.png", std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0"; }
    // An empty optional means the size cannot be read; that is an ordinary result here, for a
    // missing file and a folder alike.
    struct Case {
        std::string path;
        std::optional<Size> size;
    };
    const std::vector<Case> cases = {
        {kFixtures + "/red-3x2.png", Size{3, 2}},
        {kFixtures + "/spark-8x8.png", Size{8, 8}},
        {kFixtures + "/not-a-png.png", std::nullopt},
        {kFixtures + "/no-such-picture.png", std::nullopt},
        {(dir / "short.png").string(), std::nullopt},
        {dir.path().string(), std::nullopt}, // a folder
    };
    sleigh::headless::PngImageSource images;
    for (const Case& c : cases) {
        EXPECT_EQ(images.pictureSize(c.path), c.size) << c.path;
    }
}

TEST(Headless, AlphaIsDecodedFromThePngAndAnythingElseHasNone) {
    sleigh::headless::PngImageSource images;
    const auto corner = images.alphaMask(kFixtures + "/corner-4x2.png");
    // Ends the test before the checks below dereference an empty optional.
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->width, 4);
    EXPECT_EQ(corner->height, 2);
    // One byte per pixel, 4 x 2 = 8 values, where 0 is fully transparent and 255 opaque.
    EXPECT_EQ(corner->alpha, (std::vector<std::uint8_t>{255, 255, 0, 0, 255, 0, 0, 0}));
    // An opaque picture is opaque everywhere.
    const auto red = images.alphaMask(kFixtures + "/red-3x2.png");
    ASSERT_TRUE(red.has_value());
    // Round brackets matter: they make six bytes of 255 for the 3 x 2 picture, while braces would
    // make a list of the two values 6 and 255.
    EXPECT_EQ(red->alpha, std::vector<std::uint8_t>(6, 255));
    for (const char* bad : {"/not-a-png.png", "/no-such-picture.png"})
        EXPECT_FALSE(images.alphaMask(kFixtures + bad).has_value()) << bad;
}

TEST(Headless, MissingPictureGetsThePlaceholderAndOneDiagnostic) {
    Harness h;
    sleigh::Stage::instance().setAssetRoot(kFixtures);
    auto first = sleigh::Sprite::create("nowhere.png");
    auto second = sleigh::Sprite::create("nowhere.png");
    auto real = sleigh::Sprite::create("red-3x2.png");
    // A missing picture still yields a usable sprite, with a fixed size of 16 x 16.
    EXPECT_EQ(first->getContentSize(), (Size{16, 16}));
    EXPECT_EQ(second->getContentSize(), (Size{16, 16}));
    EXPECT_EQ(real->getContentSize(), (Size{3, 2}));
    // Two sprites share the missing name but give one report, and the readable picture adds none.
    ASSERT_EQ(h.diagnostics().size(), 1u);
    EXPECT_NE(h.diagnostics()[0].find("nowhere.png"), std::string::npos);
}

TEST(Headless, HalvedPictureIsFoundAtFirstUseWithOneDiagnosticNamingIt) {
    TempDir dir;
    {
        std::ifstream in(std::string(YULEFIND_ASSET_DIR) + "/level_4_bg.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Guards the test itself: if the packaged picture could not be read, the file written
        // below would be empty and not a halved picture.
        ASSERT_GT(bytes.size(), 1000u);
        // The PNG header sits at the front and survives the cut, so a check of the header alone
        // would accept this file; the fault shows only in the data behind it. The temporary stream
        // closes at the end of the statement, so the file is complete before it is used.
        std::ofstream(dir / "halved.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    Harness h;
    sleigh::Stage::instance().setAssetRoot(dir.path());
    // The size falls back to the placeholder although the header still holds the real one.
    auto first = sleigh::Sprite::create("halved.png");
    auto second = sleigh::Sprite::create("halved.png");
    EXPECT_EQ(first->getContentSize(), (Size{16, 16}));
    EXPECT_EQ(second->getContentSize(), (Size{16, 16}));
    ASSERT_EQ(h.diagnostics().size(), 1u);
    EXPECT_NE(h.diagnostics()[0].find("halved.png"), std::string::npos);
}

struct DamagedFile {
    const char* packaged; // the packaged file it is made from
    const char* damage;   // "half" or "noise"
    // Uses the file more than once, given its name inside the asset folder, so that a repeated
    // report would show.
    std::function<void(const std::string& name)> use;
};

// A sound, a font or a particle description that is cut short or overwritten is found when it is
// first used, headless too, and named by one diagnostic however often it is used.
TEST(Headless, DamagedSoundsAndFontsAreNamedOnceWhereTheyAreUsed) {
    auto& stage = sleigh::Stage::instance();
    // Goes through both the effect and the music call, so the two must share their memory of what
    // was reported.
    auto playTwice = [&](const std::string& name) {
        stage.getAudio().playEffect(name);
        stage.getAudio().playBackgroundMusic(name, true);
        stage.getAudio().playEffect(name);
    };
    // The two sizes differ on purpose: remembering a report per font and size would name the file
    // twice.
    auto measureTwice = [&](const std::string& name) {
        (void)stage.measureText(name, 30, "Merry 42");
        (void)stage.measureText(name, 35, "00 / 100");
    };
    auto makeTwice = [&](const std::string& name) {
        (void)sleigh::ParticleSystem::create(name);
        (void)sleigh::ParticleSystem::create(name);
    };
    const DamagedFile cases[] = {
        {"Find_obj_1_plist.plist", "half", makeTwice},
        {"Find_obj_1_plist.plist", "noise", makeTwice},
        {"Button.mp3", "half", playTwice},
        {"Button.mp3", "noise", playTwice},
        {"Bg_Sound.mp3", "half", playTwice},
        {"COASBL_.TTF", "half", measureTwice},
        {"COASBL_.TTF", "noise", measureTwice},
        {"fonts/arial.ttf", "half", measureTwice},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(std::string(c.packaged) + " " + c.damage);
        // Folder and harness are new for each row, so the noise version of a file is reported
        // again even though its halved version already was.
        TempDir dir;
        std::ifstream in(std::string(YULEFIND_ASSET_DIR) + "/" + c.packaged, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1000u);
        // Halving keeps the start of the file valid and loses the end; noise keeps the length and
        // overwrites all of it, the start included.
        if (std::string(c.damage) == "half") {
            bytes.resize(bytes.size() / 2);
        } else {
            // Each byte depends only on its index, so every run gets the same noise. For i = 1 the
            // product shifted right by 13 is 324027, whose low byte is 187.
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        }
        // Drops the folder, so fonts/arial.ttf is written to and asked for as arial.ttf.
        const std::string name = std::filesystem::path(c.packaged).filename().string();
        std::ofstream(dir / name, std::ios::binary) << bytes;
        Harness h;
        stage.setAssetRoot(dir.path());
        c.use(name);
        // Exactly one: none would mean the damage went unnoticed, more would mean it was reported
        // per use.
        ASSERT_EQ(h.diagnostics().size(), 1u);
        EXPECT_NE(h.diagnostics()[0].find(name), std::string::npos) << h.diagnostics()[0];
    }
}

// A headless run's screenshot swaps in another renderer for one frame; the pictures already
// sized (and reported) are not read or named again.
TEST(Headless, SwappingOnlyTheRendererKeepsPictureSizesAndTheirReports) {
    Harness h;
    auto& stage = sleigh::Stage::instance();
    stage.setAssetRoot(kFixtures);
    EXPECT_EQ(stage.pictureSize("nowhere.png"), (Size{16, 16}));
    // Copies the backend struct, so drawing differs from saved in the renderer alone and both
    // point to the same picture source.
    sleigh::Backend saved = stage.backend();
    sleigh::Backend drawing = saved;
    drawing.renderer = nullptr;
    // Every round swaps twice. If a swap dropped the known sizes, the missing picture would be
    // looked up and reported again, and the final count would exceed one.
    for (int shot = 0; shot < 3; ++shot) {
        stage.setBackend(drawing);
        EXPECT_EQ(stage.pictureSize("nowhere.png"), (Size{16, 16}));
        stage.setBackend(saved);
    }
    EXPECT_EQ(h.diagnostics().size(), 1u);
}

TEST(Headless, ClockAdvancesByExactlyOneIntervalPerFrame) {
    Harness h;
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.runWithScene(sleigh::Scene::create());
    for (int k = 1; k <= 120; ++k) {
        h.frames(1);
        // Compared with == on purpose. The time has to equal the frame count times the interval;
        // adding 1/60 again and again would gather rounding errors and miss some of these values.
        ASSERT_EQ(h.backend().time(), k * (1.0 / 60.0)) << k;
    }
    EXPECT_EQ(h.backend().time(), 2.0);
    EXPECT_EQ(stage.getFrameCount(), 120u);
    // runFor rounds up to whole frames, with a hair of tolerance for the division.
    h.seconds(0.5);
    // 0.5 s is 30 frames, so 120 becomes 150. The next call asks for 0.01 s, which is 0.6 of a
    // frame and still runs a whole one.
    EXPECT_EQ(stage.getFrameCount(), 150u);
    h.seconds(0.01);
    EXPECT_EQ(stage.getFrameCount(), 151u);
}

TEST(Headless, IntervalChangeKeepsTheTimeAlreadyRun) {
    sleigh::headless::VirtualClock clock;
    for (int i = 0; i < 30; ++i)
        clock.tick(1.0 / 60.0);
    // Asks for the time of the coming frame without moving the clock: the 15 ticks below still end
    // at 0.5 + 15/30 = 1.0, with 30 + 15 = 45 frames counted.
    EXPECT_EQ(clock.next(1.0 / 30.0), 0.5 + 1.0 / 30.0);
    for (int i = 0; i < 15; ++i)
        clock.tick(1.0 / 30.0);
    EXPECT_EQ(clock.now(), 1.0);
    EXPECT_EQ(clock.frames(), 45u);
}

TEST(Headless, RecordsDrawsInDrawOrderWithQuadColourAndSource) {
    Harness h;
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.setAssetRoot(kFixtures);
    auto scene = sleigh::Scene::create();
    // Added first but with the highest z, so the order of arrival alone would give the wrong
    // drawing order.
    auto* top = scene->addChild(sleigh::Sprite::create("red-3x2.png"), 2);
    auto* bottom = scene->addChild(sleigh::Sprite::create("spark-8x8.png"), 0);
    // A child of bottom, so it is drawn right after its parent and before top.
    auto* child = bottom->addChild(sleigh::Sprite::create("red-3x2.png"), 0);
    bottom->setPosition(100, 50);
    bottom->setOpacity(128);
    child->setPosition(0, 0);
    top->setPosition(10, 10);
    // The stage takes over the scene; the three sprite pointers stay valid because the nodes
    // themselves do not move.
    stage.runWithScene(std::move(scene));

    h.frames(1); // recording is off by default: nothing kept
    EXPECT_TRUE(h.renderer().lastFrame().empty());
    // The calls are counted even when their contents are not kept.
    EXPECT_EQ(h.renderer().lastFrameCallCount(), 3u);

    h.renderer().setRecording(true);
    h.frames(1);
    const std::vector<DrawCall>& calls = h.renderer().lastFrame();
    ASSERT_EQ(calls.size(), 3u);
    // The parent at z 0 comes first, then its child, then the sprite at z 2.
    EXPECT_EQ(calls[0].source, bottom);
    EXPECT_EQ(calls[1].source, child);
    EXPECT_EQ(calls[2].source, top);
    EXPECT_EQ(h.renderer().picturesDrawn(),
              (std::vector<std::string>{"spark-8x8.png", "red-3x2.png", "red-3x2.png"}));
    // The 8x8 picture anchored at its centre at (100, 50): corners from (96, 46) to (104, 54).
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Picture);
    // Indexes 0 and 2 are opposite corners. Half of 8 is 4, so the first is (100 - 4, 50 - 4) and
    // the other (100 + 4, 50 + 4).
    EXPECT_EQ(calls[0].quad.pos[0], (Vec2{96, 46}));
    EXPECT_EQ(calls[0].quad.pos[2], (Vec2{104, 54}));
    // The node's opacity reaches the renderer as the alpha of the quad's colour.
    EXPECT_EQ(calls[0].quad.color.a, 128);
    // A recorded call holds the full path, whereas picturesDrawn above gives base names.
    EXPECT_EQ(calls[0].path, kFixtures + "/spark-8x8.png");
}

// Neither sound exists in the fixture folder. The calls are recorded all the same, so a test can
// check what the game asked for without real sound files; three plays of two missing names give
// two reports.
TEST(Headless, AudioCallsAreRecordedWithBaseNamesAndMissingFilesReportedOnce) {
    Harness h;
    sleigh::Stage::instance().setAssetRoot(kFixtures);
    sleigh::Audio& audio = sleigh::Stage::instance().getAudio();
    audio.playBackgroundMusic("music/Bg_Sound.mp3");
    audio.setEffectsVolume(0.0f);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playEffect("Button.mp3"), 0u); // missing: silence
    audio.playEffect("Button.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_EQ(h.audio().lines(),
              (std::vector<std::string>{"playMusic Bg_Sound.mp3 loop", "setEffectsVolume 0",
                                        "stopAllEffects", "playEffect Button.mp3",
                                        "playEffect Button.mp3", "pauseMusic"}));
    EXPECT_EQ(h.audio().countEffect("Button.mp3"), 2);
    EXPECT_TRUE(h.audio().musicStarted());
    // Index 3 is the first playEffect, after the music, the volume and the stop.
    EXPECT_EQ(h.audio().calls()[3].path, kFixtures + "/Button.mp3");
    // One diagnostic per missing file, not per call.
    EXPECT_EQ(h.diagnostics().size(), 2u);
}

TEST(Headless, TextIsMeasuredWithTheRealFontAndEstimatedWithoutIt) {
    const std::string font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    ASSERT_TRUE(std::ifstream(font).good()) << "fonts-liberation2 is part of the setup";
    // Not used for measuring; it is here to collect the diagnostics checked below.
    Harness h;
    sleigh::kit::FreeTypeFontMetrics metrics;
    const Size one = metrics.measureText(font, 20, "iiii");
    const Size wide = metrics.measureText(font, 20, "WWWW");
    const Size twice = metrics.measureText(font, 40, "WWWW");
    const Size lines = metrics.measureText(font, 20, "WWWW\nii");
    EXPECT_GT(wide.width, one.width); // a real font, not a per-character estimate
    // Twice the font size should give twice the width; the margin of 2 allows for rounding of the
    // glyph widths.
    EXPECT_NEAR(twice.width, 2 * wide.width, 2.0f);
    // The widest line sets the width, so the narrow second line adds only height.
    EXPECT_EQ(lines.width, wide.width);
    EXPECT_NEAR(lines.height, 2 * wide.height, 1.0f);
    EXPECT_TRUE(h.diagnostics().empty());

    const Size guess = metrics.measureText("/nonexistent/font.ttf", 10, "abcd");
    // Another text with the same unreadable font must not add a second report.
    metrics.measureText("/nonexistent/font.ttf", 10, "again");
    // The estimate works out at 0.6 of the font size per character and 1.2 for the line: 4 x 10 x
    // 0.6 = 24 and 10 x 1.2 = 12.
    EXPECT_EQ(guess, (Size{24, 12}));
    EXPECT_EQ(h.diagnostics().size(), 1u);
}

TEST(Headless, LoopRunsUntilTheCallbackSaysStopAndPassesTheComingFrameTime) {
    Harness h;
    sleigh::Stage::instance().runWithScene(sleigh::Scene::create());
    std::vector<double> times;
    // The callback is asked before each frame and gets the time that frame would reach. It stores
    // the time before deciding, so the refused one is kept too: seven times for six frames.
    const unsigned long frames = h.backend().run([&](double t) {
        times.push_back(t);
        return t <= 0.1;
    });
    EXPECT_EQ(frames, 6u); // 1/60 .. 6/60 run; 7/60 > 0.1 stops
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times[0], 1.0 / 60.0);
    EXPECT_EQ(sleigh::Stage::instance().getTime(), times[5]); // the time that frame reached
}

TEST(Headless, BackendDetachesItselfFromTheStageWhenDestroyed) {
    Harness h;
    // Declared outside the block, so it outlives the backend that points to it.
    sleigh::headless::RecordingRenderer other;
    {
        sleigh::headless::HeadlessBackend backend;
        // Chosen before install, which hands the stage this renderer in place of the backend's
        // own.
        backend.setRenderer(&other);
        backend.install();
        EXPECT_EQ(sleigh::Stage::instance().backend().renderer, &other);
    }
    const sleigh::Backend& left = sleigh::Stage::instance().backend();
    // The destructor leaves all three pointers null; the harness's backend, installed earlier, is
    // not put back.
    EXPECT_EQ(left.renderer, nullptr);
    EXPECT_EQ(left.audio, nullptr);
    EXPECT_EQ(left.images, nullptr);
}

TEST(Headless, HarnessFindsNodesAndDeliversEachTouchPhaseInItsOwnFrame) {
    Harness h;
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.setAssetRoot(kFixtures);
    auto scene = sleigh::Scene::create();
    auto* layer = scene->addChild(sleigh::Layer::create(), 1);
    auto* deep = layer->addChild(sleigh::Sprite::create("spark-8x8.png"));
    auto* shallow = scene->addChild(sleigh::Sprite::create("red-3x2.png"), 0);
    std::vector<std::string> seen;
    auto listener = sleigh::TouchListener::create();
    // Returning true accepts the touch, and its later phases then come to this listener. The frame
    // count goes into each line, so the log shows when a phase arrived as well as its place in the
    // order.
    listener->onTouchBegan = [&](sleigh::Touch* t, sleigh::Event*) {
        seen.push_back(sleigh::format("began %.0f,%.0f frame %lu", t->getLocation().x,
                                      t->getLocation().y, stage.getFrameCount()));
        return true;
    };
    listener->onTouchMoved = [&](sleigh::Touch*, sleigh::Event*) {
        seen.push_back(sleigh::format("moved frame %lu", stage.getFrameCount()));
    };
    listener->onTouchEnded = [&](sleigh::Touch*, sleigh::Event*) {
        seen.push_back(sleigh::format("ended frame %lu", stage.getFrameCount()));
    };
    // The listener is tied to the layer, and the layer must still be alive when the touches
    // arrive.
    stage.getEventDispatcher().addListenerWithSceneGraphPriority(std::move(listener), layer);
    stage.runWithScene(std::move(scene));

    // Depth-first in draw order: the z 0 sprite, then the layer and what it holds.
    EXPECT_EQ(h.findAll<sleigh::Sprite>(), (std::vector<sleigh::Sprite*>{shallow, deep}));
    EXPECT_EQ(h.find<sleigh::Layer>(), layer);
    EXPECT_EQ(h.findSprite("spark-8x8.png"), deep);
    // A name that no sprite uses gives null, so callers have to check the result.
    EXPECT_EQ(h.findSprite("elsewhere.png"), nullptr);

    // The tap delivers both of its phases within frame 1, while press, move and release each run a
    // frame of their own, which gives frames 2, 3 and 4.
    h.tap({10, 20});
    h.press({1, 2});
    h.move({3, 4});
    h.release({3, 4});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 10,20 frame 1", "ended frame 1", "began 1,2 frame 2",
                                        "moved frame 3", "ended frame 4"}));
}

} // namespace
