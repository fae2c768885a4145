/*
 * Calls runMain inside the test process with made-up command lines and checks the exit code and
 * the captured output. One table holds command lines refused at once, the other holds runs that
 * really play a script and must print, or must not print, a given text. Each case gets a temporary
 * folder of its own; placeholders such as {dir} stand for paths in it and are replaced in the
 * arguments and in the expected messages alike.
 */
#include "player/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "NamedCases.h"
#include "player/Player.h"

namespace player {
namespace {

using named::PrintTo;

namespace fs = std::filesystem;

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}" is a folder that exists, "{file}" a file in it
    const char* message;
};

// Test listings show the case by its name.
class RefusedCommandLine : public testing::TestWithParam<RefusedCase> {
protected:
    // The case's name is part of the folder's name, so cases running side by side do not remove
    // each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillane-main-" + std::string(GetParam().name));
        fs::create_directories(dir_);
        // A valid script, so a case that passes it along with bad assets is refused for the
        // assets.
        std::ofstream(dir_ / "file") << "wait 1\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Each is refused before the game starts: exit 2, a message on standard error, nothing else.
TEST_P(RefusedCommandLine, ExitsWithAMessage) {
    // Replaces the first occurrence of each key, which is enough here since no text of this table
    // repeats one.
    const auto placed = [this](std::string text) {
        for (const auto& [key, path] :
             {std::pair{"{dir}", dir_}, std::pair{"{file}", dir_ / "file"}})
            if (const size_t at = text.find(key); at != std::string::npos)
                text.replace(at, std::string(key).size(), path.string());
        return text;
    };
    std::vector<std::string> args{"quillane"};
    for (const auto& a : GetParam().args) args.push_back(placed(a));
    std::vector<char*> argv;
    // Taken after args is complete: adding a string could move the others and leave these pointers
    // dangling. args must also outlive the call to runMain.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runMain(int(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, kExitUsage);
    // A search, not a comparison, so the expected text may be just the start of the message, as
    // with "No such file".
    EXPECT_NE(err.find(placed(GetParam().message)), std::string::npos) << err;
    // Standard output stays empty, so a caller reading it never mistakes an error for a result.
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    testing::Values(RefusedCase{.name = "ScriptIsAFolder",
                                .args = {"--script", "{dir}"},
                                .message = "cannot read the script {dir}: it is a folder"},
                    RefusedCase{.name = "ScriptMissing",
                                .args = {"--script", "{dir}/none.qs"},
                                .message = "cannot read the script {dir}/none.qs: No such file"},
                    RefusedCase{.name = "AssetsMissing",
                                .args = {"--demo", "{dir}/tour", "--assets", "{dir}/none"},
                                .message = "--assets: '{dir}/none' is not a folder"},
                    RefusedCase{.name = "AssetsIsAFile",
                                .args = {"--script", "{file}", "--assets", "{file}"},
                                .message = "--assets: '{file}' is not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs that go ahead but must say something: exit status, and text that standard output and
// standard error together must hold and must not hold.
struct SayingCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}", "{file}" (a script of one wait), "{empty}"
    int exitCode;
    const char* says;
    // An empty text forbids nothing. The test has to skip it, because searching for "" succeeds in
    // any string.
    const char* never;
};

// For a SayingCase this is chosen over the template brought in above, as a plain function wins
// over an equally good template.
void PrintTo(const SayingCase& c, std::ostream* os) {
    *os << c.name;
}

class RunThatSays : public testing::TestWithParam<SayingCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillane-says-" + std::string(GetParam().name));
        // Clears what an interrupted run may have left, such as an old trace or data folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // This script is really played, so its wait is short.
        std::ofstream(dir_ / "file") << "wait 0.1\n";
        // Opening the stream is enough to create the file, with nothing in it.
        std::ofstream(dir_ / "empty.qs");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string placed(std::string text) const {
        for (const auto& [key, path] :
             {std::pair{"{dir}", dir_}, std::pair{"{file}", dir_ / "file"},
              std::pair{"{empty}", dir_ / "empty.qs"}})
            for (size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, std::string(key).size(), path.string());
        return text;
    }
    fs::path dir_;
};

TEST_P(RunThatSays, ExitsAndSays) {
    std::vector<std::string> args{"quillane"};
    for (const auto& a : GetParam().args) args.push_back(placed(a));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runMain(int(argv.size()), argv.data());
    // The two streams are joined because the table says what is printed, not on which of them.
    const std::string said =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // The captured text goes with each failure, since capturing has kept it off the terminal.
    EXPECT_EQ(code, GetParam().exitCode) << said;
    EXPECT_NE(said.find(placed(GetParam().says)), std::string::npos) << said;
    if (*GetParam().never) {
        EXPECT_EQ(said.find(placed(GetParam().never)), std::string::npos) << said;
    }
}

// On Linux, writing to /dev/full fails with "No space left on device", so that run fails over its
// trace even though its script is fine. A data folder that cannot be used is milder: the run says
// so and still ends with kExitOk. /proc exists as a folder but takes no new files, not even from
// root, which covers a case that a plain existence check would miss. TraceWritten and
// DataDirUsable are the counterparts: their `never` texts show that the warnings stay away when
// all is well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunThatSays,
    testing::Values(
        SayingCase{
            .name = "TraceOnAFullDisk",
            .args = {"--script", "{file}", "--data-dir", "{dir}/data", "--trace", "/dev/full"},
            .exitCode = kExitFailed,
            .says = "the trace /dev/full could not be written whole: No space left on device",
            .never = ""},
        SayingCase{.name = "TraceWritten",
                   .args = {"--script", "{file}", "--data-dir", "{dir}/data", "--trace",
                            "{dir}/trace.jsonl"},
                   .exitCode = kExitOk,
                   .says = "passed (1 commands)",
                   .never = "could not be written"},
        SayingCase{.name = "EmptyScriptFile",
                   .args = {"--script", "{empty}", "--data-dir", "{dir}/data"},
                   .exitCode = kExitOk,
                   .says = "{empty}: passed (0 commands)",
                   .never = ""},
        SayingCase{.name = "DataDirIsAFile",
                   .args = {"--script", "{file}", "--data-dir", "{file}"},
                   .exitCode = kExitOk,
                   .says = "the data folder '{file}' cannot be used",
                   .never = ""},
        SayingCase{.name = "DataDirInsideAFile",
                   .args = {"--script", "{file}", "--data-dir", "{file}/data"},
                   .exitCode = kExitOk,
                   .says = "the data folder '{file}/data' cannot be used (Not a directory)",
                   .never = ""},
        SayingCase{.name = "DataDirNothingCanBeWrittenIn",
                   .args = {"--script", "{file}", "--data-dir", "/proc"},
                   .exitCode = kExitOk,
                   .says = "the data folder '/proc' cannot be used",
                   .never = ""},
        SayingCase{.name = "DataDirUsable",
                   .args = {"--script", "{file}", "--data-dir", "{dir}/data"},
                   .exitCode = kExitOk,
                   .says = "passed",
                   .never = "cannot be used"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player
