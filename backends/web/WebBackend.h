// Runs an engine::Application in a browser page, with SDL2 built for Emscripten: the window is
// the page's canvas, drawn through SDL's OpenGL ES 2 renderer (WebGL), or SDL's software
// renderer into the canvas where the browser has no WebGL; the frame loop runs from
// the browser's animation frame (emscripten_set_main_loop) with the real elapsed time, or frame
// by frame at a fixed step for the scripted player. The page becoming hidden sends the app to the
// background and visible again brings it back. The first finger on the canvas and the left
// mouse button are the one touch, corrected to design points by the view as in the desktop
// window (later fingers are ignored); Escape, Backspace and the browser's back (the page calls
// backKey()) are the back key.
//
// Limits: one backend per page. The canvas's pixel size is what the page asks for
// (setCanvasSize); its size on screen is the page's business (CSS). Audio plays once the page
// has been touched, as browsers require.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "sdl/SdlAudioDevice.h"
#include "sdl/SdlHandles.h"
#include "sdl/SdlRenderDevice.h"

namespace backends {

struct WebOptions {
    int width = int(engine::kDefaultDesignSize.width);  // canvas pixels at start
    int height = int(engine::kDefaultDesignSize.height);
    bool audio = true;  // false: silent (the scripted player)
    // Name of the view made when the app makes none.
    std::string defaultViewName = "web";
};

class WebBackend {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit WebBackend(WebOptions options = {});
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // False when the canvas or its renderer could not be made (then nothing draws).
    bool ok() const { return device_ != nullptr; }
    // The SDL renderer drawing the canvas ("" when none), and why none could be made.
    const std::string& rendererName() const { return rendererName_; }
    const std::string& drawProblem() const { return drawProblem_; }
    engine::Director& director() { return director_; }
    SdlRenderDevice& device() { return *device_; }

    // Runs the app's launch and makes the default view when the app made none.
    bool launch(engine::Application& app);
    // Hands the frame loop to the browser: from now on every animation frame polls the events
    // and runs one frame of the elapsed time. Returns at once.
    void startLoop();
    void stopLoop();
    // Called after every frame of the loop (the page persists what the frame wrote).
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

    // One frame of `dt` seconds; no frame runs in the background.
    void frame(float dt);
    // Pending browser input passed on to the director.
    void pollEvents();

    // The canvas's pixel size (the page fits it to the screen); the view follows.
    void setCanvasSize(int width, int height);
    void background();
    void foreground();
    bool inBackground() const { return background_; }
    void backKey();
    // What the loop's frames cost the page lately, in milliseconds (events, the frame, drawing):
    // an average over about a second.
    double frameCostMs() const { return frameCostMs_; }
    // Draws the scene now and writes what the canvas shows as a PNG.
    bool screenshot(const std::string& path);

private:
    std::unique_ptr<engine::GLView> createView(std::string_view name);
    void handleEvent(const SDL_Event& e);
    void cancelTouch();
    static void loopCallback(void* self);

    WebOptions options_;
    // Declaration order is teardown order reversed: the director goes first, SDL last.
    // The page owns the keyboard's other keys (reload, developer tools).
    SdlVideo video_{SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas"};
    std::unique_ptr<SdlAudioDevice> audio_;
    engine::SilentAudioDevice silent_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
    engine::Director director_;
    engine::Application* app_ = nullptr;
    std::function<void()> afterFrame_;
    bool background_ = false;
    bool looping_ = false;
    double lastFrameMs_ = 0;
    double frameCostMs_ = 0;
    std::string rendererName_;
    std::string drawProblem_;
    // The one touch: the finger that began it, or the mouse.
    enum class Source { None, Finger, Mouse };
    Source touching_ = Source::None;
    SDL_FingerID finger_ = 0;
    engine::Vec2 lastTouch_;  // canvas pixels
};

}  // namespace backends
