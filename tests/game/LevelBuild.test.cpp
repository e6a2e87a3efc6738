// Building a level scene: scale factors, fresh state, the panel, z-orders and positions, the
// per-level pictures and object places, the find list and its slide-in, and level numbers
// that have no content.

#include "LevelHarness.h"
#include "level/LevelContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace level_test;

// Builds level scenes and reads their public fields, children and log to pin down what a player
// starts with. Positions are given in 1024x768 design points and multiplied by the scene's two
// scale factors, so the same numbers serve for each screen size. startLevel sets the level number
// before creating the scene, because the build reads it to choose pictures and places. The later
// tests cover a preset hint counter, two scenes alive at once, and numbers with no content, where
// the scene must still run.
class LevelBuild : public ::testing::TestWithParam<Size> {};

TEST_P(LevelBuild, FreshSceneHasPanelButtonsAndZeroState) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    const float sx = GetParam().width / 1024.0f;
    const float sy = GetParam().height / 768.0f;
    EXPECT_FLOAT_EQ(lvl->scaleX, sx);
    EXPECT_FLOAT_EQ(lvl->scaleY, sy);

    EXPECT_EQ(lvl->found_count, 0);
    EXPECT_EQ(lvl->popup_shown, 0.0f);
    EXPECT_EQ(lvl->hit_this_touch, 0);
    // The arrays are used from index 1, matching the object numbers in the picture names. Ten
    // objects share five list slots.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lvl->found_mark[i], 0) << i;
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(lvl->slot_freed[k], 0) << k;

    // The panel is this scene's child at z 10, and the global points at it.
    ASSERT_NE(Coman_Panal_obj, nullptr);
    EXPECT_EQ(Coman_Panal_obj->getParent(), lvl);
    EXPECT_EQ(Coman_Panal_obj->getLocalZOrder(), 10);

    // At 1280x720 the factors are 1.25 and 0.9375, so the menu stands at (1062.5, 665.625).
    expectNear(lvl->pause_menu->getPosition(), {850 * sx, 710 * sy}, "pause menu");
    EXPECT_FLOAT_EQ(lvl->pause_menu->getScaleX(), sx);
    EXPECT_FLOAT_EQ(lvl->pause_menu->getScaleY(), sy);
    EXPECT_EQ(lvl->pause_item->getParent(), lvl->pause_menu);

    expectNear(lvl->hint_bulb->getPosition(), {45 * sx, 160 * sy}, "hint bulb");
    // Built larger than the plain factors, 1.625 by 1.21875 at 1280x720. A hint press later brings
    // it down to the factors themselves.
    EXPECT_FLOAT_EQ(lvl->hint_bulb->getScaleX(), 1.3f * sx);
    EXPECT_FLOAT_EQ(lvl->hint_bulb->getScaleY(), 1.3f * sy);
    EXPECT_EQ(lvl->hint_bulb->getTextureFile(), "hint_bulb.png");

    // The counter label is placed by the factors but keeps its own size.
    expectNear(lvl->hint_count_label->getPosition(), {57 * sx, 160 * sy}, "hint label");
    EXPECT_FLOAT_EQ(lvl->hint_count_label->getScaleX(), 1.0f);
    EXPECT_EQ(lvl->hint_count_label->getString(), "3");
    EXPECT_EQ(lvl->hint_count_label->getFontFile(), "COASBL_.TTF");
    EXPECT_FLOAT_EQ(lvl->hint_count_label->getFontSize(), 35.0f);
    EXPECT_EQ(lvl->hint_count_label->getColor(), sleigh::Color3B::white());
}

