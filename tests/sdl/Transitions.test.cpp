// The eleven transitions in real pixels: halfway through, a red scene going to a blue one
// shows both colours (or black, for the kinds that pass through black), and once the duration
// is over only the blue scene is drawn.
#include "SdlTestSupport.h"

#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Transition.h"

using namespace sleigh;
using namespace sdltest;

namespace {

// What the screen must show at half time: both scenes at once, or mostly black.
enum class Midway { Mixed, Dark };

struct Kind {
    const char* name;
    TransitionKind kind;
    Midway midway;
};

const Kind kKinds[] = {
    {"Fade", TransitionKind::Fade, Midway::Dark},
    {"FadeBottomLeftTiles", TransitionKind::FadeBottomLeftTiles, Midway::Mixed},
    {"FadeDown", TransitionKind::FadeDown, Midway::Mixed},
    {"FlipAngular", TransitionKind::FlipAngular, Midway::Dark},
    {"FlipX", TransitionKind::FlipX, Midway::Dark},
    {"JumpZoom", TransitionKind::JumpZoom, Midway::Mixed},
    {"MoveInBottom", TransitionKind::MoveInBottom, Midway::Mixed},
    {"MoveInLeft", TransitionKind::MoveInLeft, Midway::Mixed},
    {"ProgressHorizontal", TransitionKind::ProgressHorizontal, Midway::Mixed},
    {"ProgressInOut", TransitionKind::ProgressInOut, Midway::Mixed},
    {"TurnOffTiles", TransitionKind::TurnOffTiles, Midway::Mixed},
};

// Counts of sampled pixels. A pixel can fall in none of the three colours, so red, blue and dark
// need not add up to total.
struct Census {
    int red = 0, blue = 0, dark = 0, total = 0;
};

class Transitions : public StageOnSdl, public ::testing::WithParamInterface<Kind> {
  protected:
    static constexpr float kW = 160, kH = 120;

    // The picture is as large as the stage and centred on it, so it fills every sample point.
    std::unique_ptr<Scene> solidScene(const char* picture) {
        auto scene = Scene::create();
        auto s = Sprite::create(picture);
        s->setPosition(kW / 2, kH / 2);
        scene->addChild(std::move(s));
        return scene;
    }
    /// Colours on a 16 x 12 grid of cell centres.
    Census census() {
        // 16 x 12 gives 192 samples, each standing for a cell of 10 x 10 units. The added 0.5 puts
        // the first sample at (5, 5), away from the cell borders.
        Census c;
        for (int gx = 0; gx < 16; ++gx) {
            for (int gy = 0; gy < 12; ++gy) {
                const Color4B p = backend.pixelAt({(gx + 0.5f) * kW / 16, (gy + 0.5f) * kH / 12});
                ++c.total;
                // The wide thresholds accept slightly altered colours but leave out an even blend:
                // (128, 0, 128) is neither red, blue nor dark.
                if (p.r > 150 && p.b < 80) ++c.red;
                if (p.b > 150 && p.r < 80) ++c.blue;
                if (p.r < 60 && p.g < 60 && p.b < 60) ++c.dark;
            }
        }
        return c;
    }
    // Null once the running scene is no longer a transition, which is how the test notices the
    // end.
    TransitionScene* transition() {
        return dynamic_cast<TransitionScene*>(Stage::instance().getRunningScene());
    }
};

TEST_P(Transitions, HalfwayMixesOrGoesBlackAndEndsOnTheNewSceneAlone) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(openBackend(true, {kW, kH}));
    writeSolidBmp(dir / "red.bmp", static_cast<int>(kW), static_cast<int>(kH), {255, 0, 0, 255});
    writeSolidBmp(dir / "blue.bmp", static_cast<int>(kW), static_cast<int>(kH), {0, 0, 255, 255});
    Stage& stage = Stage::instance();
    stage.runWithScene(solidScene("red.bmp"));
    frames(1);
    // Checks the starting point: without a fully red screen, the counts taken at half time would
    // prove nothing.
    ASSERT_EQ(census().red, 192);

    auto incoming = solidScene("blue.bmp");
    // Taken before the move, since the unique_ptr is empty afterwards; it identifies the scene at
    // the end.
    Scene* blue = incoming.get();
    stage.replaceScene(TransitionScene::create(k.kind, 1.0f, std::move(incoming)));
    frames(1);
    ASSERT_NE(transition(), nullptr);
    // The cap of 120 frames turns a transition that makes no progress into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 120 && transition()->progress() < 0.5f; ++i)
        frames(1);

    const Census mid = census();
    if (k.midway == Midway::Mixed) {
        EXPECT_GE(mid.red, 10) << k.name << ": the old scene still shows";
        EXPECT_GE(mid.blue, 10) << k.name << ": the new scene already shows";
    } else {
        // For 192 samples the integer product gives 1536 / 10 = 153, so up to 39 samples may still
        // be lit.
        EXPECT_GE(mid.dark, mid.total * 8 / 10) << k.name << ": black at its midpoint";
    }

    for (int i = 0; i < 120 && transition(); ++i)
        frames(1);
    EXPECT_EQ(transition(), nullptr) << k.name << " did not finish";
    EXPECT_EQ(stage.getRunningScene(), blue);
    const Census end = census();
    // Stricter than at half time: a single sample of another colour fails, so no remnant of the
    // old scene may stay.
    EXPECT_EQ(end.blue, end.total) << k.name << ": only the new scene after the duration";
}

// The test name is built from the kind's own name, so a failure shows which one broke. GoogleTest
// needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, Transitions, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
