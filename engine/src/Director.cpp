#include "engine/Director.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Transitions.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/RenderTarget.h"
#include "engine/Store.h"
#include "engine/Texture.h"

namespace engine {

namespace {

std::atomic<Director*> currentDirector{nullptr};

constexpr Color4B kScreenClear{0, 0, 0, 255};
constexpr double kTimeSlack = 1e-6;

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

}  // namespace

struct Director::TransitionState {
    Transition kind = Transition::None;
    float duration = 0;
    double elapsed = 0;
    std::shared_ptr<Scene> out;
    // Pictures of the two scenes, made at the first frame drawn.
    uint32_t outPicture = 0, inPicture = 0;
    Size pictureSize;
};

// Marks the scene whose code runs for the length of a call, so that the director knows who
// asks for a replace or for input.
class Director::Acting {
public:
    Acting(Director& d, Scene* scene) : d_(d), outer_(d.acting_) { d.acting_ = scene; }
    ~Acting() { d_.acting_ = outer_; }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

private:
    Director& d_;
    Scene* outer_;
};

const char* transitionName(Transition t) {
    switch (t) {
        case Transition::None:
            return "None";
        case Transition::RadialClockwise:
            return "RadialClockwise";
        case Transition::PageTurnBackward:
            return "PageTurnBackward";
    }
    return "";
}

// Built in this order (the cache and the audio read through the files), gone in the reverse.
struct Director::Services {
    FileUtils files;
    TextureCache textures{files};
    AudioEngine audio{files};
    KeyValueStore store;
    Random random;
    Renderer renderer{nullptr, &textures};
};

Director::Director()
    : dispatcher_(std::make_unique<EventDispatcher>()), services_(std::make_unique<Services>()) {
    // What a scene giving way would do with a touch or a key would act on the game behind the
    // scene that replaces it, so it hears none from its replace request on.
    dispatcher_->setGate([this] { return !isGivingWay(running_.get()); });
    services_->textures.setLiveTextures(
        [this](std::vector<const Texture*>& out) { liveTextures(out); });
    frameNodes_.reserve(256);
    touches_.reserve(4);
    previous_ = currentDirector.load();
    currentDirector.store(this);
}

Director::~Director() {
    // Whoever listened may be gone already: tearing down reports nothing.
    sink_ = nullptr;
    // Scenes go first, while this director (and its dispatcher) is still the current one.
    if (transition_) {
        // The pictures stay with the device, which may be gone already.
        if (transition_->out) leaveScene(std::move(transition_->out));
        transition_.reset();
    }
    if (running_) leaveScene(std::move(running_));
    next_.reset();
    frameNodes_.clear();
    Director* expected = this;
    if (!currentDirector.compare_exchange_strong(expected, previous_)) {
        // Not the newest one: unlink it from the chain.
        for (Director* d = currentDirector.load(); d; d = d->previous_) {
            if (d->previous_ == this) {
                d->previous_ = previous_;
                break;
            }
        }
    }
}

FileUtils& Director::files() {
    return services_->files;
}
TextureCache& Director::textureCache() {
    return services_->textures;
}
AudioEngine& Director::audio() {
    return services_->audio;
}
KeyValueStore& Director::store() {
    return services_->store;
}
Random& Director::random() {
    return services_->random;
}
Renderer& Director::renderer() {
    return services_->renderer;
}

Director* Director::current() {
    return currentDirector.load(std::memory_order_relaxed);
}

Director& Director::instance() {
    if (Director* d = current()) return *d;
    // Code that runs before anyone made a director gets a process-wide one.
    static Director fallback;
    return *current();
}

// --- view --------------------------------------------------------------------------------------

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    view_ = std::move(view);
}

Size Director::winSize() const {
    if (view_) {
        const Size d = view_->designResolutionSize();
        if (d.width > 0 && d.height > 0) return d;
    }
    return kDefaultDesignSize;
}

// --- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (running_ || next_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    enterScene(*running_, Transition::None, 0);
}

void Director::replaceScene(std::shared_ptr<Scene> scene, Transition t, float duration) {
    if (!scene) return;
    if (!mayReplaceScene()) {
        log("replace dropped: the scene asking for it is giving way");
        return;
    }
    next_ = std::move(scene);
    pendingTransition_ = t;
    pendingDuration_ = duration;
}

bool Director::inTransition() const {
    return transition_ != nullptr;
}

bool Director::isGivingWay(const Scene* scene) const {
    if (!scene) return false;
    if (transition_ && transition_->out.get() == scene) return true;
    return next_ && scene == running_.get();
}

bool Director::mayReplaceScene() const {
    return !isGivingWay(acting_);
}

