// Plays the game forward between the monkey's random events, as a player who knows the game
// would: it reads the running screen's exposed state and named nodes, and gives the next step
// towards the end of what is on screen (the next tool of a care activity, an item not yet tried
// of a choice activity, a photo and its sharing), then leaves by the way out used least, and
// from the hub enters the activity played least. Everything is decided afresh from the state at
// every step, so random events in between only delay it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "player/Game.h"

namespace player {

class Guide {
public:
    // The next step as script lines (points already resolved, so every line runs).
    std::vector<std::string> next(Game& game);
    // Called once the lines of a step have run: notes the way out it took, the photo it made.
    void stepped(Game& game);

    // Activities played to their end, by screen class.
    const std::map<std::string, int>& finished() const { return finished_; }
    // Ways out taken, as "screen: way".
    const std::map<std::string, int>& exits() const { return exits_; }
    int photos() const { return photos_; }
    // Everything a guided run sets out to reach, not reached yet ("" when all was).
    std::string missing() const;
    // One line for the monkey's summary.
    std::string summary() const;

private:
    struct Visit {
        engine::Node* scene = nullptr;
        std::string screen;
        int steps = 0;
        bool done = false;            // played to its end: leave now
        std::set<std::string> tried;  // items of a choice activity
        int stale = 0;                // steps since an item was last tried
        bool styled = false;          // the hair spa's styles shown
        bool shared = false;          // the photo's popup buttons pressed
        bool photoCounted = false;
        std::set<std::string> failedWays;  // taken without leaving
    };
    struct PendingExit {
        engine::Node* scene = nullptr;
        std::string screen, way;
    };

    std::vector<std::string> hub(Game& game, engine::Node& scene);
    std::vector<std::string> tools(Game& game, engine::Node& scene);
    std::vector<std::string> choices(engine::Node& scene);
    std::vector<std::string> photo(engine::Node& scene);
    std::vector<std::string> leave(engine::Node& scene);
    void finish();

    Visit visit_;
    PendingExit pending_;
    std::map<std::string, int> finished_;
    std::map<std::string, int> exits_;
    int photos_ = 0;
    int unreachable_ = 0;  // items given up on
};

}  // namespace player
