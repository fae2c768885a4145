// The audio engine: resolves asset names, keeps the music and volume state and forwards to the
// device. A missing file is logged here and the device gets an empty path.
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

float clampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

AudioEngine::AudioEngine(FileUtils& files) : files_(files), device_(&silent_) {}

void AudioEngine::setDevice(AudioDevice* device) {
    device_ = device != nullptr ? device : &silent_;
    device_->setMusicVolume(musicVolume_);
    device_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    const std::string path = files_.fullPathFor(file);
    music_ = std::string(file);
    if (path.empty()) log("audio: missing music \"%s\"", music_.c_str());
    musicPaused_ = false;
    device_->playMusic(path, loop);
    if (director().hasEventSink()) director().emit("music", {{"name", music_}, {"loop", loop}});
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    device_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    device_->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float v) {
    musicVolume_ = clampVolume(v);
    device_->setMusicVolume(musicVolume_);
    if (director().hasEventSink())
        director().emit("music_volume", {{"value", double(musicVolume_)}});
}

int AudioEngine::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    std::string name(file);
    const std::string path = files_.fullPathFor(file);
    if (path.empty()) log("audio: missing sound \"%s\"", name.c_str());
    const int id = device_->playEffect(path, loop, pitch, pan, gain);
    // Reported even when the file is missing: the game did play it.
    if (director().hasEventSink())
        director().emit("sound", {{"name", std::move(name)}, {"loop", loop}});
    return id;
}

void AudioEngine::stopAllEffects() {
    device_->stopAllEffects();
    if (director().hasEventSink()) director().emit("stop_effects", {});
}

void AudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = clampVolume(v);
    device_->setEffectsVolume(effectsVolume_);
    if (director().hasEventSink())
        director().emit("effects_volume", {{"value", double(effectsVolume_)}});
}

}  // namespace engine
