// The level selection: the full-screen ad on every build, the unlock display from the stored
// progress, paging both ways with its clamps, the level buttons (transition, level built,
// progress rules), a locked button, home and more.

#include "Harness.h"
#include "ScreenSizeTest.h"
#include "level/All_Phase.h"
#include "platform/ads/Ads.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::TransitionKind;
using sleigh::Vec2;
using Lines = std::vector<std::string>;

// There is one stage for the whole process, so each test makes its own Harness first and then runs
// a fresh scene on it.
sleigh::Stage& stage() {
    return sleigh::Stage::instance();
}

// Design x of a level button: shown left or right, passed, ahead, not yet shown.
constexpr float L = 270, R = 730, P = -1500, A = 1500, U = 2024;
using Row10 = std::array<float, 10>;

// The helpers hand out raw pointers into the scene graph. They hold only while that scene exists,
// so tests that change scene look the screen up again with find.
class LevelSelectTest : public ScreenSizeTest {
  protected:
    /// Stores `progress`, runs a new level selection and returns it.
    level_screen* start(Harness& h, int progress) {
        // The progress has to be in the store before the scene is created, because the buttons
        // take their locked or open look from it while the screen is built.
        h.store().setInt(state::kGetLevelNo, progress);
        stage().runWithScene(level_screen::createScene());
        h.frames(1);
        return h.find<level_screen>();
    }
    /// Taps `node` at its centre and lets the moves it starts finish.
    void tapAndSettle(Harness& h, const sleigh::Node* node) {
        // The node's position doubles as the touch point, so the button must already have arrived
        // at its place on screen when this is called.
        h.tap(node->getPosition());
        // A page move lasts half a second, so 0.6 s leaves a margin of 0.1 s. With a shorter wait
        // the next position check or tap would meet buttons still on their way.
        h.seconds(0.6);
    }
    // The row holds design x values with level k at index k - 1, and each is scaled by sx() here.
    // The height is 400 * sy() on every page, so a button that drifts vertically fails too.
    void expectButtonsAt(level_screen* s, const Row10& xs, const std::string& when) {
        for (int k = 1; k <= 10; ++k) {
            const Vec2 at = s->levelButton(k)->getPosition();
            EXPECT_NEAR(at.x, xs[k - 1] * sx(), 0.01f) << "level " << k << " " << when;
            EXPECT_NEAR(at.y, 400 * sy(), 0.01f) << "level " << k << " " << when;
        }
    }
    /// The transition that the last touch asked for, once the stage has switched to it.
    sleigh::TransitionScene* transitionAfterTouch(Harness& h) {
        // A touch only leaves a pending scene behind. The stage takes it over in the next frame,
        // so without this frame the old scene would still be the running one.
        h.frames(1);
        // The cast gives null when the running scene is not a transition, so callers assert on the
        // result before they read its kind or duration.
        return dynamic_cast<sleigh::TransitionScene*>(stage().getRunningScene());
    }
};

TEST_P(LevelSelectTest, EveryBuildRequestsTheFullScreenAd) {
    Harness h(GetParam());
    ASSERT_NE(start(h, 0), nullptr);
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"admob-fullscreen"});
    // Back through the main menu and in again: a second request.
    tapAndSettle(h, h.find<level_screen>()->home_btn);
    // Together with the 0.6 s already waited this makes 1.6 s, more than the 1 s fade, so the menu
    // has fully arrived before its play button is tapped.
    h.seconds(1.0);
    MainScreen* menu = h.find<MainScreen>();
    ASSERT_NE(menu, nullptr);
    h.tap(menu->play_btn->getPosition());
    h.seconds(2.2);
    ASSERT_NE(h.find<level_screen>(), nullptr);
    // The list is never cleared here and so grows across the scenes: the first entry is still from
    // the first selection, the banner entry falls in the menu visit, and the last comes from the
    // second selection.
    EXPECT_EQ(Ads::requests(), (std::vector<std::string>{"admob-fullscreen", "admob-banner-show 0",
                                                         "admob-fullscreen"}));
}

