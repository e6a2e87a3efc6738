// The main menu: its build (music, volumes, pictures, banner request, layout), its animations,
// the sound, play and more buttons, the press bump, and touches elsewhere.

#include "screens/MainScreen.h"
#include "Harness.h"
#include "ScreenSizeTest.h"
#include "platform/ads/Ads.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::Vec2;
using Lines = std::vector<std::string>;

sleigh::Stage& stage() {
    return sleigh::Stage::instance();
}
// This gives the engine's own audio state (current track, volumes), while `h.audio()` holds the
// list of calls that were made. The tests check both, because a volume can be right although the
// calls came in the wrong order.
sleigh::Audio& audio() {
    return stage().getAudio();
}

class MainScreenTest : public ScreenSizeTest {
  protected:
    // The one frame lets the stage take up the new scene before `find` looks for the screen in it.
    // The result is null when no screen is found, so each caller asserts it first. The scene owns
    // the screen, so the pointer must not be used once another scene has replaced it.
    MainScreen* start(Harness& h) {
        stage().runWithScene(MainScreen::createScene());
        h.frames(1);
        return h.find<MainScreen>();
    }
};

TEST_P(MainScreenTest, BuildStartsTheMusicEitherWayAndFollowsTheSwitch) {
    struct Row {
        int music;
        const char* picture;
        float volume;
    };
    // Any value other than 1 counts as off.
    for (Row r : {Row{1, "main_sound_button.png", 1.0f}, Row{0, "main_mute_button.png", 0.0f},
                  Row{7, "main_mute_button.png", 0.0f}}) {
        SCOPED_TRACE(r.music);
        Harness h(GetParam());
        state::resetToProcessStart();
        Ads::clearRequests();
        // Set after the reset, so that the reset cannot overwrite it, and before `start`, because
        // the build chooses the picture and the volumes from it.
        MUSIC = r.music;
        MainScreen* m = start(h);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(audio().currentMusic(), "Bg_Sound.mp3");
        EXPECT_TRUE(audio().isMusicPlaying());
        // The music starts whatever the switch says; the switch sets only the volumes.
        const std::string v = r.volume == 1.0f ? "1" : "0";
        // The whole list is compared, so an extra call or a changed order fails too. With `MUSIC`
        // at 7 the volume text is "0", and the music is still started before the volumes are set.
        EXPECT_EQ(h.audio().lines(), (Lines{"stopAllEffects", "playMusic Bg_Sound.mp3 loop",
                                            "setEffectsVolume " + v, "setMusicVolume " + v}));
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), r.volume);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), r.volume);
        EXPECT_EQ(m->sound_btn->getTextureFile(), r.picture);
        // The build only reads the switch: a 7 stays 7 and is not turned into 0.
        EXPECT_EQ(MUSIC, r.music);
        EXPECT_EQ(Ads::requests(), std::vector<std::string>{"admob-banner-show 0"});
    }
}

