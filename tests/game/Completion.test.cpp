// Level completion: a full level of ten finds, the progress stored, the result popup and its
// stars, completion running once, and one outcome per level (win or game over).

#include "LevelHarness.h"

#include "sleigh/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace level_test;

// Plays levels through the harness, using taps and elapsed time for the normal route and direct
// calls to level_Complite where just the result matters. A find raises found_count and
// Is_Level_Score and stores the score; the tenth marks the panel finished and schedules completion
// about three seconds later. Completion reads the stored score back, picks the stars, moves
// Get_Level_No on, stores the progress and pauses the stage under the popup. Level, panel and
// tests share globals such as Get_Level_No, Is_Level_Score and MUSIC, so tests that need special
// values plant them after startLevel.
class Completion : public ::testing::TestWithParam<Size> {};

TEST_P(Completion, TenFindsInSlotOrderCompleteTheLevel) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    for (int k = 1; k <= 10; ++k) {
        tapObject(h, *lvl, k);
        h.frames(1);
        EXPECT_EQ(lvl->found_count, k);
        EXPECT_EQ(Is_Level_Score, 10 * k);
        EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 10 * k);
        EXPECT_TRUE(h.logged("rightcount=" + std::to_string(k)));
        if (k < 10) {
            EXPECT_FALSE(h.logged("you win......"));
            // The nine waits add up to 22.5 seconds, which keeps the tenth find well inside the 60
            // second countdown.
            h.seconds(2.5);
        }
    }
    EXPECT_TRUE(h.logged("you win......"));
    EXPECT_TRUE(Coman_Panal_obj->isLevelFinished());
    // Winning and completing are separate steps: the tenth find logs the win at once, while the
    // popup is still waiting on its timer.
    EXPECT_FALSE(h.logged("level_Complite...."));
    // A miss before the popup changes the running score, not the stored one the stars use.
    h.tap(missPoint(*lvl));
    h.frames(1);
    // A miss costs 5, so the running score drops from 100 to 95 while "SET_LEVEL_SCORE" keeps 100.
    EXPECT_EQ(Is_Level_Score, 95);

    // These two waits bracket the delay: nothing after 2.8 seconds, done after 3.1.
    h.seconds(2.8);
    EXPECT_FALSE(h.logged("level_Complite...."));
    h.seconds(0.3);
    EXPECT_TRUE(h.logged("level_Complite...."));
    EXPECT_TRUE(h.logged("GET_LEVEL_NO===2"));
    // Logs 100 although the running score was 95, which shows that completion takes the score from
    // the store.
    EXPECT_TRUE(h.logged("Is_Level_Score===100"));
    EXPECT_EQ(Get_Level_No, 2);
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 2);
    EXPECT_TRUE(sleigh::Stage::instance().isPaused());
    EXPECT_EQ(lvl->popup_shown, 1.0f);
    EXPECT_GT(h.audio().countEffect("play_btn.mp3"), 0);

    // The popup: five items in a menu at (2, 5), z 20; stars at z 25.
    ASSERT_NE(lvl->popup_menu, nullptr);
    EXPECT_EQ(lvl->popup_menu->getLocalZOrder(), 20);
    expectNear(lvl->popup_menu->getPosition(), {2 * lvl->scaleX, 5 * lvl->scaleY}, "menu");
    // The order matters, because the loop below compares it index by index with the menu's
    // children.
    const sleigh::ImageMenuItem* items[] = {lvl->complete_panel_item, lvl->next_item,
                                            lvl->home_item, lvl->replay_item, lvl->sound_item};
    const char* pictures[] = {"lavel_complat_screen.png", "lc_play.png", "lc_home.png",
                              "lc_ref.png", "lc_sound.png"};
    const Vec2 points[] = {{512, 384}, {540, 510}, {400, 365}, {540, 365}, {680, 365}};
    const auto children = lvl->popup_menu->getChildren();
    ASSERT_EQ(children.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(children[i], items[i]) << i;
        EXPECT_EQ(items[i]->getNormalImage()->getTextureFile(), pictures[i]);
        expectNear(items[i]->getPosition(), {points[i].x * lvl->scaleX, points[i].y * lvl->scaleY},
                   pictures[i]);
        EXPECT_FLOAT_EQ(items[i]->getScaleX(), lvl->scaleX);
        // Item 0 is the panel picture itself and has no callback; the four buttons after it each
        // need one.
        EXPECT_EQ(items[i]->hasCallback(), i != 0) << pictures[i];
    }
    // Stars are numbered from 1, so entry 0 is padding that the loop never reads.
    const float starX[] = {0, 445, 540, 635};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(lvl->empty_stars[i]->getLocalZOrder(), 25);
        EXPECT_EQ(lvl->filled_stars[i]->getLocalZOrder(), 25);
        EXPECT_EQ(lvl->empty_stars[i]->getTextureFile(), "lvlcmp_star_2.png");
        EXPECT_EQ(lvl->filled_stars[i]->getTextureFile(), "lvlcmp_star_1.png");
        expectNear(lvl->filled_stars[i]->getPosition(), {starX[i] * lvl->scaleX, 260 * lvl->scaleY},
                   "star");
        // The stored 100 earns three stars. The filled pictures lie over the empty ones, so
        // visibility alone decides what the player sees.
        EXPECT_TRUE(lvl->filled_stars[i]->isVisible()) << i;
    }
}

