// Runs a parsed script against a game: drives frames, touches, keys and the lifecycle, writes
// screenshots and dumps, and checks expectations.
#pragma once

#include <set>
#include <string>

#include "player/Game.h"
#include "player/Script.h"
#include "player/Trace.h"

namespace player {

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct Outcome {
    int exitCode = kExitOk;
    std::string message;  // why it did not pass, naming the script line
    bool ok() const { return exitCode == kExitOk; }
};

struct PlayerSettings {
    std::string scriptName = "script";  // in messages: NAME:LINE
    std::string outputDir;              // relative screenshot and dump paths; "" = working dir
};

class Player {
public:
    Player(Game& game, Recorder& recorder, PlayerSettings settings);
    // Runs to the end or to the first command that does not pass.
    Outcome run(const Script& script);
    Outcome execute(const Command& command);

private:
    Outcome failure(const Command& c, const std::string& expected, const std::string& found);
    Outcome scriptError(const Command& c, const std::string& message);
    bool resolve(const Command& c, const Point& p, engine::Vec2& out, Outcome& outcome);
    Outcome expect(const Command& c);
    Outcome compare(const Command& c, const std::string& what, const Value& found);
    Outcome tally(const Command& c, const char* verb, int found,
                  const std::vector<std::pair<std::string, int>>* seen);
    std::string outputPath(const std::string& file) const;
    std::string sinceMark() const;
    void frames(int n);
    Outcome names(const Command& c);

    Game& game_;
    Recorder& recorder_;
    PlayerSettings settings_;
    int markLine_ = 0;                    // 0: the window starts at launch
    std::set<std::string> namesWritten_;  // `names` files of this run: later ones append
};

}  // namespace player
