#pragma once
/// An audio device that plays nothing and records every call with its arguments.

#include "sleigh/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace sleigh::headless {

/// One recorded call. `text` is a readable form using the file's base name, e.g.
/// "playEffect Button.mp3", "playMusic Bg_Sound.mp3 loop", "setMusicVolume 0", "stopAllEffects".
struct AudioCall {
    enum class Kind {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        SetMusicVolume,
        PlayEffect,
        StopAllEffects,
        SetEffectsVolume
    };
    Kind kind = Kind::PlayMusic;
    std::string path; ///< resolved path (play calls)
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    float volume = 0.0f; ///< volume calls
    std::string text;
};

/// Records every call (always on: calls are few). A file that does not exist gives one
/// diagnostic per path and is still recorded, with effect id 0, as a real device would fail.
class RecordingAudio : public AudioDevice {
  public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    /// The readable form of every call, in order.
    std::vector<std::string> lines() const;
    /// How many times the effect with this base name was played.
    int countEffect(const std::string& baseName) const;
    /// True when any playMusic was recorded.
    bool musicStarted() const;
    void clear() { calls_.clear(); }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    void simple(AudioCall::Kind kind, const char* text);
    /// True when the sound at `path` cannot be played (missing, cut short, not MP3); checked
    /// once per path and reported once.
    bool unplayable(const std::string& path);
    std::vector<AudioCall> calls_;
    std::map<std::string, bool> playable_;
    unsigned nextEffect_ = 1;
};

} // namespace sleigh::headless
