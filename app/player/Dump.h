// The scene dump: {"scene": CLASS, "state": {...}, "globals": {...}, "tree": NODE}.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "player/Value.h"

namespace player {

struct NamedValue {
    std::string name;
    Value value;
};

struct DumpInput {
    std::string sceneClass;
    std::vector<NamedValue> state;
    std::vector<NamedValue> globals;
    engine::Node* root = nullptr;  // the running scene; null writes "tree": null
    // State of a node that has some (the screen, its panels and popups): written as its "state".
    std::function<std::vector<NamedValue>(engine::Node&)> stateOf;
};

// NODE: name, type, x, y, anchor [x, y], size [w, h], scale_x, scale_y, rotation, opacity,
// visible, z, tag, texture, (particle systems) file, (screens and their layers) state, bbox
// [x, y, w, h] (design points of the screen) and children, in drawing order. Pretty printed.
std::string dumpScene(const DumpInput& input);

}  // namespace player
