// The built-in player: where it taps, and that it gives up instead of hanging.
#include "Harness.h"
#include "app/Autoplay.h"
#include "level/All_Phase.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

namespace {

using sleigh::Rect;
using sleigh::Vec2;

TEST(AppAutoplay, TapPointsStayOnTheTargetAndOffEverythingElse) {
    const Rect target{{100, 100}, {50, 40}};
    auto anywhere = [](Vec2) { return true; };
    // Nothing in the way: the centre.
    EXPECT_EQ(app::pickTapPoint(target, {}, anywhere), (Vec2{125, 120}));

    // The centre is covered: the nearest free point inside the target.
    const Rect cover{{110, 105}, {30, 30}};
    auto p = app::pickTapPoint(target, {cover}, anywhere);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(target.containsPoint(*p));
    EXPECT_FALSE(cover.containsPoint(*p));

    // Only the left part of the screen may be tapped.
    auto leftOnly = [](Vec2 q) { return q.x < 110; };
    p = app::pickTapPoint(target, {}, leftOnly);
    ASSERT_TRUE(p.has_value());
    EXPECT_LT(p->x, 110);

    // Covered everywhere: still a point on the target, so the tap is not wasted.
    p = app::pickTapPoint(target, {Rect{{0, 0}, {1000, 1000}}}, anywhere);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(target.containsPoint(*p));

    // Nowhere allowed: no point at all.
    EXPECT_FALSE(app::pickTapPoint(target, {}, [](Vec2) { return false; }).has_value());
}

TEST(AppAutoplay, GivesUpWhenNothingMoves) {
    Harness h;
    sleigh::Stage::instance().runWithScene(sleigh::Scene::create());
    app::Autoplayer player;
    auto& stage = sleigh::Stage::instance();
    while (!player.failed() && stage.getTime() < 120.0) {
        EXPECT_FALSE(player.next(stage.getTime()).has_value());
        h.frames(1);
    }
    ASSERT_TRUE(player.failed());
    EXPECT_NEAR(stage.getTime(), app::Autoplayer::kStallLimit, 0.1);
    EXPECT_NE(player.problem().find("no progress for 45 s"), std::string::npos) << player.problem();
    EXPECT_FALSE(player.finished());

    // While the app is hidden the player waits without counting the time.
    app::Autoplayer patient;
    stage.stopAnimation();
    for (int i = 0; i < 60 * 60; ++i) {
        EXPECT_FALSE(patient.next(stage.getTime()).has_value());
        h.frames(1);
    }
    EXPECT_FALSE(patient.failed()) << patient.problem();
    stage.startAnimation();
}

TEST(AppAutoplay, JoinsALevelHalfPlayedAndFinishesIt) {
    for (sleigh::Size size : {sleigh::Size{1024, 768}, sleigh::Size{1280, 720}}) {
        Harness h(size);
        state::resetToProcessStart();
        Ads::clearRequests();
        Get_Level_No = 7;
        sleigh::Stage::instance().runWithScene(All_Phase::createScene());
        h.frames(1);
        All_Phase* level = h.find<All_Phase>();
        ASSERT_NE(level, nullptr);
        // Objects 1 and 3 were found by someone else.
        for (int k : {1, 3}) {
            auto box = level->hidden_objects[k]->getBoundingBox();
            h.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        }
        ASSERT_EQ(level->found_count, 2);
        app::Autoplayer player;
        auto& stage = sleigh::Stage::instance();
        for (int i = 0; i < 60 * 20 && !level->next_item; ++i) {
            if (auto p = player.next(stage.getTime())) {
                h.tap(*p);
            } else {
                h.frames(1);
            }
        }
        EXPECT_EQ(level->found_count, 10);
        EXPECT_NE(level->next_item, nullptr) << "the completion popup opened";
        for (const auto& line : h.log()) {
            EXPECT_EQ(line.rfind("Is_Level_1_Score_isNagative_Score=", 0), std::string::npos)
                << "a miss: " << line;
        }
        EXPECT_FALSE(player.failed()) << player.problem();
    }
}

} // namespace
