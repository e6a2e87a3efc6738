// The pause button and popup, and the buttons of both level popups: what each does to the
// stage, the globals, the sounds, the ads and the running scene.

#include "LevelHarness.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace level_test;

/// The level-complete popup of `level`, opened directly (as 3 s after the tenth find).
All_Phase* completeLevel(Harness& h, int level) {
    // A null level is passed on for the caller to check, since gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    All_Phase* lvl = startLevel(h, level);
    if (lvl) lvl->level_Complite(0.0f);
    return lvl;
}

/// The fade that the last button asked for, checked on the next frame.
void expectFadeOfOneSecond(Harness& h) {
    // A failed ASSERT leaves only this helper. The callers therefore wrap it in
    // EXPECT_NO_FATAL_FAILURE, which reports the failure in the calling test and lets it go on.
    h.frames(1);
    auto* t = dynamic_cast<sleigh::TransitionScene*>(sleigh::Stage::instance().getRunningScene());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind(), sleigh::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(t->duration(), 1.0f);
}

class Popups : public ::testing::TestWithParam<Size> {};

TEST_P(Popups, PauseFreezesTheLevelAndResumeGoesOnWhereItStopped) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    // The extra 0.2 s keeps the reading clear of the moment the clock ticks. After the resume, one
    // more second then crosses exactly one tick, from 40 to 39.
    h.seconds(20.2);
    const int left = Coman_Panal_obj->time_left;
    EXPECT_EQ(left, 40);

    h.tap(pauseButton(*lvl));
    h.frames(1);
    EXPECT_TRUE(h.logged("Pause_btn_click_Click...."));
    EXPECT_EQ(lvl->popup_shown, 1.0f);
    EXPECT_TRUE(sleigh::Stage::instance().isPaused());
    EXPECT_GT(h.audio().countEffect("play_btn.mp3"), 0);
    ASSERT_NE(lvl->popup_menu, nullptr);
    EXPECT_EQ(lvl->popup_menu->getLocalZOrder(), 20);
    expectNear(lvl->popup_menu->getPosition(), {2 * lvl->scaleX, 5 * lvl->scaleY}, "menu");
    // The array follows the order in which the menu holds its children, with the panel picture
    // first and the buttons after it. The loop below compares by index, so the three arrays must
    // stay in step.
    const sleigh::ImageMenuItem* items[] = {lvl->pause_panel_item, lvl->resume_item,
                                            lvl->restart_item, lvl->home_item};
    const char* pictures[] = {"pause_screen.png", "resume_btn.png", "restart_btn.png",
                              "home_btn.png"};
    const Vec2 points[] = {{512, 384}, {500, 500}, {500, 400}, {500, 300}};
    ASSERT_EQ(lvl->popup_menu->getChildren().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lvl->popup_menu->getChildren()[i], items[i]);
        EXPECT_EQ(items[i]->getNormalImage()->getTextureFile(), pictures[i]);
        expectNear(items[i]->getPosition(), {points[i].x * lvl->scaleX, points[i].y * lvl->scaleY},
                   pictures[i]);
    }

    // Ten seconds of frames pass with the stage paused, and the clock must not lose a second.
    h.seconds(10.0);
    EXPECT_EQ(Coman_Panal_obj->time_left, left);

    // This tap arrives while the stage is paused, so the popup's buttons have to answer touches
    // even then.
    h.tap(centreOf(lvl->resume_item));
    h.frames(1);
    EXPECT_EQ(lvl->popup_shown, 0.0f);
    EXPECT_FALSE(sleigh::Stage::instance().isPaused());
    // Resume hides the popup by moving its items far off the screen. The menu stays a child of the
    // level, which is why the item pointers can still be read here.
    const Vec2 away{100000 * lvl->scaleX, 10000 * lvl->scaleY};
    for (const auto* item : items)
        expectNear(item->getPosition(), away, "moved away");
    EXPECT_EQ(lvl->popup_menu->getParent(), lvl); // nothing removed
    h.seconds(1.0);
    EXPECT_EQ(Coman_Panal_obj->time_left, left - 1);
}

