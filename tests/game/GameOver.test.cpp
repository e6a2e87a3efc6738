// Game over on the play panel: when it comes, what the popup is and where it draws, its two
// buttons, and the single outcome of a level (a finished level cannot end in game over).

#include "Harness.h"
#include "PanelKit.h"
#include "ScreenSizeTest.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "screens/MainScreen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;

// Drives the play panel mostly without a level, feeding it finds and misses through its touch
// methods or calling gameover directly. Misses or a time-out make game over pending and stop the
// countdown, and a short timer then opens the popup. finishLevel closes that route for good. The
// tests follow the shared globals MUSIC, Is_Level_Score and Get_Level_No, the log, the recorded
// sounds and the drawn frames, and they tap the popup's buttons to see which screen follows.
void miss(Coman_Panal& p, int times = 1) {
    sleigh::Touch t;
    t.location = {500, 300};
    for (int i = 0; i < times; ++i)
        p.Show_isNagative_Score(&t);
}

// Adds 10 to the score per call and bypasses the level, so no object is marked as found.
void find(Coman_Panal& p, int times = 1) {
    sleigh::Touch t;
    t.location = {500, 300};
    for (int i = 0; i < times; ++i)
        p.Show_isScore(&t);
}

// Counts played effects of whatever file, so a zero proves complete silence, which a count for one
// named file could not.
int effectCount(Harness& h) {
    int n = 0;
    for (const auto& c : h.audio().calls())
        n += c.kind == sleigh::headless::AudioCall::Kind::PlayEffect ? 1 : 0;
    return n;
}

/// Where `node` drew in the last recorded frame, or -1 when it did not draw.
int drawIndex(Harness& h, const sleigh::Node* node) {
    // Needs recording switched on before the frame is drawn. A higher index means drawn later, so
    // on top of what came before.
    const auto& calls = h.renderer().lastFrame();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].source == node) return static_cast<int>(i);
    return -1;
}

/// Where a menu item of the panel's popup sits on the screen.
Vec2 onScreen(const sleigh::Node* item) {
    // An item's own position is relative to its menu, which sits slightly off the panel's origin;
    // a tap needs the converted point.
    return item->getParent()->convertToWorldSpace(item->getPosition());
}

class PanelGameOver : public ScreenSizeTest {};

TEST_P(PanelGameOver, SecondMissOpensThePopupHalfASecondLaterAndStopsTheCountdown) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // The extra 0.05 lands just past the third tick, so the label is not read at the very edge of
    // a second.
    h.seconds(3.05);
    miss(*p);
    EXPECT_FALSE(p->isGameOverPending());
    EXPECT_TRUE(p->isScheduled("Show_time"));
    // From a score of 0, two misses give -5 and then -10, and the second one decides the level.
    miss(*p);
    EXPECT_TRUE(p->isGameOverPending());
    EXPECT_FALSE(p->isScheduled("Show_time"));
    const std::string frozen = p->time_label->getString();

    // The two waits bracket the half second delay: nothing after 0.45, open after 0.55.
    h.seconds(0.45);
    EXPECT_FALSE(h.logged("gameover...."));
    h.seconds(0.1);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_TRUE(p->isGameOverPending());
    // About 57 seconds were left, so a countdown that still ran would reach its end within this
    // wait and open a second popup.
    h.seconds(60);
    EXPECT_EQ(p->time_label->getString(), frozen);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
}

