#pragma once
/// What a backend provides for sound: one music channel and one-shot effects.

#include <string>

namespace sleigh {

/// The sound output of a backend. Paths are resolved file paths. A file that cannot be played
/// gives one diagnostic and silence; nothing here may throw or crash.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    /// Returns an id for the effect (0 when it could not be played).
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace sleigh
