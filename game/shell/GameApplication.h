// The game's application object: context attributes, launch, background and foreground.
#pragma once

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    // View, frame rate, design canvas, music and volumes, first-run markers, loading screen.
    bool applicationDidFinishLaunching() override;
    // Only stop and start the frame loop; the audio is left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The native entry point the engine's Java side calls when the library is loaded: makes the
// one GameApplication (later calls return the same one).
GameApplication& quillane_android_app_init();