TEST_P(PanelGameOver, PopupIsTheScreenPictureWithRestartAndHomeOnAMenu) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // Called directly, so the popup can be examined without misses or waiting.
    p->gameover(0);
    ASSERT_NE(p->game_over_bg, nullptr);
    EXPECT_EQ(p->game_over_bg->getTextureFile(), "game_over_screen.png");
    EXPECT_EQ(p->game_over_bg->getParent(), p);
    EXPECT_EQ(p->game_over_bg->getLocalZOrder(), 15);
    EXPECT_NEAR(p->game_over_bg->getPosition().x, 512 * sx(), 0.01f);
    EXPECT_NEAR(p->game_over_bg->getPosition().y, 384 * sy(), 0.01f);
    EXPECT_FLOAT_EQ(p->game_over_bg->getScaleX(), sx());
    EXPECT_FLOAT_EQ(p->game_over_bg->getScaleY(), sy());

    ASSERT_NE(p->game_over_menu, nullptr);
    EXPECT_EQ(p->game_over_menu->getParent(), p);
    EXPECT_EQ(p->game_over_menu->getLocalZOrder(), 20);
    EXPECT_NEAR(p->game_over_menu->getPosition().x, 2 * sx(), 0.01f);
    EXPECT_NEAR(p->game_over_menu->getPosition().y, 5 * sy(), 0.01f);
    struct Row {
        sleigh::ImageMenuItem* item;
        const char* picture;
        Vec2 at;
    };
    std::vector<sleigh::Node*> order = p->game_over_menu->getChildren();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], p->restart_item);
    EXPECT_EQ(order[1], p->home_item);
    for (Row r : {Row{p->restart_item, "restart_btn.png", {500, 400}},
                  Row{p->home_item, "home_btn.png", {500, 300}}}) {
        ASSERT_NE(r.item, nullptr) << r.picture;
        EXPECT_EQ(r.item->getNormalImage()->getTextureFile(), r.picture);
        // Pressed and unpressed states share one picture.
        EXPECT_EQ(r.item->getSelectedImage()->getTextureFile(), r.picture);
        EXPECT_TRUE(r.item->hasCallback());
        EXPECT_NEAR(r.item->getPosition().x, r.at.x * sx(), 0.01f) << r.picture;
        EXPECT_NEAR(r.item->getPosition().y, r.at.y * sy(), 0.01f) << r.picture;
        EXPECT_FLOAT_EQ(r.item->getScaleX(), sx()) << r.picture;
        EXPECT_FLOAT_EQ(r.item->getScaleY(), sy()) << r.picture;
    }
}

// Builds its own scene, because it needs a level layer that listens for touches beneath the panel.
// Once the popup is open, that listener and the panel's sound button must both be gone.
TEST_P(PanelGameOver, RemovesEveryListenerAndOnlyThePopupAnswers) {
    Harness h(GetParam());
    auto scene = sleigh::Scene::create();
    auto level = sleigh::Layer::create();
    int levelTouches = 0;
    auto l = sleigh::TouchListener::create();
    // A listener that swallows and accepts touches is the hardest case: left in place, it could
    // take taps meant for the popup.
    l->setSwallowTouches(true);
    l->onTouchBegan = [&levelTouches](sleigh::Touch*, sleigh::Event*) {
        ++levelTouches;
        return true;
    };
    auto& dispatcher = sleigh::Stage::instance().getEventDispatcher();
    // The node pointer has to be taken here, before the next line moves the layer into the scene
    // and leaves the local pointer empty.
    dispatcher.addListenerWithSceneGraphPriority(std::move(l), level.get());
    scene->addChild(std::move(level), 0);
    Coman_Panal* p = scene->addChild(Coman_Panal::create(), 10);
    sleigh::Stage::instance().runWithScene(std::move(scene));
    h.frames(1);

    miss(*p, 2);
    h.seconds(0.6);
    ASSERT_NE(p->game_over_menu, nullptr);
    EXPECT_EQ(dispatcher.listenerCount(), 1u) << "only the popup's menu listens";
    h.clearLog();
    // One tap on the old sound button and one on a free spot. With the listeners removed, neither
    // the panel nor the level may react.
    h.tap(p->sound_btn->getPosition());
    h.tap({600, 200});
    EXPECT_EQ(levelTouches, 0);
    EXPECT_FALSE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(MUSIC, 1);
}

TEST_P(PanelGameOver, FurtherMissesWhileGameOverIsPendingBuildOnePopup) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    miss(*p, 2);
    // The misses at 0, 0.2 and 0.4 seconds all fall before the popup is due at 0.5.
    h.seconds(0.2);
    miss(*p, 3);
    h.seconds(0.2);
    miss(*p);
    // Six misses at 5 points each: the score keeps falling although the outcome is settled.
    EXPECT_EQ(Is_Level_Score, -30);
    h.seconds(2.0);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_EQ(h.findAll<sleigh::Menu>().size(), 1u);
    EXPECT_EQ(h.findSprite("game_over_screen.png") != nullptr, true);
    // Calling it again (as a late timer would) changes nothing.
    sleigh::Sprite* first = p->game_over_bg;
    p->gameover(0);
    EXPECT_EQ(p->game_over_bg, first);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_EQ(h.findAll<sleigh::Menu>().size(), 1u);
}