TEST_P(MainScreenTest, LayoutOfEveryNode) {
    Harness h(GetParam());
    // Inspected as built, before any frame lets the pulses change the scales.
    std::unique_ptr<sleigh::Scene> scene = MainScreen::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* m = dynamic_cast<MainScreen*>(scene->getChildren().front());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(h.diagnostics(), std::vector<std::string>{}); // every file named is packaged
    EXPECT_FLOAT_EQ(m->scaleX, sx());
    EXPECT_FLOAT_EQ(m->scaleY, sy());
    struct Row {
        sleigh::Node* node;
        const char* picture; // null for the particle systems
        Vec2 at;
        // The node's own scale before the screen factors are applied, so 0.6 is expected as 0.6 *
        // sx() across and 0.6 * sy() up.
        float factor;
        int z;
    };
    // The rows stand in the order in which the screen adds its nodes, since the drawing order is
    // checked against them at the end. A new node needs its row at the matching place.
    const Row rows[] = {
        {m->main_bg, "main_bg.png", design(512, 384), 1.0f, 0},
        {m->main_tree, "main_tree.png", design(512, 384), 1.0f, 0},
        {m->bg_particles, nullptr, design(512, 768), 1.0f, 0},
        {m->main_text_2, "main_text_2.png", design(536, 510), 1.0f, 0},
        {m->main_text_1, "main_text_1.png", design(446, 660), 1.0f, 0},
        {m->santa, "Santa_1.png", design(117, 178), 1.0f, 0},
        {m->main_light_1, "main_light_1.png", design(512, 384), 1.0f, 0},
        {m->main_light_2, "main_light_2.png", design(512, 384), 1.0f, 0},
        {m->bulb_1, "bulb_1.png", design(827, 701), 1.0f, 0},
        {m->bulb_2, "bulb_2.png", design(934, 686), 1.0f, 0},
        {m->play_btn, "main_ply_button.png", design(490, 300), 1.0f, 0},
        {m->sound_btn, "main_sound_button.png", design(420, 150), 1.0f, 0},
        {m->more_btn, "mmore_btn.png", design(620, 150), 0.6f, 0},
        {m->tree_star, nullptr, design(896, 315), 1.0f, 20},
        {m->mery_christmas, "mery_christmas.png", design(222, 380), 1.5f, 0},
    };
    std::vector<sleigh::Node*> built;
    for (const Row& r : rows) {
        ASSERT_NE(r.node, nullptr);
        built.push_back(r.node);
        SCOPED_TRACE(r.picture ? r.picture : "particles");
        if (r.picture) {
            auto* sprite = dynamic_cast<sleigh::Sprite*>(r.node);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTextureFile(), r.picture);
        }
        EXPECT_FLOAT_EQ(r.node->getPosition().x, r.at.x);
        EXPECT_FLOAT_EQ(r.node->getPosition().y, r.at.y);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.factor * sx());
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.factor * sy());
        EXPECT_EQ(r.node->getLocalZOrder(), r.z);
    }
    EXPECT_TRUE(m->santa->isFlippedX());
    EXPECT_FLOAT_EQ(m->mery_christmas->getRotation(), 40.0f);
    // The star draws above everything; the rest in the order built.
    std::vector<sleigh::Node*> order = m->getChildren();
    // Counting from 0, `tree_star` is row 13 and `mery_christmas` row 14. A row added or removed
    // before the star changes this index. The star was built before `mery_christmas`, but its z of
    // 20 sorts it behind all the nodes at z 0.
    built.erase(built.begin() + 13); // tree_star, moved last by its z-order
    built.push_back(m->tree_star);
    // Comparing the full lists also proves that the screen has no children beyond these fifteen.
    EXPECT_EQ(order, built);
}

