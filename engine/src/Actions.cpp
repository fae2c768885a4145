/*
 * Drives timed and instant changes on a node through one protocol. start binds an action to its
 * node and rewinds it; step then takes a frame's delta and returns -1 while the action still runs,
 * or the time it did not need once it has ended. Timed actions share IntervalAction::step, which
 * turns elapsed time into a progress value and hands it to update, where the node is changed.
 * Sequence and RepeatForever build on the leftover time, passing it to the next step or round so
 * that chains do not drift with the frame rate. The act functions wrap the classes as ActionPtr,
 * and start has to come before the first step.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Float sums of frame deltas may land a hair short of a duration; that counts as reached.
constexpr double kTimeSlack = 1e-6;

// Moves are relative: every step adds the change of its own progress to wherever the node is
// now (by moving its idea of the start along with any outside change), so moves in flight add
// up and a jump during a move keeps the rest of it.
class MoveBy : public IntervalAction {
public:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // previous_ holds the position this move wrote last; update takes any difference from it
        // as someone else's change.
        start_ = previous_ = target->position();
        disturbed_ = false;
    }
    void update(float t) override {
        const Vec2 now = target_->position();
        if (!(now == previous_)) {
            // With start (0,0) and delta (100,0), the half-way step writes (50,0). If other code
            // then puts the node at (80,0), start_ becomes (30,0) and the move ends at (130,0).
            start_ += now - previous_;
            disturbed_ = true;
        }
        Vec2 p = start_ + delta_ * t;
        // start_ + delta_ can miss the goal by a rounding error, so an undisturbed move lands on
        // the stored value. A disturbed one keeps its shifted end instead of snapping back.
        if (t == 1 && !disturbed_ && exactEnd_) p = *exactEnd_;
        target_->setPosition(p);
        previous_ = p;
    }

protected:
    Vec2 delta_;
    Vec2 start_, previous_;
    bool disturbed_ = false;
    // Empty for a plain MoveBy, which has no absolute goal to land on.
    std::optional<Vec2> exactEnd_;
};

class MoveTo : public MoveBy {
public:
    MoveTo(float duration, Vec2 target) : MoveBy(duration, {}), goal_(target) {}
    void start(Node* target) override {
        MoveBy::start(target);
        // The distance is measured at each start, not at construction, because the node may have
        // moved by then. It needs the position before the first update changes it.
        delta_ = goal_ - target->position();
        exactEnd_ = goal_;
    }

private:
    Vec2 goal_;
};

// Writes absolute values from the scale read at start, so a scale set by other code during the run
// is overwritten on the next step, unlike with MoveBy.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        startX_ = target->scaleX();
        startY_ = target->scaleY();
    }
    void update(float t) override {
        if (t == 1) {
            target_->setScale(endX_, endY_);
            return;
        }
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        start_ = target->rotation();
        // The shorter way round: the difference brought into [-180, 180].
        turn_ = static_cast<float>(std::remainder(double(end_) - start_, 360.0));
    }
    // From 350 to 10 the difference of -340 becomes a turn of 20, so the steps run from 350
    // towards 370 and the last one writes 10, the same angle. A goal whole turns away gives no
    // visible turn.
    void update(float t) override { target_->setRotation(t == 1 ? end_ : start_ + turn_ * t); }

private:
    float end_;
    float start_ = 0, turn_ = 0;
};

// Takes the degrees as they are, without the shortening RotateTo does: 720 turns twice.
class RotateBy : public IntervalAction {
public:
    RotateBy(float duration, float degrees) : IntervalAction(duration), turn_(degrees) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        start_ = target->rotation();
    }
    void update(float t) override { target_->setRotation(start_ + turn_ * t); }

private:
    float turn_;
    float start_ = 0;
};

class FadeOut : public IntervalAction {
public:
    explicit FadeOut(float duration) : IntervalAction(duration) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        start_ = target->opacity();
    }
    void update(float t) override {
        // Eased progress can leave 0 to 1. At 1.1 a start of 200 gives -20, and a dip below 0 can
        // pass 255; either would be out of range for the uint8_t cast.
        const float o = std::clamp(start_ * (1 - t), 0.0f, 255.0f);
        target_->setOpacity(static_cast<uint8_t>(std::lround(o)));
    }

private:
    float start_ = 255;
};

// Changes nothing on the node; IntervalAction::step still counts the time, which holds back
// whatever follows in a Sequence.
class Delay : public IntervalAction {
public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

// Takes no time: runs once on its first step and hands the whole delta on.
class Instant : public Action {
public:
    void start(Node* target) override {
        Action::start(target);
        // Clearing the flag lets the same object run again in the next round of a repeat.
        done_ = false;
    }
    float step(float dt) override {
        if (!done_) {
            // Set before run(), so a callback that gets back here finds the action done and does
            // not run it twice.
            done_ = true;
            run();
        }
        return std::max(0.0f, dt);
    }
    bool isDone() const override { return done_; }

protected:
    virtual void run() = 0;

private:
    bool done_ = false;
};

class Show : public Instant {
    void run() override { target_->setVisible(true); }
};

class Hide : public Instant {
    void run() override { target_->setVisible(false); }
};

class Call : public Instant {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

private:
    void run() override {
        // An empty std::function would throw when called, so it counts as a step that does
        // nothing.
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

class Animate : public IntervalAction {
public:
    // The duration covers all rounds: 4 frames at 0.1 with 2 loops take 0.8. Loops below 1 count
    // as 1. The base is initialised before the members, so frames.size() is read before the vector
    // is moved away.
    Animate(std::vector<SpriteFrame> frames, float delay, int loops)
        : IntervalAction(static_cast<float>(frames.size()) * delay * float(std::max(loops, 1))),
          frames_(std::move(frames)),
          loops_(std::max(loops, 1)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // Null when the node is not a Sprite; the action then shows nothing but still takes its
        // full time.
        sprite_ = dynamic_cast<Sprite*>(target);
        // No real index is -1, so the first update sets a frame even when that is frame 0.
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        const long total = static_cast<long>(frames_.size()) * loops_;
        // A step that lands on a frame boundary shows the new frame.
        long index = static_cast<long>(std::floor(double(t) * double(total) + 1e-4));
        // With 3 frames and 2 loops, total is 6: progress 0.5 gives index 3, which wraps to frame
        // 0 of the second round. Progress 1 gives 6, one past the end, and is held at 5, the last
        // frame. Eased progress below 0 is held at 0.
        index = std::clamp(index, 0L, total - 1);
        if (index == shown_) return;
        shown_ = index;
        sprite_->setDisplayFrame(frames_[static_cast<size_t>(index) % frames_.size()]);
    }

private:
    std::vector<SpriteFrame> frames_;
    int loops_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

// Keeps its own clock and uses the inner action just for start and update. The inner step is not
// called, so the inner elapsed time and done flag stay as start left them.
class Eased : public IntervalAction {
public:
    // The base reads inner->duration() before inner_ takes the pointer; base initialisation comes
    // first, so the order is guaranteed.
    Eased(Ease ease, std::unique_ptr<IntervalAction> inner)
        : IntervalAction(inner->duration()), ease_(ease), inner_(std::move(inner)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    void update(float t) override { inner_->update(applyEase(ease_, t)); }

private:
    Ease ease_;
    std::unique_ptr<IntervalAction> inner_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        // Null steps are dropped here because step dereferences each entry unchecked.
        std::erase_if(steps_, [](const ActionPtr& a) { return !a; });
    }
    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        // Steps are not started here but when their turn comes: a MoveTo, for one, must measure
        // from where the step before left the node.
        currentStarted_ = false;
        done_ = false;
    }
    // Each step starts when the one before ends and gets the time that one left over, so an
    // instant step runs in the same frame as the end of the step before it.
    float step(float dt) override {
        if (done_) return std::max(0.0f, dt);
        float left = std::max(0.0f, dt);
        while (current_ < steps_.size()) {
            Action* s = steps_[current_].get();
            if (!currentStarted_) {
                s->start(target_);
                currentStarted_ = true;
            }
            const float rest = s->step(left);
            // The current step used up all the time; it continues on the next frame without a new
            // start.
            if (rest < 0) return -1;
            // With a delay of 0.3 followed by a call, a delta of 0.5 leaves 0.2 after the delay.
            // The call runs at once and the sequence returns that 0.2.
            left = rest;
            ++current_;
            currentStarted_ = false;
        }
        // An empty sequence gets here on its first step and returns the whole delta.
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }

private:
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    bool done_ = false;
};

// Does not finish by itself, so steps placed after it in a Sequence are not reached.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    float step(float dt) override {
        float left = std::max(0.0f, dt);
        for (;;) {
            const float rest = inner_->step(left);
            if (rest < 0) return -1;
            // The restart comes before the check below, so the inner action is ready for the next
            // frame whichever way the loop goes. With an inner length of 0.5 and a delta of 1.2,
            // two rounds end, leaving 0.7 and then 0.2, and the third is 0.2 in.
            inner_->start(target_);
            // An inner action that took no time goes round again next frame, not forever now.
            if (!(rest > 0) || !(rest < left)) return -1;
            left = rest;
        }
    }
    bool isDone() const override { return false; }

private:
    ActionPtr inner_;
};

}  // namespace

void Action::start(Node* target) {
    target_ = target;
}

// Resets all timing, which is what lets repeats and sequences run the same object again. Overrides
// call it first and then read their starting values.
void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    firstStep_ = true;
}

float IntervalAction::step(float dt) {
    if (done_) return std::max(0.0f, dt);
    firstStep_ = false;
    elapsed_ += std::max(0.0f, dt);
    // A duration of zero or less ends on the first step and so never reaches the division below.
    if (duration_ <= 0 || elapsed_ + kTimeSlack >= duration_) {
        done_ = true;
        update(1);
        // At 0.4 of 0.5, a delta of 0.25 brings elapsed to 0.65 and leaves 0.15. An end reached
        // through the slack would give a tiny negative, which callers would read as still running,
        // hence the floor at 0.
        return static_cast<float>(std::max(0.0, elapsed_ - std::max(0.0f, duration_)));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1;
}

// Maps 0 to 0 and 1 to 1, but the back curves overshoot between: BackOut gives about 1.09 at 0.5,
// BackInOut about -0.1 at 0.25 and 1.1 at 0.75. An update that can be eased has to cope with such
// values.
float applyEase(Ease ease, float t) {
    const double x = t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::BackOut: {
            constexpr double s = 1.70158;
            const double u = x - 1;
            return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
        }
        case Ease::BackInOut: {
            constexpr double s = 1.70158 * 1.525;
            double t2 = x * 2;
            // The first half pulls back below 0 before moving on; the second mirrors it around the
            // end, and both meet at 0.5.
            if (t2 < 1) return static_cast<float>(0.5 * t2 * t2 * ((s + 1) * t2 - s));
            t2 -= 2;
            return static_cast<float>(0.5 * (t2 * t2 * ((s + 1) * t2 + s)) + 1);
        }
    }
    return t;
}

namespace act {

ActionPtr moveBy(float duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
}
ActionPtr moveTo(float duration, Vec2 target) {
    return std::make_unique<MoveTo>(duration, target);
}
ActionPtr scaleTo(float duration, float scale) {
    return std::make_unique<ScaleTo>(duration, scale, scale);
}
ActionPtr scaleTo(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy);
}
ActionPtr rotateTo(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}
ActionPtr rotateBy(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}
ActionPtr fadeOut(float duration) {
    return std::make_unique<FadeOut>(duration);
}
ActionPtr delay(float duration) {
    return std::make_unique<Delay>(duration);
}
ActionPtr show() {
    return std::make_unique<Show>();
}
ActionPtr hide() {
    return std::make_unique<Hide>();
}
ActionPtr call(std::function<void()> fn) {
    return std::make_unique<Call>(std::move(fn));
}

ActionPtr animate(std::vector<SpriteFrame> frames, float delay, int loops) {
    return std::make_unique<Animate>(std::move(frames), delay, loops);
}

ActionPtr animateFiles(const std::vector<std::string>& files, float delay, int loops) {
    std::vector<SpriteFrame> frames;
    frames.reserve(files.size());
    // Decoded when shown: a long animation costs only the frames that are drawn.
    for (const auto& f : files) frames.push_back(SpriteFrame::fromFileDeferred(f));
    return animate(std::move(frames), delay, loops);
}

// Only timed actions can be eased; anything else is returned as it is.
ActionPtr ease(Ease ease, ActionPtr inner) {
    // A null inner also gives null here and is returned as null.
    auto* timed = dynamic_cast<IntervalAction*>(inner.get());
    if (!timed) return inner;
    // Ownership passes from inner to the typed pointer; without the release both would delete the
    // action.
    inner.release();
    return std::make_unique<Eased>(ease, std::unique_ptr<IntervalAction>(timed));
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}

ActionPtr repeatForever(ActionPtr inner) {
    // RepeatForever uses its inner action unchecked, so null is passed on instead; a Sequence
    // drops it.
    if (!inner) return nullptr;
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace act

}  // namespace engine