TEST_P(LevelSelectTest, LayoutAtBuild) {
    Harness h(GetParam());
    level_screen* s = start(h, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.diagnostics(), std::vector<std::string>{}); // every file named is packaged
    EXPECT_EQ(s->visibleSize, GetParam());
    EXPECT_EQ(s->page_no, 0);
    EXPECT_NE(s->touch_listener, nullptr);
    // fx and fy are factors on top of the screen scale: 0.6 for the more button means an expected
    // scale of 0.6 * sx() by 0.6 * sy().
    struct Row {
        sleigh::Sprite* node;
        const char* picture;
        Vec2 design;
        float fx, fy;
    };
    const Row rows[] = {{s->level_bg, "level_screen_bg.png", {510, 384}, 1, 1},
                        {s->home_btn, "home_btn.png", {860, 650}, 1, 1},
                        {s->next_btn, "next_btn.png", {857, 140}, 1, 1},
                        {s->previous_btn, "previous_btn.png", {178, 140}, 1, 1},
                        {s->more_btn, "mmore_btn.png", {512, 150}, 0.6f, 0.6f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->getTextureFile(), r.picture);
        EXPECT_FLOAT_EQ(r.node->getPosition().x, r.design.x * sx());
        EXPECT_FLOAT_EQ(r.node->getPosition().y, r.design.y * sy());
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.fx * sx());
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.fy * sy());
    }
    // Page 0 shows levels 1 and 2. The other eight all wait at design x 2024, which differs from
    // the 1500 where a button goes once it has been shown and paged back.
    expectButtonsAt(s, {L, R, U, U, U, U, U, U, U, U}, "at build");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(s->levelButton(k)->getTextureFile(), "level_" + std::to_string(k) + ".png");
        EXPECT_FLOAT_EQ(s->levelButton(k)->getScaleX(), 0.8f * sx());
        EXPECT_FLOAT_EQ(s->levelButton(k)->getScaleY(), 0.7f * sy());
    }
    // The lookup counts from 1, so the numbers on either side of 1 to 10 must give null.
    EXPECT_EQ(s->levelButton(0), nullptr);
    EXPECT_EQ(s->levelButton(11), nullptr);
    // Drawn in the order built: background, home, the ten levels, next, previous, more.
    const std::vector<sleigh::Node*> order = s->getChildren();
    // Background, home, ten levels and three more buttons make 15. Level k sits at index k + 1, so
    // level 10 is at 11 and next follows at 12. The assert stops the test before a short list is
    // indexed.
    ASSERT_EQ(order.size(), 15u);
    EXPECT_EQ(order[0], s->level_bg);
    EXPECT_EQ(order[1], s->home_btn);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(order[1 + k], s->levelButton(k));
    EXPECT_EQ(order[12], s->next_btn);
    EXPECT_EQ(order[13], s->previous_btn);
    EXPECT_EQ(order[14], s->more_btn);

    // The more button pulses like the main menu's: 2 s rest, then 0.7 and back to 0.6.
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(s->more_btn->getScaleY(), 0.6f * sy());
    h.seconds(2.0);
    // The peak is compared with plain 0.7, not 0.7 times sx() or sy(): the pulse grows to the same
    // absolute scale at both sizes, while its resting scale follows the screen.
    EXPECT_NEAR(s->more_btn->getScaleX(), 0.7f, 0.01f);
    EXPECT_NEAR(s->more_btn->getScaleY(), 0.7f, 0.01f);
}