TEST_P(LevelBuild, ChildrenStandAtTheirZOrdersInBuildOrder) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->background->getLocalZOrder(), 0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(lvl->hidden_objects[i]->getLocalZOrder(), 1) << i;
        EXPECT_EQ(lvl->find_list[i]->getLocalZOrder(), 20) << i;
    }
    EXPECT_EQ(lvl->ambient_particles->getLocalZOrder(), 3);
    // The extra layer is stored under the level's own number, here 1. It covers the hidden objects
    // and the ambient particles but stays below the panel.
    EXPECT_EQ(lvl->extra_objects[1]->getLocalZOrder(), 5);

    // Panel, pause menu, hint button and counter share z 10 and draw in that order.
    std::vector<sleigh::Node*> z10;
    for (sleigh::Node* n : lvl->getChildren()) {
        if (n->getLocalZOrder() == 10) z10.push_back(n);
    }
    const std::vector<sleigh::Node*> expected = {Coman_Panal_obj, lvl->pause_menu, lvl->hint_bulb,
                                                 lvl->hint_count_label};
    // Order matters among equals: the counter comes after the bulb it overlaps, so the number is
    // drawn on top of the picture.
    EXPECT_EQ(z10, expected);
}

TEST_P(LevelBuild, FindListWaitsOffScreenThenFirstFiveSlideIn) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 2);
    ASSERT_NE(lvl, nullptr);
    const float sx = lvl->scaleX, sy = lvl->scaleY;
    const float rows[] = {252, 358, 458, 562, 660};
    for (int i = 1; i <= 10; ++i) {
        // Entries i and i + 5 share a height: entry 7 gives (7 - 1) % 5 = 1, so it waits at 358
        // like entry 2, which is 335.625 at 1280x720.
        const float y = rows[(i - 1) % 5] * sy;
        expectNear(lvl->list_wait_pos[i], {-100 * sx, y}, "wait");
        expectNear(lvl->list_slot_pos[i], {45 * sx, y}, "slot");
        expectNear(lvl->list_exit_pos[i], {-100 * sx, y}, "exit");
        expectNear(lvl->find_list[i]->getPosition(), lvl->list_wait_pos[i], "at build");
    }
    // The slide starts after a pause. At 0.45 s nothing has moved yet, and after a further 0.6 s
    // the first five have arrived.
    h.seconds(0.45);
    expectNear(lvl->find_list[1]->getPosition(), lvl->list_wait_pos[1], "still waiting");
    h.seconds(0.6);
    for (int i = 1; i <= 5; ++i)
        expectNear(lvl->find_list[i]->getPosition(), lvl->list_slot_pos[i], "in slot");
    // The second five must stay out, since their slots are the very places the first five now
    // fill.
    for (int i = 6; i <= 10; ++i)
        expectNear(lvl->find_list[i]->getPosition(), lvl->list_wait_pos[i], "waiting");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelBuild, ::testing::ValuesIn(kSizes), sizeName);

/// One level's pictures and object places, as the game's table (made from the art's layout)
/// gives them.
struct LevelCase {
    int level;
    const char* background;
    const char* extra;   // null: no extra layer
    // Points into the game's own table and is not owned. It counts from 0, so object i is
    // objects[i - 1].
    const Vec2* objects; // design points of objects 1..10
};

// Uses the table entry without a null check, so it may be called only for levels that have
// content. The suite passes 1 to 10.
LevelCase caseOf(int level) {
    const level_content::Level* content = level_content::levelContent(level);
    return {level, content->background, content->extra_layer, content->objects};
}

std::string levelCaseName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

class LevelContentCase : public ::testing::TestWithParam<int> {};