TEST_P(Popups, RestartBuildsTheSameLevelAfresh) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 4);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    // A find before the restart gives the level something to lose, so the zeroes checked on the
    // new level mean a real fresh start.
    tapObject(h, *lvl, 1);
    h.frames(1);
    // The handler is called directly, without a menu item as sender; it gets by with null.
    lvl->Pause_btn_click(nullptr);
    h.clearLog();
    h.tap(centreOf(lvl->restart_item));
    EXPECT_NO_FATAL_FAILURE(expectFadeOfOneSecond(h));
    EXPECT_TRUE(h.logged("restartgame"));
    EXPECT_GT(h.audio().countEffect("Button_press.mp3"), 0);
    // The pause belongs to the stage and not to the level, so a button that leaves the popup has
    // to lift it, or the next scene would begin paused.
    EXPECT_FALSE(sleigh::Stage::instance().isPaused());
    // 1.2 s outlasts the one-second fade. The level is looked up again afterwards, because `lvl`
    // points into the scene being replaced.
    h.seconds(1.2);
    All_Phase* fresh = h.find<All_Phase>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->found_count, 0);
    EXPECT_EQ(fresh->popup_shown, 0.0f);
    // The number is still 4 and `isnext` still 0: a restart neither moves the level on nor takes
    // the path of the next button.
    EXPECT_EQ(Get_Level_No, 4);
    EXPECT_EQ(isnext, 0);
    EXPECT_EQ(Is_Level_Score, 0);
    EXPECT_EQ(fresh->background->getTextureFile(), "level_4_bg.png");
    // The global panel pointer has to follow the change of scene and belong to the new level, not
    // to the one that was left.
    EXPECT_EQ(Coman_Panal_obj->getParent(), fresh);
}

TEST_P(Popups, HomeFromEitherPopupOpensTheMainMenu) {
    // Both popups fill the same `home_item` field, so one body serves the two cases; only the call
    // that opens the popup differs.
    for (bool fromPause : {true, false}) {
        Harness h(GetParam());
        All_Phase* lvl = startLevel(h, 2);
        ASSERT_NE(lvl, nullptr);
        if (fromPause) {
            lvl->Pause_btn_click(nullptr);
        } else {
            lvl->level_Complite(0.0f);
        }
        h.tap(centreOf(lvl->home_item));
        EXPECT_NO_FATAL_FAILURE(expectFadeOfOneSecond(h));
        EXPECT_TRUE(h.logged("clickedHomePopup"));
        EXPECT_GT(h.audio().countEffect("Button.mp3"), 0);
        EXPECT_FALSE(sleigh::Stage::instance().isPaused());
        h.seconds(1.2);
        EXPECT_NE(h.find<MainScreen>(), nullptr) << (fromPause ? "pause" : "complete");
        // Once the fade is over the old level must be gone, not merely covered by the menu.
        EXPECT_EQ(h.find<All_Phase>(), nullptr);
    }
}

TEST_P(Popups, ReplayOpensTheNextLevelAtOnceWithoutAnAd) {
    Harness h(GetParam());
    All_Phase* lvl = completeLevel(h, 2);
    ASSERT_NE(lvl, nullptr);
    // After a completed level 2 this button leads to level 3, straight to the level and without
    // the loading screen that the next button passes through.
    h.tap(centreOf(lvl->replay_item));
    EXPECT_NO_FATAL_FAILURE(expectFadeOfOneSecond(h));
    EXPECT_TRUE(h.logged("Refress"));
    EXPECT_GT(h.audio().countEffect("Button_press.mp3"), 0);
    h.seconds(1.2);
    All_Phase* next = h.find<All_Phase>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->background->getTextureFile(), "level_3_bg.png");
    EXPECT_TRUE(Ads::requests().empty());
    // `isnext` stays 0 here, whereas the next button sets it to 1.
    EXPECT_EQ(isnext, 0);
}

