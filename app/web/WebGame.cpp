#include "web/WebGame.h"

#include "engine/Jni.h"
#include "engine/RenderTarget.h"
#include "shell/AdmobHelper.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"

namespace player {

namespace {

constexpr const char kViewName[] = "quillane";

}  // namespace

WebGame::WebGame(const SessionOptions& options, Recorder& recorder, bool scripted, WebHooks hooks)
    : options_(options), backend_({.audio = !scripted, .defaultViewName = kViewName}) {
    resetGlobals();
    backend_.director().setEventSink(hooks.sink ? std::move(hooks.sink) : recorder.sink());
    configureDirector(backend_.director(), options_, nullptr);
    if (scripted && backend_.ok()) {
        screenless_ = std::make_unique<ScreenlessDevice>(backend_.device());
        backend_.director().setRenderDevice(screenless_.get());
    }
    activity_ = std::make_unique<DesktopActivity>(DesktopActivityOptions{
        .classPath = AppActivityClassName,
        .scaleLevel = options_.bannerScale,
        .removed = options_.missingMethods,
        .askYesNo = std::move(hooks.askYesNo),
        .quit = std::move(hooks.quit),
    });
}

WebGame::~WebGame() {
    engine::waitForPendingSaves();
    engine::setJniBridge(nullptr);
    backend_.director().setEventSink({});
}

bool WebGame::launch(std::string& error) {
    engine::setJniBridge(activity_.get());
    app_ = std::make_unique<TracedApplication>(quillane_android_app_init());
    if (!backend_.launch(*app_)) {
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