TEST_P(PanelGameOver, MissesAfterATimeOutStillGiveOnePopup) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // Leaves a single tick, so the time-out comes after about one second instead of sixty.
    p->time_left = 1;
    h.seconds(1.05); // the last tick: time-out, game over in 1 s
    ASSERT_EQ(p->time_label->getString(), "01:00");
    ASSERT_TRUE(p->isGameOverPending());
    // Two misses would normally bring game over after half a second; here the time-out's own one
    // second timer is already pending and must remain the only one.
    miss(*p, 2);
    h.seconds(2.0);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_EQ(h.findAll<sleigh::Menu>().size(), 1u);
}

TEST_P(PanelGameOver, PopupSoundFollowsMusic) {
    for (int music : {1, 0}) {
        Harness h(GetParam());
        state::resetToProcessStart();
        // Set after the reset, which switches the sound back on, and before the panel is built.
        MUSIC = music;
        Coman_Panal* p = startPanel(h);
        ASSERT_NE(p, nullptr);
        p->gameover(0);
        EXPECT_EQ(countEffect(h, "play_btn.mp3"), music == 1 ? 1 : 0) << music;
    }
}

TEST_P(PanelGameOver, MissSoundFollowsMusicAndFindsPlayNone) {
    for (int music : {1, 0}) {
        Harness h(GetParam());
        state::resetToProcessStart();
        MUSIC = music;
        Coman_Panal* p = startPanel(h);
        ASSERT_NE(p, nullptr);
        find(*p, 2);
        EXPECT_EQ(effectCount(h), 0) << "the level plays the find sound, not the panel";
        miss(*p);
        EXPECT_EQ(countEffect(h, "Worg_object_Sound.mp3"), music == 1 ? 1 : 0) << music;
        if (music == 1) {
            EXPECT_TRUE(stopsBefore(h, "Worg_object_Sound.mp3"));
        }
    }
}

// --- The two buttons -----------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    bool restart; // else home
    const char* line;
    float seconds;
};

std::string buttonName(const ::testing::TestParamInfo<ButtonCase>& param) {
    // The outer param is GoogleTest's info object; its own param member holds the ButtonCase.
    return param.param.name;
}

class PanelGameOverButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PanelGameOverButtons, LeadOnWithAFadeAndAClick) {
    const ButtonCase& c = GetParam();
    for (int music : {1, 0}) {
        Harness h({1024, 768});
        state::resetToProcessStart();
        Ads::clearRequests();
        // Restarting rebuilds the level named here. The reset leaves it at 0, a number without
        // content, which would build nothing.
        Get_Level_No = 1;
        MUSIC = music;
        Coman_Panal* p = startPanel(h);
        ASSERT_NE(p, nullptr);
        p->gameover(0);
        h.frames(1);
        sleigh::Stage::instance().pause(); // the button must resume a paused stage
        h.tap(onScreen(c.restart ? p->restart_item : p->home_item));
        EXPECT_TRUE(h.logged(c.line));
        EXPECT_FALSE(sleigh::Stage::instance().isPaused());
        EXPECT_EQ(countEffect(h, "Button_press.mp3"), music == 1 ? 1 : 0);
        // The button only requests the change; the transition becomes the running scene on the
        // next frame.
        h.frames(1);
        auto* fade =
            dynamic_cast<sleigh::TransitionScene*>(sleigh::Stage::instance().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->kind(), sleigh::TransitionKind::Fade);
        EXPECT_FLOAT_EQ(fade->duration(), c.seconds);
        // Runs a little past the fade, so that the new screen itself is on the stage when it is
        // looked up.
        h.seconds(c.seconds + 0.1);
        EXPECT_FALSE(sleigh::Stage::instance().isInTransition());
        if (c.restart) {
            All_Phase* level = h.find<All_Phase>();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(Get_Level_No, 1);
            // The global pointer must have moved from the old panel to the one built with the
            // restarted level.
            EXPECT_EQ(Coman_Panal_obj, h.find<Coman_Panal>()) << "the new level's own panel";
        } else {
            EXPECT_NE(h.find<MainScreen>(), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelGameOverButtons,
                         ::testing::Values(ButtonCase{"restart", true, "restartgame", 1.0f},
                                           ButtonCase{"home", false, "clickedHomePopup", 2.0f}),
                         buttonName);

// --- One outcome per level -----------------------------------------------------------------

TEST_P(PanelGameOver, FinishedLevelStopsTheCountdownAndCannotEndInGameOver) {
    // Once finishLevel has run, neither misses nor time can bring game over.
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    h.seconds(5.05);
    // Five ticks from 60 leave 55, and the same text is expected again after 70 more seconds.
    ASSERT_EQ(p->time_label->getString(), "00:55");
    // Ten finds at 10 points give the 100 that must stay stored.
    find(*p, 10);
    p->finishLevel();
    EXPECT_TRUE(p->isLevelFinished());
    EXPECT_FALSE(p->isScheduled("Show_time"));

    miss(*p, 25); // 100 down to -25: the score moves, the level's outcome does not
    EXPECT_EQ(Is_Level_Score, -25);
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 100);
    // Without the finished state, a score this far below zero would long since have made game over
    // pending.
    EXPECT_FALSE(p->isGameOverPending());
    h.seconds(70);
    EXPECT_EQ(p->time_label->getString(), "00:55");
    EXPECT_FALSE(h.logged("gameover...."));
    EXPECT_EQ(p->game_over_bg, nullptr);
}

TEST_P(PanelGameOver, PopupDrawsAboveEverythingInTheLevel) {
    Harness h(GetParam());
    auto scene = sleigh::Scene::create();
    auto level = sleigh::Layer::create();
    sleigh::Layer* lvl = level.get();
    scene->addChild(std::move(level));
    Coman_Panal* p = lvl->addChild(Coman_Panal::create(), 10);
    auto sprite = sleigh::Sprite::create("hint_bulb.png"); // stands for the level's z-25 popup
    sprite->setPosition(512 * sx(), 384 * sy());
    // At z 25 this sprite covers the panel at z 10. The popup's own 15 and 20 order it just within
    // the panel, so gameover has to raise the panel itself.
    sleigh::Sprite* top = lvl->addChild(std::move(sprite), 25);
    sleigh::Stage::instance().runWithScene(std::move(scene));
    h.frames(1);

    p->gameover(0);
    h.renderer().setRecording(true);
    h.frames(1);
    EXPECT_GT(p->getLocalZOrder(), 25);
    // Being last among the children means that the panel is drawn after its siblings.
    EXPECT_EQ(lvl->getChildren().back(), p);
    const int cover = drawIndex(h, top);
    // An index of -1 would mean that the sprite never drew, and the comparisons below would then
    // prove nothing.
    ASSERT_GE(cover, 0);
    EXPECT_LT(cover, drawIndex(h, p->game_over_bg));
    EXPECT_LT(cover, drawIndex(h, p->restart_item->getNormalImage()));
    EXPECT_LT(cover, drawIndex(h, p->home_item->getNormalImage()));
    // The popup's own layers stay as they were inside the panel.
    EXPECT_EQ(p->game_over_bg->getLocalZOrder(), 15);
    EXPECT_EQ(p->game_over_menu->getLocalZOrder(), 20);
}

TEST(PanelWithoutAssets, BuildsPlaysAndOpensGameOverOnPlaceholders) {
    // Missing pictures, font, particles and sounds are the engine's to report; the panel keeps
    // working on its placeholders.
    Harness h({1024, 768});
    state::resetToProcessStart();
    TempDir empty;
    // Set before the panel is built, so that its pictures are looked up in the empty folder.
    sleigh::Stage::instance().setAssetRoot(empty.path());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    h.seconds(1.7);
    // The button has to take touches even without its picture, and the tap turns the sound off.
    h.tap(p->sound_btn->getPosition());
    EXPECT_EQ(MUSIC, 0);
    find(*p, 3);
    // Three finds give 30 and nine misses take 45, which leaves -15 and brings game over.
    miss(*p, 9);
    h.seconds(0.6);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    ASSERT_NE(p->game_over_bg, nullptr);
    EXPECT_FALSE(h.diagnostics().empty());
    h.tap(onScreen(p->home_item));
    EXPECT_TRUE(h.logged("clickedHomePopup"));
    // Just past the two second fade to the main menu, by which time the old panel has been
    // removed.
    h.seconds(2.1);
    EXPECT_EQ(h.find<Coman_Panal>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelGameOver, ::testing::Values(Size{1024, 768}, Size{1280, 720}),
                         sizeName);

} // namespace
