// The tap rule: ignored areas, finds and misses, the slot lock of objects 6 to 10, overlapping
// objects, taps on objects already found, the find's animations and effect, and game over
// through the panel.

#include "LevelHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace level_test;

class TapRule : public ::testing::TestWithParam<Size> {};

TEST_P(TapRule, IgnoredAreasCostNothing) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    const float sx = lvl->scaleX, sy = lvl->scaleY;
    const Vec2 ignored[] = {
        {50 * sx, 400 * sy},   // the find-list strip
        {100 * sx, 171 * sy},  // its bottom corner, on the edge
        {1024 * sx, 300 * sy}, // the right edge
        {500 * sx, 690 * sy},  // the panel band
    };
    for (Vec2 p : ignored) {
        h.tap(p);
        h.frames(1);
    }
    EXPECT_EQ(Is_Level_Score, 0);
    EXPECT_EQ(lvl->found_count, 0);
    EXPECT_FALSE(h.logged("Is_Level_1_Score_isNagative_Score=-5"));

    // Below the strip the rule goes on: a plain tap there is a miss.
    h.tap({20 * sx, 30 * sy});
    h.frames(1);
    EXPECT_EQ(Is_Level_Score, -5);
}

TEST_P(TapRule, ObjectSevenIsAMissUntilObjectTwoIsFound) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    tapObject(h, *lvl, 7);
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 0);
    EXPECT_EQ(lvl->found_mark[7], 0);
    EXPECT_EQ(Is_Level_Score, -5);

    tapObject(h, *lvl, 2);
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 1);
    EXPECT_EQ(lvl->slot_freed[2], 1);
    h.seconds(2.5);
    tapObject(h, *lvl, 7);
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 2);
    EXPECT_EQ(lvl->found_mark[7], 123);
    EXPECT_EQ(Is_Level_Score, 15);
    EXPECT_TRUE(h.logged("rightcount=2"));
}

TEST_P(TapRule, AFindMarksTheObjectScoresAndPlaysTheFindSound) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    tapObject(h, *lvl, 3);
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 1);
    EXPECT_EQ(lvl->found_mark[3], 123);
    EXPECT_EQ(lvl->touched_object[3], 1);
    for (int i = 1; i <= 10; ++i) {
        if (i != 3) {
            EXPECT_EQ(lvl->touched_object[i], 0) << i;
        }
    }
    EXPECT_EQ(lvl->slot_freed[3], 1);
    EXPECT_EQ(lvl->hit_this_touch, 0); // cleared at the end of the touch
    EXPECT_EQ(Is_Level_Score, 10);
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 10);
    EXPECT_TRUE(h.logged("Touch_Right_Object_Plist"));
    EXPECT_TRUE(h.logged("Set_All_Real_Object_Touch_Action....Get_Level_No==0"));
    EXPECT_TRUE(h.logged("rightcount=1"));
    const std::vector<std::string> lines = h.audio().lines();
    const auto sound = std::find(lines.begin(), lines.end(), "playEffect Right_object_Sound.mp3");
    ASSERT_NE(sound, lines.end());
    ASSERT_NE(sound, lines.begin());
    EXPECT_EQ(*(sound - 1), "stopAllEffects");
}

TEST_P(TapRule, ATapOnAnObjectAlreadyFoundIsNeitherAFindNorAMiss) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    const std::optional<Vec2> p = clearPoint(*lvl, 1);
    ASSERT_TRUE(p);
    h.tap(*p);
    h.seconds(0.5);
    const int actionsOnEntry = lvl->find_list[1]->getNumberOfRunningActions();
    h.tap(lvl->hidden_objects[1]->getPosition()); // mid-hop, still on screen
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 1);
    EXPECT_EQ(Is_Level_Score, 10);
    EXPECT_EQ(h.countLogged("rightcount=1"), 1);
    EXPECT_FALSE(h.logged("rightcount=2"));
    EXPECT_FALSE(h.logged("Is_Level_1_Score_isNagative_Score=5"));
    EXPECT_EQ(lvl->find_list[1]->getNumberOfRunningActions(), actionsOnEntry);
    EXPECT_EQ(particlesAt(*lvl, 20).size(), 1u);
}

TEST_P(TapRule, OneTouchFindsALowObjectAndAnOverlappingFreedOne) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    tapObject(h, *lvl, 1); // frees object 6
    h.seconds(2.5);
    // Object 6 moved onto object 2, object 5 onto object 2 as well: one touch, three finds.
    lvl->hidden_objects[6]->setPosition(lvl->hidden_objects[2]->getPosition());
    lvl->hidden_objects[5]->setPosition(lvl->hidden_objects[2]->getPosition());
    h.clearLog();
    h.tap(lvl->hidden_objects[2]->getPosition());
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 4);
    EXPECT_EQ(lvl->found_mark[2], 123);
    EXPECT_EQ(lvl->found_mark[5], 123);
    EXPECT_EQ(lvl->found_mark[6], 123);
    EXPECT_EQ(Is_Level_Score, 40);
    EXPECT_EQ(h.countLogged("Touch_Right_Object_Plist"), 3);
    // Effects: object 2 above the list (z 20, next to object 1's), objects 5 and 6 below (z 10).
    EXPECT_EQ(particlesAt(*lvl, 20).size(), 2u);
    EXPECT_EQ(particlesAt(*lvl, 10).size(), 2u);
}

