// Routes touches and key releases to listeners of nodes in the running scene.
#pragma once

#include <vector>

#include "engine/Input.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    // Touch in design points. Dropped while input is off; a touch that began while it was off
    // is never claimed.
    void dispatchTouch(Scene* scene, TouchPhase phase, const Touch& touch, bool inputEnabled);
    void dispatchKeyReleased(Scene* scene, int keyCode, bool inputEnabled);
    // Drops claims held by nodes that left the scene.
    void forget(Node* node);

private:
    struct Claim {
        Node* node;
        int listener;
    };
    std::vector<Claim> claims_;
    std::vector<Node*> order_;  // scratch, kept to avoid allocation
    Touch current_;
};

}  // namespace engine
