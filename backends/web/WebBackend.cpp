// The browser backend; see the header for what it does and its limits.
#include "web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "web/SyncThreads.h"

namespace backends {

namespace {

// Connects an engine::Director to the page's canvas and browser events. The constructor makes
// window, renderer and device, then registers the view factory and the visibility callback.
// launch() starts the app and makes sure a view exists, and startLoop() has the browser call
// loopCallback(), which polls events, runs a frame, runs queued threads and calls the page's hook.
// The touch state is shared by handleEvent() and background(), while background_ holds back
// frame() but not event polling.
constexpr float kDesignWidth = engine::kDefaultDesignSize.width;
constexpr float kDesignHeight = engine::kDefaultDesignSize.height;
// The longest frame passed on: a tab that stalled does not make the game jump.
constexpr double kMaxFrameSeconds = 0.1;
// Weight of the newest frame in the frame cost's running average (about a second of frames).
constexpr double kCostSmoothing = 1.0 / 60;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// `data` is the backend the constructor registered. Returning EM_FALSE leaves the event unconsumed
// for the browser.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    if (e->hidden)
        backend->background();
    else
        backend->foreground();
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend(WebOptions options) : options_(std::move(options)) {
    if (options_.audio) audio_ = std::make_unique<SdlAudioDevice>();
    // The cast gives both branches of the conditional a common pointer type. With audio off, the
    // silent member is the device.
    director_.audio().setDevice(audio_ ? static_cast<engine::AudioDevice*>(audio_.get())
                                       : &silent_);
    if (video_.ok) {
        // The page behind shows nowhere: the canvas is opaque.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        window_.reset(SDL_CreateWindow("quillane", 0, 0, options_.width, options_.height, 0));
        if (window_)
            renderer_.reset(SDL_CreateRenderer(
                window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (!renderer_ && window_) {
            // No WebGL: SDL draws in memory and puts the pixels on the canvas. The window is
            // made anew, as the failed attempt left it set up for OpenGL; the old one goes
            // first, as it takes the canvas's event handlers with it.
            const std::string webgl = SDL_GetError();
            // The window is emptied in a step of its own because reset(SDL_CreateWindow(...))
            // alone would make the new window before destroying the old one. The WebGL error was
            // copied first, as later SDL calls can overwrite the text of SDL_GetError().
            window_.reset();
            window_.reset(SDL_CreateWindow("quillane", 0, 0, options_.width, options_.height, 0));
            if (window_)
                renderer_.reset(SDL_CreateRenderer(
                    window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
            if (!renderer_)
                drawProblem_ = "no WebGL (" + webgl + ") and no 2D canvas (" + SDL_GetError() + ")";
        }
        // Reached only when the first window failed. If the second one failed, the fallback above
        // has already stored both errors.
        if (!window_ && drawProblem_.empty())
            drawProblem_ = std::string("no canvas: ") + SDL_GetError();
        if (!renderer_) {
            engine::log("web: cannot draw on the canvas: %s", drawProblem_.c_str());
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_.get(), &info);
            rendererName_ = info.name;
            engine::log("canvas %dx%d, renderer %s", options_.width, options_.height, info.name);
            device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), TextureFilter::Linear);
            // Showing the picture is left to the presentFrame() calls in frame() and screenshot(),
            // so screenshot() can read the pixels before they are shown.
            device_->setDeferredPresent(true);
            director_.setRenderDevice(device_.get());
        }
    } else {
        drawProblem_ = std::string("no video: ") + SDL_GetError();
    }
    // Registered even when no renderer could be made, so launch() still gets a view and the app
    // can run undrawn.
    engine::GLView::setFactory([this](std::string_view name) { return createView(name); });
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibilityChange);
}

// The main loop, the visibility callback and the view factory all hold `this`, so they are
// released before the members are destroyed.
WebBackend::~WebBackend() {
    stopLoop();
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    engine::GLView::setFactory(nullptr);
    director_.audio().setDevice(nullptr);
}

std::unique_ptr<engine::GLView> WebBackend::createView(std::string_view name) {
    int w = options_.width, h = options_.height;
    if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
    return std::make_unique<engine::GLView>(std::string(name), engine::Size(float(w), float(h)));
}

// The app is kept by pointer, even when its launch fails, and later background and foreground
// changes go to it. It must therefore outlive its use here.
bool WebBackend::launch(engine::Application& app) {
    app_ = &app;
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        engine::log("web: the application did not launch");
        return false;
    }
    if (!director_.openGLView()) {
        auto view = createView(options_.defaultViewName);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::ExactFit);
        director_.setOpenGLView(std::move(view));
    }
    return true;
}

void WebBackend::loopCallback(void* data) {
    auto* self = static_cast<WebBackend*>(data);
    const double now = emscripten_get_now();
    // Milliseconds become seconds, with a cap: 16 ms since the last frame gives 0.016, a stall of
    // 3 s gives 0.1.
    const double dt = std::min((now - self->lastFrameMs_) / 1000.0, kMaxFrameSeconds);
    self->lastFrameMs_ = now;
    self->pollEvents();
    self->frame(float(dt));
    // Work handed to threads lands before the next frame.
    runPendingThreads();
    const double cost = emscripten_get_now() - now;
    // The average starts at 0 and climbs: with steady 6 ms frames it reads 0.1 after the first and
    // about 3.8 after 60. The hook runs after the measurement, so its time is not counted.
    self->frameCostMs_ += (cost - self->frameCostMs_) * kCostSmoothing;
    if (self->afterFrame_) self->afterFrame_();
}