TEST_P(LevelSelectTest, UnlockDisplayFollowsTheStoredProgress) {
    struct Row {
        int stored;
        int unlockedUpTo;
    };
    // 0 and 1 both mean level 1 only; above 10 (an old or damaged store) every level is open;
    // below 0 nothing more. The key is read, never rewritten.
    const Row rows[] = {{0, 1},   {1, 1},     {3, 3},        {10, 10},
                        {11, 10}, {1000, 10}, {INT_MAX, 10}, {-4, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        Harness h(GetParam());
        // Several games run inside one test, so the globals are put back for each row, and only
        // then is the value set that this row needs.
        state::resetToProcessStart();
        Get_Level_No = 5; // the level played last does not decide what is open
        level_screen* s = start(h, r.stored);
        ASSERT_NE(s, nullptr);
        // An open level is drawn at opacity 255 and a locked one at 200. With 3 stored, levels 1
        // to 3 are at 255 and 4 to 10 at 200.
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(s->levelButton(k)->getOpacity(), k <= r.unlockedUpTo ? 255 : 200)
                << "level " << k;
        // Out-of-range values such as -4 or 1000 must come back as they were stored: the limit
        // applies to the display alone.
        EXPECT_EQ(h.store().getInt(state::kGetLevelNo), r.stored);
        EXPECT_EQ(Get_Level_No, 5);
    }
}

TEST_P(LevelSelectTest, PagesForwardAndBackWithTheMovesAndClampAtBothEnds) {
    Harness h(GetParam());
    level_screen* s = start(h, 0);
    ASSERT_NE(s, nullptr);
    // One row per page reached, from 1 to 4. Page p shows levels 2p + 1 and 2p + 2, so the first
    // row has levels 3 and 4 at 270 and 730, and levels 1 and 2 gone to -1500.
    const Row10 forward[] = {{P, P, L, R, U, U, U, U, U, U},
                             {P, P, P, P, L, R, U, U, U, U},
                             {P, P, P, P, P, P, L, R, U, U},
                             {P, P, P, P, P, P, P, P, L, R}};
    // Rows run from page 3 down to 0. By now every button has been on screen, so those ahead stand
    // at 1500 and none is left at its first place, 2024.
    const Row10 backward[] = {{P, P, P, P, P, P, L, R, A, A},
                              {P, P, P, P, L, R, A, A, A, A},
                              {P, P, L, R, A, A, A, A, A, A},
                              {L, R, A, A, A, A, A, A, A, A}};
    for (int page = 1; page <= 4; ++page) {
        h.clearLog();
        tapAndSettle(h, s->next_btn);
        EXPECT_EQ(s->page_no, page);
        EXPECT_EQ(h.log(), std::vector<std::string>{"i = " + std::to_string(page)});
        expectButtonsAt(s, forward[page - 1], "forward to " + std::to_string(page));
    }
    // Past the last page: logged as 5, clamped, nothing moves.
    h.clearLog();
    // A plain tap without settling, because the check for running actions below must come before a
    // wrongly started move could have finished.
    h.tap(s->next_btn->getPosition());
    EXPECT_EQ(h.log(), std::vector<std::string>{"i = 5"});
    EXPECT_EQ(s->page_no, 4);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(s->levelButton(k)->getNumberOfRunningActions(), 0);
    // Waiting out a whole move also catches one that would start a frame or more after the tap.
    h.seconds(0.6);
    expectButtonsAt(s, forward[3], "after the clamp at 4");

    for (int page = 3; page >= 0; --page) {
        h.clearLog();
        tapAndSettle(h, s->previous_btn);
        EXPECT_EQ(s->page_no, page);
        EXPECT_EQ(h.log(), std::vector<std::string>{"i = " + std::to_string(page)});
        // The row index counts up as the page counts down: page 3 reads row 0 and page 0 reads row
        // 3.
        expectButtonsAt(s, backward[3 - page], "back to " + std::to_string(page));
    }
    h.clearLog();
    h.tap(s->previous_btn->getPosition());
    // The number is logged before it is clamped, so the log shows -1 while page_no is back at 0.
    EXPECT_EQ(h.log(), std::vector<std::string>{"i = -1"});
    EXPECT_EQ(s->page_no, 0);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(s->levelButton(k)->getNumberOfRunningActions(), 0);
    h.seconds(0.6);
    expectButtonsAt(s, backward[3], "after the clamp at 0");
}

TEST_P(LevelSelectTest, MovesTakeHalfASecond) {
    Harness h(GetParam());
    level_screen* s = start(h, 0);
    ASSERT_NE(s, nullptr);
    h.tap(s->next_btn->getPosition());
    h.seconds(0.25);
    // Half way: level 3 between its start (2024) and 270.
    const float x = s->level_btn_3->getPosition().x / sx();
    // The bounds, 370 and 1924, only require the button to be clearly under way. A steady move
    // would be at (2024 + 270) / 2 = 1147, but another pace would pass as well.
    EXPECT_GT(x, 270.0f + 100.0f);
    EXPECT_LT(x, 2024.0f - 100.0f);
    // That makes 0.55 s in all, just past the half second, so a noticeably slower move fails.
    h.seconds(0.3);
    EXPECT_NEAR(s->level_btn_3->getPosition().x, 270 * sx(), 0.01f);
}

TEST_P(LevelSelectTest, PageButtonsClickAndBumpToTheMeanScale) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        Harness h(GetParam());
        state::resetToProcessStart();
        MUSIC = music;
        level_screen* s = start(h, 0);
        ASSERT_NE(s, nullptr);
        // Building the screen may already have made sound calls, so the record is emptied to leave
        // just the two taps.
        h.audio().clear();
        h.tap(s->next_btn->getPosition());
        h.tap(s->previous_btn->getPosition());
        const Lines click{"stopAllEffects", "playEffect Button.mp3"};
        Lines twice = click;
        twice.insert(twice.end(), click.begin(), click.end());
        // With the switch on, each tap gives its own stop and play pair, four lines in all; with
        // it off there is no call whatsoever.
        EXPECT_EQ(h.audio().lines(), music == 1 ? twice : Lines{});
        // The buttons are built at sx() by sy() but come to rest after a tap at the average of the
        // two on both axes, so their proportions change where the two factors differ.
        const float mean = (sx() + sy()) / 2.0f;
        // At 0.05 s the bump is still under way and the button larger than its final scale. The
        // next 0.3 s let it end.
        h.seconds(0.05);
        EXPECT_GT(s->previous_btn->getScaleY(), mean);
        h.seconds(0.3);
        for (const sleigh::Sprite* b : {s->next_btn, s->previous_btn}) {
            EXPECT_FLOAT_EQ(b->getScaleX(), mean);
            EXPECT_FLOAT_EQ(b->getScaleY(), mean);
        }
    }
}

