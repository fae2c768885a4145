/*
 * Drives the AudioEngine of a real Director and checks both sides of it: the calls that reach the
 * audio device and the events that the director reports. RecordingDevice takes the place of the
 * sound hardware and turns each call into a line of text, while EventRecorder collects the events.
 * The fixture writes two small files into a scratch folder and makes it the search path, so file
 * names resolve to real paths or are missing. A table covers single calls, and separate tests
 * cover kept state, event fields and a change of device.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <functional>

#include "EventRecorder.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

using engine::AudioEngine;
using testing_support::EventRecorder;
using testing_support::ScratchDir;

// Writes down every call, with paths relative to the asset folder.
class RecordingDevice : public engine::AudioDevice {
public:
    // root must be the folder that the engine searches, without a trailing separator, since rel
    // cuts one more character after it.
    explicit RecordingDevice(std::string root) : root_(std::move(root)) {}
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("playMusic " + rel(path) + (loop ? " loop" : ""));
    }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    void setMusicVolume(float v) override { calls.push_back("musicVolume " + std::to_string(v)); }
    // The settings are written with std::to_string, so they show six decimals: a pitch of 1.5
    // reads "1.500000". The expected strings in the table depend on that.
    int playEffect(const std::string& path, bool loop, float pitch, float pan,
                   float gain) override {
        calls.push_back("playEffect " + rel(path) + (loop ? " loop" : "") + " " +
                        std::to_string(pitch) + " " + std::to_string(pan) + " " +
                        std::to_string(gain));
        // The line was added just above, so the first effect after a clear gets 41. The id is
        // positive and grows with the list, so it differs between effects as long as the list is
        // not cleared.
        return 40 + int(calls.size());
    }
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void setEffectsVolume(float v) override {
        calls.push_back("effectsVolume " + std::to_string(v));
    }
    std::vector<std::string> calls;

private:
    std::string rel(const std::string& path) const {
        // An empty path is what the device gets for a file that was not found; the marker makes
        // that visible in the expected calls.
        if (path.empty()) return "<none>";
        // rfind with position 0 matches only at the start, so this asks whether the path begins
        // with root_. The + 1 drops the separator: "<root>/sfx/tap.wav" becomes "sfx/tap.wav".
        // Other paths are kept whole, so a file from the wrong folder shows up in the comparison.
        return path.rfind(root_, 0) == 0 ? path.substr(root_.size() + 1) : path;
    }
    std::string root_;
};

struct AudioCase {
    const char* name;
    std::function<void(AudioEngine&)> run;
    std::vector<std::string> deviceCalls;
    std::vector<std::string> events;  // names, in order
    // How many log messages mention "missing"; cases that find their files leave it at 0.
    int missingLogged = 0;
};

// The order of the members matters: the device takes its root from assets, and the recorder
// attaches to director, so both of those have to be built first.
class AudioFixture : public testing::Test {
protected:
    void SetUp() override {
        assets.write("bg.mp3", "music");
        assets.write("sfx/tap.wav", "tap");
        director.files().setSearchPaths({assets.path()});
        director.audio().setDevice(&device);
        // Setting a device sends it the two current volumes. These calls and the events of the
        // setup are dropped here, so a test sees only what its own calls cause.
        device.calls.clear();
        events.clear();
    }
    ScratchDir assets;
    engine::Director director;
    EventRecorder events{director};
    RecordingDevice device{assets.path()};
};

class AudioEngineTest : public AudioFixture, public testing::WithParamInterface<AudioCase> {};

TEST_P(AudioEngineTest, ForwardsAndReports) {
    const auto& c = GetParam();
    c.run(director.audio());
    EXPECT_EQ(device.calls, c.deviceCalls);
    std::vector<std::string> names;
    for (const auto& e : events.events)
        if (e.name != "log") names.push_back(e.name);
    EXPECT_EQ(names, c.events);
    EXPECT_EQ(events.logged("missing"), c.missingLogged);
}

// A missing file does not cut a call short: the device is still called, with an empty path, and
// the event is still sent, so the log is where the miss shows. Pause and resume reach the device
// but send no event. A volume of 0 holds back neither a call nor an event, and the effect's own
// gain stays 1. Volumes are cut to the range 0 to 1 before the device gets them: 2 becomes 1 and
// -1 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Calls, AudioEngineTest,
    testing::Values(
        AudioCase{.name = "MusicLoops",
                  .run = [](AudioEngine& a) { a.playBackgroundMusic("bg.mp3"); },
                  .deviceCalls = {"playMusic bg.mp3 loop"},
                  .events = {"music"}},
        AudioCase{.name = "MissingMusicIsLoggedAndStillReported",
                  .run = [](AudioEngine& a) { a.playBackgroundMusic("gone.mp3", false); },
                  .deviceCalls = {"playMusic <none>"},
                  .events = {"music"},
                  .missingLogged = 1},
        AudioCase{.name = "PauseAndResume",
                  .run =
                      [](AudioEngine& a) {
                          a.pauseBackgroundMusic();
                          a.resumeBackgroundMusic();
                      },
                  .deviceCalls = {"pauseMusic", "resumeMusic"},
                  .events = {}},
        AudioCase{
            .name = "EffectWithItsSettings",
            .run = [](AudioEngine& a) { a.playEffect("sfx/tap.wav", true, 1.5f, -0.5f, 0.25f); },
            .deviceCalls = {"playEffect sfx/tap.wav loop 1.500000 -0.500000 0.250000"},
            .events = {"sound"}},
        AudioCase{.name = "MissingEffectIsLoggedAndStillReported",
                  .run = [](AudioEngine& a) { a.playEffect("none.wav"); },
                  .deviceCalls = {"playEffect <none> 1.000000 0.000000 1.000000"},
                  .events = {"sound"},
                  .missingLogged = 1},
        AudioCase{.name = "PlayingIgnoresTheVolumes",
                  .run =
                      [](AudioEngine& a) {
                          a.setEffectsVolume(0);
                          a.setBackgroundMusicVolume(0);
                          a.playEffect("sfx/tap.wav");
                          a.playBackgroundMusic("bg.mp3");
                      },
                  .deviceCalls = {"effectsVolume 0.000000", "musicVolume 0.000000",
                                  "playEffect sfx/tap.wav 1.000000 0.000000 1.000000",
                                  "playMusic bg.mp3 loop"},
                  .events = {"effects_volume", "music_volume", "sound", "music"}},
        AudioCase{.name = "VolumesAreClamped",
                  .run =
                      [](AudioEngine& a) {
                          a.setEffectsVolume(2);
                          a.setBackgroundMusicVolume(-1);
                      },
                  .deviceCalls = {"effectsVolume 1.000000", "musicVolume 0.000000"},
                  .events = {"effects_volume", "music_volume"}},
        AudioCase{.name = "StopEffects",
                  .run = [](AudioEngine& a) { a.stopAllEffects(); },
                  .deviceCalls = {"stopAllEffects"},
                  .events = {"stop_effects"}}),
    [](const auto& info) { return std::string(info.param.name); });

using AudioEngineState = AudioFixture;

TEST_F(AudioEngineState, KeepsMusicPauseAndVolumes) {
    AudioEngine& audio = director.audio();
    audio.playBackgroundMusic("bg.mp3");
    audio.pauseBackgroundMusic();
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(0.75f);
    EXPECT_EQ(audio.musicFile(), "bg.mp3");
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.75f);
    // Playing the same file again counts as a new start, so the pause does not carry over.
    audio.playBackgroundMusic("bg.mp3");
    EXPECT_FALSE(audio.isMusicPaused());
}

TEST_F(AudioEngineState, EventsNameTheFileAndTheLoop) {
    director.audio().playEffect("sfx/tap.wav", true);
    director.audio().setEffectsVolume(0.5f);
    const auto sound = events.named("sound");
    // The size is asserted and not just expected, because the lines below index the first element.
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].text("name"), "sfx/tap.wav");
    // std::get throws if the field holds another type, so these lines fix the type of a field as
    // well as its value. The volume goes in as a float and comes out as a double; 0.5 is exact in
    // both, so == is fine.
    EXPECT_EQ(std::get<bool>(*sound[0].field("loop")), true);
    EXPECT_EQ(std::get<double>(*events.named("effects_volume")[0].field("value")), 0.5);
}

TEST_F(AudioEngineState, ANewDeviceGetsTheVolumesAndNoneIsSilent) {
    director.audio().setEffectsVolume(0.5f);
    RecordingDevice other{assets.path()};
    director.audio().setDevice(&other);
    // The new device hears both volumes as soon as it is set, the music volume at its default of
    // 1, so it does not start with levels of its own.
    EXPECT_EQ(other.calls,
              (std::vector<std::string>{"musicVolume 1.000000", "effectsVolume 0.500000"}));
    // From here on the director no longer points to other, a local that dies before the fixture
    // does.
    director.audio().setDevice(nullptr);
    device.calls.clear();
    other.calls.clear();
    // Without a device the engine still hands out a positive id, so a caller needs no special case
    // for silence.
    EXPECT_GT(director.audio().playEffect("sfx/tap.wav"), 0);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(other.calls.empty());
}

}  // namespace