void WebBackend::startLoop() {
    if (looping_) return;
    looping_ = true;
    // Without this the first frame would count the time since the clock's start and be passed on
    // at the full cap.
    lastFrameMs_ = emscripten_get_now();
    // A rate of 0 ties the callback to the browser's animation frames, and EM_FALSE makes the call
    // return instead of unwinding the caller's stack.
    emscripten_set_main_loop_arg(&WebBackend::loopCallback, this, 0, EM_FALSE);
}

void WebBackend::stopLoop() {
    if (!looping_) return;
    looping_ = false;
    emscripten_cancel_main_loop();
}

void WebBackend::frame(float dt) {
    if (background_ || !director_.isAnimating()) return;
    director_.mainLoop(dt);
    // Without a renderer the director still advances; only the presenting is left out.
    if (device_) device_->presentFrame();
}

void WebBackend::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

// Sizes of zero or less are ignored and the last size stays. If there is no view yet nothing is
// lost, as createView() reads the window's size.
void WebBackend::setCanvasSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_.get(), width, height);
    if (engine::GLView* view = director_.openGLView())
        view->setFrameSize({float(width), float(height)});
}

void WebBackend::handleEvent(const SDL_Event& e) {
    int w = options_.width, h = options_.height;
    // The live size is asked for each event because setCanvasSize() may have moved it away from
    // the options.
    if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (touching_ != Source::None) break;  // one finger, as on the device
            touching_ = Source::Finger;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: x = 0.25 on a canvas 640 wide
            // becomes 160. Mouse positions below are already in pixels.
            lastTouch_ = {e.tfinger.x * float(w), e.tfinger.y * float(h)};
            director_.handleTouch(engine::TouchPhase::Began, lastTouch_);
            break;
        case SDL_FINGERMOTION:
            // Also drops the rest of a finger's movement after cancelTouch(); that finger has to
            // be lifted and put down again to count.
            if (touching_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            lastTouch_ = {e.tfinger.x * float(w), e.tfinger.y * float(h)};
            director_.handleTouch(engine::TouchPhase::Moved, lastTouch_);
            break;
        case SDL_FINGERUP:
            if (touching_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            // Cleared before the director is told, so a handler that ends up in background()
            // cannot cancel a touch that has already ended.
            touching_ = Source::None;
            director_.handleTouch(engine::TouchPhase::Ended,
                                  {e.tfinger.x * float(w), e.tfinger.y * float(h)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive on their own; SDL's mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (touching_ != Source::None) break;
            touching_ = Source::Mouse;
            lastTouch_ = {float(e.button.x), float(e.button.y)};
            director_.handleTouch(engine::TouchPhase::Began, lastTouch_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || touching_ != Source::Mouse) break;
            // The button was let go without a release event arriving here, for instance outside
            // the canvas, so the touch is cancelled at its last known place.
            if ((e.motion.state & SDL_BUTTON_LMASK) == 0) {
                cancelTouch();
            } else {
                lastTouch_ = {float(e.motion.x), float(e.motion.y)};
                director_.handleTouch(engine::TouchPhase::Moved, lastTouch_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release after a cancelled touch stops here, so the director gets no Ended without
            // a Began.
            if (touching_ != Source::Mouse) break;
            touching_ = Source::None;
            director_.handleTouch(engine::TouchPhase::Ended,
                                  {float(e.button.x), float(e.button.y)});
            break;
        case SDL_WINDOWEVENT:
            // Once focus is gone the release may never arrive, which would leave touching_ set and
            // block later touches.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouch();
            break;
        case SDL_KEYUP:
            // Acting on the release gives one back press per stroke, as a held key repeats only
            // its key-down event.
            if (isBackKey(e.key.keysym.sym)) backKey();
            break;
        default:
            break;
    }
}

void WebBackend::cancelTouch() {
    if (touching_ == Source::None) return;
    touching_ = Source::None;
    director_.handleTouch(engine::TouchPhase::Cancelled, lastTouch_);
}

// Both the page and the visibility callback can call this; the flag lets a repeated call pass
// without telling the app twice. The touch is cancelled before the app hears of the change. With
// no app launched, the director is paused directly.
void WebBackend::background() {
    if (background_) return;
    background_ = true;
    cancelTouch();
    if (app_)
        app_->applicationDidEnterBackground();
    else
        director_.stopAnimation();
}

void WebBackend::foreground() {
    if (!background_) return;
    background_ = false;
    // Time spent hidden is dropped, otherwise the first frame back would be passed on at up to the
    // 0.1 s cap.
    lastFrameMs_ = emscripten_get_now();
    if (app_)
        app_->applicationWillEnterForeground();
    else
        director_.startAnimation();
}

void WebBackend::backKey() {
    director_.handleKeyReleased(engine::KeyBack);
}

// Draws directly instead of through frame(), so it passes no time on and also works in the
// background. The device must read the pixels before presentFrame(), which runs even when saving
// failed.
bool WebBackend::screenshot(const std::string& path) {
    if (!device_) return false;
    // Read in the same task as the drawing: the browser clears the canvas once it shows it.
    director_.drawScene();
    const bool saved = device_->saveScreenPng(path);
    device_->presentFrame();
    return saved;
}

}  // namespace backends
