/*
 * Hands each sound request straight to the page's yf_ functions and keeps no state of its own.
 * Paths go over as C strings and loop flags as 1 or 0; playEffect returns the number that the page
 * gives back.
 */
#include "WebAudio.h"

#include "WebPage.h"

namespace sleigh::web::detail {

void WebAudio::playMusic(const std::string& path, bool loop) {
    yf_music_play(path.c_str(), loop ? 1 : 0);
}

void WebAudio::pauseMusic() {
    yf_music_pause();
}

void WebAudio::resumeMusic() {
    yf_music_resume();
}

void WebAudio::stopMusic() {
    yf_music_stop();
}

void WebAudio::setMusicVolume(float volume) {
    yf_music_volume(volume);
}

unsigned WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                              float gain) {
    return yf_effect_play(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudio::stopAllEffects() {
    yf_effects_stop();
}

void WebAudio::setEffectsVolume(float volume) {
    yf_effects_volume(volume);
}

} // namespace sleigh::web::detail
