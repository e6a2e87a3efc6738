// Sound through SDL2_mixer on SDL's dummy audio driver (no sound card needed): music and
// effects reach the mixer, and bad files or a missing device give silence with one line.
#include "SdlTestSupport.h"

#include "sleigh/sdl/SdlAudioDevice.h"

#include <cstdlib>
#include <memory>

using namespace sleigh;
using namespace sdltest;
using sleigh::sdl::SdlAudioDevice;

namespace {

/// Points SDL at one audio driver for the test's lifetime.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        // The old value is copied into a string before setenv runs, because changing the
        // environment may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // Empty stands for "was not set", so a variable that held an empty string before the test
        // is unset afterwards.
        if (previous_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }

  private:
    std::string previous_;
};

class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        writeWav(dir / "tone.wav", 2.0);
        device = SdlAudioDevice::open();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without a null check.
        ASSERT_NE(device, nullptr);
    }
    // Members are destroyed in reverse order: the device goes first, while its files and the
    // driver setting still exist, and the environment is restored last.
    AudioDriver driver{"dummy"};
    TempDir dir;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(Audio, MusicLoopsPausesResumesAndStops) {
    device->playMusic((dir / "tone.wav").string(), true);
    EXPECT_TRUE(device->isMusicPlaying());
    device->pauseMusic();
    EXPECT_TRUE(device->isMusicPaused());
    // Paused music does not count as playing, though it can still be resumed.
    EXPECT_FALSE(device->isMusicPlaying());
    device->resumeMusic();
    EXPECT_TRUE(device->isMusicPlaying());
    device->stopMusic();
    EXPECT_FALSE(device->isMusicPlaying());
}

TEST_F(Audio, VolumesMapOntoTheMixerScaleAndClamp) {
    // The mixer scale runs from 0 to 128, so 0.5 gives 64; 2.0 would give 256 and is held at 128,
    // and -1.0 is held at 0.
    const std::pair<float, int> cases[] = {
        {0.0f, 0}, {0.5f, 64}, {1.0f, 128}, {2.0f, 128}, {-1.0f, 0}};
    for (auto [volume, mixer] : cases) {
        device->setMusicVolume(volume);
        EXPECT_EQ(device->mixerMusicVolume(), mixer) << volume;
    }
}

TEST_F(Audio, EffectsPlayOnceAndStopAllSilencesThem) {
    const std::string tone = (dir / "tone.wav").string();
    const unsigned a = device->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    const unsigned b = device->playEffect(tone, false, 1.0f, 0.5f, 1.0f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b) << "two effects at once use two channels";
    EXPECT_EQ(device->playingEffects(), 2);
    device->stopAllEffects();
    EXPECT_EQ(device->playingEffects(), 0);
}

TEST_F(Audio, MissingOrBrokenFilesGiveSilenceAndOneDiagnosticEach) {
    {
        // The inner scope closes the stream, so the bytes are on disk before the device reads
        // them. The text starts like an MP3 tag but no sound follows.
        std::ofstream out(dir / "broken.mp3", std::ios::binary);
        out << "ID3 this is no sound at all";
    }
    Diagnostics diagnostics;
    for (const char* name : {"missing.mp3", "broken.mp3"}) {
        const std::string path = (dir / name).string();
        // Each round tries the file as an effect and as music, so six failed attempts per file
        // must still add up to one diagnostic.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(device->playEffect(path, false, 1, 0, 1), 0u) << name;
            device->playMusic(path, true);
        }
        EXPECT_FALSE(device->isMusicPlaying()) << name;
        EXPECT_EQ(diagnostics.countMentioning(name), 1) << name;
    }
    EXPECT_EQ(device->playingEffects(), 0);
}

TEST(AudioDevice, NoDeviceMeansOneLineAndNoDevice) {
    AudioDriver driver("no-such-driver");
    Diagnostics diagnostics;
    EXPECT_EQ(SdlAudioDevice::open(), nullptr);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("playing silently"), std::string::npos);
}

TEST(AudioDevice, BackendWithoutAudioDeviceStillOpensAndIsSilent) {
    AudioDriver driver("no-such-driver");
    Stage::instance().reset();
    Diagnostics diagnostics;
    sleigh::sdl::SdlBackend backend;
    sleigh::sdl::SdlOptions options;
    options.offscreen = true;
    options.visibleSize = {64, 64};
    ASSERT_TRUE(backend.open(options)) << backend.error();
    // A missing sound device does not fail open: the audio service is null while the renderer is
    // there.
    EXPECT_EQ(backend.services().audio, nullptr);
    EXPECT_NE(backend.services().renderer, nullptr);
    EXPECT_EQ(diagnostics.countMentioning("silently"), 1);
}

} // namespace
