// The director: one running scene, the frame (actions, then callbacks, then drawing), scene
// replacement with or without a transition, input dispatch with the global switch, and the
// engine's services. Exactly one director is current at a time (tests make their own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Telemetry.h"

namespace engine {

class Node;
class Scene;
class GLView;
class EventDispatcher;
// The services: a file that uses one includes its header, so an edit to one service rebuilds
// its users alone.
class FileUtils;
class TextureCache;
class AudioEngine;
class KeyValueStore;
class Random;
class RenderDevice;
class Renderer;
class Texture;

enum class Transition { None, RadialClockwise, PageTurnBackward };
const char* transitionName(Transition t);

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    // The current director (the most recently constructed one still alive).
    static Director& instance();
    // The current director, or null when there is none.
    static Director* current();

    // --- view -------------------------------------------------------------------------------
    GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view);
    // The design size once the view has one; kDefaultDesignSize before.
    Size winSize() const;
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // --- scenes -----------------------------------------------------------------------------
    Scene* runningScene() const { return running_.get(); }
    // Starts the first scene at once; with a scene running it is replaceScene(scene).
    void runWithScene(std::shared_ptr<Scene> scene);
    // Takes effect at the start of the next frame. Dropped when asked for by a scene that is
    // giving way (see mayReplaceScene).
    void replaceScene(std::shared_ptr<Scene> scene, Transition t = Transition::None,
                      float duration = 0);
    bool inTransition() const;
    // A scene gives way from the replace asked for while it runs until it has left: it then
    // no longer acts on the game. Its actions, callbacks and drawing go on, but a replace
    // asked for by it (its handlers, callbacks or actions) is dropped, and its touch and key
    // handlers hear nothing (touches they had claimed end for them as cancels, as when input
    // is off). While a transition is coming or running no scene switches input on (its end
    // does); after a plain replace the leaving scene still may, as nothing else would.
    bool isGivingWay(const Scene* scene) const;
    // False while the scene acting now gives way: a replace asked for now would be dropped,
    // so its successor need not be built at all.
    bool mayReplaceScene() const;

    // --- frame loop -------------------------------------------------------------------------
    void stopAnimation();
    void startAnimation();  // the next frame gets a delta of 0
    bool isAnimating() const { return animating_; }
    // One frame: pending scene switch, actions, callbacks, transition, drawing.
    void mainLoop(float dt);
    uint64_t frameCount() const { return frames_; }
    double time() const { return time_; }  // game seconds (sum of deltas)

    // --- input ------------------------------------------------------------------------------
    void setInputEnabled(bool on);
    bool isInputEnabled() const { return inputEnabled_; }
    // Backends: window pixels, origin top left.
    void handleTouch(TouchPhase phase, Vec2 windowPixels, int id = 0);
    // Scripts and tests: design points.
    void handleTouchDesign(TouchPhase phase, Vec2 design, int id = 0);
    void handleKeyReleased(int keyCode);
    EventDispatcher& dispatcher() { return *dispatcher_; }

    // --- services ---------------------------------------------------------------------------
    FileUtils& files();
    TextureCache& textureCache();
    AudioEngine& audio();
    KeyValueStore& store();
    Random& random();
    void setRenderDevice(RenderDevice* device);
    RenderDevice* renderDevice() const { return device_; }
    Renderer& renderer();
    // Drawn over every scene and transition, in design points; it takes no input and runs no
    // actions (the platform's own furniture, such as a banner the app shows).
    void setOverlay(std::shared_ptr<Node> overlay) { overlay_ = std::move(overlay); }
    Node* overlay() const { return overlay_.get(); }
    // Draws the running scene (and a transition) to the screen target and presents it.
    void drawScene();

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    // Callers build the fields only when hasEventSink(), so a run without a sink costs nothing.
    void emit(std::string_view event, const Fields& fields);
    bool hasEventSink() const { return static_cast<bool>(sink_); }
    // True on the thread that made the director (the main thread); the sink is called there only.
    bool onMainThread() const { return std::this_thread::get_id() == thread_; }

private:
    void liveTextures(std::vector<const Texture*>& out) const;
    void switchScene();
    void enterScene(Scene& scene, Transition t, float duration);
    void leaveScene(std::shared_ptr<Scene> scene);
    void finishTransition();
    void drawTransition();
    void releaseTransitionTargets();
    void collectFrameNodes(const std::shared_ptr<Node>& node);
    class Acting;
    std::unique_ptr<GLView> view_;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;
    Scene* acting_ = nullptr;  // the scene whose handler, callback or action runs now
    std::shared_ptr<Node> overlay_;
    struct TransitionState;
    std::unique_ptr<TransitionState> transition_;
    Transition pendingTransition_ = Transition::None;
    float pendingDuration_ = 0;
    bool animating_ = true;
    bool resumeWithZero_ = false;
    bool inputEnabled_ = true;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    double time_ = 0;
    std::unique_ptr<EventDispatcher> dispatcher_;
    struct Services;
    std::unique_ptr<Services> services_;
    RenderDevice* device_ = nullptr;
    EventSink sink_;
    Director* previous_ = nullptr;
    std::thread::id thread_ = std::this_thread::get_id();
    std::vector<std::shared_ptr<Node>> frameNodes_;  // this frame's nodes, kept alive through it
    std::vector<Touch> touches_;                     // touches in progress, by id
};

// Shortcut for game code.
inline Director& director() {
    return Director::instance();
}

}  // namespace engine
