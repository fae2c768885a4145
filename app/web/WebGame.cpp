/*
 * Joins the web backend and the game run behind the calls of ScreenGame. The run works on the
 * backend's director, so the backend is built first. launch gets the application from the run and
 * hands it to the backend; frames then go through the backend, and touches and keys straight to
 * the director.
 */
#include "web/WebGame.h"

#include "engine/RenderTarget.h"

namespace player {

namespace {

constexpr const char kViewName[] = "quillane";

}  // namespace

WebGame::WebGame(const SessionOptions& options, Recorder& recorder, bool scripted, WebHooks hooks)
    : backend_({.audio = !scripted, .defaultViewName = kViewName}),
      run_(backend_.director(), options,
           {.sink = hooks.sink ? std::move(hooks.sink) : recorder.sink(),
            .askYesNo = std::move(hooks.askYesNo),
            .quit = std::move(hooks.quit)}) {
    // The wrapper is built around the backend's device, so it is made only once the backend is up.
    if (scripted && backend_.ok()) {
        screenless_ = std::make_unique<ScreenlessDevice>(backend_.device());
        backend_.director().setRenderDevice(screenless_.get());
    }
}

bool WebGame::launch(std::string& error) {
    engine::Application* app = run_.start(error);
    if (!app) return false;
    if (!backend_.launch(*app)) {
        error = "the game did not launch";
        return false;
    }
    return true;
}

void WebGame::frame() {
    backend_.frame(backends::WebBackend::kStep);
    engine::waitForPendingSaves();
}

void WebGame::touch(engine::TouchPhase phase, engine::Vec2 design) {
    backend_.director().handleTouchDesign(phase, design);
}

void WebGame::keyReleased(int code) {
    backend_.director().handleKeyReleased(code);
}

void WebGame::background() {
    backend_.background();
}

void WebGame::foreground() {
    backend_.foreground();
}

bool WebGame::screenshot(const std::string& path, std::string& error) {
    // Drawing is switched off again before the result is looked at, so a failed screenshot does
    // not leave it on for later frames.
    if (screenless_) screenless_->setScreenDrawing(true);
    const bool saved = backend_.screenshot(path);
    if (screenless_) screenless_->setScreenDrawing(false);
    if (saved) return true;
    error = backend_.ok() ? "cannot write " + path : "nothing draws: no WebGL canvas";
    return false;
}

engine::Node* WebGame::runningScene() {
    return backend_.director().runningScene();
}

}  // namespace player
