// The pause button and the panel's sound button share a corner of their boxes: a tap there goes
// to the button whose picture is under the finger, and elsewhere each box answers as before.

#include "LevelHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace level_test;

enum class Gets { Sound, Pause, Neither };

struct Tap {
    const char* what;
    Vec2 design; // in design points
    Gets gets;
};

// Points read off the two pictures: the pause disc lies down-left in its box, the speaker's
// disc up-right in its own; the boxes overlap over x 851..871, y 709..731.
const Tap kTaps[] = {
    {"on the speaker, a few points below-left of its centre", {868, 726}, Gets::Sound},
    {"the sound button's centre", {872, 730}, Gets::Sound},
    {"the pause button's centre", {850, 710}, Gets::Pause},
    {"in both boxes, on the pause disc", {853, 711}, Gets::Pause},
    {"in both boxes, between the two discs", {864, 716}, Gets::Neither},
    {"the pause box's clear corner outside the sound box", {831, 730}, Gets::Pause},
    {"the sound box's clear corner outside the pause box", {891, 711}, Gets::Sound},
};

class ButtonOverlap : public ::testing::TestWithParam<Size> {};

TEST_P(ButtonOverlap, TheButtonSeenUnderTheFingerGetsTheTap) {
    for (const Tap& t : kTaps) {
        SCOPED_TRACE(t.what);
        Harness h(GetParam());
        All_Phase* lvl = startLevel(h, 1);
        ASSERT_NE(lvl, nullptr);
        const int music = MUSIC;
        h.tap({t.design.x * lvl->scaleX, t.design.y * lvl->scaleY});
        h.frames(1);
        EXPECT_EQ(h.logged("Sound_btn_sp"), t.gets == Gets::Sound);
        EXPECT_EQ(MUSIC != music, t.gets == Gets::Sound);
        EXPECT_EQ(h.logged("Pause_btn_click_Click...."), t.gets == Gets::Pause);
        EXPECT_EQ(lvl->popup_shown, t.gets == Gets::Pause ? 1.0f : 0.0f);
        EXPECT_EQ(Is_Level_Score, 0) << "a tap on the panel band scores nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ButtonOverlap, ::testing::ValuesIn(kSizes), sizeName);

} // namespace
