/*
 * Routes touches and key releases to listeners on the nodes of a scene. A touch that begins is
 * offered from the top of the drawing order down, and each listener that accepts it becomes a
 * claim; later phases of that touch id go to the claimers alone. Key releases have no claims and
 * simply run down the same order. Listeners may remove nodes, remove themselves or dispatch again,
 * so nodes are held by shared pointers during a pass and claims are taken out or copied before
 * delivery. Claims hold bare node pointers, so forget() must run before a node dies.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {

// Counts the dispatches in progress for as long as it lives. The outermost one sees depth_ == 1
// and may use the shared buffers; one started from inside a listener sees 2 or more.
struct Depth {
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    int& depth;
};

}  // namespace

EventDispatcher::EventDispatcher() {
    claims_.reserve(16);
    order_.reserve(64);
    deliveries_.reserve(16);
}

// Drawing order: children with negative z, the node, the other children. Invisible nodes
// count: invisibility does not stop a listener.
void EventDispatcher::collect(Node* node, bool touch, std::vector<std::shared_ptr<Node>>& out) {
    const std::vector<Node*>& children = node->childrenInDrawingOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        collect(children[i], touch, out);
    }
    // Removed listeners stay in the vectors until the node settles, so dead entries must not make
    // a node count as listening.
    const bool listens =
        touch ? std::any_of(node->touchListeners_.begin(), node->touchListeners_.end(),
                            [](const auto& e) { return !e->dead; })
              : std::any_of(node->keyListeners_.begin(), node->keyListeners_.end(),
                            [](const auto& e) { return !e->dead; });
    if (listens) {
        // The strong reference keeps the node alive while listeners run. A node that no shared
        // pointer owns cannot be locked and is left out.
        if (auto self = node->weak_from_this().lock()) out.push_back(std::move(self));
    }
    for (; i < children.size(); ++i) collect(children[i], touch, out);
}

void EventDispatcher::claimBegan(Scene* scene, const Touch& touch,
                                 std::vector<std::shared_ptr<Node>>& order) {
    order.clear();
    collect(scene, true, order);
    // What is drawn on top is asked first.
    for (size_t i = order.size(); i-- > 0;) {
        Node* n = order[i].get();
        // A listener asked earlier may have taken this node out of the running tree after the
        // order was collected.
        if (!n->running_) continue;
        bool swallowed = false;
        n->enterBusy();
        // Listeners added during this pass lie beyond count and are not asked about this touch.
        // Being busy keeps removed entries in place, so e stays valid through its own call.
        const size_t count = n->touchListeners_.size();
        for (size_t j = 0; j < count && n->running_; ++j) {
            auto* e = n->touchListeners_[j].get();
            if (e->dead || !e->listener.onBegan) continue;
            if (!open()) {
                swallowed = true;  // nobody else may claim it either
                break;
            }
            if (!e->listener.onBegan(touch)) continue;
            // The listener may have removed itself or its node while accepting; then no claim is
            // made, though its swallow flag still stops the search below.
            if (n->running_ && !e->dead) claims_.push_back({n, e->id, touch.id});
            if (e->listener.swallow) {
                swallowed = true;
                break;
            }
        }
        n->leaveBusy();
        if (swallowed) break;
    }
    order.clear();
}

void EventDispatcher::deliver(std::vector<Delivery>& to, TouchPhase phase,
                              const Touch& touch) const {
    // Two claimers of an ended touch show the rule: if the first closes the gate in onEnded, the
    // second gets onCancelled instead of onEnded.
    for (auto& [node, listenerId] : to) {
        Node* n = node.get();
        if (!n->running_) continue;
        // Once the gate closes, moves go nowhere and the claimers left learn only that it ended.
        const bool shut = phase != TouchPhase::Cancelled && !open();
        if (shut && phase == TouchPhase::Moved) break;
        const TouchPhase now = shut ? TouchPhase::Cancelled : phase;
        n->enterBusy();
        for (const auto& e : n->touchListeners_) {
            if (e->dead || e->id != listenerId) continue;
            const TouchListener& l = e->listener;
            const auto& fn = now == TouchPhase::Moved   ? l.onMoved
                             : now == TouchPhase::Ended ? l.onEnded
                                                        : l.onCancelled;
            if (fn) fn(touch);
            // Leaving the loop right after the call matters, since the listener may have added
            // another and moved the vector's storage.
            break;
        }
        n->leaveBusy();
    }
    to.clear();
}

void EventDispatcher::dispatchTouch(Scene* scene, TouchPhase phase, const Touch& touch,
                                    bool inputEnabled) {
    const Depth depth(depth_);
    // A nested dispatch needs its own buffers because the outer one is still walking order_ or
    // deliveries_.
    std::vector<std::shared_ptr<Node>> nestedOrder;
    std::vector<Delivery> nestedDeliveries;
    auto& order = depth_ == 1 ? order_ : nestedOrder;
    auto& deliveries = depth_ == 1 ? deliveries_ : nestedDeliveries;

    // Takes the claims of this touch out (`release`) or copies them, holding their nodes.
    auto gather = [&](bool release) {
        deliveries.clear();
        for (const Claim& c : claims_) {
            if (c.touch != touch.id) continue;
            if (auto n = c.node->weak_from_this().lock()) deliveries.emplace_back(n, c.listener);
        }
        // The claims go before any listener is called, so a nested dispatch of the same id cannot
        // deliver to them twice.
        if (release) std::erase_if(claims_, [&](const Claim& c) { return c.touch == touch.id; });
    };

    switch (phase) {
        case TouchPhase::Began:
            // The same id again: the end of the touch before was lost; its claimers let go.
            gather(true);
            deliver(deliveries, TouchPhase::Cancelled, touch);
            if (inputEnabled && scene) claimBegan(scene, touch, order);
            break;
        case TouchPhase::Moved:
            // The claims are kept while input is off, so the end of the touch still reaches them,
            // as a cancel.
            if (!inputEnabled) break;
            gather(false);
            deliver(deliveries, TouchPhase::Moved, touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            gather(true);
            deliver(deliveries, inputEnabled ? phase : TouchPhase::Cancelled, touch);
            break;
    }
}

void EventDispatcher::dispatchKeyReleased(Scene* scene, int keyCode, bool inputEnabled) {
    if (!inputEnabled || !scene) return;
    const Depth depth(depth_);
    std::vector<std::shared_ptr<Node>> nestedOrder;
    auto& order = depth_ == 1 ? order_ : nestedOrder;
    order.clear();
    collect(scene, false, order);
    // Top to bottom as for touches, but there is no swallowing: a release reaches the running
    // listeners in turn until the gate closes.
    for (size_t i = order.size(); i-- > 0;) {
        Node* n = order[i].get();
        if (!n->running_) continue;
        n->enterBusy();
        const size_t count = n->keyListeners_.size();
        bool shut = false;
        for (size_t j = 0; j < count && n->running_; ++j) {
            auto* e = n->keyListeners_[j].get();
            if (e->dead || !e->listener.onReleased) continue;
            if ((shut = !open())) break;
            e->listener.onReleased(keyCode);
        }
        n->leaveBusy();
        if (shut) break;
    }
    order.clear();
}

// Compares addresses only, so it also works from the node's destructor, when weak_from_this() can
// no longer be locked.
void EventDispatcher::forget(Node* node) {
    std::erase_if(claims_, [node](const Claim& c) { return c.node == node; });
}

}  // namespace engine
