// The command line of the quillane binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct Options {
    bool headless = false;
    std::string script;                // file, or "-" for standard input; "" when none
    std::string trace;                 // JSON Lines trace file; "" when none
    std::string dataDir;               // "" picks the per-user data directory
    std::string assets;                // searched before the built assets
    std::string lang;                  // device language; "" reads LC_ALL / LANG
    std::optional<float> bannerScale;  // what the activity answers for the banner squeeze
    std::optional<uint32_t> seed;
    std::optional<int> textureBudgetMiB;  // unused pictures kept; unset: the engine's default
    // Java activity methods the stand-in lacks: "all", or names ("getScaleLevel,moreGames";
    // AdmobHelper operation names are accepted too).
    std::string missingJavaMethods;
    std::string javaActivity;   // "jvm:CLASSPATH" for the real JVM bridge
    std::optional<int> monkey;  // number of random events
    bool guided = false;        // the monkey plays every activity forward between them
    std::string record;         // the window: what the person does, as a script
    std::string demo;           // folder for the demo tour's pictures
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // set: a bad command line (exit 2)
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace player