void Director::enterScene(Scene& scene, Transition t, float duration) {
    scene.onEnter();
    if (!sink_) return;
    const Node* first = scene.children().empty() ? &scene : scene.children().front().get();
    const std::string name = first->name().empty() ? first->typeName() : first->name();
    emit("scene", {{"name", name},
                   {"transition", std::string(transitionName(t))},
                   {"duration", double(duration)}});
}

// The scene leaves with everything its nodes had running.
void Director::leaveScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanupTree();
}

void Director::switchScene() {
    std::shared_ptr<Scene> next = std::move(next_);
    next_.reset();
    if (!next || next == running_) return;
    if (transition_) finishTransition();
    std::shared_ptr<Scene> old = std::move(running_);
    running_ = std::move(next);
    const bool animated = old && pendingTransition_ != Transition::None && pendingDuration_ > 0;
    if (!animated) {
        leaveScene(std::move(old));
        enterScene(*running_, Transition::None, 0);
        return;
    }
    transition_ = std::make_unique<TransitionState>();
    transition_->kind = pendingTransition_;
    transition_->duration = pendingDuration_;
    transition_->out = std::move(old);
    setInputEnabled(false);
    enterScene(*running_, pendingTransition_, pendingDuration_);
}

void Director::finishTransition() {
    if (!transition_) return;
    releaseTransitionTargets();
    std::shared_ptr<Scene> out = std::move(transition_->out);
    transition_.reset();
    leaveScene(std::move(out));
    setInputEnabled(true);
}

void Director::releaseTransitionTargets() {
    if (!transition_) return;
    if (device_) {
        if (transition_->outPicture) device_->destroyTexture(transition_->outPicture);
        if (transition_->inPicture) device_->destroyTexture(transition_->inPicture);
    }
    transition_->outPicture = transition_->inPicture = 0;
}

// --- frame loop --------------------------------------------------------------------------------

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    resumeWithZero_ = true;
}

// What the scenes that are alive show, for the texture cache's budget.
void Director::liveTextures(std::vector<const Texture*>& out) const {
    auto walk = [&out](const auto& self, const Node& node) -> void {
        if (const Texture* t = node.shownTexture()) out.push_back(t);
        for (const auto& child : node.children_) self(self, *child);
    };
    const Node* roots[] = {running_.get(), next_.get(),
                           transition_ ? transition_->out.get() : nullptr, overlay_.get()};
    for (const Node* root : roots)
        if (root) walk(walk, *root);
}

void Director::collectFrameNodes(const std::shared_ptr<Node>& node) {
    frameNodes_.push_back(node);
    for (const auto& child : node->children_) collectFrameNodes(child);
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (resumeWithZero_ || !(dt > 0) || !std::isfinite(dt)) dt = 0;
    resumeWithZero_ = false;
    const uint64_t frame = ++Node::frameSerial_;

    if (next_) switchScene();

    // This frame's nodes, held so that a callback removing one does not destroy it under us;
    // nodes that leave meanwhile are no longer running and are skipped.
    frameNodes_.clear();
    Scene* const out = transition_ ? transition_->out.get() : nullptr;
    if (out) collectFrameNodes(transition_->out);
    const size_t outNodes = frameNodes_.size();
    Scene* const in = running_.get();
    if (running_) collectFrameNodes(running_);
    for (size_t i = 0; i < frameNodes_.size(); ++i) {
        Node& n = *frameNodes_[i];
        if (!n.running_) continue;
        const Acting acting(*this, i < outNodes ? out : in);
        n.stepActions(dt);
        if (n.running_ && n.wantsUpdate()) n.update(dt);
    }
    for (size_t i = 0; i < frameNodes_.size(); ++i) {
        Node& n = *frameNodes_[i];
        if (!n.running_) continue;
        const Acting acting(*this, i < outNodes ? out : in);
        n.tickSchedules(dt, frame);
    }
    frameNodes_.clear();
    dispatchFinishedSaves();  // "file" events of pictures that reached their place

    if (transition_) {
        transition_->elapsed += dt;
        if (transition_->elapsed + kTimeSlack >= transition_->duration) finishTransition();
    }
    ++frames_;
    time_ += dt;
    if (device_) drawScene();
    services_->textures.frameDone();
}

// --- input -------------------------------------------------------------------------------------

void Director::setInputEnabled(bool on) {
    // While a transition is coming or running, only its end (or the platform) switches input
    // on. After a plain replace the leaving scene's switch-on stands: nothing else would.
    const bool transitionAhead =
        transition_ || (next_ && isGivingWay(acting_) && pendingTransition_ != Transition::None &&
                        pendingDuration_ > 0);
    if (on && acting_ && transitionAhead) {
        log("input stays off: a scene change is under way");
        return;
    }
    inputEnabled_ = on;
    if (sink_) emit("input", {{"enabled", on}});
}