TEST_P(LevelSelectTest, ATouchOnNextNeverTestsPrevious) {
    Harness h(GetParam());
    level_screen* s = start(h, 0);
    ASSERT_NE(s, nullptr);
    // Stack the two buttons so that one touch lies in both boxes.
    s->previous_btn->setPosition(s->next_btn->getPosition());
    h.clearLog();
    tapAndSettle(h, s->next_btn);
    // If the touch went on to test previous as well, the log would gain "i = 0" and the page would
    // fall back to 0.
    EXPECT_EQ(h.log(), std::vector<std::string>{"i = 1"});
    EXPECT_EQ(s->page_no, 1);
    expectButtonsAt(s, {P, P, L, R, U, U, U, U, U, U}, "after next");
}

TEST_P(LevelSelectTest, EachUnlockedLevelStartsItsOwnLevelWithItsTransition) {
    // Indexed by level number. Entry 0 is a filler that is never read, since the loop starts at 1.
    const TransitionKind kinds[11] = {TransitionKind::Fade,
                                      TransitionKind::FadeBottomLeftTiles,
                                      TransitionKind::FadeDown,
                                      TransitionKind::FlipAngular,
                                      TransitionKind::FlipX,
                                      TransitionKind::JumpZoom,
                                      TransitionKind::MoveInBottom,
                                      TransitionKind::MoveInLeft,
                                      TransitionKind::ProgressHorizontal,
                                      TransitionKind::TurnOffTiles,
                                      TransitionKind::ProgressInOut};
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        Harness h(GetParam());
        state::resetToProcessStart();
        Ads::clearRequests();
        // The last level starts at 10 so that for levels 1 to 9 the tap visibly changes it to k.
        Get_Level_No = 10;
        level_screen* s = start(h, 10);
        ASSERT_NE(s, nullptr);
        // Two levels share a page, and the integer division gives the taps needed: none for levels
        // 1 and 2, three for level 7, four for level 10.
        for (int page = 0; page < (k - 1) / 2; ++page)
            tapAndSettle(h, s->next_btn);
        // Cleared after the paging, since each tap on next logs a line and plays a click of its
        // own.
        h.clearLog();
        h.audio().clear();
        h.tap(s->levelButton(k)->getPosition());
        EXPECT_EQ(h.audio().countEffect("play_btn.mp3"), 1);
        EXPECT_EQ(Get_Level_No, k);
        // Only level 1 touches the key and logs; the progress stays at 10 either way.
        EXPECT_EQ(h.store().getInt(state::kGetLevelNo), 10);
        EXPECT_EQ(h.logged("GET_LEVEL_NO===1"), k == 1);
        sleigh::TransitionScene* t = transitionAfterTouch(h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind(), kinds[k]);
        EXPECT_FLOAT_EQ(t->duration(), 1.0f);
        // The transition lasts 1 s. Once it is over the selection is gone, so s must not be used
        // from here on.
        h.seconds(1.1);
        All_Phase* level = h.find<All_Phase>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->background, nullptr);
        EXPECT_EQ(level->background->getTextureFile(), "level_" + std::to_string(k) + "_bg.png");
        EXPECT_EQ(h.find<level_screen>(), nullptr);
    }
}

