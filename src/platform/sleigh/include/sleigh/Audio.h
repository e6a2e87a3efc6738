#pragma once
/// The audio engine the game calls: background music and sound effects.

#include <string>

namespace sleigh {

class AudioDevice;

/// Music (looping, pause, resume, stop, volume) and effects (once, stop all, volume). Names are
/// asset names, resolved against the stage's asset folder. Forwards to the backend's device
/// (none: silent) and remembers the state it set, so tests and the game can read it back.
class Audio {
  public:
    /// The device to play on (null: silent). A device attached while music is meant to play
    /// starts it, at the volumes set so far, paused if it is paused.
    void setDevice(AudioDevice* device);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    const std::string& currentMusic() const { return music_; }
    bool isMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    bool isMusicPaused() const { return musicPaused_; }
    /// Back to the start-up state (tests).
    void reset();

  private:
    AudioDevice* device_ = nullptr;
    std::string music_;
    bool musicLoop_ = true;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace sleigh
