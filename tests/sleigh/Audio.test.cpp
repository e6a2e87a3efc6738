// The audio facade: state kept without a device, calls forwarded with resolved paths, names
// that leave the asset folder never reach the device.

#include "Harness.h"

#include "sleigh/Audio.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Uses an Audio object of its own with no stage or device behind it, so each answer comes from the
// state the object keeps itself.
TEST(Audio, KeepsItsStateWithoutADevice) {
    sleigh::Audio audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseBackgroundMusic(); // nothing playing: nothing to pause
    EXPECT_FALSE(audio.isMusicPaused());
    audio.playBackgroundMusic("Bg_Sound.mp3");
    EXPECT_EQ(audio.currentMusic(), "Bg_Sound.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    // Paused music counts as not playing, though its name is kept for the resume below.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(0.0f);
    // Zero is the id for an effect that was not started.
    EXPECT_EQ(audio.playEffect("Button.mp3"), 0u);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Unlike stopping, a reset also forgets the name and puts both volumes back to 1.
    audio.reset();
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

// The harness records the calls in order, so the indexes below follow the order of the calls
// above.
TEST(Audio, ForwardsEveryCallWithTheResolvedPath) {
    Harness h;
    TempDir assets;
    sleigh::Stage::instance().setAssetRoot(assets.path());
    sleigh::Audio& audio = sleigh::Stage::instance().getAudio();
    audio.playBackgroundMusic("Bg_Sound.mp3");
    audio.playEffect("sounds/Button.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.setBackgroundMusicVolume(0.0f);
    // Nothing is paused here, yet the call must still reach the device.
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    const auto& calls = h.audio().calls();
    // Stops the test if a call is missing, since the checks below index into the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].path, (assets / "Bg_Sound.mp3").string());
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].path, (assets / "sounds/Button.mp3").string());
    EXPECT_FALSE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[1].gain, 1.0f);
    EXPECT_EQ(h.audio().lines()[2], "setMusicVolume 0");
    EXPECT_EQ(h.audio().lines()[3], "resumeMusic");
    EXPECT_EQ(h.audio().lines()[4], "stopMusic");
}

// A window opens its audio device only after the first frame: what the game asked for by then
// must sound once the device is there, and nothing is played twice.
TEST(Audio, ADeviceAttachedLatePlaysTheMusicAskedForAtTheVolumesSet) {
    Harness h;
    TempDir assets;
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.setAssetRoot(assets.path());
    // Takes away the harness's recorder, so the stage has no device while the game makes its
    // requests.
    stage.attachAudio(nullptr);
    sleigh::Audio& audio = stage.getAudio();
    audio.playBackgroundMusic("Bg_Sound.mp3", false);
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.playEffect("Button.mp3"), 0u) << "an effect without a device is gone";
    sleigh::headless::RecordingAudio late;
    stage.attachAudio(&late);
    // Calls without a file, such as a volume change, have an empty path. The first call that has
    // one must be the music, because the lost effect may not be played late.
    const auto played = std::find_if(late.calls().begin(), late.calls().end(),
                                     [](const auto& c) { return !c.path.empty(); });
    ASSERT_NE(played, late.calls().end());
    EXPECT_EQ(played->path, (assets / "Bg_Sound.mp3").string());
    EXPECT_FALSE(played->loop);
    EXPECT_NE(std::find(late.lines().begin(), late.lines().end(), "pauseMusic"),
              late.lines().end());
    EXPECT_NE(std::find(late.lines().begin(), late.lines().end(), "setMusicVolume 0.5"),
              late.lines().end());
    const std::size_t calls = late.calls().size();
    stage.attachAudio(&late); // the same device again: nothing repeated
    EXPECT_EQ(late.calls().size(), calls);
    // Must come before the end of the test: the recorder is a local and the stage would otherwise
    // keep a pointer to it.
    stage.attachAudio(nullptr);
}

// Covers a climb at the start, an absolute path and a climb hidden behind a folder: in
// a/../../b.mp3 the first .. cancels a and the second leaves the root.
TEST(Audio, NamesOutsideTheAssetFolderNeverReachTheDevice) {
    Harness h;
    sleigh::Audio& audio = sleigh::Stage::instance().getAudio();
    for (const std::string name : {"../secret.mp3", "/etc/passwd", "a/../../b.mp3"}) {
        audio.playBackgroundMusic(name);
        EXPECT_EQ(audio.playEffect(name), 0u) << name;
    }
    EXPECT_TRUE(h.audio().calls().empty());
    // Three names used twice each give six reports, so refused names are reported on each call.
    EXPECT_EQ(h.diagnostics().size(), 6u);
}

} // namespace