TEST_P(LevelSelectTest, ALockedButtonDoesNothing) {
    Harness h(GetParam());
    Get_Level_No = 3;
    level_screen* s = start(h, 3);
    ASSERT_NE(s, nullptr);
    // Page 1 holds levels 3 and 4, the last open one and the first locked one when the progress is
    // 3.
    tapAndSettle(h, s->next_btn);
    ASSERT_EQ(s->level_btn_4->getOpacity(), 200);
    h.clearLog();
    // The count is taken after the paging tap has made its sounds, so any difference later comes
    // from the locked button.
    const std::size_t calls = h.audio().calls().size();
    h.tap(s->level_btn_4->getPosition());
    h.frames(2);
    EXPECT_EQ(stage().getRunningScene(), s->getParent());
    // The running scene alone would not show a switch that has been asked for but not yet carried
    // out, so the pending one is checked too.
    EXPECT_FALSE(stage().hasPendingScene());
    EXPECT_EQ(Get_Level_No, 3);
    EXPECT_EQ(h.store().getInt(state::kGetLevelNo), 3);
    EXPECT_TRUE(h.log().empty());
    EXPECT_EQ(h.audio().calls().size(), calls);
    EXPECT_EQ(s->level_btn_4->getNumberOfRunningActions(), 0);
}

TEST_P(LevelSelectTest, LevelOneNeverLowersTheStoredProgress) {
    struct Row {
        int stored;
        int storedAfter;
    };
    // Below 1 it records level 1 as reached; anything higher is kept.
    const Row rows[] = {{0, 1}, {-3, 1}, {1, 1}, {6, 6}, {10, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        Harness h(GetParam());
        state::resetToProcessStart();
        Get_Level_No = 6;
        level_screen* s = start(h, r.stored);
        ASSERT_NE(s, nullptr);
        h.clearLog();
        h.tap(s->level_btn_1->getPosition());
        EXPECT_EQ(Get_Level_No, 1);
        // Read straight after the tap with no frame in between, so the progress must be stored
        // while the touch is handled, not when the level appears.
        EXPECT_EQ(h.store().getInt(state::kGetLevelNo), r.storedAfter);
        // Logged once, before the level scene is built (whose build logs lines of its own).
        ASSERT_FALSE(h.log().empty());
        EXPECT_EQ(h.log().front(), "GET_LEVEL_NO===1");
        EXPECT_EQ(h.countLogged("GET_LEVEL_NO===1"), 1);
        // The button tints while the level comes in.
        EXPECT_EQ(s->level_btn_1->getNumberOfRunningActions(), 1);
        sleigh::TransitionScene* t = transitionAfterTouch(h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind(), TransitionKind::FadeBottomLeftTiles);
        h.seconds(1.1);
        All_Phase* level = h.find<All_Phase>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->background->getTextureFile(), "level_1_bg.png");
    }
}

