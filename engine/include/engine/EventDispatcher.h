// Routes touches and key releases to listeners of nodes in the running scene.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Input.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    // Touch in design points. Dropped while input is off; a touch that began while it was off
    // is never claimed. A claimed touch that ends while input is off reaches its claimers as
    // a cancel (they learn that it is over, not where it ended), so none of them keeps
    // waiting for it.
    void dispatchTouch(Scene* scene, TouchPhase phase, const Touch& touch, bool inputEnabled);
    void dispatchKeyReleased(Scene* scene, int keyCode, bool inputEnabled);
    // Asked before each listener is called: once it says no, the scene hears no more (no
    // claim, no move, no key; an end reaches the claimers left as a cancel). Unset: always yes.
    void setGate(std::function<bool()> open) { gate_ = std::move(open); }
    // Drops claims held by nodes that left the scene.
    void forget(Node* node);

private:
    struct Claim {
        Node* node;
        int listener;  // the listener's id on that node
        int touch;
    };
    using Delivery = std::pair<std::shared_ptr<Node>, int>;
    // The nodes of `scene` with listeners of the kind asked for, in drawing order.
    static void collect(Node* node, bool touch, std::vector<std::shared_ptr<Node>>& out);
    void claimBegan(Scene* scene, const Touch& touch, std::vector<std::shared_ptr<Node>>& order);
    void deliver(std::vector<Delivery>& to, TouchPhase phase, const Touch& touch) const;
    bool open() const { return !gate_ || gate_(); }

    std::vector<Claim> claims_;
    // Scratch, kept to avoid allocation; a dispatch from inside a listener uses its own.
    std::vector<std::shared_ptr<Node>> order_;
    std::vector<Delivery> deliveries_;
    int depth_ = 0;
    std::function<bool()> gate_;
};

}  // namespace engine