// The checks follow one running clock, so each step depends on the time spent before it. Text,
// bulbs and greeting take 1 s up and 1 s down, which puts their peaks at 1, 3, 5 and 7 s. The more
// button waits 2 s, swells for 1 s and shrinks for 1 s, so its peaks fall at 3 and 7 s.
TEST_P(MainScreenTest, PulsesAnimationAndBlinkRunForEver) {
    Harness h(GetParam());
    MainScreen* m = start(h);
    ASSERT_NE(m, nullptr);
    // The more button waits 2 s at its built scale before its first swell.
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(m->more_btn->getScaleX(), 0.6f * sx());
    EXPECT_FLOAT_EQ(m->more_btn->getScaleY(), 0.6f * sy());
    // One second in: the pulses reached their uniform, absolute peaks.
    for (sleigh::Node* n :
         {static_cast<sleigh::Node*>(m->main_text_1), static_cast<sleigh::Node*>(m->main_text_2),
          static_cast<sleigh::Node*>(m->bulb_1), static_cast<sleigh::Node*>(m->bulb_2)}) {
        EXPECT_NEAR(n->getScaleX(), 1.1f, 0.01f);
        EXPECT_NEAR(n->getScaleY(), 1.1f, 0.01f);
    }
    // The greeting is built at 1.5 times the screen factors, but its pulse runs between plain 1.5
    // and 1.7.
    EXPECT_NEAR(m->mery_christmas->getScaleX(), 1.7f, 0.01f);
    EXPECT_NEAR(m->mery_christmas->getScaleY(), 1.7f, 0.01f);
    h.seconds(1.0); // 2 s: back at rest
    EXPECT_NEAR(m->bulb_1->getScaleY(), 1.0f, 0.01f);
    EXPECT_NEAR(m->mery_christmas->getScaleY(), 1.5f, 0.01f);
    h.seconds(1.0); // 3 s: the more button at its peak, then at rest at 4 s
    EXPECT_NEAR(m->more_btn->getScaleX(), 0.7f, 0.01f);
    EXPECT_NEAR(m->more_btn->getScaleY(), 0.7f, 0.01f);
    h.seconds(1.0);
    // The rest scale is now a plain 0.6, no longer 0.6 * sx() and 0.6 * sy() as built: the first
    // pulse replaces the screen factors for good.
    EXPECT_NEAR(m->more_btn->getScaleY(), 0.6f, 0.01f);
    h.seconds(3.0); // 7 s: a text peak again, and the more button's next peak one cycle on
    EXPECT_NEAR(m->main_text_1->getScaleY(), 1.1f, 0.01f);
    EXPECT_NEAR(m->more_btn->getScaleY(), 0.7f, 0.01f);

    // Santa shows each picture for half a second; the light blinks once every 2 s.
    std::vector<std::string> frames;
    int shown = 0;
    int hidden = 0;
    // Eight steps of 0.25 s cover 2 s: one full blink of the light and four of Santa's half-second
    // pictures.
    for (int i = 0; i < 8; ++i) {
        h.seconds(0.25);
        // A picture is stored only when it differs from the last one, so the list counts changes
        // and not samples.
        if (frames.empty() || frames.back() != m->santa->getTextureFile())
            frames.push_back(m->santa->getTextureFile());
        (m->main_light_2->isVisible() ? shown : hidden)++;
    }
    // Four pictures fit into the 2 s. A sample that falls right on a change can add a fifth, hence
    // a lower bound and not an exact count.
    ASSERT_GE(frames.size(), 4u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_NE(frames[i], frames[i - 1]);
    for (const std::string& f : frames)
        EXPECT_TRUE(f == "Santa_1.png" || f == "Santa_2.png");
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_GT(m->main_light_2->getNumberOfRunningActions(), 0);
}

TEST_P(MainScreenTest, SoundButtonTogglesTheSwitchVolumesAndPicture) {
    struct Row {
        int before;
        int after;
        const char* picture;
        float volume;
        bool clicks;
    };
    // The toggle asks only whether the switch is 1: 1 becomes 0, and anything else, 7 included,
    // becomes 1.
    for (Row r : {Row{1, 0, "main_mute_button.png", 0.0f, false},
                  Row{0, 1, "main_sound_button.png", 1.0f, true},
                  Row{7, 1, "main_sound_button.png", 1.0f, true}}) {
        SCOPED_TRACE(r.before);
        Harness h(GetParam());
        state::resetToProcessStart();
        Ads::clearRequests();
        MUSIC = r.before;
        MainScreen* m = start(h);
        ASSERT_NE(m, nullptr);
        // Drops the calls made by the build, so that the lists below hold only what the tap
        // caused.
        h.audio().clear();
        h.clearLog();
        h.tap(m->sound_btn->getPosition());
        EXPECT_TRUE(h.logged("Sound_btn_sp"));
        EXPECT_EQ(MUSIC, r.after);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), r.volume);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), r.volume);
        EXPECT_EQ(m->sound_btn->getTextureFile(), r.picture);
        // The music keeps running at whatever volume; switching off plays nothing.
        EXPECT_TRUE(audio().isMusicPlaying());
        const std::string v = r.volume == 1.0f ? "1" : "0";
        Lines expected{"setEffectsVolume " + v, "setMusicVolume " + v};
        // The click comes after the volumes, so it is heard at the volume just switched on.
        if (r.clicks) expected.insert(expected.end(), {"stopAllEffects", "playEffect Button.mp3"});
        EXPECT_EQ(h.audio().lines(), expected);
        // Checks how the click is played: once, with pitch, pan and gain left neutral. In the row
        // that switches off there is no such call and the loop checks nothing.
        for (const auto& call : h.audio().calls()) {
            if (call.kind != sleigh::headless::AudioCall::Kind::PlayEffect) continue;
            EXPECT_FALSE(call.loop);
            EXPECT_EQ(call.pitch, 1.0f);
            EXPECT_EQ(call.pan, 0.0f);
            EXPECT_EQ(call.gain, 1.0f);
        }
        EXPECT_EQ(stage().getRunningScene(), m->getParent());
        EXPECT_FALSE(stage().hasPendingScene());
    }
}

