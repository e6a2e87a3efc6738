// The play panel's band: what it builds where, and how the star places and the time plate
// slide into it. Every case runs at the design size and at a wide screen.

#include "Harness.h"
#include "PanelKit.h"
#include "ScreenSizeTest.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sleigh::Size;
using sleigh::Vec2;

// `what` is printed on failure to tell which row or moment went wrong, as many checks share this
// helper.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class PanelLayout : public ScreenSizeTest {};

TEST_P(PanelLayout, BuildsTheBandAtItsDesignPoints) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->scaleX, sx());
    EXPECT_FLOAT_EQ(p->scaleY, sy());
    EXPECT_EQ(p->time_left, 60);

    struct Row {
        const char* what;
        sleigh::Node* node;
        const char* picture;
        // In design units; the loop converts it with `design` for the size under test.
        Vec2 at;
        int z;
        bool visible;
    };
    // `star_earned` is used from index 1, and its stars stay hidden at first. The two score labels
    // share one place, with only `score_zero_label` visible at the start.
    const Row rows[] = {
        {"panel_bg", p->panel_bg, "panal_img.png", {512, 384}, 0, true},
        {"sound_btn", p->sound_btn, "sound_btn.png", {872, 730}, 0, true},
        {"star_earned 1", p->star_earned[1], "star_1.png", {200, 725}, 5, false},
        {"star_earned 2", p->star_earned[2], "star_1.png", {270, 725}, 5, false},
        {"star_earned 3", p->star_earned[3], "star_1.png", {340, 725}, 5, false},
        {"time_label", p->time_label, nullptr, {593, 725}, 15, true},
        {"score_zero_label", p->score_zero_label, nullptr, {69, 731}, 15, true},
        {"score_label", p->score_label, nullptr, {69, 731}, 15, false},
        {"more_btn", p->more_btn, "mmore_btn.png", {963, 730}, 0, true},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.node, nullptr) << r.what;
        // Each node must hang directly on the panel, as the positions compared below are relative
        // to the parent.
        EXPECT_EQ(r.node->getParent(), p) << r.what;
        expectNear(r.node->getPosition(), design(r.at.x, r.at.y), r.what);
        EXPECT_EQ(r.node->getLocalZOrder(), r.z) << r.what;
        EXPECT_EQ(r.node->isVisible(), r.visible) << r.what;
        if (r.picture) {
            auto* sprite = dynamic_cast<sleigh::Sprite*>(r.node);
            ASSERT_NE(sprite, nullptr) << r.what;
            EXPECT_EQ(sprite->getTextureFile(), r.picture) << r.what;
        }
        float factor = r.node == p->more_btn ? 0.6f : 1.0f;
        EXPECT_NEAR(r.node->getScaleX(), sx() * factor, 1e-5f) << r.what;
        EXPECT_NEAR(r.node->getScaleY(), sy() * factor, 1e-5f) << r.what;
    }
    // The panel draws nothing else yet: no popup, no floating label, no effect.
    EXPECT_EQ(p->game_over_bg, nullptr);
    EXPECT_EQ(p->game_over_menu, nullptr);
    EXPECT_EQ(p->plus_label, nullptr);
    EXPECT_EQ(p->minus_label, nullptr);
    EXPECT_EQ(p->star_effect, nullptr);
}

TEST_P(PanelLayout, LabelsUseTheBandFontSizesAndColours) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    struct Row {
        sleigh::Label* label;
        const char* text;
        float size;
    };
    for (Row r : {Row{p->time_label, "00:00", 25}, Row{p->score_zero_label, "00 / 100", 35},
                  Row{p->score_label, "00", 35}}) {
        EXPECT_EQ(r.label->getString(), r.text);
        EXPECT_EQ(r.label->getFontFile(), "COASBL_.TTF") << r.text;
        // The font size is the same at both screen sizes; the fit to the screen comes from the
        // node's scale.
        EXPECT_FLOAT_EQ(r.label->getFontSize(), r.size) << r.text;
        EXPECT_EQ(r.label->getColor(), sleigh::Color3B::white()) << r.text;
    }
}

TEST_P(PanelLayout, StarPlacesAndTimePlateSlideDownAfterOneSecond) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // Index 0 is a filler, so that k from 1 to 3 fits both this table and `star_slots`.
    const float xs[4] = {0, 200, 270, 340};
    // `y` stands for the moment as well as the height of the stars: 1000 means not yet moved,
    // which is above the 768 high design, and 725 means settled.
    auto expectAt = [&](float y, const char* when) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(p->star_slots[k]->getTextureFile(), "star_2.png");
            EXPECT_EQ(p->star_slots[k]->getLocalZOrder(), 5);
            expectNear(p->star_slots[k]->getPosition(), design(xs[k], y), when);
        }
        // The time plate starts level with the stars but settles 5 units higher, at 730.
        float plateY = y == 1000 ? 1000 : 730;
        EXPECT_EQ(p->time_bg->getTextureFile(), "time_lbl.png");
        expectNear(p->time_bg->getPosition(), design(485, plateY), when);
    };
    expectAt(1000, "at the start");
    h.seconds(0.9);
    expectAt(1000, "during the delay");
    // 1.2 s in all: the slide has begun after its 1 s delay but is not done, so the stars must lie
    // strictly between both heights.
    h.seconds(0.3);
    for (int k = 1; k <= 3; ++k) {
        float y = p->star_slots[k]->getPosition().y;
        EXPECT_LT(y, 1000 * sy()) << "moving";
        EXPECT_GT(y, 725 * sy()) << "moving";
    }
    h.seconds(0.45); // 1.65 s in all: settled
    expectAt(725, "settled");
    // No action may be left running, otherwise the places could still drift.
    EXPECT_EQ(p->star_slots[1]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(p->time_bg->getNumberOfRunningActions(), 0);
}

TEST_P(PanelLayout, MoreButtonPulsesBetweenAbsoluteScales) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // On the wide screen the button is built at 0.6 * 1.25 = 0.75 across and 0.6 * 0.9375 = 0.5625
    // up, so the first pulse shrinks one axis and grows the other to meet at 0.7.
    h.seconds(3.05); // 2 s wait, then 1 s to 0.7 (absolute, not times the screen factors)
    EXPECT_NEAR(p->more_btn->getScaleX(), 0.7f, 0.01f);
    EXPECT_NEAR(p->more_btn->getScaleY(), 0.7f, 0.01f);
    h.seconds(1.0);
    EXPECT_NEAR(p->more_btn->getScaleX(), 0.6f, 0.01f);
    // One full swell is over by now, so an action still running means that the pulse repeats.
    EXPECT_EQ(p->more_btn->getNumberOfRunningActions(), 1); // for ever
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelLayout, ::testing::Values(Size{1024, 768}, Size{1280, 720}),
                         sizeName);

// Needs no screen sizes, hence a plain test outside the fixture. The scene is never run; `scene`
// keeps it, and with it the panel, until the test ends.
TEST(PanelScene, CreateSceneHoldsOnePanelAsItsOnlyChild) {
    Harness h({1024, 768});
    state::resetToProcessStart();
    auto scene = Coman_Panal::createScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Coman_Panal*>(scene->getChildren()[0]), nullptr);
}

} // namespace
