/*
 * Resolves the SDL2_mixer functions at run time and hands them out as one table, all or nothing.
 * The first call to mixerLibrary builds a static Loaded, whose constructor does the lookups. Later
 * calls get that stored result, failure included.
 */
#include "MixerLibrary.h"

#include "DynamicLibrary.h"

#include <string>

namespace sleigh::sdl::detail {

namespace {

// The library's run-time name, the one a program linked against it would load.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary functions{};
    std::string error;
    bool ok = false;

    Loaded() {
        DynamicLibrary library(kLibrary);
        MixerLibrary& m = functions;
        // The chain stops at the first failed lookup, so the error names that one: without
        // Mix_LoadMUS the five pointers before it are set, the rest stay null and ok is false.
        ok = library.find("Mix_Init", m.Init) && library.find("Mix_Quit", m.Quit) &&
             library.find("Mix_OpenAudio", m.OpenAudio) &&
             library.find("Mix_CloseAudio", m.CloseAudio) &&
             library.find("Mix_AllocateChannels", m.AllocateChannels) &&
             library.find("Mix_LoadMUS", m.LoadMUS) && library.find("Mix_FreeMusic", m.FreeMusic) &&
             library.find("Mix_PlayMusic", m.PlayMusic) &&
             library.find("Mix_HaltMusic", m.HaltMusic) &&
             library.find("Mix_PauseMusic", m.PauseMusic) &&
             library.find("Mix_ResumeMusic", m.ResumeMusic) &&
             library.find("Mix_PausedMusic", m.PausedMusic) &&
             library.find("Mix_PlayingMusic", m.PlayingMusic) &&
             library.find("Mix_VolumeMusic", m.VolumeMusic) &&
             library.find("Mix_LoadWAV", m.LoadWAV) && library.find("Mix_FreeChunk", m.FreeChunk) &&
             library.find("Mix_PlayChannel", m.PlayChannel) &&
             library.find("Mix_HaltChannel", m.HaltChannel) &&
             library.find("Mix_Volume", m.Volume) && library.find("Mix_SetPanning", m.SetPanning) &&
             library.find("Mix_Playing", m.Playing);
        error = library.error();
    }
};

} // namespace

const MixerLibrary* mixerLibrary(const char** error) {
    static const Loaded loaded;
    // On success this is an empty string, not null, so callers must test the returned pointer
    // instead.
    if (error) *error = loaded.error.c_str();
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace sleigh::sdl::detail
