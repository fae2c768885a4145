// The headless backend; see the header for what it does and its limits.
#include "headless/HeadlessBackend.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"

namespace backends {

namespace {

// Drives a director by hand: each step makes sure a view exists, then runs one main loop pass of
// fixed length, and capture reads the result back from the memory surface. The constructor
// connects the director to its render device, audio and seed, and installs a view factory that
// gives views the surface size. drawn_ tells whether a frame has been drawn yet. Lifecycle calls
// go to the launched app, or to the director when there is none.
constexpr float kDesignWidth = engine::kDefaultDesignSize.width;
constexpr float kDesignHeight = engine::kDefaultDesignSize.height;

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    // If the surface or the renderer fails, renderer_ stays null, no device is made and ok() is
    // false; the rest of the constructor still runs.
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        engine::log("headless: cannot make a %dx%d surface: %s", options_.width, options_.height,
                    SDL_GetError());
    } else {
        device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), TextureFilter::Nearest,
                                                    surface_.get());
        director_.setRenderDevice(device_.get());
    }
    director_.audio().setDevice(&audio_);
    director_.random().seed(options_.seed);
    const engine::Size frame(float(options_.width), float(options_.height));
    // The lambda holds the size by value, so it does not depend on this object's lifetime.
    engine::GLView::setFactory([frame](std::string_view name) {
        return std::make_unique<engine::GLView>(std::string(name), frame);
    });
}

// Runs before the members are destroyed, so the director lets go of audio_ while both still exist.
HeadlessBackend::~HeadlessBackend() {
    engine::GLView::setFactory(nullptr);
    director_.audio().setDevice(nullptr);
}

bool HeadlessBackend::launch(engine::Application& app) {
    // Borrowed, not owned: the app must outlive later background and foreground calls.
    app_ = &app;
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        engine::log("headless: the application did not launch");
        return false;
    }
    return true;
}

void HeadlessBackend::ensureView() {
    // A view the app set during launch is kept, along with its own design size.
    if (director_.openGLView()) return;
    auto view = engine::GLView::create(options_.defaultViewName);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director_.setOpenGLView(std::move(view));
}

void HeadlessBackend::step() {
    ensureView();
    director_.mainLoop(kStep);
    if (director_.isAnimating()) drawn_ = true;
}

void HeadlessBackend::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void HeadlessBackend::runFor(double seconds) {
    // With steps of 1/60 s, 0.02 s is 1.2 steps and runs one frame; 0.03 s is 1.8 and runs two.
    runFrames(static_cast<int>(std::lround(seconds / kStep)));
}

bool HeadlessBackend::capture(engine::Image& out) {
    if (!device_) return false;
    if (!drawn_) {
        ensureView();
        director_.drawScene();
        drawn_ = true;
    }
    return device_->readScreen(out);
}

bool HeadlessBackend::screenshot(const std::string& path) {
    engine::Image image;
    return capture(image) && writePng(path, image);
}

void HeadlessBackend::background() {
    if (app_)
        app_->applicationDidEnterBackground();
    else
        director_.stopAnimation();
}

void HeadlessBackend::foreground() {
    if (app_)
        app_->applicationWillEnterForeground();
    else
        director_.startAnimation();
}

void HeadlessBackend::touchBegan(engine::Vec2 design, int id) {
    director_.handleTouchDesign(engine::TouchPhase::Began, design, id);
}

void HeadlessBackend::touchMoved(engine::Vec2 design, int id) {
    director_.handleTouchDesign(engine::TouchPhase::Moved, design, id);
}

void HeadlessBackend::touchEnded(engine::Vec2 design, int id) {
    director_.handleTouchDesign(engine::TouchPhase::Ended, design, id);
}

// No frame runs between the two phases; a caller that needs one while the finger is down must send
// them separately.
void HeadlessBackend::tap(engine::Vec2 design, int id) {
    touchBegan(design, id);
    touchEnded(design, id);
}

void HeadlessBackend::backKey() {
    director_.handleKeyReleased(engine::KeyBack);
}

}  // namespace backends
