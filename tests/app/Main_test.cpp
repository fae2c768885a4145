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
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillane-main-" + std::string(GetParam().name));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "file") << "wait 1\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Each is refused before the game starts: exit 2, a message on standard error, nothing else.
TEST_P(RefusedCommandLine, ExitsWithAMessage) {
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
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runMain(int(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, kExitUsage);
    EXPECT_NE(err.find(placed(GetParam().message)), std::string::npos) << err;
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

}  // namespace
}  // namespace player