TEST_P(TapRule, OfTwoOverlappingObjectsAmongOneToFourOnlyTheLowerIsFound) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    lvl->hidden_objects[4]->setPosition(lvl->hidden_objects[3]->getPosition());
    h.tap(lvl->hidden_objects[3]->getPosition());
    h.frames(1);
    EXPECT_EQ(lvl->found_count, 1);
    EXPECT_EQ(lvl->found_mark[3], 123);
    EXPECT_EQ(lvl->found_mark[4], 0);
    EXPECT_EQ(Is_Level_Score, 10);
}

TEST_P(TapRule, TheFoundObjectHopsFliesToItsEntryAndTheListMovesOn) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1); // the first five entries are in their slots
    sleigh::Sprite* obj = lvl->hidden_objects[1];
    const Vec2 home = obj->getPosition();
    tapObject(h, *lvl, 1); // the frame that delivers the touch has run no action yet
    EXPECT_EQ(obj->getLocalZOrder(), 12);
    ASSERT_NE(lvl->found_particles, nullptr);
    EXPECT_EQ(lvl->found_particles->getLocalZOrder(), 20);
    expectNear(lvl->found_particles->getPosition(), home, "effect starts on the object");

    h.seconds(0.5); // mid-hop: straight up, about 30 points
    EXPECT_NEAR(obj->getPosition().x, home.x, 0.5f);
    EXPECT_GT(obj->getPosition().y, home.y + 20);
    h.seconds(1.1); // growing and flying into its entry; the effect has drifted off
    EXPECT_NEAR(obj->getScaleX(), 1.1f, 1e-4); // absolute and uniform
    EXPECT_NEAR(obj->getScaleY(), 1.1f, 1e-4);
    expectNear(lvl->found_particles->getPosition(), lvl->list_exit_pos[1], "effect drifted off");

    h.seconds(0.5); // past 2 s: the object is off screen, the list moves
    expectNear(obj->getPosition(), lvl->list_wait_pos[1], "object gone");
    h.seconds(0.6);
    expectNear(lvl->find_list[1]->getPosition(), lvl->list_exit_pos[1], "entry 1 left");
    expectNear(lvl->find_list[6]->getPosition(), lvl->list_slot_pos[6], "entry 6 in slot 1");
    EXPECT_EQ(h.find<All_Phase>()->found_particles, lvl->found_particles); // never removed
}

TEST_P(TapRule, ObjectFiveGrowsToOneAndAHalfAndFreedObjectsLeaveByTheExit) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    tapObject(h, *lvl, 5);
    h.seconds(1.5);
    EXPECT_NEAR(lvl->hidden_objects[5]->getScaleX(), 1.5f, 1e-4);
    EXPECT_EQ(lvl->found_particles->getLocalZOrder(), 10);
    h.seconds(1.5);
    tapObject(h, *lvl, 10);
    h.seconds(2.2);
    expectNear(lvl->hidden_objects[10]->getPosition(), lvl->list_exit_pos[10], "object 10 gone");
}

TEST_P(TapRule, TwoMissesReachMinusTenAndBringGameOver) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    const Vec2 miss = missPoint(*lvl);
    h.tap(miss);
    h.frames(1);
    EXPECT_EQ(Is_Level_Score, -5);
    EXPECT_FALSE(Coman_Panal_obj->isGameOverPending());
    h.tap(miss);
    h.frames(1);
    EXPECT_EQ(Is_Level_Score, -10);
    EXPECT_TRUE(Coman_Panal_obj->isGameOverPending());
    h.seconds(0.6);
    EXPECT_TRUE(h.logged("gameover...."));
    EXPECT_EQ(lvl->found_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TapRule, ::testing::ValuesIn(kSizes), sizeName);

TEST(TapRuleTallScreen, TheHintButtonStaysReachableBelowTheScaledStrip) {
    // On a screen twice the design size the bulb stands at y = 320, above a strip that would
    // start at a plain 171.
    Harness h({2048, 1536});
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.tap(hintButton(*lvl));
    h.frames(1);
    EXPECT_TRUE(h.logged("Get_isHint_Click...."));
    EXPECT_EQ(Level_1_HINTS, 2);
    EXPECT_EQ(Is_Level_Score, 0);
}

} // namespace