TEST_P(Popups, SoundSwitchTogglesMusicAndPicturesAndKeepsThePopupOpen) {
    Harness h(GetParam());
    All_Phase* lvl = completeLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    auto& audio = sleigh::Stage::instance().getAudio();
    // Kept to show later that the switch changes the open popup in place and does not build
    // another one.
    sleigh::Menu* popup = lvl->popup_menu;

    h.tap(centreOf(lvl->sound_item));
    h.frames(1);
    EXPECT_TRUE(h.logged("Sound_On_Off"));
    EXPECT_EQ(MUSIC, 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(lvl->sound_item->getNormalImage()->getTextureFile(), "lc_mute.png");
    // The normal and the selected picture must change together, or the item would show the old
    // state while it is held down.
    EXPECT_EQ(lvl->sound_item->getSelectedImage()->getTextureFile(), "lc_mute.png");
    EXPECT_FALSE(sleigh::Stage::instance().isPaused());
    // The exact count shows that opening the popup has not played this click, so the one counted
    // belongs to the switch.
    EXPECT_EQ(h.audio().countEffect("Button.mp3"), 1);

    // The switch clicks without cutting the running effects short.
    const std::vector<std::string> lines = h.audio().lines();
    const auto click = std::find(lines.begin(), lines.end(), "playEffect Button.mp3");
    ASSERT_NE(click, lines.end());
    // If the click is the first recorded line there is nothing before it, and `click - 1` would
    // step outside the vector.
    if (click != lines.begin()) {
        EXPECT_NE(*(click - 1), "stopAllEffects");
    }

    // Sound off: the switch still clicks.
    h.tap(centreOf(lvl->sound_item));
    h.frames(1);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(lvl->sound_item->getNormalImage()->getTextureFile(), "lc_sound.png");
    EXPECT_EQ(h.audio().countEffect("Button.mp3"), 2);
    EXPECT_EQ(lvl->popup_menu, popup);
    EXPECT_EQ(lvl->popup_shown, 1.0f);
    // A second is enough for a fade to have finished, so finding the same level again shows that
    // the switch started no change of scene.
    h.seconds(1.0);
    EXPECT_EQ(h.find<All_Phase>(), lvl);
}

// The sound item used to open with the "on" picture whatever the sound was: a player with the
// sound off saw "on", and the first tap seemed to change nothing.
TEST_P(Popups, TheSoundItemOpensWithThePictureOfTheSoundsState) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        Harness h(GetParam());
        All_Phase* lvl = startLevel(h, 1);
        ASSERT_NE(lvl, nullptr);
        // MUSIC changes after the level has started and before the popup opens. The item therefore
        // has to read the switch when the popup is made, not when the level is.
        MUSIC = music;
        lvl->level_Complite(0.0f);
        ASSERT_NE(lvl->sound_item, nullptr);
        const char* shown = music == 1 ? "lc_sound.png" : "lc_mute.png";
        EXPECT_EQ(lvl->sound_item->getNormalImage()->getTextureFile(), shown);
        EXPECT_EQ(lvl->sound_item->getSelectedImage()->getTextureFile(), shown);

        // The switch keeps its rule: one tap turns the sound to the other state and shows it.
        h.tap(centreOf(lvl->sound_item));
        h.frames(1);
        EXPECT_EQ(MUSIC, 1 - music);
        EXPECT_EQ(lvl->sound_item->getNormalImage()->getTextureFile(),
                  music == 1 ? "lc_mute.png" : "lc_sound.png");
    }
}

TEST_P(Popups, PauseDoesNothingWhileAPopupIsOpenOrTheLevelIsLost) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    lvl->Pause_btn_click(nullptr);
    sleigh::Menu* first = lvl->popup_menu;
    // The second call must leave no trace: the same menu remains, and the log line is not written
    // again.
    lvl->Pause_btn_click(nullptr);
    EXPECT_EQ(lvl->popup_menu, first);
    EXPECT_EQ(h.countLogged("Pause_btn_click_Click...."), 1);

    // Resume, then pause again: a second popup, the first stays out of sight.
    lvl->Resume_game(nullptr);
    lvl->Pause_btn_click(nullptr);
    // Comparing addresses works because the first menu is still alive as a child of the level; had
    // it been freed, a new one could take the same address.
    EXPECT_NE(lvl->popup_menu, first);
    lvl->Resume_game(nullptr);

    // The completion popup shuts it too.
    lvl->level_Complite(0.0f);
    sleigh::Menu* complete = lvl->popup_menu;
    // The refused call is shown twice over: the completion menu stays in place, and the log count
    // remains at 2, one for each popup that did open.
    lvl->Pause_btn_click(nullptr);
    EXPECT_EQ(lvl->popup_menu, complete);
    EXPECT_EQ(h.countLogged("Pause_btn_click_Click...."), 2);

    // Game over pending, then shown.
    All_Phase* lost = startLevel(h, 2);
    ASSERT_NE(lost, nullptr);
    const Vec2 miss = missPoint(*lost);
    h.tap(miss);
    h.frames(1);
    // Two misses from a fresh start bring the score to -10, which makes the game over pending.
    h.tap(miss);
    h.frames(1);
    ASSERT_TRUE(Coman_Panal_obj->isGameOverPending());
    // The earlier pauses logged the same line, so the log is emptied before its absence is checked
    // for the lost level.
    h.clearLog();
    lost->Pause_btn_click(nullptr);
    // Pause has to be refused during the wait too. If it froze the stage here, the pending game
    // over would be held up.
    EXPECT_EQ(lost->popup_shown, 0.0f);
    EXPECT_FALSE(sleigh::Stage::instance().isPaused());
    h.seconds(1.0);
    ASSERT_TRUE(h.logged("gameover...."));
    lost->Pause_btn_click(nullptr);
    // Null shows that no popup was ever built on this level, neither while the game over was
    // pending nor after it appeared.
    EXPECT_EQ(lost->popup_menu, nullptr);
    EXPECT_FALSE(h.logged("Pause_btn_click_Click...."));
}

