#pragma once
/// SDL2_mixer, loaded when the first sound device opens rather than when the program starts.

#include <SDL_mixer.h>

namespace sleigh::sdl::detail {

/// The SDL2_mixer functions the audio device calls. The library brings a dozen decoders and
/// players with it (MIDI, trackers, Ogg, FLAC, Opus and what they need); loading them with the
/// program delayed the first frame, and the first frame plays nothing.
struct MixerLibrary {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_SetPanning) SetPanning;
    decltype(&::Mix_Playing) Playing;
};

/// The library's functions, loaded by the first call and kept for the life of the process;
/// null when the library or one of its functions cannot be found, with the reason in
/// `error` (the same reason on every later call).
const MixerLibrary* mixerLibrary(const char** error);

} // namespace sleigh::sdl::detail
