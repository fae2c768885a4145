// engine::AudioDevice on SDL_mixer; see the header for its limits.
#include "sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Log.h"

namespace backends {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 2048;
constexpr int kChannels = 32;

float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// What marks each format at the start of a file, as the mixer's own detection reads it; the
// first row that matches wins. Effects take every format; music all but VOC.
struct FormatMark {
    const char* decoder;  // the mixer's decoder name
    const char* label;    // for the log
    size_t offset = 0;
    std::string_view bytes = {};
    std::string_view within = {};  // the container the mark lies in, from the first byte
    bool music = true;             // Mix_LoadMUS takes it
};
// clang-format off
constexpr FormatMark kFormatMarks[] = {
    {.decoder = "WAVE", .label = "WAV",        .offset = 8,  .bytes = "WAVE",           .within = "RIFF"},
    {.decoder = "AIFF", .label = "AIFF",       .offset = 0,  .bytes = "FORM"},
    {.decoder = "VOC",  .label = "VOC",        .offset = 0,  .bytes = "Creative Voice", .music = false},
    {.decoder = "OPUS", .label = "Ogg Opus",   .offset = 28, .bytes = "OpusHead",       .within = "OggS"},
    {.decoder = "OGG",  .label = "Ogg Vorbis", .offset = 0,  .bytes = "OggS"},
    {.decoder = "FLAC", .label = "FLAC",       .offset = 0,  .bytes = "fLaC"},
    {.decoder = "MID",  .label = "MIDI",       .offset = 0,  .bytes = "MThd"},
    {.decoder = "MP3",  .label = "MP3",        .offset = 0,  .bytes = "ID3"},
};
// clang-format on
// An MPEG audio frame's sync word, layer III or II (the mixer's own test).
constexpr FormatMark kMpegFrame = {.decoder = "MP3", .label = "MP3"};
// How much of a file's start tells its format (the Opus mark ends at 36).
constexpr size_t kHeadBytes = 36;

const FormatMark* markOf(std::span<const uint8_t> head) {
    const auto holds = [head](size_t at, std::string_view bytes) {
        return at + bytes.size() <= head.size() &&
               std::string_view(reinterpret_cast<const char*>(head.data()) + at, bytes.size()) ==
                   bytes;
    };
    for (const FormatMark& m : kFormatMarks)
        if (holds(0, m.within) && holds(m.offset, m.bytes)) return &m;
    if (head.size() >= 2 && head[0] == 0xFF && (head[1] & 0xE6) == 0xE2) return &kMpegFrame;
    return nullptr;
}

}  // namespace

int SdlAudioDevice::mixerVolume(float v) {
    return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME));
}

const char* SdlAudioDevice::formatOf(std::span<const uint8_t> head) {
    const FormatMark* m = markOf(head);
    return m ? m->decoder : nullptr;
}

std::string SdlAudioDevice::whyNotPlayable(SDL_RWops* rw, bool music) {
    uint8_t head[kHeadBytes] = {};
    const Sint64 start = SDL_RWtell(rw);
    const size_t n = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWseek(rw, start, RW_SEEK_SET);
    if (n < 12) return "too short to be sound";
    const FormatMark* m = markOf({head, n});
    if (!m) return "not sound data the game plays (WAV, Ogg Vorbis or MP3)";
    if (music && !m->music) return std::string(m->label) + " data, which plays only as an effect";
    if (!Mix_HasChunkDecoder(m->decoder))
        return std::string(m->label) + " data, and this build has no " + m->label + " decoder";
    return "";
}

SdlAudioDevice::SdlAudioDevice() {
    open_ = openOutput();
    if (!open_) {
        engine::log("audio: no output device, playing silently");
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    channelGain_.assign(kChannels, 1.0f);
}

bool SdlAudioDevice::openOutput() {
    auto tryOpen = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        ownsAudioSubsystem_ = true;
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    };
    if (tryOpen()) return true;
    engine::log("audio: cannot open the output (%s), trying the dummy driver", SDL_GetError());
    // SDL reads the driver choice from the environment when its audio subsystem starts.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return tryOpen();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music_.reset();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
    if (path.empty()) return;  // the engine has logged the missing file
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        engine::log("audio: cannot open %s", path.c_str());
        return;
    }
    // The type comes from the content, not from the file name.
    if (const std::string why = whyNotPlayable(rw, true); !why.empty()) {
        SDL_RWclose(rw);
        engine::log("audio: cannot load %s: %s", path.c_str(), why.c_str());
        return;
    }
    music_.reset(Mix_LoadMUS_RW(rw, 1));
    if (!music_) {
        engine::log("audio: cannot load %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0)
        engine::log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudioDevice::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioDevice::setMusicVolume(float v) {
    musicVolume_ = clamp01(v);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second.get();
    // The mixer does not close a stream it was given to close when the data is too short.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    std::string why = rw ? whyNotPlayable(rw, false) : "cannot open it";
    Mix_Chunk* chunk = rw && why.empty() ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk && why.empty()) why = Mix_GetError();
    if (!chunk) engine::log("audio: cannot load %s: %s", path.c_str(), why.c_str());
    // Failures are kept too, so an unreadable file is tried once.
    chunks_.emplace(path, chunk);
    return chunk;
}

void SdlAudioDevice::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGain_[channel]));
}

int SdlAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                               float gain) {
    if (!open_) return ++lastId_;
    if (path.empty()) return 0;  // the engine has logged the missing file
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // Volume and panning go on the free channel before its first sample plays.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(channelGain_.size())) {
        engine::log("audio: no free channel for %s", path.c_str());
        return 0;
    }
    channelGain_[channel] = clamp01(gain);
    applyChannelVolume(channel);
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1.0f)));
    Mix_SetPanning(channel, left,
                   right);  // 255/255 removes the panning of a former play
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    return ++lastId_;
}

void SdlAudioDevice::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float v) {
    effectsVolume_ = clamp01(v);
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) applyChannelVolume(ch);
}

}  // namespace backends
