// The game kit's sound switch and click rule, heard through the headless audio device.
#include "Harness.h"
#include "gamekit/Sound.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gamekit::SwitchedVolumes;
using Lines = std::vector<std::string>;

// Sets MUSIC, calls the kit and compares the exact lines that the headless audio device recorded.
// The device is cleared just before each call, so the comparison covers that call alone.
struct SwitchCase {
    int before;
    SwitchedVolumes which;
    int after;
    Lines heard;
};

TEST(GameKitSound, TheSwitchTurnsOverAndSetsTheVolumesItNames) {
    const SwitchCase cases[] = {
        {1, SwitchedVolumes::MusicAndEffects, 0, {"setEffectsVolume 0", "setMusicVolume 0"}},
        {0, SwitchedVolumes::MusicAndEffects, 1, {"setEffectsVolume 1", "setMusicVolume 1"}},
        {1, SwitchedVolumes::MusicOnly, 0, {"setMusicVolume 0"}},
        {0, SwitchedVolumes::MusicOnly, 1, {"setMusicVolume 1"}},
    };
    for (const SwitchCase& c : cases) {
        Harness h;
        state::resetToProcessStart();
        MUSIC = c.before;
        h.audio().clear();
        // The return value is the new state of the switch, not the old one: from 1 it returns
        // false and leaves MUSIC at 0.
        EXPECT_EQ(gamekit::toggleSoundSwitch(c.which), c.after == 1);
        EXPECT_EQ(MUSIC, c.after);
        EXPECT_EQ(h.audio().lines(), c.heard) << "from " << c.before;
    }
}

TEST(GameKitSound, AClickCutsOtherEffectsShortAndIsSilentWhenTheSoundIsOff) {
    Harness h;
    state::resetToProcessStart();
    h.audio().clear();
    gamekit::playClick("Button.mp3");
    // The order is part of the rule: stopping after playing would cut off the click itself.
    EXPECT_EQ(h.audio().lines(), (Lines{"stopAllEffects", "playEffect Button.mp3"}));

    MUSIC = 0;
    h.audio().clear();
    gamekit::playClick("Button.mp3");
    // With the sound off, even the stop call is left out.
    EXPECT_TRUE(h.audio().lines().empty());
}

} // namespace
