#include "gamekit/Sound.h"

#include "state/GameState.h"

#include <sleigh/Audio.h>
#include <sleigh/Stage.h>

namespace gamekit {

void playClick(const char* file) {
    if (MUSIC != 1) return;
    auto& audio = sleigh::Stage::instance().getAudio();
    audio.stopAllEffects();
    audio.playEffect(file);
}

void applySoundSwitch(SwitchedVolumes which) {
    auto& audio = sleigh::Stage::instance().getAudio();
    const float volume = MUSIC == 1 ? 1.0f : 0.0f;
    // The effects first: a click played right after the switch must already follow it.
    if (which == SwitchedVolumes::MusicAndEffects) audio.setEffectsVolume(volume);
    audio.setBackgroundMusicVolume(volume);
}

bool toggleSoundSwitch(SwitchedVolumes which) {
    MUSIC = MUSIC == 1 ? 0 : 1;
    applySoundSwitch(which);
    return MUSIC == 1;
}

} // namespace gamekit