TEST_P(Completion, RunsOnceHoweverOftenItIsAskedAndAfterTheStageIsResumed) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 3);
    ASSERT_NE(lvl, nullptr);
    h.seconds(1.1);
    for (int k = 1; k <= 10; ++k) {
        tapObject(h, *lvl, k);
        h.frames(1);
    }
    const Vec2 miss = missPoint(*lvl);
    // These touches fall within the first 1.5 seconds after the win, before the popup is due, so
    // they can reveal a second scheduling.
    for (int i = 0; i < 3; ++i) {
        h.tap(miss);
        h.seconds(0.5);
    }
    h.seconds(3.0);
    EXPECT_EQ(h.countLogged("level_Complite...."), 1);
    sleigh::Menu* popup = lvl->popup_menu;

    // The sound switch resumes the stage under the popup; later touches still ask.
    lvl->Sound_On_Off(nullptr);
    // With the stage running again, a touch on the finished level could start completion anew.
    // Each one gets a second to show an effect.
    for (int i = 0; i < 3; ++i) {
        h.tap(miss);
        h.seconds(1.0);
    }
    h.seconds(70.0); // far past the countdown: the finished level cannot be lost
    EXPECT_EQ(h.countLogged("level_Complite...."), 1);
    EXPECT_EQ(h.countLogged("you win......"), 1);
    EXPECT_EQ(h.countLogged("GET_LEVEL_NO===4"), 1);
    // A second run would start from level 4 and log 5, so this line catches a repeat that advances
    // the progress twice.
    EXPECT_FALSE(h.logged("GET_LEVEL_NO===5"));
    EXPECT_FALSE(h.logged("gameover...."));
    EXPECT_EQ(Get_Level_No, 4);
    // The same pointer as before means the popup was not rebuilt over the first one.
    EXPECT_EQ(lvl->popup_menu, popup);
    EXPECT_EQ(h.find<All_Phase>(), lvl);
}

// The first outcome to be decided wins: two misses make game over pending, and ten finds after
// that still count as finds but no longer schedule completion.
TEST_P(Completion, OnceGameOverIsPendingFindsCannotCompleteTheLevel) {
    Harness h(GetParam());
    All_Phase* lvl = startLevel(h, 1);
    ASSERT_NE(lvl, nullptr);
    const Vec2 miss = missPoint(*lvl);
    h.tap(miss);
    h.frames(1);
    h.tap(miss);
    h.frames(1);
    ASSERT_TRUE(Coman_Panal_obj->isGameOverPending());
    for (int k = 1; k <= 10; ++k) { // all within the half second before game over
        tapObject(h, *lvl, k);
        h.frames(1);
    }
    EXPECT_EQ(lvl->found_count, 10);
    EXPECT_FALSE(lvl->isCompletionScheduled());
    EXPECT_FALSE(h.logged("you win......"));
    // Longer than both the half second of game over and the three seconds of completion, so
    // whichever was scheduled has run by now.
    h.seconds(4.0);
    EXPECT_TRUE(h.logged("gameover...."));
    EXPECT_FALSE(h.logged("level_Complite...."));
    // The key was never written for this level, and the store reads it as 0.
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(Get_Level_No, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Completion, ::testing::ValuesIn(kSizes), sizeName);

// Repeats the ten finds on levels 1 to 10 at one screen size, because each level has its own
// content to tap.
TEST(CompletionEveryLevel, EachLevelIsCompletedByTenFindsInSlotOrder) {
    for (int level = 1; level <= 10; ++level) {
        Harness h({1280, 720});
        All_Phase* lvl = startLevel(h, level);
        ASSERT_NE(lvl, nullptr);
        h.seconds(1.1);
        for (int k = 1; k <= 10; ++k) {
            tapObject(h, *lvl, k);
            h.frames(1);
        }
        EXPECT_EQ(lvl->found_count, 10) << "level " << level;
        EXPECT_EQ(Is_Level_Score, 100) << "level " << level;
        h.seconds(3.1);
        EXPECT_TRUE(h.logged("level_Complite....")) << "level " << level;
        // Level 10 has no successor and wraps round to 1, while level 9 still leads to 10.
        EXPECT_EQ(Get_Level_No, level == 10 ? 1 : level + 1);
    }
}

struct StarCase {
    int stored;
    int stars;
};

// Stars depend on exact scores, not on ranges: 30 and 55 give one, 60 and 85 two, 90 and 100
// three. A score of 33 gives none although it lies between 30 and 55, and neither do 105 or -10.
TEST(CompletionStars, TheStoredScoreChoosesTheStarsByExactValue) {
    const StarCase cases[] = {{25, 0},  {30, 1}, {55, 1}, {60, 2},  {85, 2}, {90, 3},
                              {100, 3}, {0, 0},  {33, 0}, {105, 0}, {-10, 0}};
    for (const StarCase& c : cases) {
        Harness h({1280, 720});
        All_Phase* lvl = startLevel(h, 5);
        ASSERT_NE(lvl, nullptr);
        // Planted once the level is running and just before completion, so the value that
        // completion reads is the one from the table.
        h.store().setInt("SET_LEVEL_SCORE", c.stored);
        lvl->level_Complite(0.0f);
        EXPECT_EQ(Is_Level_Score, c.stored);
        EXPECT_TRUE(h.logged("Is_Level_Score===" + std::to_string(c.stored)));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(lvl->empty_stars[i]->isVisible());
            // The filled stars light up from the left: with two stars, 1 and 2 are visible and 3
            // stays hidden. The empty ones stay visible in each case.
            EXPECT_EQ(lvl->filled_stars[i]->isVisible(), i <= c.stars)
                << "score " << c.stored << " star " << i;
        }
    }
}