TEST_P(LevelSelectTest, PlayingAnEarlierLevelKeepsTheProgressForTheNextSelection) {
    Harness h(GetParam());
    Get_Level_No = 6;
    level_screen* s = start(h, 6);
    ASSERT_NE(s, nullptr);
    tapAndSettle(h, s->next_btn);
    // This sets the last level played to 3 while the stored progress stays at 6, so the two values
    // disagree when the next selection is built.
    h.tap(s->level_btn_3->getPosition());
    EXPECT_EQ(Get_Level_No, 3);
    h.seconds(1.1);
    ASSERT_NE(h.find<All_Phase>(), nullptr);
    // A selection built afterwards still opens levels 1 to 6.
    stage().replaceScene(level_screen::createScene());
    h.frames(2);
    level_screen* again = h.find<level_screen>();
    ASSERT_NE(again, nullptr);
    // Levels 4 to 6 decide the test: they would be at 200 if the display followed the level last
    // played.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(again->levelButton(k)->getOpacity(), k <= 6 ? 255 : 200) << k;
}

TEST_P(LevelSelectTest, HomeFadesToTheMenuAndClicksWhateverTheSwitch) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        Harness h(GetParam());
        state::resetToProcessStart();
        MUSIC = music;
        level_screen* s = start(h, 0);
        ASSERT_NE(s, nullptr);
        h.audio().clear();
        h.tap(s->home_btn->getPosition());
        // The menu is built first (music, volumes for the switch), then the click plays
        // whatever the switch says and without stopping other effects.
        const std::string v = music == 1 ? "1" : "0";
        // Unlike the page buttons, which make no call when the switch is off, home still asks for
        // its click then, after the effects volume has been set to 0.
        EXPECT_EQ(h.audio().lines(),
                  (Lines{"stopAllEffects", "playMusic Bg_Sound.mp3 loop", "setEffectsVolume " + v,
                         "setMusicVolume " + v, "playEffect Button.mp3"}));
        sleigh::TransitionScene* t = transitionAfterTouch(h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind(), TransitionKind::Fade);
        EXPECT_FLOAT_EQ(t->duration(), 1.0f);
        h.seconds(1.1);
        EXPECT_NE(h.find<MainScreen>(), nullptr);
        EXPECT_EQ(h.find<level_screen>(), nullptr);
        // Building the menu applies the switch to the volumes but must leave the switch itself
        // alone.
        EXPECT_EQ(MUSIC, music);
    }
}

TEST_P(LevelSelectTest, MoreOnlyRequestsTheChartboostAd) {
    Harness h(GetParam());
    level_screen* s = start(h, 4);
    ASSERT_NE(s, nullptr);
    h.clearLog();
    h.tap(s->more_btn->getPosition());
    h.frames(2);
    // The first entry comes from building the screen, the second from the tap. Comparing the whole
    // list also rules out a repeated request.
    EXPECT_EQ(Ads::requests(),
              (std::vector<std::string>{"admob-fullscreen", "chartboost-fullscreen"}));
    // The layer's parent is the scene it was started in, so equality means that no other scene has
    // taken over.
    EXPECT_EQ(stage().getRunningScene(), s->getParent());
    EXPECT_EQ(s->page_no, 0);
    EXPECT_TRUE(h.log().empty());
    EXPECT_EQ(h.store().getInt(state::kGetLevelNo), 4);
}

TEST_P(LevelSelectTest, MovesAreLoggedAndDoNotTurnPages) {
    Harness h(GetParam());
    level_screen* s = start(h, 0);
    ASSERT_NE(s, nullptr);
    h.clearLog();
    h.press({100, 600});
    h.move({400, 610});
    h.release({400, 610});
    // Only the move is logged, as x and y without decimals; the press and the release add no line.
    EXPECT_EQ(h.log(), std::vector<std::string>{"400 610"});
    EXPECT_EQ(s->page_no, 0);
}

// Every test above runs at a 4:3 and a 16:9 size. The shapes differ, so a mix-up of the horizontal
// and vertical factors cannot go unnoticed at both.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelSelectTest,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}));

} // namespace
