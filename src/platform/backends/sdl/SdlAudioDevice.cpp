#include "sleigh/sdl/SdlAudioDevice.h"

#include "MixerLibrary.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/kit/SoundFile.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace sleigh::sdl {

namespace {
constexpr int kChannels = 16; // effects overlapping at once; the game rarely has more than two

// ALSA writes its own error lines to standard error while SDL looks for a sound card; on a
// machine without one that is a screenful for what our one diagnostic says. SDL has loaded
// the library by the time its driver is chosen, so its error handler can be replaced then.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) != "alsa") return;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(quietAlsaErrors);
    dlclose(lib);
}

// Why the sound at `path` cannot be played, or empty. The mixer plays a file cut short up
// to the cut and noise as silence, without a word; the frames are checked first.
std::string soundProblem(const std::string& path) {
    if (path.empty()) return "no usable path";
    if (std::filesystem::path(path).extension() != ".mp3") return {};
    return kit::checkMp3(path).problem;
}

int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        diagnostic("no audio device (%s): playing silently", SDL_GetError());
        return nullptr;
    }
    const char* missing = nullptr;
    const detail::MixerLibrary* mix = detail::mixerLibrary(&missing);
    if (!mix) {
        diagnostic("no sound mixer (%s): playing silently", missing);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    silenceAlsa();
    mix->Init(MIX_INIT_MP3);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        diagnostic("no audio device (%s): playing silently", Mix_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mix));
}

SdlAudioDevice::~SdlAudioDevice() {
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    if (music_) mix_.FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        mix_.FreeChunk(c);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (path != musicPath_ || !music_) {
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        music_ = nullptr;
        musicPath_ = path;
        if (failed_.count(path)) return;
        const std::string problem = soundProblem(path);
        music_ = problem.empty() ? mix_.LoadMUS(path.c_str()) : nullptr;
        if (!music_) {
            failed_.insert(path);
            assetDiagnostic(path, "cannot play music '%s': %s", path.c_str(),
                            problem.empty() ? Mix_GetError() : problem.c_str());
            return;
        }
    }
    // The mixer counts plays, not repeats: -1 is for ever, 1 is once.
    if (mix_.PlayMusic(music_, loop ? -1 : 1) != 0)
        diagnostic("cannot play music '%s': %s", path.c_str(), Mix_GetError());
}

void SdlAudioDevice::pauseMusic() {
    mix_.PauseMusic();
}
void SdlAudioDevice::resumeMusic() {
    mix_.ResumeMusic();
}
void SdlAudioDevice::stopMusic() {
    mix_.HaltMusic();
}
void SdlAudioDevice::setMusicVolume(float volume) {
    mix_.VolumeMusic(toMixerVolume(volume));
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    const std::string problem = soundProblem(path);
    Mix_Chunk* c = problem.empty() ? mix_.LoadWAV(path.c_str()) : nullptr;
    if (!c) {
        failed_.insert(path);
        assetDiagnostic(path, "cannot play effect '%s': %s", path.c_str(),
                        problem.empty() ? Mix_GetError() : problem.c_str());
        return nullptr;
    }
    chunks_.emplace(path, c);
    return c;
}

unsigned SdlAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    const int channel = mix_.PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0; // every channel busy: this effect is dropped
    mix_.Volume(channel, toMixerVolume(effectsVolume_ * gain));
    // pan -1 (left) .. 1 (right) onto the mixer's two channel gains; centre leaves both full.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    mix_.SetPanning(channel, left, right);
    return static_cast<unsigned>(channel) + 1;
}

void SdlAudioDevice::stopAllEffects() {
    mix_.HaltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mix_.Volume(-1, toMixerVolume(effectsVolume_));
}

bool SdlAudioDevice::isMusicPlaying() const {
    return mix_.PlayingMusic() != 0 && !mix_.PausedMusic();
}
bool SdlAudioDevice::isMusicPaused() const {
    return mix_.PausedMusic() != 0;
}
int SdlAudioDevice::mixerMusicVolume() const {
    return mix_.VolumeMusic(-1);
}
int SdlAudioDevice::playingEffects() const {
    return mix_.Playing(-1);
}

} // namespace sleigh::sdl
