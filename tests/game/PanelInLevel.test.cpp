// The play panel inside a real level scene: misses tapped on the picture bring game over, whose
// popup covers the whole level; ten finds end the level so that nothing brings game over.

#include "Harness.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;

std::string sizeName(const ::testing::TestParamInfo<Size>& param) {
    return std::to_string(static_cast<int>(param.param.width)) + "x" +
           std::to_string(static_cast<int>(param.param.height));
}

class PanelInLevel : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        state::resetToProcessStart();
        Ads::clearRequests();
        Get_Level_No = 1;
    }

    /// Builds level 1 and lets its find list settle.
    All_Phase* startLevel(Harness& h) {
        sleigh::Stage::instance().runWithScene(All_Phase::createScene());
        h.frames(1);
        return h.find<All_Phase>();
    }

    /// A point of the picture that no hidden object and no button covers: a sure miss.
    std::optional<Vec2> missPoint(const All_Phase& level) const {
        const float sx = GetParam().width / 1024.0f, sy = GetParam().height / 768.0f;
        for (float y = 200; y < 660; y += 10) {
            for (float x = 150; x < 1000; x += 10) {
                Vec2 p{x * sx, y * sy};
                bool covered =
                    level.hint_bulb && level.hint_bulb->getBoundingBox().containsPoint(p);
                for (int k = 1; k <= 10 && !covered; ++k)
                    covered = level.hidden_objects[k] &&
                              level.hidden_objects[k]->getBoundingBox().containsPoint(p);
                if (!covered) return p;
            }
        }
        return std::nullopt;
    }
};

TEST_P(PanelInLevel, TheLevelBuildsItsOwnPanelAtZTen) {
    Harness h(GetParam());
    All_Phase* level = startLevel(h);
    ASSERT_NE(level, nullptr);
    Coman_Panal* panel = h.find<Coman_Panal>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Coman_Panal_obj, panel);
    EXPECT_EQ(panel->getParent(), level);
    EXPECT_EQ(panel->getLocalZOrder(), 10);
}

TEST_P(PanelInLevel, TwoMissesOnThePictureOpenGameOverAboveEverythingInTheLevel) {
    Harness h(GetParam());
    All_Phase* level = startLevel(h);
    ASSERT_NE(level, nullptr);
    Coman_Panal* panel = Coman_Panal_obj;
    ASSERT_NE(panel, nullptr);
    h.seconds(3.0); // the find list has slid in
    std::optional<Vec2> p = missPoint(*level);
    ASSERT_TRUE(p.has_value());

    h.tap(*p);
    h.tap(*p);
    EXPECT_EQ(Is_Level_Score, -10);
    EXPECT_TRUE(panel->isGameOverPending());
    EXPECT_FALSE(panel->isScheduled("Show_time"));
    h.seconds(0.6);
    ASSERT_NE(panel->game_over_bg, nullptr);
    EXPECT_EQ(h.countLogged("gameover...."), 1);

    // Every picture the level draws (objects, find list, hint bulb, pause button) comes before
    // the popup's veil, and the popup's buttons come after it.
    h.renderer().setRecording(true);
    h.frames(1);
    const auto& calls = h.renderer().lastFrame();
    int veil = -1, lastLevelDraw = -1, firstButton = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const sleigh::Node* n = calls[static_cast<std::size_t>(i)].source;
        if (n == panel->game_over_bg) veil = i;
        if (n == panel->restart_item->getNormalImage() && firstButton < 0) firstButton = i;
        bool inPanel = false;
        for (const sleigh::Node* a = n; a; a = a->getParent())
            inPanel = inPanel || a == panel;
        if (!inPanel) lastLevelDraw = i;
    }
    ASSERT_GE(veil, 0);
    EXPECT_LT(lastLevelDraw, veil);
    EXPECT_GT(firstButton, veil);

    // The level no longer judges touches: a third miss costs nothing.
    h.tap(*p);
    EXPECT_EQ(Is_Level_Score, -10);
}

TEST_P(PanelInLevel, TenFindsEndTheLevelAndNoMissOrTimeOutBringsGameOver) {
    Harness h(GetParam());
    All_Phase* level = startLevel(h);
    ASSERT_NE(level, nullptr);
    Coman_Panal* panel = Coman_Panal_obj;
    ASSERT_NE(panel, nullptr);
    h.seconds(3.0);
    std::optional<Vec2> p = missPoint(*level);
    ASSERT_TRUE(p.has_value());
    h.tap(*p); // -5 first, so that the last finds land on 95
    for (int k = 1; k <= 10; ++k) {
        ASSERT_NE(level->hidden_objects[k], nullptr) << k;
        h.tap(level->hidden_objects[k]->getPosition());
        h.frames(2);
    }
    EXPECT_EQ(level->found_count, 10);
    EXPECT_EQ(Is_Level_Score, 95);
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 95);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(panel->star_earned[k]->isVisible()) << k;
    EXPECT_TRUE(panel->isLevelFinished());
    EXPECT_FALSE(panel->isScheduled("Show_time"));

    // Misses before the completion popup move the score down past 60 and 30 (hiding those
    // stars) and below -9, but end nothing.
    for (int i = 0; i < 25; ++i)
        h.tap(*p);
    EXPECT_EQ(Is_Level_Score, -30);
    EXPECT_FALSE(panel->star_earned[1]->isVisible());
    EXPECT_FALSE(panel->star_earned[2]->isVisible());
    EXPECT_TRUE(panel->star_earned[3]->isVisible());
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 95);
    EXPECT_FALSE(panel->isGameOverPending());
    sleigh::Stage::instance().resume(); // even with the stage running on, no time-out follows
    h.seconds(70);
    EXPECT_FALSE(h.logged("gameover...."));
    EXPECT_EQ(panel->game_over_bg, nullptr);
}

TEST_P(PanelInLevel, BandButtonsWorkInALevelAndCostNothing) {
    Harness h(GetParam());
    All_Phase* level = startLevel(h);
    ASSERT_NE(level, nullptr);
    Coman_Panal* panel = Coman_Panal_obj;
    ASSERT_NE(panel, nullptr);
    h.seconds(3.0);
    h.tap(panel->sound_btn->getPosition());
    h.tap(panel->more_btn->getPosition());
    EXPECT_TRUE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"chartboost-fullscreen"});
    EXPECT_EQ(Is_Level_Score, 0) << "the band is not a miss";
    EXPECT_EQ(level->popup_shown, 0.0f) << "the sound button is not the pause button";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelInLevel, ::testing::Values(Size{1024, 768}, Size{1280, 720}),
                         sizeName);

} // namespace
