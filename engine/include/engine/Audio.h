// The audio engine: one looping background tune and sound effects. Playing does not depend on
// the volumes. A backend's AudioDevice does the playing; a missing file is logged by the engine
// and the device gets an empty path. Volumes are clamped to 0..1.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // `path` is the resolved file path ("" when the asset was not found).
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
};

// Plays nothing; what a headless run and the tests use.
class SilentAudioDevice : public AudioDevice {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    int playEffect(const std::string&, bool, float, float, float) override { return ++last_; }
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    int last_ = 0;
};

class AudioEngine {
public:
    explicit AudioEngine(class FileUtils& files);
    void setDevice(AudioDevice* device);  // null: silent

    void playBackgroundMusic(std::string_view file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    float backgroundMusicVolume() const { return musicVolume_; }
    bool isMusicPaused() const { return musicPaused_; }
    const std::string& musicFile() const { return music_; }

    int playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();
    void setEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }

private:
    class FileUtils& files_;
    SilentAudioDevice silent_;
    AudioDevice* device_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
