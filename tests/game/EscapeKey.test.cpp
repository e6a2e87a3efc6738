// Escape in a level is the pause button: it opens the pause popup and closes it again. It does
// nothing to the level-complete popup, to a lost level or outside a level.

#include "LevelHarness.h"
#include "screens/MainScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace level_test;
using sleigh::Key;

// Presses Escape through the harness in a running level, over a level-complete popup, after game
// over and on the main menu. In a running level the key toggles popup_shown and the stage's pause
// together, and the log line counts the openings. In the other situations the tests check that
// popup, pause state, scene and log stay as they were.
class EscapeKey : public ::testing::TestWithParam<Size> {};

TEST_P(EscapeKey, OpensThePausePopupAndClosesItAgain) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    auto& stage = sleigh::Stage::instance();

    h.key(Key::Escape);
    EXPECT_EQ(h.countLogged("Pause_btn_click_Click...."), 1);
    EXPECT_EQ(lvl->popup_shown, 1.0f);
    EXPECT_TRUE(stage.isPaused());
    ASSERT_NE(lvl->resume_item, nullptr);

    h.key(Key::Escape);
    EXPECT_EQ(lvl->popup_shown, 0.0f);
    EXPECT_FALSE(stage.isPaused());
    // Closing moves the popup far off screen rather than deleting it, so resume_item can still be
    // read here.
    EXPECT_GT(lvl->resume_item->getPosition().x, 10000.0f) << "the popup went out of sight";

    const int left = Coman_Panal_obj->time_left;
    h.seconds(2.0);
    EXPECT_LT(Coman_Panal_obj->time_left, left) << "the countdown goes on";
    h.key(Key::Escape);
    EXPECT_EQ(h.countLogged("Pause_btn_click_Click...."), 2);
}

TEST_P(EscapeKey, LeavesTheLevelCompletePopupAndALostLevelAlone) {
    Harness h(GetParam());
    All_Phase* done = startLevel(h, 1);
    ASSERT_NE(done, nullptr);
    done->level_Complite(0.0f);
    sleigh::Menu* popup = done->popup_menu;
    // Pressed twice, so that neither an opening nor a closing half of the toggle can go unnoticed.
    h.key(Key::Escape);
    h.key(Key::Escape);
    EXPECT_EQ(done->popup_menu, popup);
    EXPECT_EQ(done->popup_shown, 1.0f);
    EXPECT_TRUE(sleigh::Stage::instance().isPaused());
    EXPECT_FALSE(h.logged("Pause_btn_click_Click...."));

    All_Phase* lost = startLevel(h, 2);
    ASSERT_NE(lost, nullptr);
    // Coman_Panal_obj now stands for the second level's panel, since startLevel has replaced the
    // first level.
    Coman_Panal_obj->gameover(0.0f);
    h.key(Key::Escape);
    EXPECT_EQ(lost->popup_shown, 0.0f);
    EXPECT_EQ(lost->popup_menu, nullptr);
    EXPECT_FALSE(h.logged("Pause_btn_click_Click...."));
}

TEST_P(EscapeKey, DoesNothingOnTheMainMenu) {
    Harness h(GetParam());
    state::resetToProcessStart();
    sleigh::Stage::instance().runWithScene(MainScreen::createScene());
    h.frames(2);
    sleigh::Scene* menu = h.scene();
    // Building the menu may log lines of its own; clearing them ties the empty log below to the
    // key.
    h.clearLog();
    h.key(Key::Escape);
    h.frames(2);
    EXPECT_EQ(h.scene(), menu);
    EXPECT_FALSE(sleigh::Stage::instance().hasPendingScene());
    EXPECT_TRUE(h.log().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EscapeKey, ::testing::ValuesIn(kSizes), sizeName);

} // namespace
