#pragma once
/// The engine's AudioDevice on SDL2_mixer: one music stream and one-shot effects.

#include "sleigh/AudioDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// SDL2_mixer's handles, declared here so that users of this header need no SDL headers.
struct _Mix_Music;
struct Mix_Chunk;

namespace sleigh::sdl::detail {
struct MixerLibrary;
}

namespace sleigh::sdl {

/// Plays through SDL2_mixer, which open() loads the first time. Create it with open(); it
/// closes the mixer when destroyed.
/// A file that cannot be loaded gives one diagnostic (once per file) and silence.
class SdlAudioDevice : public AudioDevice {
  public:
    /// Opens the default audio output; null (after one diagnostic line) when there is none.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    /// 0..1 (clamped) onto the mixer's 0..128.
    void setMusicVolume(float volume) override;
    /// Plays once (or looped); pitch is not supported by the mixer and is ignored; pan -1..1.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The mixer's own view of its state.
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    /// The music volume the mixer holds, 0..128.
    int mixerMusicVolume() const;
    /// Effects currently sounding.
    int playingEffects() const;

  private:
    explicit SdlAudioDevice(const detail::MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunk(const std::string& path);

    const detail::MixerLibrary& mix_; // lives as long as the process

    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::map<std::string, Mix_Chunk*> chunks_; // freed with the device
    std::set<std::string> failed_;
    float effectsVolume_ = 1.0f;
};

} // namespace sleigh::sdl
