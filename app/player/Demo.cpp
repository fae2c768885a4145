/*
 * Parses the compiled-in tour script, plays it through a Player whose output goes to the given
 * folder, and reports the result as an Outcome.
 */
#include "player/Demo.h"

#include <filesystem>

#include "player/Script.h"

namespace player {

extern const char kDemoTourScript[];

const char* demoTourScript() {
    return kDemoTourScript;
}

Outcome runDemo(Game& game, Recorder& recorder, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists sets no error here, so the tour can be run into the same place
    // again.
    if (ec) return {.exitCode = kExitUsage, .message = "cannot make " + dir + ": " + ec.message()};
    const ParseResult parsed = parseScript(kDemoTourScript);
    if (parsed.error) {
        return {.exitCode = kExitUsage,
                .message = "demo_tour.qs:" + std::to_string(parsed.error->line) + ": " +
                           parsed.error->text + "\n  error: " + parsed.error->message};
    }
    Player player(game, recorder, {.scriptName = "demo_tour.qs", .outputDir = dir});
    Outcome o = player.run(parsed.script);
    if (!o.ok()) return o;
    int pictures = 0;
    // Adds 1 per Screenshot command. The script is counted, not the files, which works because a
    // failed run has already returned above.
    for (const auto& c : parsed.script.commands) pictures += c.kind == CommandKind::Screenshot;
    return {.exitCode = kExitOk,
            .message = "demo tour: " + std::to_string(pictures) + " screenshots in " +
                       std::filesystem::absolute(dir).lexically_normal().string()};
}

}  // namespace player
