// The frame every screen shares: scene and screen factories, window size and scale factors,
// touch capture with the correction for a squeezed view, the back key, input off and on, the
// banner adaptation, hit tests, sounds and the reward burst. A screen passes its ScreenValues
// row to the constructor, creates its elements in build() and reacts in the virtual handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/ScreenValues.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

namespace engine {
class ParticleSystem;
}

// A picture kept under its member's name: at the design point (at.x·sx, at.y·sy), scaled
// (scale·sx, scale·sy) about `anchor`, added at `z`. One row of a screen's element table.
struct SpriteDef {
    const char* name;
    const char* image;
    engine::Vec2 at;
    float scale = 1;
    int z = 0;
    engine::Vec2 anchor = {0.5f, 0.5f};
};

// How a button's `scale` is taken: times the base scale (sx + sy) / 2, or (scale·sx, scale·sy)
// like a picture, for buttons that must cover what the pictures cover.
enum class ButtonScale { Base, Axes };
// An image button (the same picture when pressed) in a menu of its own: the menu at the design
// point `at` (·sx, ·sy) under `menu` at `z`, the button scaled `scale` as `scaling` says and
// tagged `tag`. One row of a screen's button table.
struct ButtonDef {
    const char* name;
    const char* picture;
    engine::Vec2 at;
    float scale = 1;
    int tag = -1;                // the engine's "no tag"
    const char* menu = nullptr;  // the menu's node name; none: an unnamed menu
    int z = 0;
    ButtonScale scaling = ButtonScale::Base;
};
struct Button {
    engine::MenuItemImage* item = nullptr;
    engine::Menu* menu = nullptr;
};

class Screen : public engine::Layer {
public:
    explicit Screen(const ScreenValues& values);

    // Constructs (with `args`) and builds a screen; null when building fails.
    template <class S, class... Args>
    static std::shared_ptr<S> create(Args&&... args) {
        auto screen = std::make_shared<S>(std::forward<Args>(args)...);
        if (!static_cast<Screen&>(*screen).init()) return nullptr;
        return screen;
    }
    // An empty scene with the screen as its only child at z 0 (none when building failed).
    // Null when asked for by a scene that gives way: its replace would be dropped, and
    // building would still run the new screen's start (the hub asks for an advertisement).
    template <class S, class... Args>
    static std::shared_ptr<engine::Scene> createScene(Args&&... args) {
        if (!successorWanted()) return nullptr;
        auto scene = engine::Scene::create();
        if (auto screen = create<S>(std::forward<Args>(args)...))
            scene->addChild(std::move(screen), 0);
        return scene;
    }

    virtual const char* className() const { return values_.name; }
    const ScreenValues& values() const { return values_; }
    const char* typeName() const override { return "Screen"; }

    // Scheduled callbacks; each is scheduled under its own name.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);
    void set_touch_enable(float dt);
    void settouchenable_true(float dt);
    void set_keypad_enable(float dt);
    bool keysEnabled() const { return keys_enabled_; }

    // Plain state by member name, for scripts.
    using StateRef = std::variant<int*, float*, bool*>;
    const std::map<std::string, StateRef, std::less<>>& state() const { return state_; }

    engine::Vec2 touch_point;                          // design points; corrected at touch begin
    float W = 0, H = 0;                                // window size in points
    float sx = 0, sy = 0;                              // W / 768, H / 1024
    engine::ParticleSystem* burst_particle = nullptr;  // the last reward burst

    // Helpers also used by the pieces a screen owns (the item picker).
    // "name[k]" and "name[c][k]", the node names of array members.
    static std::string nameAt(std::string_view name, int k);
    static std::string nameAt(std::string_view name, int c, int k);
    // A node's bounding box (in its parent) contains `point`.
    static bool isHit(const engine::Node* node, engine::Vec2 point);
    // A sound effect: pitch 1, pan 0, gain 1.
    static int playSound(std::string_view file, bool loop = false);
    // A sprite of `image` at the design point `at` (·sx, ·sy), scaled (scale·sx, scale·sy); for
    // a caller that still sets it up before keeping it.
    std::shared_ptr<engine::Sprite> makeSprite(std::string_view image, engine::Vec2 at,
                                               float scale = 1) const;
    // The sprite of `def`, kept under def.name at def.z in the screen (or `parent`).
    engine::Sprite* addSprite(const SpriteDef& def, engine::Node* parent = nullptr);
    // The button of `def`, calling `clicked`, with its menu in the screen (or `parent`).
    Button addButton(const ButtonDef& def, engine::MenuItemImage::Callback clicked,
                     engine::Node* parent = nullptr);
    // The base scale of buttons: (sx + sy) / 2.
    float baseScale() const { return (sx + sy) / 2; }

protected:
    // The screen's own elements, between the frame's first and last building steps.
    virtual bool build() { return true; }
    // Touch handlers; touch_point is already taken (and corrected at the begin).
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    // What the back key does once keys are enabled, after the frame's log line.
    virtual void onBack() {}

    // Names `node` after the member that keeps it and adds it (to the screen, or to `parent`).
    // A node already under that name among the parent's children gives the name up.
    template <class T>
    T* keep(std::shared_ptr<T> node, std::string name, int z = 0) {
        return keep(this, std::move(node), std::move(name), z);
    }
    template <class T>
    T* keep(engine::Node* parent, std::shared_ptr<T> node, std::string name, int z = 0) {
        return addNamed(*parent, std::move(node), std::move(name), z);
    }
    void exposeState(std::string name, StateRef member);

    // Hit test: a node's bounding box (in its parent) contains touch_point.
    bool isHit(const engine::Node* node) const { return isHit(node, touch_point); }
    // touch_point in the space of a sub-layer (a sliding panel).
    engine::Vec2 pointIn(const engine::Node* layer) const;

    // Input off now; back on by the named callback (default: the screen's own) after `seconds`.
    void inputOffFor(float seconds, const char* callback = nullptr);
    // The video button: click, video advertisement, input off for 0.8 s.
    void videoButtonTapped();
    // A particle system from `file` at `at`, scaled (sx, sy), kept under `name` at `z` in the
    // screen (or `parent`); reported as a "particle" event. Null when the file gives none.
    engine::ParticleSystem* addParticle(std::string_view file, engine::Vec2 at, int z,
                                        std::string name, engine::Node* parent = nullptr);
    // The reward burst at the screen's burst position, or at `at`.
    void rewardBurst() { rewardBurst(values_.burstPosition); }
    void rewardBurst(engine::Vec2 at);

    void onCleanup() override;

private:
    static bool successorWanted();
    bool init();
    void takeTouch(const engine::Touch& touch);

    ScreenValues values_;
    bool keys_enabled_ = false;
    bool input_on_pending_ = false;
    std::map<std::string, StateRef, std::less<>> state_;
};