TEST_P(LevelContentCase, PicturesAndObjectPlacesFollowTheLevelTable) {
    const LevelCase c = caseOf(GetParam());
    // One size is enough here because its factors differ, 1.25 against 0.9375, so a mix-up of the
    // axes would show.
    Harness h({1280, 720});
    All_Phase* lvl = startLevel(h, c.level);
    ASSERT_NE(lvl, nullptr);
    const float sx = lvl->scaleX, sy = lvl->scaleY;

    ASSERT_NE(lvl->background, nullptr);
    EXPECT_EQ(lvl->background->getTextureFile(), c.background);
    expectNear(lvl->background->getPosition(), {512 * sx, 384 * sy}, "background");
    EXPECT_FLOAT_EQ(lvl->background->getScaleX(), sx);
    EXPECT_FLOAT_EQ(lvl->background->getScaleY(), sy);
    // Only the slot of the level itself may be filled, and only when the table names an extra
    // picture. The other slots must stay null.
    for (int i = 1; i <= 10; ++i) {
        if (i == c.level && c.extra) continue;
        EXPECT_EQ(lvl->extra_objects[i], nullptr) << i;
    }
    if (c.extra) {
        ASSERT_NE(lvl->extra_objects[c.level], nullptr);
        EXPECT_EQ(lvl->extra_objects[c.level]->getTextureFile(), c.extra);
        expectNear(lvl->extra_objects[c.level]->getPosition(), {512 * sx, 384 * sy}, "extra");
    }
    ASSERT_NE(lvl->ambient_particles, nullptr);
    expectNear(lvl->ambient_particles->getPosition(), {512 * sx, 768 * sy}, "particles");
    EXPECT_FLOAT_EQ(lvl->ambient_particles->getScaleX(), sx);

    for (int i = 1; i <= 10; ++i) {
        const Vec2 d = c.objects[i - 1];
        expectNear(lvl->hidden_objects[i]->getPosition(), {d.x * sx, d.y * sy},
                   ("obj " + std::to_string(i)).c_str());
        const std::string pic =
            "Finding_obj_" + std::to_string(c.level) + "_" + std::to_string(i) + ".png";
        EXPECT_EQ(lvl->hidden_objects[i]->getTextureFile(), pic);
        EXPECT_EQ(lvl->find_list[i]->getTextureFile(), pic);
        // The same picture is used twice, but as two sprites, since one stands in the scene while
        // the other moves through the list.
        EXPECT_NE(lvl->hidden_objects[i], lvl->find_list[i]);
        EXPECT_FLOAT_EQ(lvl->hidden_objects[i]->getScaleX(), sx);
        EXPECT_FLOAT_EQ(lvl->hidden_objects[i]->getScaleY(), sy);
    }
    EXPECT_TRUE(h.logged("BackGround_method....Get_Level_No==" + std::to_string(c.level)));
    EXPECT_TRUE(h.logged("Level_Finding_Object....Get_Level_No==" + std::to_string(c.level)));
    EXPECT_TRUE(h.logged("Level_Panal....Get_Level_No==" + std::to_string(c.level)));
}

// Range leaves out its end, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, LevelContentCase, ::testing::Range(1, 11), levelCaseName);

// An entry with a scale of its own keeps the picture's proportions (k x scaleX on both axes);
// the others take the level's scale on each axis (k x scaleX, k x scaleY).
TEST(LevelFindList, EntryScalesFollowTheLevelAndItsOverrides) {
    int overrides = 0;
    for (int level = 1; level <= level_content::kLevelCount; ++level) {
        const level_content::Level* content = level_content::levelContent(level);
        Harness h({1280, 720});
        All_Phase* lvl = startLevel(h, level);
        ASSERT_NE(lvl, nullptr);
        for (int entry = 1; entry <= level_content::kObjectCount; ++entry) {
            // Zero in the table means the entry has no scale of its own and takes the level's
            // list_scale.
            const float own = content->list_override[entry - 1];
            const bool uniform = own != 0.0f;
            const float k = uniform ? own : content->list_scale;
            overrides += uniform ? 1 : 0;
            const sleigh::Sprite* e = lvl->find_list[entry];
            EXPECT_FLOAT_EQ(e->getScaleX(), k * lvl->scaleX) << level << "/" << entry;
            // With k = 0.5 at 1280x720, an entry with its own scale is 0.625 on both axes, while
            // one on the level's scale is 0.625 by 0.46875.
            EXPECT_FLOAT_EQ(e->getScaleY(), k * (uniform ? lvl->scaleX : lvl->scaleY))
                << level << "/" << entry;
        }
    }
    // The layout gives some entries scales of their own; without any, the uniform rule above
    // would go untested.
    EXPECT_GT(overrides, 0);
}

