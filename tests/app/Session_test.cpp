/*
 * Checks what a game run is built from, then the run itself: first what the environment and the
 * options say about language, folders and missing Java methods, then launches on a headless
 * backend. The environment belongs to the whole process, so the tests change it through ScopedEnv,
 * which undoes the change. Runs get a scratch data folder and a Recorder, and are judged largely
 * by the events that reach it. Both are declared before the run, so they outlive it and can still
 * be examined once it has ended.
 */
#include "player/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "NamedCases.h"
#include "ScratchDir.h"
#include "engine/Jni.h"
#include "engine/RenderTarget.h"
#include "shell/Globals.h"

namespace player {
namespace {

using named::PrintTo;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Copies the old value, since the pointer from getenv may go stale once setenv or unsetenv
    // runs. A variable that did not exist leaves old_ empty, which keeps it apart from one set to
    // an empty string. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Brings back the state found at construction, including the variable's absence. Two objects
    // for the same name must end in reverse order of creation, as nested scopes do, or the wrong
    // value would remain.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // A pointer and not a copy, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// For lcAll and lang, nullptr means the variable is unset, which is a different case from an empty
// string.
struct LanguageCase {
    const char* name;
    const char* lcAll;
    const char* lang;
    const char* expected;
};
class LanguageTest : public testing::TestWithParam<LanguageCase> {};

// Both variables are set or cleared for every row, so the locale of the machine running the tests
// cannot leak in.
TEST_P(LanguageTest, TwoLetterCode) {
    ScopedEnv all("LC_ALL", GetParam().lcAll);
    ScopedEnv lang("LANG", GetParam().lang);
    EXPECT_EQ(languageFromEnvironment(), GetParam().expected);
}

// LC_ALL beats LANG unless it is empty: ar_EG over fr_FR gives ar, while an empty LC_ALL falls
// through to ja_JP and gives ja. A C locale ends the search with en, so the es_ES behind it is not
// used. A code that is not two letters long, such as fil, also gives en.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTest,
    testing::Values(LanguageCase{"lang_with_region", nullptr, "de_DE.UTF-8", "de"},
                    LanguageCase{"lc_all_wins", "ar_EG.UTF-8", "fr_FR.UTF-8", "ar"},
                    LanguageCase{"empty_lc_all_is_skipped", "", "ja_JP", "ja"},
                    LanguageCase{"bare_code", nullptr, "ko", "ko"},
                    LanguageCase{"upper_case_lowered", nullptr, "RU_RU", "ru"},
                    LanguageCase{"posix_locale", "C", "es_ES", "en"},
                    LanguageCase{"c_utf8", nullptr, "C.UTF-8", "en"},
                    LanguageCase{"nothing_set", nullptr, nullptr, "en"},
                    LanguageCase{"three_letters", nullptr, "fil_PH", "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirTest, FollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(defaultDataDir(), "/data/quillane");
    }
    {
        // The XDG rules require an absolute path, so a relative value counts as unset and HOME
        // decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/quillane");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/quillane");
}

// The option comes ahead of the environment's path, and both are kept. With neither, one default
// path remains; an empty option adds no entry.
TEST(AssetPathTest, OptionFirstThenTheOverrideOfTheBuiltAssets) {
    {
        ScopedEnv assets("QUILLANE_ASSETS", "/env/assets");
        EXPECT_EQ(assetSearchPaths("/mine"), (std::vector<std::string>{"/mine", "/env/assets"}));
    }
    ScopedEnv assets("QUILLANE_ASSETS", nullptr);
    const auto paths = assetSearchPaths("");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("assets"), std::string::npos);
}

// The expected set holds Java method names, whichever spelling the option used; the word all is
// passed through as it is.
struct MissingCase {
    const char* name;
    const char* option;
    std::set<std::string> expected;
};
class MissingMethodsTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingMethodsTest, NamesJavaMethods) {
    std::string error;
    EXPECT_EQ(missingMethodsFrom(GetParam().option, error), GetParam().expected);
    EXPECT_EQ(error, "");
}

// Operation names are translated: exitDialog becomes extiDialog, and AdmobHelper::showVideo
// becomes displayVideoAds. The Java names are matched letter for letter, so extiDialog must keep
// that spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingMethodsTest,
    testing::Values(MissingCase{"none", "", {}}, MissingCase{"all", "all", {"all"}},
                    MissingCase{
                        "java_names", "getScaleLevel,extiDialog", {"getScaleLevel", "extiDialog"}},
                    MissingCase{"operation_names",
                                "exitDialog,AdmobHelper::showVideo",
                                {"extiDialog", "displayVideoAds"}},
                    MissingCase{"same_name_both_ways", "moreGames", {"moreGames"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One unknown name empties the whole result, even though getScaleLevel on its own is accepted.
TEST(MissingMethodsTest, UnknownNameIsRefused) {
    std::string error;
    EXPECT_TRUE(missingMethodsFrom("getScaleLevel,showAds", error).empty());
    EXPECT_NE(error.find("'showAds'"), std::string::npos) << error;
}

// The real game, headless: launch lands on the loading screen and the frame's state is exposed.
TEST(HeadlessGameTest, LaunchesOnTheLoadingScreen) {
    Recorder recorder;
    const testing_support::ScratchDir dataDir;
    SessionOptions options;
    options.dataDir = dataDir.path();
    options.searchPaths = assetSearchPaths("");
    HeadlessGame game(options, recorder);
    std::string error;
    ASSERT_TRUE(game.launch(error)) << error;
    EXPECT_EQ(game.sceneClass(), "Loading_Screen");
    game.frame();
    // Without this flag the loop would pass unnoticed if the state had no entry named W.
    bool sawWidth = false;
    for (const auto& v : game.state()) {
        if (v.name == "W") {
            sawWidth = true;
            EXPECT_EQ(v.value, Value(768.0));
        }
    }
    EXPECT_TRUE(sawWidth);
    EXPECT_EQ(recorder.count("lifecycle", "state", "launch"), 1);
    game.background();
    EXPECT_TRUE(game.inBackground());
    EXPECT_EQ(recorder.count("lifecycle", "state", "background"), 1);
}

// The Java VM's library is mapped only by a run that asks for it: a launch without one leaves
// it out of the process (it would cost every run several MiB).
TEST(HeadlessGameTest, LaunchesWithoutTheJavaVm) {
    Recorder recorder;
    const testing_support::ScratchDir dataDir;
    SessionOptions options;
    options.dataDir = dataDir.path();
    options.searchPaths = assetSearchPaths("");
    HeadlessGame game(options, recorder);
    std::string error;
    ASSERT_TRUE(game.launch(error)) << error;
    game.frame();
    // Linux lists the files mapped into the process here, shared libraries included. Reading it
    // after a frame also catches a library loaded later than launch.
    std::ifstream maps("/proc/self/maps");
    // A list that cannot be opened would give the loop no lines and a false pass.
    ASSERT_TRUE(maps);
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find("libjvm"), std::string::npos) << line;
}

// googletest builds a new fixture for each test, so the recorder's counts start at zero every
// time.
class GameRunTest : public testing::Test {
protected:
    void SetUp() override {
        options.dataDir = dataDir.path();
        options.searchPaths = assetSearchPaths("");
    }
    testing_support::ScratchDir dataDir;
    SessionOptions options;
    Recorder recorder;
};

// The page shows store trouble as a note: the sink must be in place before the store opens.
TEST_F(GameRunTest, SinkHearsTheStoreOpenOnFreshGlobals) {
    // The temporary stream is closed at the end of this statement, so the bad content is in the
    // file before GameRun opens the store.
    std::ofstream(options.dataDir + "/" + kStoreFileName) << "not a store";
    // Set to false so that the check below proves the constructor resets the global.
    is_music_on = false;
    backends::HeadlessBackend backend;
    GameRun run(backend.director(), options, {.sink = recorder.sink()});
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(recorder.countLogged("is corrupt; starting empty"), 1);
}

// Constructing a run installs no bridge; start does, and the run's destructor removes it along
// with the event sink. The backend sits outside the block so that its director can be asked
// afterwards.
TEST_F(GameRunTest, BridgeLivesFromStartToTheRunsEnd) {
    backends::HeadlessBackend backend;
    {
        GameRun run(backend.director(), options, {.sink = recorder.sink()});
        EXPECT_EQ(engine::jniBridge(), nullptr);
        std::string error;
        EXPECT_NE(run.start(error), nullptr) << error;
        EXPECT_NE(engine::jniBridge(), nullptr);
    }
    EXPECT_EQ(engine::jniBridge(), nullptr);
    EXPECT_FALSE(backend.director().hasEventSink());
}

// A photo still being written when the run ends is reported to the run's sink, not lost.
TEST_F(GameRunTest, PendingSaveLandsBeforeTheSinkGoes) {
    backends::HeadlessBackend backend;
    ASSERT_TRUE(backend.ok());
    {
        // The savesReportedByWaitOnly option stops the ordinary dispatch from reporting the save,
        // so the count of 0 below does not depend on how fast the file is written.
        GameRun run(backend.director(), options,
                    {.sink = recorder.sink(), .savesReportedByWaitOnly = true});
        auto target = engine::RenderTarget::create(8, 8);
        ASSERT_NE(target, nullptr);
        auto node = engine::LayerColor::create({255, 0, 0, 255}, {8, 8});
        target->render(*node);
        ASSERT_TRUE(target->saveToFile("run_end.png"));
        engine::dispatchFinishedSaves();  // reported by the wait alone
        EXPECT_EQ(recorder.count("file", "name", "run_end.png"), 0);
    }
    // Leaving the block ended the run, which waited for the save and reported it while the sink
    // was still in place: 0 before, 1 now.
    EXPECT_EQ(recorder.count("file", "name", "run_end.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(options.dataDir + "/run_end.png"));
}

}  // namespace
}  // namespace player
