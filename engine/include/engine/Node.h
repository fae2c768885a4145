// The scene graph: nodes with transform, anchor, z-order, actions, scheduled callbacks and input
// listeners. Children are owned by their parent; game code keeps plain pointers to them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Input.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Texture;
using ActionPtr = std::unique_ptr<Action>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Type name used by scene dumps ("Node", "Sprite", "Menu", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- tree -------------------------------------------------------------------------------
    // Adds a child at local z-order `z`; equal z keeps the order of adding. Returns the child.
    template <class T>
    T* addChild(std::shared_ptr<T> child, int z = 0) {
        T* raw = child.get();
        addChildNode(std::move(child), z);
        return raw;
    }
    void addChildNode(std::shared_ptr<Node> child, int z);
    // Removes this node from its parent, with its actions, callbacks and listeners.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Depth first, in drawing order; `path` may be "a/b/c". Null when nothing matches.
    Node* findByName(std::string_view path);
    Scene* scene();  // the scene this node belongs to, if any
    // True while the node is part of the running scene (actions and callbacks run).
    bool isRunning() const { return running_; }

    // --- transform --------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // Scenes, layers and menus place their bottom-left corner at the position.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // Inverse of node-to-world; NaN coordinates when that transform cannot be inverted, so the
    // result is contained in no rectangle.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rect through node-to-parent, axis aligned, in the parent's coordinates.
    Rect boundingBox() const;

    // --- look -------------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    int numberOfRunningActions() const;

    // --- scheduler --------------------------------------------------------------------------
    // Callbacks are keyed by name per node. Scheduling a key that is already scheduled keeps its
    // function and its elapsed time and changes only its interval, so a pending once-callback
    // still fires at its first time. A callback scheduled during a frame first runs in the next.
    using Callback = std::function<void(float)>;
    void schedule(std::string key, Callback fn, float interval = 0);  // every frame / interval
    void scheduleOnce(std::string key, Callback fn, float delay);     // 0: next frame
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // --- input ------------------------------------------------------------------------------
    // Listeners get nothing while the node is outside the running scene.
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    void removeAllListeners();

    // --- lifecycle and drawing (engine side) -------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Per-frame hook for nodes that animate themselves (particles); runs with the actions.
    virtual void update(float dt) { (void)dt; }
    virtual bool wantsUpdate() const { return false; }
    // Draws this node only (not its children) with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& world) {
        (void)renderer;
        (void)world;
    }
    // Draws the subtree in drawing order: z < 0 children, self, z >= 0 children.
    void visit(Renderer& renderer, const AffineTransform& parentWorld);
    // Children sorted by (z, order of adding).
    const std::vector<Node*>& childrenInDrawingOrder();
    // The picture this node draws, if any (the texture cache keeps those of live scenes).
    virtual const Texture* shownTexture() const { return nullptr; }
    // Serial of the frame being run (or last run).
    static uint64_t frameSerial() { return frameSerial_; }

protected:
    // Called for every node of a subtree that is removed with cleanup (its actions, callbacks
    // and listeners are gone); lets a node forget state that depended on them.
    virtual void onCleanup() {}

private:
    friend class Director;
    friend class Scene;
    friend class EventDispatcher;
    friend class ActionRunner;
    void setRunning(bool running) { running_ = running; }
    void detachChild(Node* child, bool cleanup);
    // Drops actions, callbacks, listeners and touch claims of this node and its subtree.
    void cleanupTree();
    // The frame (director): actions, then callbacks. `frame` is the frame's serial number;
    // callbacks scheduled during that frame wait for the next one.
    void stepActions(float dt);
    void tickSchedules(float dt, uint64_t frame);
    // While the engine runs one of this node's stored functions, removals are only marked, so
    // nothing that runs is destroyed; the marked entries go when the last call returns.
    void enterBusy() { ++busy_; }
    void leaveBusy();
    void settle();
    static uint64_t frameSerial_;  // serial of the frame being run (or last run)

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<Node*> drawOrder_;
    bool drawOrderDirty_ = false;
    uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int z_ = 0;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;

    // Entries live behind pointers so that adding one while another runs moves nothing.
    struct Scheduled;
    struct TouchEntry {
        TouchListener listener;
        int id = 0;
        bool dead = false;
    };
    struct KeyEntry {
        KeyListener listener;
        bool dead = false;
    };
    uint32_t busy_ = 0;
    bool needsSweep_ = false;
    int nextListenerId_ = 0;
    std::vector<std::unique_ptr<Scheduled>> scheduled_;
    std::vector<ActionPtr> actions_;      // null slots: stopped while busy
    std::vector<ActionPtr> deadActions_;  // stopped while busy, destroyed when settled
    std::vector<std::unique_ptr<TouchEntry>> touchListeners_;
    std::vector<std::unique_ptr<KeyEntry>> keyListeners_;
};

// The root of what the director shows. Ignores its anchor for position; size = window size.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

// A full-window container; ignores its anchor for position.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour. Its opacity is its own: children draw at their own opacity.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B color, Size size);
    LayerColor(Color4B color, Size size);
    const char* typeName() const override { return "LayerColor"; }
    Color3B color() const { return color_; }
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Color3B color_;
};

}  // namespace engine
