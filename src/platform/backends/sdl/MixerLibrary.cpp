#include "MixerLibrary.h"

#include <dlfcn.h>

#include <string>

namespace sleigh::sdl::detail {

namespace {

// The library's run-time name, the one a program linked against it would load.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename F> bool find(void* library, const char* name, F& out, std::string& error) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        error = std::string(kLibrary) + " has no " + name;
        return false;
    }
    out = reinterpret_cast<F>(symbol);
    return true;
}

struct Loaded {
    MixerLibrary functions{};
    std::string error;
    bool ok = false;

    Loaded() {
        // Never closed: the mixer's decoders stay in use until the process ends.
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            error = why ? why : std::string("cannot load ") + kLibrary;
            return;
        }
        MixerLibrary& m = functions;
        ok = find(library, "Mix_Init", m.Init, error) && find(library, "Mix_Quit", m.Quit, error) &&
             find(library, "Mix_OpenAudio", m.OpenAudio, error) &&
             find(library, "Mix_CloseAudio", m.CloseAudio, error) &&
             find(library, "Mix_AllocateChannels", m.AllocateChannels, error) &&
             find(library, "Mix_LoadMUS", m.LoadMUS, error) &&
             find(library, "Mix_FreeMusic", m.FreeMusic, error) &&
             find(library, "Mix_PlayMusic", m.PlayMusic, error) &&
             find(library, "Mix_HaltMusic", m.HaltMusic, error) &&
             find(library, "Mix_PauseMusic", m.PauseMusic, error) &&
             find(library, "Mix_ResumeMusic", m.ResumeMusic, error) &&
             find(library, "Mix_PausedMusic", m.PausedMusic, error) &&
             find(library, "Mix_PlayingMusic", m.PlayingMusic, error) &&
             find(library, "Mix_VolumeMusic", m.VolumeMusic, error) &&
             find(library, "Mix_LoadWAV", m.LoadWAV, error) &&
             find(library, "Mix_FreeChunk", m.FreeChunk, error) &&
             find(library, "Mix_PlayChannel", m.PlayChannel, error) &&
             find(library, "Mix_HaltChannel", m.HaltChannel, error) &&
             find(library, "Mix_Volume", m.Volume, error) &&
             find(library, "Mix_SetPanning", m.SetPanning, error) &&
             find(library, "Mix_Playing", m.Playing, error);
    }
};

} // namespace

const MixerLibrary* mixerLibrary(const char** error) {
    static const Loaded loaded;
    if (error) *error = loaded.error.c_str();
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace sleigh::sdl::detail
