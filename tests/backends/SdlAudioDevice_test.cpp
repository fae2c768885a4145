#include "sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace {

// Files of this process in the temporary folder: runs from other build trees do not collide.
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "quillane-backends-" + std::to_string(getpid()) + "-" + name;
}

using backends::SdlAudioDevice;

// A mono 16-bit PCM WAV of a quiet tone.
std::vector<uint8_t> wav(double seconds) {
    constexpr int kRate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::vector<uint8_t> out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(800 * std::sin(i * 440.0 * 6.283185 / kRate))));
    return out;
}

// Bytes no decoder should take for sound: what a decoder that guesses would play as noise.
std::vector<uint8_t> noise(size_t n) {
    std::vector<uint8_t> out(n);
    uint32_t x = 2463534242u;
    for (auto& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    out[0] = 'q';  // no format's mark
    return out;
}

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never make a sound on a developer's machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = scratch("");
        ASSERT_TRUE(engine::writeFileAtomically(dir_ + "tune.mp3", wav(3.0)));
        ASSERT_TRUE(engine::writeFileAtomically(dir_ + "click.wav", wav(0.5)));
        ASSERT_TRUE(engine::writeFileAtomically(dir_ + "garbage.mp3", {1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_TRUE(engine::writeFileAtomically(dir_ + "noise.mp3", noise(64 * 1024)));
        auto voc = bytes("Creative Voice File\x1a");
        voc.resize(512);
        ASSERT_TRUE(engine::writeFileAtomically(dir_ + "voice.voc", voc));
    }
    static void TearDownTestSuite() {
        for (const char* name : {"tune.mp3", "click.wav", "garbage.mp3", "noise.mp3", "voice.voc"})
            std::remove((dir_ + name).c_str());
    }
    void SetUp() override {
        device_ = std::make_unique<SdlAudioDevice>();
        ASSERT_TRUE(device_->isOpen());
    }
    static int playingChannel() {
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) return ch;
        return -1;
    }

    static inline std::string dir_;
    std::unique_ptr<SdlAudioDevice> device_;
};

// The file is named .mp3 but holds WAV data: the mixer goes by the content.
TEST_F(SdlAudioDeviceTest, MusicPlaysWhateverItsFileNameSays) {
    device_->playMusic(dir_ + "tune.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    device_->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    device_->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

struct BadMusic {
    std::string name;
    std::string file;  // "" stands for a name the engine did not find
};
class MusicThatCannotPlay : public SdlAudioDeviceTest,
                            public ::testing::WithParamInterface<BadMusic> {};

TEST_P(MusicThatCannotPlay, StopsTheFormerTune) {
    device_->playMusic(dir_ + "tune.mp3", true);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    device_->playMusic(GetParam().file.empty() ? "" : dir_ + GetParam().file, true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, MusicThatCannotPlay,
                         ::testing::Values(BadMusic{"NotFound", ""},
                                           BadMusic{"Absent", "absent.mp3"},
                                           BadMusic{"NotSound", "garbage.mp3"},
                                           BadMusic{"Noise", "noise.mp3"}),
                         [](const auto& info) { return info.param.name; });

struct VolumeCase {
    std::string name;
    float volume;
    int mixer;
};
class MixerVolume : public SdlAudioDeviceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolume, MapsZeroToOneOntoTheMixerRange) {
    EXPECT_EQ(SdlAudioDevice::mixerVolume(GetParam().volume), GetParam().mixer);
    device_->setMusicVolume(GetParam().volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), GetParam().mixer);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, MixerVolume,
    ::testing::Values(VolumeCase{"Silent", 0.0f, 0}, VolumeCase{"Quarter", 0.25f, 32},
                      VolumeCase{"Half", 0.5f, 64}, VolumeCase{"Full", 1.0f, 128},
                      VolumeCase{"AboveOne", 3.0f, 128}, VolumeCase{"Negative", -0.5f, 0},
                      VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(SdlAudioDeviceTest, MusicVolumeHoldsForTheNextTune) {
    device_->setMusicVolume(0.5f);
    device_->playMusic(dir_ + "tune.mp3", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

// An effect's channel volume is the effects volume times its gain, also after the effects
// volume changes while it plays.
TEST_F(SdlAudioDeviceTest, EffectVolumeIsEffectsVolumeTimesGain) {
    device_->setEffectsVolume(0.5f);
    EXPECT_GT(device_->playEffect(dir_ + "click.wav", true, 1.0f, 0.0f, 0.5f), 0);
    const int ch = playingChannel();
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    device_->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
}

TEST_F(SdlAudioDeviceTest, EachPlayGetsItsOwnId) {
    const int a = device_->playEffect(dir_ + "click.wav", false, 1, 0, 1);
    const int b = device_->playEffect(dir_ + "click.wav", false, 1, -1, 1);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
}

TEST_F(SdlAudioDeviceTest, StopAllEffectsHaltsEveryChannelButNotTheMusic) {
    device_->playMusic(dir_ + "tune.mp3", true);
    for (float pan : {-1.0f, 0.0f, 0.7f}) device_->playEffect(dir_ + "click.wav", true, 1, pan, 1);
    EXPECT_EQ(Mix_Playing(-1), 3);
    device_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// A chunk is read once: it still plays after its file is gone.
TEST_F(SdlAudioDeviceTest, EffectIsLoadedOnceAndKept) {
    const std::string path = dir_ + "once.wav";
    ASSERT_TRUE(engine::writeFileAtomically(path, wav(0.5)));
    EXPECT_GT(device_->playEffect(path, false, 1, 0, 1), 0);
    std::remove(path.c_str());
    EXPECT_GT(device_->playEffect(path, false, 1, 0, 1), 0);
}

struct BadEffect {
    std::string name;
    std::string file;
};
class EffectThatCannotPlay : public SdlAudioDeviceTest,
                             public ::testing::WithParamInterface<BadEffect> {};

TEST_P(EffectThatCannotPlay, GivesNoId) {
    const std::string path = GetParam().file.empty() ? "" : dir_ + GetParam().file;
    EXPECT_EQ(device_->playEffect(path, false, 1, 0, 1), 0);
    EXPECT_EQ(device_->playEffect(path, false, 1, 0, 1), 0);  // and again, from the cache
    EXPECT_EQ(Mix_Playing(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, EffectThatCannotPlay,
                         ::testing::Values(BadEffect{"NotFound", ""},
                                           BadEffect{"Absent", "absent.wav"},
                                           BadEffect{"NotSound", "garbage.mp3"},
                                           BadEffect{"Noise", "noise.mp3"}),
                         [](const auto& info) { return info.param.name; });

struct FormatCase {
    std::string name;
    std::string head;
    const char* format;  // null: no sound format
};
class FormatOfHead : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOfHead, IsReadFromTheContent) {
    const auto head = bytes(GetParam().head);
    const char* format = SdlAudioDevice::formatOf(head);
    if (!GetParam().format)
        EXPECT_EQ(format, nullptr) << format;
    else
        EXPECT_STREQ(format, GetParam().format);
}

using namespace std::string_literals;
const std::string kZeros(28, '\0');
INSTANTIATE_TEST_SUITE_P(
    Heads, FormatOfHead,
    ::testing::Values(FormatCase{"Wav", "RIFF\x24\0\0\0WAVEfmt "s, "WAVE"},
                      FormatCase{"RiffThatIsNotWav", "RIFF\x24\0\0\0AVI LIST"s, nullptr},
                      FormatCase{"Aiff", "FORM\0\0\0\x20"s + "AIFF", "AIFF"},
                      FormatCase{"Voc", "Creative Voice File\x1a", "VOC"},
                      FormatCase{"OggVorbis", "OggS" + kZeros + "\x01vorbis", "OGG"},
                      FormatCase{"OggOpus", "OggS" + kZeros.substr(4) + "OpusHead", "OPUS"},
                      FormatCase{"OpusMarkOutsideOgg", "RIFX" + kZeros.substr(4) + "OpusHead",
                                 nullptr},
                      FormatCase{"Flac", "fLaC\0\0\0\x22"s, "FLAC"},
                      FormatCase{"Midi", "MThd\0\0\0\x06"s, "MID"},
                      FormatCase{"Mp3WithTag", "ID3\x04\0\0\0\0\0\0"s, "MP3"},
                      FormatCase{"Mp3FrameMpeg1", "\xff\xfb\x90\x64", "MP3"},
                      FormatCase{"Mp3FrameMpeg2", "\xff\xf3\x48\xc4", "MP3"},
                      FormatCase{"MpegLayerOne", "\xff\xfe\x90\x64", nullptr},
                      FormatCase{"TrackerModule", "Title of a song\0\0\0\0\0"s, nullptr},
                      FormatCase{"Empty", "", nullptr}),
    [](const auto& info) { return info.param.name; });

struct Refusal {
    std::string name;
    std::string file;
    bool music;
    std::string reason;  // what the log says after the file's name
};
class RefusedWithItsReason : public SdlAudioDeviceTest,
                             public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWithItsReason, InTheLog) {
    const std::string path = dir_ + GetParam().file;
    ::testing::internal::CaptureStderr();
    if (GetParam().music)
        device_->playMusic(path, true);
    else
        device_->playEffect(path, false, 1, 0, 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("audio: cannot load " + path + ": " + GetParam().reason), std::string::npos)
        << log;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedWithItsReason,
    ::testing::Values(Refusal{"NoiseAsMusic", "noise.mp3", true, "not sound data the game plays"},
                      Refusal{"NoiseAsEffect", "noise.mp3", false, "not sound data the game plays"},
                      Refusal{"ShortAsMusic", "garbage.mp3", true, "too short to be sound"},
                      Refusal{"VocAsMusic", "voice.voc", true,
                              "VOC data, which plays only as an effect"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