// One completion: the level just played and the stored progress go in, the next level to play and
// the new stored progress come out.
struct ProgressCase {
    int completed;
    int storedBefore;
    int nextLevel;   // Get_Level_No afterwards
    int storedAfter; // "GET_LEVEL_NO" afterwards
};

// Two values move separately. The next level is the completed one plus 1, with 10 wrapping to 1.
// The stored progress is the larger of its old value and the level reached, held to at most 10, so
// completing 3 with 7 stored plays 4 and keeps 7.
TEST(CompletionProgress, TheNextLevelIsPlayedAndStoredProgressNeverGoesDown) {
    const ProgressCase cases[] = {
        {1, 0, 2, 2},     {3, 0, 4, 4},
        {3, 7, 4, 7},                      // replaying an earlier level
        {9, 9, 10, 10},   {10, 10, 1, 10}, // after the last level: level 1, all open
        {10, 4, 1, 10},   {1, 11, 2, 10},
        {4, 1000, 5, 10}, // stored above the last level: written back as 10
    };
    for (const ProgressCase& c : cases) {
        Harness h({1024, 768});
        All_Phase* lvl = startLevel(h, c.completed);
        ASSERT_NE(lvl, nullptr);
        h.store().setInt("GET_LEVEL_NO", c.storedBefore);
        lvl->level_Complite(0.0f);
        EXPECT_EQ(Get_Level_No, c.nextLevel) << "completed " << c.completed;
        EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), c.storedAfter) << "completed " << c.completed;
        // The log carries the level to be played, not the stored progress: for level 3 with 7
        // stored it says 4.
        EXPECT_EQ(h.countLogged("GET_LEVEL_NO===" + std::to_string(c.nextLevel)), 1);
    }
}

// Keeps which keys were set since the last flush, to see what a completion makes durable.
class FlushWatch : public sleigh::MemoryStore {
  public:
    // Notes the key first, then passes the value to the real store, so reads behave as usual.
    void set(const std::string& key, sleigh::StoreValue value) override {
        unflushed.insert(key);
        MemoryStore::set(key, value);
    }
    // Emptying the set means that a key left in it was written after the latest flush.
    void flush() override { unflushed.clear(); }
    std::set<std::string> unflushed;
};

// The progress a completion reaches is flushed at once, before the popup waits for the player.
TEST(CompletionProgress, TheProgressReachedIsFlushedWhenTheLevelCompletes) {
    Harness h({1024, 768});
    auto watch = std::make_unique<FlushWatch>();
    // The stage takes ownership of the store below, so a plain pointer is kept here for looking
    // inside it afterwards.
    FlushWatch* seen = watch.get();
    sleigh::Stage::instance().setStore(std::move(watch));
    All_Phase* lvl = startLevel(h, 3);
    ASSERT_NE(lvl, nullptr);
    lvl->level_Complite(0.0f);
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 4);
    // The check above proves that the value was written, so its absence from the set means that a
    // flush followed the write.
    EXPECT_EQ(seen->unflushed.count("GET_LEVEL_NO"), 0u);
}

// The popup shows the sound's real state: with the sound off, the "off" picture.
TEST(CompletionSound, WithSoundOffThePopupOpensSilentlyShowingTheMutePicture) {
    Harness h({1024, 768});
    All_Phase* lvl = startLevel(h, 2);
    ASSERT_NE(lvl, nullptr);
    // Switched off after the level has started, so the popup has to read MUSIC at the moment it
    // opens.
    MUSIC = 0;
    lvl->level_Complite(0.0f);
    EXPECT_EQ(h.audio().countEffect("play_btn.mp3"), 0);
    EXPECT_EQ(lvl->sound_item->getNormalImage()->getTextureFile(), "lc_mute.png");
}

} // namespace
