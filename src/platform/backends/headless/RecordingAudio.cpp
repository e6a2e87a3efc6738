/*
 * Stands in for a sound device by appending an AudioCall to calls_ for each request, in call
 * order; lines(), countEffect() and musicStarted() read that record back. The play methods first
 * pass their path through unplayable(), which remembers its verdict in playable_, so a repeated
 * path is neither checked nor reported again. A failed check does not keep the call out of the
 * record.
 */
#include "sleigh/headless/RecordingAudio.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/kit/SoundFile.h"

#include <algorithm>
#include <filesystem>

namespace sleigh::headless {

namespace {

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

std::vector<std::string> RecordingAudio::lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& call : calls_)
        out.push_back(call.text);
    return out;
}

int RecordingAudio::countEffect(const std::string& name) const {
    // Compares the file name with its extension but without folders: `sfx/jump.mp3` counts for
    // `jump.mp3`, not for `jump`. Effects that could not be read count too.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) {
        return c.kind == AudioCall::Kind::PlayEffect && baseName(c.path) == name;
    }));
}

bool RecordingAudio::musicStarted() const {
    // Searches the whole record, so a later stopMusic() does not turn the answer back to false.
    return std::any_of(calls_.begin(), calls_.end(),
                       [](const AudioCall& c) { return c.kind == AudioCall::Kind::PlayMusic; });
}

// A sound is checked as a real device would load it, frame by frame, so that a missing or
// damaged asset shows up in headless runs too.
bool RecordingAudio::unplayable(const std::string& path) {
    // The map holds "playable", the reverse of what is returned. A file that appears after its
    // first failed lookup stays unplayable.
    if (auto it = playable_.find(path); it != playable_.end()) return !it->second;
    std::string problem;
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of throwing, and so counts as a
    // missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        problem = "no such file";
    } else if (std::filesystem::path(path).extension() == ".mp3") {
        // Only the exact extension `.mp3` gets the frame check; `.MP3` or another format passes
        // once it is a regular file.
        problem = kit::checkMp3(path).problem;
    }
    playable_.emplace(path, problem.empty());
    if (!problem.empty())
        assetDiagnostic(path, "sound cannot be read, playing silence: %s (%s)", path.c_str(),
                        problem.c_str());
    return !problem.empty();
}

void RecordingAudio::simple(AudioCall::Kind kind, const char* text) {
    AudioCall call;
    call.kind = kind;
    call.text = text;
    calls_.push_back(std::move(call));
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    // Called for its diagnostic alone: the music is recorded whatever the result.
    unplayable(path);
    AudioCall call;
    call.kind = AudioCall::Kind::PlayMusic;
    call.path = path;
    call.loop = loop;
    call.text = "playMusic " + baseName(path) + (loop ? " loop" : "");
    calls_.push_back(std::move(call));
}

void RecordingAudio::pauseMusic() {
    simple(AudioCall::Kind::PauseMusic, "pauseMusic");
}
void RecordingAudio::resumeMusic() {
    simple(AudioCall::Kind::ResumeMusic, "resumeMusic");
}
void RecordingAudio::stopMusic() {
    simple(AudioCall::Kind::StopMusic, "stopMusic");
}
void RecordingAudio::stopAllEffects() {
    simple(AudioCall::Kind::StopAllEffects, "stopAllEffects");
}

void RecordingAudio::setMusicVolume(float volume) {
    AudioCall call;
    call.kind = AudioCall::Kind::SetMusicVolume;
    call.volume = volume;
    call.text = format("setMusicVolume %g", static_cast<double>(volume));
    calls_.push_back(std::move(call));
}

void RecordingAudio::setEffectsVolume(float volume) {
    AudioCall call;
    call.kind = AudioCall::Kind::SetEffectsVolume;
    call.volume = volume;
    call.text = format("setEffectsVolume %g", static_cast<double>(volume));
    calls_.push_back(std::move(call));
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    const bool missing = unplayable(path);
    AudioCall call;
    call.kind = AudioCall::Kind::PlayEffect;
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.text = "playEffect " + baseName(path) + (loop ? " loop" : "");
    calls_.push_back(std::move(call));
    // An unreadable sound returns 0 and uses up no id, so the ids of playable effects stay
    // consecutive.
    return missing ? 0 : nextEffect_++;
}

} // namespace sleigh::headless
