// The panel's 60-second countdown: its texts, the time-out pulse and the game over that
// follows one second later.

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

/// A panel started from the process-start state.
Coman_Panal* freshPanel(Harness& h) {
    // State and requests are cleared before the panel is built, so that it starts from known
    // values and the request list holds only what the test causes.
    state::resetToProcessStart();
    Ads::clearRequests();
    return startPanel(h);
}

/// Steps frame by frame until the countdown shows "01:00" (at most `limit` seconds).
bool runToTimeOut(Harness& h, Coman_Panal& p, double limit = 65.0) {
    // Counts time in steps of one frame at 60 per second. The label is read before each step, so
    // the function returns on the very frame in which the text appears. The 65 s limit leaves 5 s
    // beyond the countdown before it gives up with false.
    for (double t = 0; t < limit; t += 1.0 / 60.0) {
        if (p.time_label->getString() == "01:00") return true;
        h.frames(1);
    }
    return false;
}

class PanelCountdown : public ::testing::TestWithParam<Size> {};

TEST_P(PanelCountdown, ShowsFiftyNineDownToOneThenOneMinuteNeverSixty) {
    Harness h(GetParam());
    Coman_Panal* p = freshPanel(h);
    ASSERT_NE(p, nullptr);
    std::vector<std::string> shown{p->time_label->getString()};
    // 62 s of frames, 2 s past the end, so a text that changed again after "01:00" would be
    // caught.
    for (int frame = 0; frame < 62 * 60; ++frame) {
        h.frames(1);
        if (p->time_label->getString() != shown.back()) shown.push_back(p->time_label->getString());
    }
    // One starting text, 59 seconds and the closing text make 61 entries.
    std::vector<std::string> expected{"00:00"};
    for (int s = 59; s >= 1; --s)
        expected.push_back(sleigh::format("00:%02d", s));
    expected.push_back("01:00");
    EXPECT_EQ(shown, expected);
    // The label reads a full minute while the counter is at zero, so the text cannot be used to
    // tell the time left.
    EXPECT_EQ(p->time_left, 0);
}

TEST_P(PanelCountdown, FirstTickComesOneSecondAfterTheStart) {
    Harness h(GetParam());
    Coman_Panal* p = freshPanel(h);
    ASSERT_NE(p, nullptr);
    h.seconds(0.9);
    EXPECT_EQ(p->time_label->getString(), "00:00");
    EXPECT_EQ(p->time_left, 60);
    // 1.05 s in all, just past the first tick. Until then the label shows "00:00" although 60
    // seconds are left.
    h.seconds(0.15);
    EXPECT_EQ(p->time_label->getString(), "00:59");
    EXPECT_EQ(p->time_left, 59);
}

TEST_P(PanelCountdown, TimeOutStopsTheTickPulsesTheTextAndOpensGameOverOneSecondLater) {
    Harness h(GetParam());
    Coman_Panal* p = freshPanel(h);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(runToTimeOut(h, *p));
    EXPECT_FALSE(p->isScheduled("Show_time"));
    EXPECT_TRUE(p->isGameOverPending());
    EXPECT_EQ(p->time_label->getNumberOfRunningActions(), 1);
    EXPECT_FALSE(h.logged("gameover...."));

    h.seconds(0.9);
    EXPECT_FALSE(h.logged("gameover...."));
    EXPECT_EQ(p->game_over_bg, nullptr);
    h.seconds(0.15);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_NE(p->game_over_bg, nullptr);
    // The pulse reaches an absolute 1.1 after 1.1 s, whatever the screen's factors are.
    h.seconds(0.1);
    EXPECT_NEAR(p->time_label->getScaleX(), 1.1f, 0.01f);
    EXPECT_NEAR(p->time_label->getScaleY(), 1.1f, 0.01f);

    // A long wait shows that game over is not opened a second time and that the tick stays
    // stopped.
    h.seconds(5.0);
    EXPECT_EQ(h.countLogged("gameover...."), 1);
    EXPECT_EQ(p->time_label->getString(), "01:00");
    EXPECT_EQ(p->time_left, 0);
}

TEST_P(PanelCountdown, ButtonsStillWorkBetweenTimeOutAndTheGameOverPopup) {
    Harness h(GetParam());
    Coman_Panal* p = freshPanel(h);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(runToTimeOut(h, *p));
    h.tap(p->sound_btn->getPosition());
    EXPECT_TRUE(h.logged("Sound_btn_sp"));
    EXPECT_EQ(MUSIC, 0);
    h.tap(p->more_btn->getPosition());
    // The exact list also shows that the sound button requested no ad.
    EXPECT_EQ(Ads::requests(), std::vector<std::string>{"chartboost-fullscreen"});
}

TEST_P(PanelCountdown, PausedStageHoldsTheCountdown) {
    Harness h(GetParam());
    Coman_Panal* p = freshPanel(h);
    ASSERT_NE(p, nullptr);
    // Two ticks have passed, 60 - 2 = 58, and the extra 0.05 s keeps the check clear of the tick
    // itself.
    h.seconds(2.05);
    EXPECT_EQ(p->time_label->getString(), "00:58");
    sleigh::Stage::instance().pause();
    h.seconds(10.0);
    EXPECT_EQ(p->time_label->getString(), "00:58");
    sleigh::Stage::instance().resume();
    // Only one tick follows the 10 s pause. Had the paused time been made up, the text would be
    // far below "00:57".
    h.seconds(1.0);
    EXPECT_EQ(p->time_label->getString(), "00:57");
}

// At 2048 x 1536, twice the design size, a pulse multiplied by the screen factors would peak at
// 2.2, so the expected 1.1 proves that the scale is absolute.
INSTANTIATE_TEST_SUITE_P(Sizes, PanelCountdown,
                         ::testing::Values(Size{1024, 768}, Size{2048, 1536}), sizeName);

} // namespace
