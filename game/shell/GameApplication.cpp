/*
 * Brings the game up and passes pause and resume on to the director. The launch sets up the view,
 * then music and volumes, then the store handles in Globals, and starts Loading_Screen last, so
 * the first screen finds all of these in place. The application object itself is made once, by
 * quillane_android_app_init.
 */
#include "shell/GameApplication.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/Globals.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

using engine::director;

namespace {

struct LaunchSettings {
    const char* viewName;
    double frameInterval;
    const char* music;
    float musicVolume, effectsVolume;
};
constexpr LaunchSettings kLaunch{.viewName = "quillane",
                                 .frameInterval = 1.0 / 60,
                                 .music = "indian.mp3",
                                 .musicVolume = 0.5f,
                                 .effectsVolume = 1.0f};

constexpr engine::GLContextAttrs kContext{
    .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};

// First-run markers, in the order they are written, each with the handle it is written through.
struct FirstRunMarker {
    const char* key;
    // Address of the global handle, not its value, because the handle is still null when this
    // table is built.
    engine::KeyValueStore** handle;
};
const FirstRunMarker kMarkers[] = {
    {.key = "temp2", .handle = &temp_lang},
    {.key = "temp", .handle = &temp},
};

}  // namespace

void GameApplication::initGLContextAttrs() {
    engine::GLView::setContextAttrs(kContext);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& d = director();
    if (d.openGLView() == nullptr) {
        // If no view can be created the launch goes on without one, hence the second null test
        // below.
        if (auto view = engine::GLView::create(kLaunch.viewName)) d.setOpenGLView(std::move(view));
    }
    d.setDisplayStats(false);
    d.setAnimationInterval(kLaunch.frameInterval);
    if (engine::GLView* view = d.openGLView())
        view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height,
                                      engine::ResolutionPolicy::ExactFit);

    d.audio().playBackgroundMusic(kLaunch.music, true);
    d.audio().setBackgroundMusicVolume(kLaunch.musicVolume);
    d.audio().setEffectsVolume(kLaunch.effectsVolume);

    set_language = &d.store();
    for (const FirstRunMarker& marker : kMarkers) {
        // On the first launch the marker is not 1, so its handle is set and 1 is written and
        // flushed. On later launches the marker is skipped and temp_lang or temp stays null, while
        // set_language is set each time.
        if (d.store().getInteger(marker.key) == 1) continue;
        *marker.handle = &d.store();
        (*marker.handle)->setInteger(marker.key, 1);
        (*marker.handle)->flush();
    }

    d.runWithScene(sceneOf("Loading_Screen"));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    director().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    director().startAnimation();
}

GameApplication& quillane_android_app_init() {
    struct Instance {
        Instance() { engine::log("quillane_android_app_init: GameApplication created"); }
        GameApplication app;
    };
    // A function-local static is constructed once, on the first call, so the log line in its
    // constructor also appears once.
    static Instance instance;
    return instance.app;
}