TEST(LevelBuildHints, CounterLabelShowsTheHintsLeftInThatLevel) {
    Harness h({1024, 768});
    state::resetToProcessStart();
    // Set after the reset and before the scene is built. startLevel would not do here, as it
    // resets the counters itself and would undo this value.
    Level_4_HINTS = 1;
    All_Phase* lvl = enterLevelAgain(h, 4);
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->hint_count_label->getString(), "1");
}

TEST(LevelBuildPanel, ASecondSceneTakesOverThePanelPointerBeforeAnyTouch) {
    Harness h({1024, 768});
    All_Phase* first = startLevel(h, 1);
    ASSERT_NE(first, nullptr);
    Coman_Panal* firstPanel = Coman_Panal_obj;
    // Creating the scene is enough to move the global to the new panel, even though the first
    // scene is still the one on the stage.
    auto second = All_Phase::createScene();
    EXPECT_NE(Coman_Panal_obj, firstPanel);
    sleigh::Stage::instance().runWithScene(std::move(second));
    h.frames(1);
    All_Phase* lvl = h.find<All_Phase>();
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(Coman_Panal_obj->getParent(), lvl);
}

// Test names may not contain a minus sign, so -1 becomes "minus1" and 11 becomes "n11".
std::string numberName(const ::testing::TestParamInfo<int>& info) {
    return info.param < 0 ? "minus" + std::to_string(-info.param)
                          : "n" + std::to_string(info.param);
}

class LevelWithoutContent : public ::testing::TestWithParam<int> {};

TEST_P(LevelWithoutContent, BuildsSafelyWithOnlyPanelButtonsAndParticles) {
    Harness h({1024, 768});
    All_Phase* lvl = startLevel(h, GetParam());
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->background, nullptr);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(lvl->hidden_objects[i], nullptr);
        EXPECT_EQ(lvl->find_list[i], nullptr);
        EXPECT_EQ(lvl->extra_objects[i], nullptr);
    }
    ASSERT_NE(lvl->ambient_particles, nullptr);
    EXPECT_NE(Coman_Panal_obj, nullptr);
    EXPECT_FALSE(h.logged("BackGround_method....Get_Level_No==" + std::to_string(GetParam())));
    EXPECT_EQ(lvl->hint_count_label->getString(), "3");

    // Taps, a hint press and the popups all work on the empty level.
    h.tap({500, 300});
    h.frames(1);
    // With no objects to hit, a tap in the open scene counts as a plain miss and costs 5 points.
    EXPECT_EQ(Is_Level_Score, -5);
    h.tap(hintButton(*lvl));
    h.seconds(0.5);
    EXPECT_TRUE(h.logged("Get_isHint_Click...."));
    // The press is heard, yet it neither spends a hint nor reports an empty counter, so the label
    // stays at 3.
    EXPECT_FALSE(h.logged("no hint available"));
    EXPECT_EQ(lvl->hint_count_label->getString(), "3");
    lvl->Pause_btn_click(nullptr);
    EXPECT_EQ(lvl->popup_shown, 1.0f);
    lvl->Resume_game(nullptr);
    EXPECT_EQ(lvl->popup_shown, 0.0f);
    h.seconds(1.0);
    // After pause and resume the same scene is still running a second later, so having no objects
    // does not end the level at once.
    EXPECT_EQ(h.find<All_Phase>(), lvl);
}

// Takes the numbers just outside 1 to 10 on both sides, and a negative one.
INSTANTIATE_TEST_SUITE_P(Numbers, LevelWithoutContent, ::testing::Values(0, 11, -1), numberName);

} // namespace