TEST_P(MainScreenTest, PressBumpLeavesTheMeanUniformScale) {
    Harness h(GetParam());
    MainScreen* m = start(h);
    ASSERT_NE(m, nullptr);
    // The bump works with one scale for both axes, the mean of the two factors. For 1.25 and
    // 0.9375 that is 1.09375, and the low point at 0.95 of it is about 1.039.
    const float s = (sx() + sy()) / 2.0f;
    h.tap(m->sound_btn->getPosition());
    h.seconds(0.2);
    EXPECT_NEAR(m->sound_btn->getScaleX(), 0.95f * s, 0.005f);
    EXPECT_NEAR(m->sound_btn->getScaleY(), 0.95f * s, 0.005f);
    h.seconds(0.3);
    // Off the 4:3 shape the two axes no longer differ after the bump.
    EXPECT_FLOAT_EQ(m->sound_btn->getScaleX(), s);
    EXPECT_FLOAT_EQ(m->sound_btn->getScaleY(), s);
    // The bump is a single run; nothing is left that could change the scale later.
    EXPECT_EQ(m->sound_btn->getNumberOfRunningActions(), 0);
}

TEST_P(MainScreenTest, PlayButtonFadesTwoSecondsToTheLevelSelection) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        Harness h(GetParam());
        state::resetToProcessStart();
        Ads::clearRequests();
        MUSIC = music;
        // An arbitrary level number, set only so that a change by the play button would show at
        // the end.
        Get_Level_No = 4;
        MainScreen* m = start(h);
        ASSERT_NE(m, nullptr);
        h.audio().clear();
        h.clearLog();
        h.tap(m->play_btn->getPosition());
        EXPECT_TRUE(h.logged("ply_btn"));
        EXPECT_EQ(h.audio().lines(),
                  (music == 1 ? Lines{"stopAllEffects", "playEffect play_btn.mp3"} : Lines{}));
        // The tap only asks for the new scene; the fade becomes the running scene with the next
        // frame.
        h.frames(1);
        auto* fade = dynamic_cast<sleigh::TransitionScene*>(stage().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->kind(), sleigh::TransitionKind::Fade);
        EXPECT_FLOAT_EQ(fade->duration(), 2.0f);
        // Slightly more than the 2 s fade, so the level selection has taken over. From here on `m`
        // must not be used, as its screen is gone.
        h.seconds(2.1);
        EXPECT_NE(h.find<level_screen>(), nullptr);
        EXPECT_EQ(h.find<MainScreen>(), nullptr);
        // The play button changes no game state.
        EXPECT_EQ(Get_Level_No, 4);
        EXPECT_EQ(MUSIC, music);
        // The list has been growing since before the build: first the banner of the menu, then one
        // full-screen request by the end of the fade.
        EXPECT_EQ(Ads::requests(),
                  (std::vector<std::string>{"admob-banner-show 0", "admob-fullscreen"}));
    }
}

TEST_P(MainScreenTest, MoreButtonOnlyRequestsTheChartboostAd) {
    Harness h(GetParam());
    MainScreen* m = start(h);
    ASSERT_NE(m, nullptr);
    h.audio().clear();
    h.tap(m->more_btn->getPosition());
    // The banner entry comes from the build, so the tap itself adds exactly one request.
    EXPECT_EQ(Ads::requests(),
              (std::vector<std::string>{"admob-banner-show 0", "chartboost-fullscreen"}));
    EXPECT_EQ(MUSIC, 1);
    EXPECT_TRUE(h.audio().lines().empty());
    // Gives a scene change, had one been asked for, the time to show before the running scene is
    // compared.
    h.frames(2);
    EXPECT_EQ(stage().getRunningScene(), m->getParent());
}

TEST_P(MainScreenTest, TouchElsewhereIsClaimedAndItsEndLogged) {
    Harness h(GetParam());
    MainScreen* m = start(h);
    ASSERT_NE(m, nullptr);
    h.audio().clear();
    h.clearLog();
    // These points are not passed through `design`, so they are the same at both sizes. A height
    // of 700 still fits on the 720 screen, and the point lies away from the buttons.
    h.press({50, 700});
    h.move({60, 650});
    h.release({70, 640});
    // The only line logged comes from the release and carries its point, not that of the press or
    // the move. The spelling and the blank before 70 are part of the text the screen writes.
    EXPECT_EQ(h.log(), std::vector<std::string>{"Toched Ended...:Point(POSX* 70,POSY*640)"});
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"admob-banner-show 0"});
    EXPECT_TRUE(h.audio().lines().empty());
    h.frames(2);
    EXPECT_EQ(stage().getRunningScene(), m->getParent());
}

// Measured against 1024 x 768, the second size stretches x by 1.25 and shrinks y to 0.9375, so
// swapped or missing factors show up there; at the first size both are 1.
INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenTest,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}));

} // namespace
