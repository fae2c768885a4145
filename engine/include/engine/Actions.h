// Timed actions. Build them with the factory functions below and hand them to Node::runAction.
// An interval action's last step sets its end value exactly; moves are relative and add up.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called when the action starts (again) on `target`.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over once the action is done (for
    // sequences), or a negative value while it still runs.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

// Base of actions that last `duration` seconds; subclasses implement update(t) for t in 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    float duration_;
    double elapsed_ = 0;  // summed in double so that many frame deltas meet the duration
    bool done_ = false;
    bool firstStep_ = true;
};

enum class Ease { Linear, BackOut, BackInOut };
float applyEase(Ease ease, float t);

namespace act {
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr moveTo(float duration, Vec2 target);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float sx, float sy);
ActionPtr rotateTo(float duration, float degrees);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr fadeOut(float duration);
ActionPtr delay(float duration);
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> fn);
// Plays the frames in turn, `delay` seconds each, `loops` times (the last frame stays).
ActionPtr animate(std::vector<SpriteFrame> frames, float delay, int loops = 1);
// Convenience: the frames from picture files, each decoded when it is first drawn.
ActionPtr animateFiles(const std::vector<std::string>& files, float delay, int loops = 1);
ActionPtr ease(Ease ease, ActionPtr inner);
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr repeatForever(ActionPtr inner);

template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(v));
}
}  // namespace act

}  // namespace engine
