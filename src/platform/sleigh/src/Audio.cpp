#include "sleigh/Audio.h"

#include "sleigh/AudioDevice.h"
#include "sleigh/Stage.h"

namespace sleigh {

// The facade keeps its own record of what it was asked, so the game and the tests can read the
// state back whether or not a device is attached. A name that the stage refuses to resolve
// (absolute, or climbing out of the asset folder) is not handed to the device; the stage has
// already written its diagnostic.

void Audio::setDevice(AudioDevice* device) {
    const bool attached = device != nullptr && device != device_;
    device_ = device;
    if (!attached) return;
    // A device that arrives late (opened after the first frame) takes the volumes set so far
    // (a device starts at full volume) and plays the music the game asked for.
    if (musicVolume_ != 1.0f) device_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) device_->setEffectsVolume(effectsVolume_);
    if (!musicPlaying_) return;
    const std::string path = Stage::instance().resolveAsset(music_);
    if (path.empty()) return;
    device_->playMusic(path, musicLoop_);
    if (musicPaused_) device_->pauseMusic();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (device_ == nullptr) return;
    const std::string path = Stage::instance().resolveAsset(file);
    if (!path.empty()) device_->playMusic(path, loop);
}

void Audio::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    if (device_ != nullptr) device_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (device_ != nullptr) device_->resumeMusic();
}

void Audio::stopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_ != nullptr) device_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    if (device_ != nullptr) device_->setMusicVolume(volume);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (device_ == nullptr) return 0;
    const std::string path = Stage::instance().resolveAsset(file);
    if (path.empty()) return 0;
    return device_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    if (device_ != nullptr) device_->stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (device_ != nullptr) device_->setEffectsVolume(volume);
}

void Audio::reset() {
    if (device_ != nullptr && musicPlaying_) device_->stopMusic();
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

} // namespace sleigh
