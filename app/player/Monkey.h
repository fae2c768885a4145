// Random play over the whole game from a seed, with the game's invariants checked after every
// frame: the running scene holds a known screen, the frame loop advances (and stands still in
// the background), input comes back on within a few seconds of game time, and a transition
// runs to its end with input off (the scene giving way replaces nothing more).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "player/Game.h"
#include "player/Player.h"
#include "player/Trace.h"

namespace player {

struct MonkeySettings {
    int events = 1000;
    uint32_t seed = 1;
    double inputGraceSeconds = 5.0;    // longest game time input may stay off
    std::vector<std::string> screens;  // the known screens
    bool guided = false;               // a Guide plays forward between the random events
};

// Watches a game frame by frame for the invariants; the first broken one is kept.
class WatchedGame : public Game {
public:
    WatchedGame(Game& inner, MonkeySettings settings);
    const std::string& violation() const { return violation_; }

    void frame() override;
    void touch(engine::TouchPhase phase, engine::Vec2 design) override {
        inner_.touch(phase, design);
    }
    void keyReleased(int code) override { inner_.keyReleased(code); }
    void background() override { inner_.background(); }
    void foreground() override;
    bool inBackground() const override { return inner_.inBackground(); }
    bool screenshot(const std::string& path, std::string& error) override {
        return inner_.screenshot(path, error);
    }
    engine::Node* runningScene() override { return inner_.runningScene(); }
    std::string sceneClass() override { return inner_.sceneClass(); }
    std::vector<NamedValue> state() override { return inner_.state(); }
    std::vector<NamedValue> stateOf(engine::Node& node) override { return inner_.stateOf(node); }
    std::vector<NamedValue> globals() override { return inner_.globals(); }

private:
    void broken(std::string what);
    void checkTransition(const std::string& screen);
    Game& inner_;
    MonkeySettings settings_;
    std::string violation_;
    bool inputOff_ = false;
    double inputOffSince_ = 0;
    // The scene a running transition brings in, and the screens on both of its sides.
    std::weak_ptr<engine::Node> entering_;
    std::string enteringScreen_, leavingScreen_;
    std::weak_ptr<engine::Node> lastScene_;
    std::string lastScreen_;
};

// What a named node on screen is to the monkey, by its name and class.
enum class TargetRole {
    Plain,      // any other named node
    Control,    // a button, a menu item, a picker item: worth a tap
    Tool,       // a tool in its panel: worth a drag onto the character
    Character,  // where tools are used
};
TargetRole roleOf(const engine::Node& node);

struct MonkeyTarget {
    engine::Node* node;
    TargetRole role;
    engine::Rect shown;  // the part of its box inside the view, design points
};
// The visible named nodes below `scene` whose box lies at least partly in the view and does not
// cover all of it, in drawing order; a button's pictures are part of the button.
std::vector<MonkeyTarget> namedTargets(engine::Node& scene);

// Builds the next random event as script lines (a tap, a drag, the back key, a trip to the
// background, a wait), aimed at what the running scene shows.
class MonkeyEvents {
public:
    explicit MonkeyEvents(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::vector<std::string> next(Game& game);

private:
    const MonkeyTarget* pickTarget(const std::vector<MonkeyTarget>& targets, bool controlsOnly);
    std::string pointIn(const engine::Rect& r);
    uint32_t nextRandom();  // xorshift32: the same sequence on every platform
    float uniform(float lo, float hi);
    int below(int n);
    uint32_t state_;
    bool followUp_ = false;  // the last event pressed a control: press another one next
};

// Runs `settings.events` events (guided: four of every five are the guide's steps); exit 1 with a
// message naming the event, the seed and the last events (as script lines) when an invariant
// breaks.
Outcome runMonkey(Game& game, Recorder& recorder, const MonkeySettings& settings);

}  // namespace player