// The popups stand a few points off the bottom left corner; a touch in the strip they leave
// open, or anywhere beside their buttons, is neither a find nor a miss.
TEST_P(Popups, TouchesBesideAnOpenPopupScoreNothing) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "level-complete popup" : "pause popup");
        Harness h(GetParam());
        All_Phase* lvl = startLevel(h, 1);
        ASSERT_NE(lvl, nullptr);
        if (complete) {
            lvl->level_Complite(0.0f);
        } else {
            lvl->Pause_btn_click(nullptr);
        }
        // The centre of a hidden object that has not been found: without a popup this touch would
        // count as a find.
        const Vec2 object = centreOf(lvl->hidden_objects[1]);
        // The menu stands 2 points from the left and 5 from the bottom, before scaling. The points
        // at x = 1 lie in the left strip, {500, 1} in the bottom one and {0, 0} in the corner.
        for (Vec2 p : {Vec2{1, 100}, Vec2{500, 1}, Vec2{0, 0}, Vec2{1, 300}, object}) {
            h.tap({p.x, p.y});
            h.frames(1);
        }
        // A single miss from zero would log -5. The two checks that follow cover the finds and the
        // score itself.
        EXPECT_FALSE(h.logged("Is_Level_1_Score_isNagative_Score=-5"));
        EXPECT_EQ(lvl->found_count, 0);
        EXPECT_EQ(Is_Level_Score, 0);
    }
}

TEST_P(Popups, WithSoundOffTheButtonsAndFindsAreSilent) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    MUSIC = 0;
    // Sounds played while the level started are dropped, so what is recorded from here on comes
    // from play with the sound off.
    h.audio().clear();
    h.seconds(1.1);
    tapObject(h, *lvl, 1);
    h.frames(1);
    lvl->Pause_btn_click(nullptr);
    lvl->Resume_game(nullptr);
    lvl->restartgame(nullptr);
    h.frames(1);
    for (const std::string& line : h.audio().lines()) {
        // `rfind` with position 0 looks only at the start of the line, so npos means that the line
        // is not a played effect. Other audio calls, such as stopping effects, are allowed.
        EXPECT_EQ(line.rfind("playEffect", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Popups, ::testing::ValuesIn(kSizes), sizeName);

struct NextCase {
    int completed;
    const char* ad;
};

TEST(PopupsNext, NextLevelGoesThroughTheLoadingScreenWithOneAdCall) {
    // The next level is completed + 1 (1 after the tenth): the banner is hidden before levels
    // 1, 3, 5, 7 and 9, a full-screen ad shown before the others.
    const NextCase cases[] = {{1, "admob-fullscreen"}, {2, "admob-banner-hide"},
                              {3, "admob-fullscreen"}, {4, "admob-banner-hide"},
                              {5, "admob-fullscreen"}, {6, "admob-banner-hide"},
                              {7, "admob-fullscreen"}, {8, "admob-banner-hide"},
                              {9, "admob-fullscreen"}, {10, "admob-banner-hide"}};
    // After level 9 the next is 10, which gets the full-screen ad; after level 10 it wraps to 1,
    // which hides the banner.
    for (const NextCase& c : cases) {
        Harness h({1280, 720});
        All_Phase* lvl = completeLevel(h, c.completed);
        ASSERT_NE(lvl, nullptr);
        h.tap(centreOf(lvl->next_item));
        EXPECT_NO_FATAL_FAILURE(expectFadeOfOneSecond(h));
        EXPECT_TRUE(h.logged("Next_LevelPopup"));
        EXPECT_EQ(isnext, 1);
        EXPECT_FALSE(sleigh::Stage::instance().isPaused());
        // The list must hold this one entry, so a second ad call on the way out would fail as
        // well.
        EXPECT_EQ(Ads::requests(), std::vector<std::string>{c.ad}) << "completed " << c.completed;
        h.seconds(1.2);
        // Only the loading screen is reached here; the test below follows it through to the level.
        EXPECT_NE(h.find<LoadingScreen>(), nullptr);
    }
}

TEST(PopupsNext, TheLoadingScreenThenLeadsToTheNextLevel) {
    Harness h({1024, 768});
    All_Phase* lvl = completeLevel(h, 2);
    ASSERT_NE(lvl, nullptr);
    lvl->Go_to_Next(nullptr);
    h.seconds(15.0); // the loading bar fills in about ten seconds, then a 1 s fade
    All_Phase* next = h.find<All_Phase>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->background->getTextureFile(), "level_3_bg.png");
}

TEST(PopupsAfterLastLevel, NextAndReplayAfterTheTenthLevelOpenLevelOne) {
    Harness h({1024, 768});
    All_Phase* lvl = completeLevel(h, 10);
    ASSERT_NE(lvl, nullptr);
    // Completing the tenth level already wraps the number to 1, before a button is pressed.
    EXPECT_EQ(Get_Level_No, 1);
    lvl->Refress(nullptr);
    h.seconds(1.2);
    All_Phase* first = h.find<All_Phase>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->background, nullptr);
    EXPECT_EQ(first->background->getTextureFile(), "level_1_bg.png");
    // The store keeps 10 although the global number has wrapped to 1, so the two must not be taken
    // for the same value.
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 10);
}

} // namespace
