// The game as the quillane binary runs it: the director set up from the command line (asset
// search path, data directory and store, device language, seed, event sink), the desktop
// stand-in for the Java activity, and the game's application object, headless or in a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/DesktopActivity.h"
#include "engine/Application.h"
#include "engine/Texture.h"
#include "headless/HeadlessBackend.h"
#include "player/Game.h"
#include "player/InputRecorder.h"
#include "player/ScreenlessDevice.h"
#include "player/Trace.h"

namespace player {

// Name of the key/value store's file in the data directory.
inline constexpr const char kStoreFileName[] = "quillane.store";

struct SessionOptions {
    std::string dataDir;
    std::vector<std::string> searchPaths;  // earlier entries win
    std::string language = "en";
    float bannerScale = 1.0f;  // what "getScaleLevel" answers; 1.0: no banner
    uint32_t seed = 1;
    // Bytes of pictures no screen shows that the texture cache keeps for a return.
    size_t textureBudget = engine::TextureCache::kDefaultBudget;
    std::set<std::string> missingMethods;  // Java method names, or "all"
    std::string jvmClassPath;              // non-empty: the real JVM bridge instead
    // Draw the screen at every frame, as a device would; otherwise only for screenshots.
    bool drawEveryFrame = false;
};

// The screens of the game, by class name; a running scene holds one of them.
const std::vector<std::string>& knownScreens();

// The per-user data directory: $XDG_DATA_HOME/quillane, else ~/.local/share/quillane.
std::string defaultDataDir();
// --assets first, then QUILLANE_ASSETS or else the assets of the build.
std::vector<std::string> assetSearchPaths(const std::string& assetsOption);
// Two-letter code from LC_ALL, else LANG ("de_DE.UTF-8" -> "de"); "en" when neither says.
std::string languageFromEnvironment();
// Java method names from --missing-java-methods: "all", or a comma list of method names or
// AdmobHelper operation names. `error` names an unknown one.
std::set<std::string> missingMethodsFrom(const std::string& option, std::string& error);

// Reports launch, background and foreground as "lifecycle" events, then forwards them.
class TracedApplication : public engine::Application {
public:
    explicit TracedApplication(engine::Application& app) : app_(app) {}
    void initGLContextAttrs() override { app_.initGLContextAttrs(); }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Application& app_;
};

// The director's services as the options say; `sink` (when set) hears the store's opening on.
void configureDirector(engine::Director& director, const SessionOptions& options,
                       engine::EventSink sink);

struct RunHooks {
    engine::EventSink sink;                            // every event, from the store's opening on
    std::function<bool(const std::string&)> askYesNo;  // the stand-in's yes/no; none: it stays
    std::function<void()> quit;                        // the stand-in's quit
    // Saves reported by engine::waitForPendingSaves() alone, for runs that wait every frame.
    bool savesReportedByWaitOnly = false;
};

// One run of the game on a backend's director, whichever backend: the globals reset and the
// director set up on construction, the Java activity's bridge installed by start(), and on
// destruction the pending saves waited for (they land before the trace ends), the bridge removed
// and the sink cleared, so nothing outlives the run. Declared after the backend, it goes first.
class GameRun {
public:
    GameRun(engine::Director& director, const SessionOptions& options, RunHooks hooks);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Installs the bridge and makes the game's application, for the backend to launch or run;
    // null with `error` when the bridge cannot be made.
    engine::Application* start(std::string& error);

private:
    engine::Director& director_;
    SessionOptions options_;
    RunHooks hooks_;
    std::unique_ptr<engine::JniBridge> bridge_;
    // Made once the sink hears the game's first log line.
    std::unique_ptr<TracedApplication> app_;
};

// Helpers shared by the sessions: the running screen and what it exposes.
std::string screenClassOf(engine::Node* scene);
std::vector<NamedValue> screenStateOf(engine::Node* scene);
// State of a node that is a screen (a panel or popup inside the running screen too).
std::vector<NamedValue> exposedStateOf(engine::Node& node);
std::vector<NamedValue> gameGlobals();

// A game of this project's screens: what the player asks of the running screen and the globals
// comes from the game's own exposed state, whichever backend runs it.
class ScreenGame : public Game {
public:
    std::string sceneClass() override { return screenClassOf(runningScene()); }
    std::vector<NamedValue> state() override { return screenStateOf(runningScene()); }
    std::vector<NamedValue> stateOf(engine::Node& node) override { return exposedStateOf(node); }
    std::vector<NamedValue> globals() override { return gameGlobals(); }
};

class HeadlessGame : public ScreenGame {
public:
    HeadlessGame(const SessionOptions& options, Recorder& recorder);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the game's launch; false with `error` when it cannot run.
    bool launch(std::string& error);
    backends::HeadlessBackend& backend() { return backend_; }

    void frame() override;
    void touch(engine::TouchPhase phase, engine::Vec2 design) override;
    void keyReleased(int code) override;
    void background() override;
    void foreground() override;
    bool inBackground() const override { return background_; }
    bool screenshot(const std::string& path, std::string& error) override;
    engine::Node* runningScene() override;

private:
    // Declared before the backend: the director may use it until the backend is gone.
    std::unique_ptr<ScreenlessDevice> screenless_;
    backends::HeadlessBackend backend_;
    GameRun run_;
    bool background_ = false;
};

struct WindowResult {
    int exitCode = 0;
    bool noWindow = false;  // no window could be made: nothing was shown
};
// Plays the game in a window until it is closed (or the player leaves by the exit dialog).
// With `input`, what the person does is recorded, on frames of exactly 1/60 s.
WindowResult runWindow(const SessionOptions& options, Recorder& recorder,
                       InputRecorder* input = nullptr);

}  // namespace player
