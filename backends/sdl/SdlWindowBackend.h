// Runs an engine::Application in a desktop window with SDL2: the view factory makes the window and
// its renderer (hardware, else software), the frame loop runs at the director's interval with the
// real elapsed time, the left mouse button is the one touch, Escape and Backspace are the back key,
// minimising sends the app to the background and restoring brings it back.
//
// Limits: one window per process; the OpenGL context attributes the app asks for are not used
// (SDL's renderer picks its own); multi-touch is not passed on (SDL's touch-to-mouse events give
// the first finger).
#pragma once

#include <SDL.h>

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

struct WindowOptions {
    // Window size in pixels; 0 by 0 picks the portrait design size scaled to fit the display.
    int width = 0, height = 0;
    bool softwareRenderer = false;
    // With screenshotAfterFrames > 0: the window is captured to this PNG after that many frames and
    // the loop ends (run() returns non-zero when the capture failed).
    std::string screenshotPath;
    int screenshotAfterFrames = 0;
    // Name of the view made when the app makes none.
    std::string defaultViewName = "engine";
    // Above 0: every frame passes this many seconds on, whatever time it took (a recorded
    // session then replays headless frame for frame); 0: the real elapsed time.
    double fixedFrameSeconds = 0;
};

class SdlWindowBackend {
public:
    explicit SdlWindowBackend(WindowOptions options = {});
    ~SdlWindowBackend();
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // Set up files, store and so on here before run().
    engine::Director& director() { return director_; }
    // Launches the app and runs frames until the window closes or requestQuit(). Returns the
    // process exit code.
    int run(engine::Application& app);
    void requestQuit() { quit_ = true; }
    // Asks the player in a message box; false when the answer is no or no box can be shown.
    bool askYesNo(const std::string& title, const std::string& text);

    SDL_Window* window() const { return window_.get(); }
    SdlRenderDevice* renderDevice() const { return device_.get(); }
    // The window size chosen for a display whose usable area is `usable` (pixels).
    static SDL_Point fittedWindowSize(SDL_Rect usable);

private:
    std::unique_ptr<engine::GLView> createView(std::string_view name);
    void handleEvent(const SDL_Event& e, engine::Application& app);
    void enterBackground(engine::Application& app);
    void enterForeground(engine::Application& app);
    void frameLoop(engine::Application& app);

    WindowOptions options_;
    // Declaration order is teardown order reversed: the director goes first, SDL last.
    SdlVideo video_;
    std::unique_ptr<SdlAudioDevice> audio_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
    engine::Director director_;
    bool quit_ = false;
    bool background_ = false;
    bool touching_ = false;
    engine::Vec2 lastTouch_;  // window pixels
    int exitCode_ = 0;
};

}  // namespace backends