void Director::handleTouch(TouchPhase phase, Vec2 windowPixels, int id) {
    const Vec2 design = view_ ? view_->windowToDesign(windowPixels)
                              : Vec2{windowPixels.x, winSize().height - windowPixels.y};
    handleTouchDesign(phase, design, id);
}

void Director::handleTouchDesign(TouchPhase phase, Vec2 design, int id) {
    if (sink_) {
        emit("touch", {{"phase", std::string(phaseName(phase))},
                       {"x", double(design.x)},
                       {"y", double(design.y)}});
    }
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    Touch touch;
    touch.id = id;
    touch.location = design;
    if (phase == TouchPhase::Began || it == touches_.end()) {
        touch.startLocation = touch.previousLocation = design;
        if (it == touches_.end()) {
            touches_.push_back(touch);
        } else {
            *it = touch;
        }
    } else {
        touch.startLocation = it->startLocation;
        touch.previousLocation = it->location;
        *it = touch;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
    }
    const Acting acting(*this, running_.get());
    dispatcher_->dispatchTouch(running_.get(), phase, touch, inputEnabled_);
}

void Director::handleKeyReleased(int keyCode) {
    if (sink_) emit("key", {{"code", int64_t{keyCode}}});
    const Acting acting(*this, running_.get());
    dispatcher_->dispatchKeyReleased(running_.get(), keyCode, inputEnabled_);
}

// --- services and drawing ----------------------------------------------------------------------

void Director::setRenderDevice(RenderDevice* device) {
    if (transition_) {
        // The pictures belonged to the device before; new ones are made on the next frame.
        transition_->outPicture = transition_->inPicture = 0;
    }
    device_ = device;
    services_->renderer = Renderer(device, &services_->textures);
    services_->textures.setDevice(device);
}

void Director::drawScene() {
    if (!device_) return;
    // A screen the device throws away unseen is not walked at all: drawing changes nothing the
    // game sees.
    const auto drawOnScreen = [this](Node* root) {
        if (!device_->drawsCurrentTarget()) return;
        services_->renderer.beginTarget(winSize(), true);
        if (root) root->visit(services_->renderer, AffineTransform::identity());
        services_->renderer.endTarget();
    };
    if (transition_) {
        drawTransition();
    } else {
        device_->setTarget(0);
        device_->clear(kScreenClear);
        drawOnScreen(running_.get());
    }
    if (overlay_) {
        device_->setTarget(0);
        drawOnScreen(overlay_.get());
    }
    device_->present();
}

// Each scene is drawn into a picture of the screen's size, then the two are composited.
void Director::drawTransition() {
    TransitionState& st = *transition_;
    const Size design = winSize();
    device_->setTarget(0);
    // Where nobody sees the screen (a headless run between screenshots) the pictures would be
    // drawn for nothing; they are drawn whenever the screen is.
    if (!device_->drawsCurrentTarget()) return;
    const Size screen = device_->targetSize();
    if (!(screen == st.pictureSize) || !st.outPicture || !st.inPicture) {
        releaseTransitionTargets();
        const int w = std::max(1, int(std::lround(screen.width)));
        const int h = std::max(1, int(std::lround(screen.height)));
        st.outPicture = device_->createTargetTexture(w, h);
        st.inPicture = device_->createTargetTexture(w, h);
        st.pictureSize = screen;
    }
    auto drawInto = [&](uint32_t picture, Scene* scene) {
        device_->setTarget(picture);
        device_->clear(kScreenClear);
        services_->renderer.beginTarget(design, false);
        if (scene) scene->visit(services_->renderer, AffineTransform::identity());
        services_->renderer.endTarget();
    };
    const bool pictures = st.outPicture && st.inPicture;
    if (pictures) {
        drawInto(st.outPicture, st.out.get());
        drawInto(st.inPicture, running_.get());
    }
    device_->setTarget(0);
    device_->clear(kScreenClear);
    services_->renderer.beginTarget(design, true);
    const float progress =
        st.duration > 0 ? float(std::clamp(st.elapsed / st.duration, 0.0, 1.0)) : 1.0f;
    if (!pictures) {
        // No off-screen pictures on this device: show the new scene as it is.
        if (running_) running_->visit(services_->renderer, AffineTransform::identity());
    } else if (st.kind == Transition::PageTurnBackward) {
        transitions::drawPageTurnBackward(services_->renderer, design, st.outPicture, st.inPicture,
                                          progress);
    } else {
        transitions::drawRadialClockwise(services_->renderer, design, st.outPicture, st.inPicture,
                                         progress);
    }
    services_->renderer.endTarget();
}

void Director::emit(std::string_view event, const Fields& fields) {
    if (sink_) sink_(event, fields);
}

}  // namespace engine
