#pragma once
/// The browser's sound: Web Audio, the browser decoding the sound files.

#include "sleigh/AudioDevice.h"

namespace sleigh::web::detail {

/// One music channel and one-shot effects on the page's audio context. The context plays once
/// a touch or click has resumed it (the page does so on every touch start and end); sounds
/// asked for before then are silent, as browsers require.
class WebAudio : public AudioDevice {
  public:
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
};

} // namespace sleigh::web::detail
