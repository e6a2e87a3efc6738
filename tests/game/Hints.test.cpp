// Hints: the pulse, the per-level counters kept for the run, the key written, the object marked
// and the cases where no hint is given.

#include "LevelHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace level_test;

// Presses the hint bulb in a running level and compares the traces a press leaves: the counter
// label, the level's global counter, its key in the store and the particle effect placed at z 5.
// startLevel resets the process globals, so a test using it begins with three hints, while
// enterLevelAgain keeps them and shows what survives a change of scene. Presses are sent as taps,
// so the level's own touch handling decides whether the bulb answers.
class Hints : public ::testing::TestWithParam<Size> {};

TEST_P(Hints, FourPressesSpendThreeHintsThenNoneIsAvailable) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    const char* labels[] = {"2", "1", "0"};
    for (const char* label : labels) {
        h.tap(hintButton(*lvl));
        h.seconds(0.5);
        EXPECT_EQ(lvl->hint_count_label->getString(), label);
    }
    EXPECT_EQ(h.store().getInt("Level_1_Get_Hint"), 0);
    EXPECT_EQ(Level_1_HINTS, 0);
    // Each spent hint placed an effect on object 1, the lowest still hidden.
    const auto effects = particlesAt(*lvl, 5);
    // Effects pile up rather than replace each other: object 1 is still hidden at each press, so
    // all three share its position.
    ASSERT_EQ(effects.size(), 3u);
    for (auto* e : effects)
        expectNear(e->getPosition(), lvl->hidden_objects[1]->getPosition(), "hint");
    EXPECT_EQ(h.countLogged("GO>>>>>>>>>>"), 3);
    EXPECT_EQ(h.countLogged("GONOT>>>>>>>>>>"), 3);

    h.clearLog();
    h.tap(hintButton(*lvl));
    h.frames(1);
    EXPECT_TRUE(h.logged("Get_isHint_Click...."));
    EXPECT_TRUE(h.logged("no hint available"));
    EXPECT_EQ(lvl->hint_count_label->getString(), "0");
    EXPECT_EQ(particlesAt(*lvl, 5).size(), 3u);
    EXPECT_EQ(Level_1_HINTS, 0);
    EXPECT_EQ(Is_Level_Score, 0); // a press on the bulb is never a miss

    // The pulse runs on every press and leaves the bulb at the plain factors.
    h.seconds(0.5);
    // The bulb is built at 1.3 times the factors, so the first press changes its resting size for
    // good: at 1280x720 its x scale goes from 1.625 to 1.25.
    EXPECT_FLOAT_EQ(lvl->hint_bulb->getScaleX(), lvl->scaleX);
    EXPECT_FLOAT_EQ(lvl->hint_bulb->getScaleY(), lvl->scaleY);

    // The marked object flies away when found; the effects stay where it stood.
    const Vec2 stood = lvl->hidden_objects[1]->getPosition();
    tapObject(h, *lvl, 1);
    h.seconds(2.5);
    EXPECT_NE(lvl->hidden_objects[1]->getPosition(), stood);
    for (auto* e : particlesAt(*lvl, 5))
        expectNear(e->getPosition(), stood, "effect stays");
}

TEST_P(Hints, TheHintMarksTheLowestObjectNotFound) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    // Object 3 is skipped on purpose: the hint has to go back to the gap, where counting on from
    // the last find would mark object 5.
    for (int k : {1, 2, 4})
        tapObject(h, *lvl, k);
    h.frames(1);
    h.tap(hintButton(*lvl));
    h.frames(1);
    auto effects = particlesAt(*lvl, 5);
    ASSERT_EQ(effects.size(), 1u);
    expectNear(effects[0]->getPosition(), lvl->hidden_objects[3]->getPosition(), "object 3");

    for (int k : {3, 5})
        tapObject(h, *lvl, k);
    h.seconds(2.5);
    h.tap(hintButton(*lvl));
    h.frames(1);
    effects = particlesAt(*lvl, 5);
    ASSERT_EQ(effects.size(), 2u);
    expectNear(effects[1]->getPosition(), lvl->hidden_objects[6]->getPosition(), "object 6");
    EXPECT_GT(h.audio().countEffect("play_btn.mp3"), 0);
}

TEST_P(Hints, WithEveryObjectFoundTheHintIsSpentButMarksNothing) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    for (int k = 1; k <= 10; ++k) {
        tapObject(h, *lvl, k);
        h.frames(1);
    }
    ASSERT_EQ(lvl->found_count, 10);
    // Pressed one frame after the tenth find, while the level is still on the stage and its
    // completion has yet to come.
    h.tap(hintButton(*lvl));
    h.frames(1);
    EXPECT_TRUE(h.logged("no hint"));
    // The fall from 3 to 2 tells this case from an empty counter, where the label stays as it was.
    EXPECT_EQ(lvl->hint_count_label->getString(), "2");
    EXPECT_EQ(particlesAt(*lvl, 5).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Hints, ::testing::ValuesIn(kSizes), sizeName);

TEST(HintsAcrossScenes, TheCounterIsKeptForTheRunAndTheLabelShowsIt) {
    Harness h({1024, 768});
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    for (int i = 0; i < 2; ++i) {
        h.tap(hintButton(*lvl));
        h.frames(1);
    }
    // The new scene replaces the one lvl pointed at, so the pointer is fetched again. Its label
    // must start at 3 - 2 = 1, read from the kept global.
    lvl = enterLevelAgain(h, 1);
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->hint_count_label->getString(), "1");
    h.tap(hintButton(*lvl));
    h.frames(1);
    EXPECT_EQ(lvl->hint_count_label->getString(), "0");
    EXPECT_EQ(h.store().getInt("Level_1_Get_Hint"), 0);
}

TEST(HintsAcrossScenes, HintsOfOneLevelLeaveTheOthersAlone) {
    Harness h({1280, 720});
    All_Phase* lvl = startLevel(h, 2);
    ASSERT_NE(lvl, nullptr);
    for (int i = 0; i < 3; ++i) {
        h.tap(hintButton(*lvl));
        h.frames(1);
    }
    EXPECT_EQ(Level_2_HINTS, 0);
    EXPECT_EQ(h.store().getInt("Level_2_Get_Hint"), 0);
    EXPECT_EQ(Level_3_HINTS, 3);
    // Asks for absence, not for a value: spending hints in level 2 must not even create the key of
    // level 3.
    EXPECT_FALSE(h.store().has("Level_3_Get_Hint"));
    lvl = enterLevelAgain(h, 3);
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->hint_count_label->getString(), "3");
}

TEST(HintsWithPopup, APressWhileAPopupIsOpenDoesNothing) {
    Harness h({1024, 768});
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    lvl->Pause_btn_click(nullptr);
    // Cleared after the popup opens, so the check below sees only what the tap logs.
    h.clearLog();
    h.tap(hintButton(*lvl));
    h.frames(1);
    EXPECT_FALSE(h.logged("Get_isHint_Click...."));
    EXPECT_EQ(Level_1_HINTS, 3);
    EXPECT_EQ(Is_Level_Score, 0);
}

} // namespace
