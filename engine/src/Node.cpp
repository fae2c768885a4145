/*
 * Implements the scene tree along with each node's actions, timed callbacks, listeners and
 * drawing. Parents own their children through shared pointers, while children point back with bare
 * ones; joining a running parent enters the subtree, and leaving it exits the subtree and
 * optionally cleans it up. Callbacks may change the very node that runs them, so during a pass
 * removals only mark entries or park actions. When the last nested pass on a node ends, settle()
 * destroys what was dropped. Drawing order is cached and sorted by z, then by arrival.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"

namespace engine {

// Entries are held by unique_ptr, so a pointer to one stays valid when its callback schedules more
// and the vector grows.
struct Node::Scheduled {
    std::string key;
    Callback fn;
    double interval = 0;  // repeating: seconds between calls, 0 for every frame
    double delay = 0;     // once: seconds before the call
    double elapsed = 0;
    uint64_t since = 0;  // frame serial when scheduled; it ticks from the frame after
    bool once = false;
    bool dead = false;
};

// One serial for all nodes. A callback scheduled at serial 7 is skipped by tickSchedules() for
// frame 7 and first ticks in frame 8.
uint64_t Node::frameSerial_ = 0;

namespace {

// Time comparisons forgive float sums of frame deltas that land a hair short of a deadline.
constexpr double kTimeSlack = 1e-6;

// Values never repeat in practice, so two children with the same z still have a definite order.
uint64_t nextArrival() {
    static uint64_t arrival = 0;
    return ++arrival;
}

Size currentWinSize() {
    const Director* d = Director::current();
    return d ? d->winSize() : kDefaultDesignSize;
}

void forgetClaims(Node* node) {
    // Nodes may be destroyed when no Director is current; then there is no dispatcher to tell.
    if (Director* d = Director::current()) d->dispatcher().forget(node);
}

// Removes the entries whose `dead` flag is set; each is destroyed after it has left the vector,
// so that whatever its destruction does to this node finds the vector whole.
template <class T>
void sweepDead(std::vector<std::unique_ptr<T>>& v) {
    // After an erase i stays put, because the next entry has moved into its slot. The size is read
    // afresh since a destructor may append entries.
    for (size_t i = 0; i < v.size();) {
        if (v[i]->dead) {
            std::unique_ptr<T> gone = std::move(v[i]);
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            gone.reset();
        } else {
            ++i;
        }
    }
}

template <class T>
bool anyDead(const std::vector<std::unique_ptr<T>>& v) {
    return std::any_of(v.begin(), v.end(), [](const auto& e) { return e->dead; });
}

Node* findInSubtree(Node* root, const std::vector<std::string_view>& parts, size_t index);

// Depth first in drawing order: the first descendant named parts[index] under which the rest
// of the path matches.
Node* findInSubtree(Node* root, const std::vector<std::string_view>& parts, size_t index) {
    for (Node* child : root->childrenInDrawingOrder()) {
        if (child->name() == parts[index]) {
            if (index + 1 == parts.size()) return child;
            // The next part may lie at any depth below the match, so "a/b" also finds b in a > x >
            // b.
            if (Node* hit = findInSubtree(child, parts, index + 1)) return hit;
        }
        if (Node* hit = findInSubtree(child, parts, index)) return hit;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children held elsewhere outlive this node and must not keep a pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
    forgetClaims(this);
}

// --- tree --------------------------------------------------------------------------------------

void Node::addChildNode(std::shared_ptr<Node> child, int z) {
    if (!child) return;
    // The walk starts at this node, so adding a node to itself is refused as well as adding one of
    // its ancestors. Either would make a cycle that upward walks never leave.
    for (Node* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            log("addChild: a node cannot be its own descendant");
            return;
        }
    }
    // Re-parenting moves the node with its actions and listeners.
    if (child->parent_) child->parent_->detachChild(child.get(), false);
    child->parent_ = this;
    child->z_ = z;
    child->orderOfArrival_ = nextArrival();
    Node* raw = child.get();
    children_.push_back(std::move(child));
    drawOrderDirty_ = true;
    // Entering comes last, when the child is fully linked, so onEnter overrides can already use
    // the parent and the tree.
    if (running_ && !raw->running_) raw->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
    auto owns = [child](const std::shared_ptr<Node>& c) { return c.get() == child; };
    auto it = std::find_if(children_.begin(), children_.end(), owns);
    if (it == children_.end()) return;
    // Erasing the entry may drop the last owner, yet parent_ is still written afterwards.
    std::shared_ptr<Node> keep = *it;
    // Exit and cleanup run while the child is still attached, so overrides can still reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanupTree();
    // onExit overrides may have changed the children; look again.
    it = std::find_if(children_.begin(), children_.end(), owns);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    drawOrderDirty_ = true;
}

void Node::removeFromParent() {
    if (parent_) parent_->detachChild(this, true);
}

void Node::removeAllChildren() {
    std::vector<std::shared_ptr<Node>> old;
    // The list is emptied first, so children added by exit callbacks go into the fresh list and do
    // not disturb this loop. A child that calls removeFromParent() meanwhile is not found and
    // nothing happens.
    old.swap(children_);
    drawOrder_.clear();
    drawOrderDirty_ = true;
    for (auto& c : old) {
        if (c->running_) c->onExit();
        c->cleanupTree();
        c->parent_ = nullptr;
    }
}

Node* Node::findByName(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        // Empty parts are skipped: "/a//b/" gives a and b, while "" and "/" give no parts and find
        // nothing.
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (parts.empty()) return nullptr;
    return findInSubtree(this, parts, 0);
}

Scene* Node::scene() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a Scene, as in a subtree that has not been attached yet.
    return dynamic_cast<Scene*>(root);
}

void Node::setLocalZOrder(int z) {
    // Setting the same z must not renew the arrival number, or the child would jump in front of
    // its equals.
    if (z == z_) return;
    z_ = z;
    // A reordered child goes after the others of its new z, as if added again.
    orderOfArrival_ = nextArrival();
    if (parent_) parent_->drawOrderDirty_ = true;
}

const std::vector<Node*>& Node::childrenInDrawingOrder() {
    // The returned reference is to the cache, and a later call may rebuild it. Arrival numbers are
    // unique, so the unstable sort still gives one fixed order.
    if (drawOrderDirty_ || drawOrder_.size() != children_.size()) {
        drawOrder_.clear();
        for (const auto& c : children_) drawOrder_.push_back(c.get());
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* l, const Node* r) {
            return l->z_ != r->z_ ? l->z_ < r->z_ : l->orderOfArrival_ < r->orderOfArrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

// --- transform ---------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    float a = scaleX_, b = 0, c = 0, d = scaleY_;
    if (rotation_ != 0) {
        const AffineTransform r = AffineTransform::rotation(rotation_);
        // Scaling is applied before rotation, so each column of the rotation is multiplied by the
        // scale of its own axis.
        a = r.a * scaleX_;
        b = r.b * scaleX_;
        c = r.c * scaleY_;
        d = r.d * scaleY_;
    }
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Either way the node turns and scales about its anchor; what differs is the point that
    // lands on the position (the anchor, or the bottom-left corner).
    const Vec2 pivot = ignoreAnchor_ ? position_ + anchorPts : position_;
    // With size 100x50, anchor (0.5, 0.5), position (10, 20) and no turn or scale, the translation
    // is (-40, -5). When the anchor is ignored, the pivot is (60, 45) and the translation (10,
    // 20).
    return {a,
            b,
            c,
            d,
            pivot.x - (a * anchorPts.x + c * anchorPts.y),
            pivot.y - (b * anchorPts.x + d * anchorPts.y)};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    const auto inverse = nodeToWorldTransform().inverted();
    if (!inverse) {
        // A node scaled to 0 has no inverse. Ordered comparisons with NaN are false, so a hit test
        // built on them misses.
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return inverse->apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// At scale 0 every corner lands on one point (the position for an anchored node), giving an
// empty box there.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // The action is started before it is stored. The node then owns it, and the returned pointer
    // is good only until the action is finished or stopped and destroyed.
    raw->start(this);
    actions_.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    if (busy_) {
        for (auto& a : actions_) {
            // An action may be stopping itself from inside step(), so it is parked instead of
            // destroyed. Its slot stays as null to keep the indices of the running pass valid.
            if (a) deadActions_.push_back(std::move(a));
        }
        needsSweep_ = true;
        return;
    }
    // The list is already empty when the actions are destroyed, so a destructor that calls back
    // here finds nothing half removed.
    std::vector<ActionPtr> old;
    old.swap(actions_);
}

void Node::stopAction(Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [action](const ActionPtr& a) { return a.get() == action; });
    // The null check matters during a pass, when a null argument would match an emptied slot.
    if (!action || it == actions_.end()) return;
    if (busy_) {
        deadActions_.push_back(std::move(*it));
        needsSweep_ = true;
        return;
    }
    // Taken out first and destroyed on return, after the erase has finished.
    ActionPtr gone = std::move(*it);
    actions_.erase(it);
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [](const ActionPtr& a) { return a && !a->isDone(); }));
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    enterBusy();
    // Actions started during this pass wait for the next frame.
    const size_t count = actions_.size();
    // Also stops as soon as an action takes the node out of the running tree.
    for (size_t i = 0; i < count && running_; ++i) {
        Action* a = actions_[i].get();
        if (!a) continue;
        if (!a->isDone()) a->step(dt);
        // The step may have stopped this action and emptied its slot. It is still alive in
        // deadActions_, so isDone() can be asked, but it must not be parked twice.
        if (a->isDone() && actions_[i].get() == a) {
            deadActions_.push_back(std::move(actions_[i]));
            needsSweep_ = true;
        }
    }
    leaveBusy();
}

// --- scheduler ---------------------------------------------------------------------------------

void Node::schedule(std::string key, Callback fn, float interval) {
    // For a key already in use only the interval changes: the new function is dropped and the time
    // counted so far is kept. A dead entry does not block its key.
    for (auto& s : scheduled_) {
        if (!s->dead && s->key == key) {
            s->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto s = std::make_unique<Scheduled>();
    s->key = std::move(key);
    s->fn = std::move(fn);
    // Negative intervals become 0, which means every frame.
    s->interval = std::max(0.0f, interval);
    s->since = frameSerial_;
    scheduled_.push_back(std::move(s));
}

void Node::scheduleOnce(std::string key, Callback fn, float delay) {
    for (auto& s : scheduled_) {
        if (!s->dead && s->key == key) {
            // As for schedule(): only the interval changes, so a pending once-callback keeps
            // its time and a repeating one now repeats every frame.
            s->interval = 0;
            return;
        }
    }
    auto s = std::make_unique<Scheduled>();
    s->key = std::move(key);
    s->fn = std::move(fn);
    s->once = true;
    s->delay = std::max(0.0f, delay);
    s->since = frameSerial_;
    scheduled_.push_back(std::move(s));
}

void Node::unschedule(std::string_view key) {
    for (auto& s : scheduled_) {
        if (!s->dead && s->key == key) {
            // A callback may unschedule itself, so the entry is only marked; settle() does nothing
            // until the pass is over.
            s->dead = true;
            needsSweep_ = true;
        }
    }
    settle();
}

void Node::unscheduleAll() {
    for (auto& s : scheduled_) s->dead = true;
    needsSweep_ = !scheduled_.empty() || needsSweep_;
    settle();
}

bool Node::isScheduled(std::string_view key) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [key](const auto& s) { return !s->dead && s->key == key; });
}

void Node::tickSchedules(float dt, uint64_t frame) {
    if (scheduled_.empty()) return;
    enterBusy();
    const size_t count = scheduled_.size();
    for (size_t i = 0; i < count && running_; ++i) {
        Scheduled* s = scheduled_[i].get();
        // Entries stamped with this frame wait for the next, so a callback that schedules another
        // cannot have it run at once.
        if (s->dead || s->since >= frame) continue;
        s->elapsed += dt;
        if (s->once) {
            if (s->elapsed + kTimeSlack >= s->delay) {
                // Gone before it runs, so that it may schedule itself again.
                s->dead = true;
                needsSweep_ = true;
                if (s->fn) s->fn(static_cast<float>(s->elapsed));
            }
        } else if (s->elapsed + kTimeSlack >= s->interval) {
            const float elapsed = static_cast<float>(s->elapsed);
            // Time past the deadline is not carried over. With interval 0.5 and frames of 0.3, the
            // call comes at 0.6, receives 0.6, and counting restarts from 0.
            s->elapsed = 0;
            if (s->fn) s->fn(elapsed);
        }
    }
    leaveBusy();
}

// --- input -------------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener listener) {
    auto e = std::make_unique<TouchEntry>();
    e->listener = std::move(listener);
    // Claims name a listener by this id and not by pointer, because the entry may be destroyed
    // while a touch is still down.
    e->id = ++nextListenerId_;
    touchListeners_.push_back(std::move(e));
}

void Node::addKeyListener(KeyListener listener) {
    auto e = std::make_unique<KeyEntry>();
    e->listener = std::move(listener);
    keyListeners_.push_back(std::move(e));
}

void Node::removeAllListeners() {
    for (auto& e : touchListeners_) e->dead = true;
    for (auto& e : keyListeners_) e->dead = true;
    needsSweep_ = needsSweep_ || !touchListeners_.empty() || !keyListeners_.empty();
    // A touch still in progress sends nothing more here. Deliveries already gathered skip the
    // entries by their dead flag.
    forgetClaims(this);
    settle();
}

// --- busy / settle -----------------------------------------------------------------------------

void Node::leaveBusy() {
    // Only the outermost pass settles; an inner one would shift indices or destroy entries the
    // outer is still using.
    if (--busy_ == 0) settle();
}

void Node::settle() {
    if (busy_ || !needsSweep_) return;
    // Destroying a dropped function may call back into this node; it finds it busy.
    ++busy_;
    while (needsSweep_) {
        needsSweep_ = false;
        // Emptied slots can be closed up only now, when no pass is indexing the vector.
        std::erase_if(actions_, [](const ActionPtr& a) { return !a; });
        while (!deadActions_.empty()) {
            // Each action leaves the list before it is destroyed, since its destructor may park
            // more actions in the same list.
            ActionPtr gone = std::move(deadActions_.back());
            deadActions_.pop_back();
        }
        sweepDead(scheduled_);
        sweepDead(touchListeners_);
        sweepDead(keyListeners_);
        // Destroying one entry may have dropped others, even in a list already swept, so the round
        // repeats until nothing dropped is left.
        needsSweep_ = needsSweep_ || !deadActions_.empty() || anyDead(scheduled_) ||
                      anyDead(touchListeners_) || anyDead(keyListeners_);
    }
    // Decremented directly, because leaveBusy() would call settle() again.
    --busy_;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered, so a child added by a callback meanwhile is entered at
    // once by addChildNode(); the check in the loop then skips it.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        // The copy keeps the child alive if its own onEnter() removes it. Indexing with a fresh
        // size tolerates changes to the list.
        std::shared_ptr<Node> child = children_[i];
        if (!child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, which ends any pass over this node's actions, schedules or listeners after
    // the current callback.
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<Node> child = children_[i];
        if (child->running_) child->onExit();
    }
}

void Node::cleanupTree() {
    // The node's own work is dropped before onCleanup(), so an override such as Menu's can reset
    // flags knowing its listeners are gone. Children follow after it.
    stopAllActions();
    unscheduleAll();
    removeAllListeners();
    onCleanup();
    for (size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<Node> child = children_[i];
        child->cleanupTree();
    }
}

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // Hiding a node hides its whole subtree, but does not stop its listeners or schedules.
    if (!visible_) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    const std::vector<Node*>& order = childrenInDrawingOrder();
    size_t i = 0;
    // The split at z 0 matches EventDispatcher::collect(), so touches are offered in the reverse
    // of the order drawn here.
    for (; i < order.size() && order[i]->z_ < 0; ++i) order[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < order.size(); ++i) order[i]->visit(renderer, world);
}

// --- scene and layers --------------------------------------------------------------------------

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    // The position places the bottom-left corner, while turning and scaling still happen about the
    // centre.
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(currentWinSize());
}

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(currentWinSize());
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    return std::make_shared<LayerColor>(color, size);
}

LayerColor::LayerColor(Color4B color, Size size) : color_{color.r, color.g, color.b} {
    setContentSize(size);
    // Alpha is stored as the node's opacity, not in color_, so draw() follows later opacity
    // changes.
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    if (opacity() == 0) return;
    const Size s = contentSize();
    // No texture is passed, so the quad is described by its colour and opacity alone.
    renderer.drawQuad(nullptr, {0, 0, s.width, s.height}, world, {0, 0, 1, 1},
                      {color_.r, color_.g, color_.b, opacity()});
}

}  // namespace engine
