// engine::AudioDevice on SDL_mixer: one music stream (the file type is found from its content, so a
// ".mp3" that holds WAV data plays) and sound effects on mixer channels, their chunks loaded once
// and kept. Volumes 0..1 map to the mixer's 0..128; an effect's gain scales its channel's volume
// and its pan (-1 left .. 1 right) sets the channel's panning.
//
// A file is played only when its content is a format the mixer was built to decode (WAV, AIFF,
// VOC, Ogg, FLAC, MIDI, MP3); anything else is refused with the reason in the log, rather than
// handed to a decoder that would take it for a tracker module and play it as noise.
//
// Limits: pitch is ignored (SDL_mixer cannot resample a playing chunk). Tracker modules, which
// carry no mark at their start, are refused. When no audio device can be opened, not even SDL's
// dummy driver, the device stays silent and says so in the log.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace backends {

class SdlAudioDevice : public engine::AudioDevice {
public:
    // Opens the audio output (initialising SDL's audio subsystem when needed).
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    // Returns an id > 0, or 0 when nothing plays (missing or unreadable file, no free channel).
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;

    // The mixer's 0..128 volume for a 0..1 volume.
    static int mixerVolume(float v);

    // The format a file starting with `head` holds, as the mixer tells formats apart: its
    // decoder name ("WAVE", "OGG", "MP3"...), or null when the start marks no sound format.
    static const char* formatOf(std::span<const uint8_t> head);
    // Why the file in `rw` cannot be played ("" when its format has a decoder); leaves `rw` at
    // its start.
    static std::string whyNotPlayable(SDL_RWops* rw, bool music);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    bool openOutput();
    Mix_Chunk* chunkFor(const std::string& path);
    void applyChannelVolume(int channel);

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<float> channelGain_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int lastId_ = 0;
};

}  // namespace backends
