// The panel's touches: the sound button (switch, click, bump), the more button (advert), a touch
// in both boxes, the touch-end log line, and the listener that leaves touches to the level.

#include "Harness.h"
#include "PanelKit.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;

// Reads the volumes from the running stage, whereas `h.audio()` in these tests is asked which
// sounds were played.
sleigh::Audio& audio() {
    return sleigh::Stage::instance().getAudio();
}

// The parameter is the screen size. 1024x768 gives a factor of 1 on both axes, while 1280x720
// gives 1.25 and 0.9375, so a mix-up of the axes shows up there.
class PanelTouch : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        state::resetToProcessStart();
        Ads::clearRequests();
    }
    // The scale expected on the sound button: the average of the two axis factors, so 1.0 at
    // 1024x768 and (1.25 + 0.9375) / 2 = 1.09375 at 1280x720.
    float mean() const { return (GetParam().width / 1024.0f + GetParam().height / 768.0f) / 2; }
};

TEST_P(PanelTouch, SoundStateAtBuildFollowsMusic) {
    struct Row {
        int music;
        const char* picture;
        float volume;
    };
    for (Row r : {Row{1, "sound_btn.png", 1.0f}, Row{0, "mute_btn.png", 0.0f}}) {
        Harness h(GetParam());
        // SetUp runs once for the whole loop, so each pass resets the globals itself. MUSIC must
        // be set after the reset and before the panel is built, because the build takes its
        // picture and volumes from it.
        state::resetToProcessStart();
        MUSIC = r.music;
        Coman_Panal* p = startPanel(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sound_btn->getTextureFile(), r.picture) << r.music;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), r.volume) << r.music;
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), r.volume) << r.music;
        // Building the panel reads the switch and must not flip it.
        EXPECT_EQ(MUSIC, r.music);
    }
}

TEST_P(PanelTouch, SoundButtonTwiceReturnsToWhereItWasAndClicksEachTime) {
    for (int start : {1, 0}) {
        Harness h(GetParam());
        state::resetToProcessStart();
        MUSIC = start;
        Coman_Panal* p = startPanel(h);
        ASSERT_NE(p, nullptr);
        // Picture and volume are taken before the first press, so the second press can be compared
        // with the real starting state instead of a constant.
        const std::string before = p->sound_btn->getTextureFile();
        const float volume = audio().getEffectsVolume();

        h.tap(p->sound_btn->getPosition());
        EXPECT_EQ(MUSIC, 1 - start);
        EXPECT_EQ(p->sound_btn->getTextureFile(), start == 1 ? "mute_btn.png" : "sound_btn.png");
        // The volumes are either 0 or 1, so 1 minus the old one is the other state: starting from
        // 1, the presses give 0 and then 1 again.
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f - volume);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f - volume);

        h.seconds(0.5); // let the bump finish before the second press
        h.tap(p->sound_btn->getPosition());
        EXPECT_EQ(MUSIC, start);
        EXPECT_EQ(p->sound_btn->getTextureFile(), before);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), volume);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), volume);

        EXPECT_EQ(h.countLogged("Sound_btn_sp"), 2);
        // The click is played after stopping the effects, whether the sound was on or off.
        EXPECT_EQ(countEffect(h, "Button.mp3"), 2) << start;
        EXPECT_TRUE(stopsBefore(h, "Button.mp3")) << start;
        EXPECT_FALSE(h.audio().musicStarted()) << "the switch never starts the music";
    }
}

TEST_P(PanelTouch, PressBumpLeavesTheSoundButtonAtTheMeanScale) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    h.tap(p->sound_btn->getPosition());
    // At 0.2 s the button is near the bottom of its bump, 5 % below the mean scale (about 1.039 at
    // 1280x720). The wide tolerance allows for the frame not falling exactly on the lowest point.
    h.seconds(0.2);
    EXPECT_NEAR(p->sound_btn->getScaleX(), mean() * 0.95f, 0.01f);
    EXPECT_NEAR(p->sound_btn->getScaleY(), mean() * 0.95f, 0.01f);
    // By 0.45 s the bump is over, and the scale has to be back at the mean itself. A remainder
    // would add up over repeated presses.
    h.seconds(0.25);
    EXPECT_FLOAT_EQ(p->sound_btn->getScaleX(), mean());
    EXPECT_FLOAT_EQ(p->sound_btn->getScaleY(), mean());
}

TEST_P(PanelTouch, MoreButtonAsksForTheAdvertAndNothingElse) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    h.tap(p->more_btn->getPosition());
    // Comparing the whole list also proves that a single request was made, not just that this one
    // is among them.
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"chartboost-fullscreen"});
    EXPECT_EQ(MUSIC, 1);
    EXPECT_FALSE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(Is_Level_Score, 0);
    EXPECT_EQ(countEffect(h, "Button.mp3"), 0);
}

TEST_P(PanelTouch, ATouchInsideBothBoxesShowsTheAdvertAndTogglesTheSound) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // An action still running on the button could move it away from the position set on the next
    // line.
    p->more_btn->stopAllActions();
    p->more_btn->setPosition(p->sound_btn->getPosition()); // make the two boxes overlap
    h.tap(p->sound_btn->getPosition());
    // Both effects of a single tap are checked: the advert request does not end the handling, and
    // MUSIC still goes from 1 to 0.
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"chartboost-fullscreen"});
    EXPECT_TRUE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(MUSIC, 0);
}

TEST_P(PanelTouch, TouchOutsideTheButtonsOnlyLogsItsEnd) {
    Harness h(GetParam());
    Coman_Panal* p = startPanel(h);
    ASSERT_NE(p, nullptr);
    // Lines logged while the panel was built would otherwise break the comparison with the whole
    // log below.
    h.clearLog();
    h.tap({5.4f, 300.6f});
    // The coordinates are rounded to whole points and padded to three places: 5.4 becomes "  5"
    // and 300.6 becomes "301".
    EXPECT_EQ(h.log(), std::vector<std::string>{"Toched Ended...:Point(POSX*  5,POSY*301)"});
    EXPECT_TRUE(Ads::requests().empty());
    EXPECT_EQ(MUSIC, 1);
}

TEST_P(PanelTouch, TheLayerBelowStillReceivesTouchesOnThePanel) {
    // The level scene judges every touch itself; the panel above it must not swallow them.
    Harness h(GetParam());
    auto scene = sleigh::Scene::create();
    auto below = sleigh::Layer::create();
    int began = 0;
    auto l = sleigh::TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&began](sleigh::Touch*, sleigh::Event*) {
        ++began;
        return true;
    };
    // The listener is tied to the layer through `below.get()`, so this has to come before the
    // layer is moved into the scene; after that `below` no longer owns it.
    sleigh::Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l),
                                                                                     below.get());
    scene->addChild(std::move(below), 0);
    // The scene owns the panel and hands back a plain pointer, which holds only as long as the
    // scene does. Z-order 10 puts the panel above the layer at 0.
    Coman_Panal* p = scene->addChild(Coman_Panal::create(), 10);
    sleigh::Stage::instance().runWithScene(std::move(scene));
    h.frames(1);
    h.tap(p->sound_btn->getPosition());
    EXPECT_TRUE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(began, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelTouch, ::testing::Values(Size{1024, 768}, Size{1280, 720}),
                         sizeName);

} // namespace
