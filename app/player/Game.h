// What the player drives: a running game, headless or in a window. Everything the engine
// answers by itself (store, input switch, audio, clock, files) is read from the director.
#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "player/Dump.h"

namespace player {

class Game {
public:
    virtual ~Game() = default;
    // One frame of 1/60 s; while in the background no frame runs.
    virtual void frame() = 0;
    // Dispatched at once, in design points.
    virtual void touch(engine::TouchPhase phase, engine::Vec2 design) = 0;
    virtual void keyReleased(int code) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual bool inBackground() const = 0;
    // A PNG of what the screen shows now; false with `error` when it cannot be written.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    virtual engine::Node* runningScene() = 0;
    // Class of the screen the running scene holds ("" when none).
    virtual std::string sceneClass() = 0;
    // Plain members of that screen, by name.
    virtual std::vector<NamedValue> state() = 0;
    // The same of a screen-like layer inside the scene (a settings panel, the language popup);
    // empty for other nodes.
    virtual std::vector<NamedValue> stateOf(engine::Node& node) = 0;
    virtual std::vector<NamedValue> globals() = 0;
};

}  // namespace player
