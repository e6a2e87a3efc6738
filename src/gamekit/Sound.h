#pragma once
/// The sound switch (`MUSIC`, 1 is on) and the click rule that follows it.

namespace gamekit {

/// The click rule: when the sound is on, stop every running effect and play `file` once.
void playClick(const char* file);

/// Which volumes the switch sets. The menu and the play panel set the music and the effects;
/// the level-complete popup's switch sets only the music and leaves the effects as they are.
enum class SwitchedVolumes { MusicAndEffects, MusicOnly };

/// Sets the volumes that `which` names for the switch position: full when on, silent when off.
void applySoundSwitch(SwitchedVolumes which);

/// Turns the switch over (on becomes off, anything else on), then applies it to the volumes
/// that `which` names. Returns true when the sound is now on.
bool toggleSoundSwitch(SwitchedVolumes which);

} // namespace gamekit
