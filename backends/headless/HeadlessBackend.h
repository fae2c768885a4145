// Runs the engine with no window and no display: SDL's software renderer draws into a memory
// surface through the same SdlRenderDevice as the window, frames advance by a fixed 1/60 s, and
// audio is silent (the director's audio engine still reports what is played). Screenshots,
// lifecycle and touch helpers serve scripts and tests.
//
// Limits: one director per backend, and the backend must be the only one alive while it is used; a
// run repeats exactly for the same seed, inputs and steps.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "sdl/SdlHandles.h"
#include "sdl/SdlRenderDevice.h"

namespace backends {

struct HeadlessOptions {
    int width = int(engine::kDefaultDesignSize.width);  // surface pixels
    int height = int(engine::kDefaultDesignSize.height);
    uint32_t seed = 1;
    // Name of the view made when nobody made one before the first frame.
    std::string defaultViewName = "headless";
};

class HeadlessBackend {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // False when the surface or its renderer could not be made (then nothing draws).
    bool ok() const { return device_ != nullptr; }
    engine::Director& director() { return director_; }
    SdlRenderDevice& device() { return *device_; }

    // Runs the app's launch; false when it fails. The view the app makes has the surface size.
    bool launch(engine::Application& app);
    // Without an app: makes a view of the surface size with the 768 by 1024 design canvas, unless
    // there is one already.
    void ensureView();
    // One frame of kStep seconds (makes the default view first when there is none).
    void step();
    void runFrames(int frames);
    // As many frames as fit in `seconds` (rounded to the nearest frame).
    void runFor(double seconds);

    // What the screen shows now: the last frame drawn (drawn first when none has been).
    bool capture(engine::Image& out);
    bool screenshot(const std::string& path);

    // The app's lifecycle callbacks (without an app: the director's frame loop directly).
    void background();
    void foreground();

    // Input in design points (origin bottom left) and the back key.
    void touchBegan(engine::Vec2 design, int id = 0);
    void touchMoved(engine::Vec2 design, int id = 0);
    void touchEnded(engine::Vec2 design, int id = 0);
    void tap(engine::Vec2 design, int id = 0);
    void backKey();

private:
    HeadlessOptions options_;
    // Declaration order is teardown order reversed: the director goes first.
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
    engine::SilentAudioDevice audio_;
    engine::Director director_;
    engine::Application* app_ = nullptr;
    bool drawn_ = false;
};

}  // namespace backends
