/*
 * Turns the options into a running game and drives it frame by frame without a window or inside an
 * SDL one. GameRun does the part common to both: its constructor resets the globals and sets up
 * the director, start() installs the Java bridge and wraps the game's application, and the backend
 * then launches or runs what start() returned. HeadlessGame and runWindow() each hold a backend
 * followed by a GameRun on its director, and pass different hooks. The free functions derive
 * option values from the environment and command line, or read what the running screen and the
 * globals expose.
 */
#include "player/Session.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <type_traits>
#include <variant>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RenderTarget.h"
#include "engine/Store.h"
#include "sdl/SdlWindowBackend.h"
#include "shell/AdmobHelper.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"
#include "shell/Screen.h"
#include "shell/Screens.h"
#ifdef QUILLANE_HAVE_JVM
#include "jvm/JvmBridge.h"
#endif

#ifndef QUILLANE_BUILT_ASSETS
#define QUILLANE_BUILT_ASSETS "assets"
#endif

namespace player {

namespace {

constexpr const char kWindowTitle[] = "quillane";

// An unset variable and an empty one both come back as an empty string, so callers need only test
// empty().
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Looks at the scene's direct children only; the first Screen in child order wins and one nested
// deeper is not found. The pointer is borrowed from the scene, so it must not be kept past the
// node's life.
Screen* screenOf(engine::Node* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (auto* s = dynamic_cast<Screen*>(child.get())) return s;
    }
    return nullptr;
}

std::unique_ptr<engine::JniBridge> makeBridge(const SessionOptions& o, const RunHooks& hooks,
                                              std::string& error) {
    if (!o.jvmClassPath.empty()) {
#ifdef QUILLANE_HAVE_JVM
        std::string why;
        auto jvm = JvmBridge::start(o.jvmClassPath, {}, &why);
        if (!jvm) {
            error = "cannot start a Java VM with class path " + o.jvmClassPath + ": " + why;
            return nullptr;
        }
        // Checked once here: a class that is not there would fail every call of every frame.
        if (!jvm->loadsClass(AppActivityClassName, why)) {
            error = std::string("--java-activity: the class ") + AppActivityClassName +
                    " cannot be loaded from " + o.jvmClassPath + ": " + why;
            return nullptr;
        }
        return jvm;
#else
        error = "this build has no Java VM bridge (no JDK was found)";
        return nullptr;
#endif
    }
    return std::make_unique<DesktopActivity>(DesktopActivityOptions{
        .classPath = AppActivityClassName,
        .scaleLevel = o.bannerScale,
        .removed = o.missingMethods,
        .askYesNo = hooks.askYesNo,
        .quit = hooks.quit,
    });
}

// The explicit std::string selects the text alternative of the field value, which writeField() and
// fieldText() test for.
void emitLifecycle(const char* state) {
    engine::director().emit("lifecycle", {{"state", std::string(state)}});
}

}  // namespace

const std::vector<std::string>& knownScreens() {
    // Built on the first call and shared afterwards, in table order. Rows with a null createScene
    // are left out.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> scenes;
        for (const ScreenRow& row : screenTable())
            if (row.createScene != nullptr) scenes.emplace_back(row.values.name);
        return scenes;
    }();
    return names;
}

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is passed over: with XDG_DATA_HOME=data and HOME=/home/u the result
    // is /home/u/.local/share/quillane. With neither usable, the directory is relative to the
    // working directory.
    const std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/quillane";
    const std::string home = env("HOME");
    if (!home.empty()) return home + "/.local/share/quillane";
    return ".quillane";
}

std::vector<std::string> assetSearchPaths(const std::string& assetsOption) {
    std::vector<std::string> paths;
    if (!assetsOption.empty()) paths.push_back(assetsOption);
    // The variable replaces the build's path rather than adding to it, so the result has one
    // entry, or two with the option.
    const std::string override = env("QUILLANE_ASSETS");
    paths.push_back(override.empty() ? std::string(QUILLANE_BUILT_ASSETS) : override);
    return paths;
}

// A code counts when its two letters end the value or are followed by '_', '.' or '@': "pt_BR"
// gives "pt" and "DE" gives "de", while "deu_DE" gives "en". With LC_ALL=C and LANG=de_DE the
// answer is "en", because LANG is read only when LC_ALL is unset or empty.
std::string languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const std::string v = env(name);
        if (v.empty()) continue;
        // "C" and "POSIX" name no language; a set variable still decides.
        if (v.size() >= 2 && std::isalpha(static_cast<unsigned char>(v[0])) &&
            std::isalpha(static_cast<unsigned char>(v[1])) &&
            (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@')) {
            // The casts are needed because tolower and isalpha are undefined for negative values,
            // which a plain char can hold for bytes above 127. The braces build a string of these
            // two characters.
            return {char(std::tolower(static_cast<unsigned char>(v[0]))),
                    char(std::tolower(static_cast<unsigned char>(v[1])))};
        }
        return "en";
    }
    return "en";
}

// Names may be given as Java methods or as operations, with or without the prefix, but the result
// holds Java method names either way, and the set absorbs duplicates.
std::set<std::string> missingMethodsFrom(const std::string& option, std::string& error) {
    std::set<std::string> out;
    for (const std::string& name : DesktopActivity::methodList(option)) {
        if (name == "all") {
            // Kept as the word itself, not expanded into methods; the names after it are still
            // checked.
            out.insert(name);
            continue;
        }
        const BridgeOp* match = nullptr;
        for (const BridgeOp& b : AdmobHelper::operations()) {
            if (name == b.method || bareOperation(name) == b.op) match = &b;
        }
        if (!match) {
            // One unknown name discards those already collected. `error` is left untouched on
            // success, so it is what tells the two outcomes apart.
            error = "--missing-java-methods: no Java method or AdmobHelper operation named '" +
                    name + "'";
            return {};
        }
        out.insert(match->method);
    }
    return out;
}

bool TracedApplication::applicationDidFinishLaunching() {
    // Emitted before forwarding, so the lifecycle event precedes whatever the game reports from
    // inside its handler. The background and foreground handlers keep the same order.
    emitLifecycle("launch");
    return app_.applicationDidFinishLaunching();
}

void TracedApplication::applicationDidEnterBackground() {
    emitLifecycle("background");
    app_.applicationDidEnterBackground();
}

void TracedApplication::applicationWillEnterForeground() {
    emitLifecycle("foreground");
    app_.applicationWillEnterForeground();
}

// The strip a device's advertisement banner takes under the squeezed game, so that a player
// sees why the game squeezes. Drawn over the game, like the real banner.
std::shared_ptr<engine::Node> bannerStrip(float scaleLevel) {
    constexpr float kInset = 4;
    constexpr engine::Size kView = engine::kDefaultDesignSize;
    // The strip takes the share of the design height that the squeezed game gives up: a scaleLevel
    // of 0.9 leaves a tenth of it.
    const float height = (1.0f - scaleLevel) * kView.height;
    auto strip = engine::LayerColor::create({40, 40, 52, 255}, {kView.width, height});
    strip->setName("banner");
    // The face is inset by 4 units on each side, so a strip 8 units high or less would leave it no
    // height; the dark backing is then shown alone.
    if (height > 2 * kInset) {
        auto face = engine::LayerColor::create({236, 196, 64, 255},
                                               {kView.width - 2 * kInset, height - 2 * kInset});
        face->setPosition(kInset, kInset);
        strip->addChild(std::move(face));
    }
    return strip;
}

// The order matters: the sink goes in before the store is opened, so that it hears the opening,
// and the writable path is set before writablePathFor() derives the store's path from it.
void configureDirector(engine::Director& d, const SessionOptions& o, engine::EventSink sink) {
    if (o.bannerScale < 1.0f) d.setOverlay(bannerStrip(o.bannerScale));
    if (sink) d.setEventSink(std::move(sink));
    d.files().setSearchPaths(o.searchPaths);
    d.files().setWritablePath(o.dataDir);
    d.store().open(d.files().writablePathFor(kStoreFileName));
    d.random().seed(o.seed);
    d.textureCache().setBudget(o.textureBudget);
    engine::setDeviceLanguage(o.language);
}

GameRun::GameRun(engine::Director& director, const SessionOptions& options, RunHooks hooks)
    : director_(director), options_(options), hooks_(std::move(hooks)) {
    // Comes first so that a run in a process that has already played one does not start from the
    // earlier run's values.
    resetGlobals();
    // The sink is moved out of hooks_ here; the other hooks stay behind for start() and the
    // destructor.
    configureDirector(director_, options_, std::move(hooks_.sink));
    if (hooks_.savesReportedByWaitOnly) engine::setSavesReportedByWaitOnly(true);
}

// Saves are waited for while the sink is still in place, so what they report is heard. The bridge
// pointer is cleared here because bridge_ itself is destroyed after this body. Whatever the sink
// captured must live until this has run.
GameRun::~GameRun() {
    engine::waitForPendingSaves();
    if (hooks_.savesReportedByWaitOnly) engine::setSavesReportedByWaitOnly(false);
    engine::setJniBridge(nullptr);
    director_.setEventSink({});
}

engine::Application* GameRun::start(std::string& error) {
    bridge_ = makeBridge(options_, hooks_, error);
    if (!bridge_) return nullptr;
    // Installed before the application is made, so the bridge is already there for the game's own
    // start-up code. The engine gets a raw pointer; bridge_ keeps the ownership.
    engine::setJniBridge(bridge_.get());
    app_ = std::make_unique<TracedApplication>(quillane_android_app_init());
    // Still owned by this GameRun, which must outlive the backend's use of it.
    return app_.get();
}

std::string screenClassOf(engine::Node* scene) {
    const Screen* s = screenOf(scene);
    return s ? s->className() : "";
}

// Reads the members through the pointers that state() hands out, so the result is a snapshot and
// does not follow later changes. A node that is not a Screen gives an empty list.
std::vector<NamedValue> exposedStateOf(engine::Node& node) {
    std::vector<NamedValue> out;
    const auto* s = dynamic_cast<const Screen*>(&node);
    if (!s) return out;
    for (const auto& [name, ref] : s->state()) {
        Value v = std::visit(
            [](auto* member) -> Value {
                using T = std::remove_pointer_t<decltype(member)>;
                // Chosen at compile time for each member type: a bool stays a bool, and other
                // types become double, so an int 3 is reported as 3.0.
                if constexpr (std::is_same_v<T, bool>) {
                    return *member;
                } else {
                    return static_cast<double>(*member);
                }
            },
            ref);
        out.push_back({name, std::move(v)});
    }
    return out;
}

std::vector<NamedValue> screenStateOf(engine::Node* scene) {
    Screen* s = screenOf(scene);
    return s ? exposedStateOf(*s) : std::vector<NamedValue>{};
}

// Numbers are widened to double as in exposedStateOf(), so screen state and globals compare alike.
std::vector<NamedValue> gameGlobals() {
    return {
        {"scale_view", double(scale_view)},
        {"is_music_on", is_music_on},
        {"FullScreen_ad", double(FullScreen_ad)},
        {"setting_panel_open_mode", double(setting_panel_open_mode)},
        {"LanguageID", double(LanguageID)},
    };
}

HeadlessGame::HeadlessGame(const SessionOptions& options, Recorder& recorder)
    : backend_({.seed = options.seed, .defaultViewName = kWindowTitle}),
      // Saves are waited for after every frame (frame()), so they are reported there alone.
      run_(backend_.director(), options,
           {.sink = recorder.sink(), .savesReportedByWaitOnly = true}) {
    // The wrapper sits between the director and the backend's device, and needs a working backend
    // to wrap. Pictures are then decoded when drawn, so frames that draw nothing do not pay for
    // them.
    if (!options.drawEveryFrame && backend_.ok()) {
        screenless_ = std::make_unique<ScreenlessDevice>(backend_.device());
        backend_.director().setRenderDevice(screenless_.get());
        backend_.director().textureCache().setDecodeWhenDrawn(true);
    }
}

bool HeadlessGame::launch(std::string& error) {
    engine::Application* app = run_.start(error);
    if (!app) return false;
    // A bridge failure has already filled `error` in start(); this one has no detail to pass on.
    if (!backend_.launch(*app)) {
        error = "the game did not launch";
        return false;
    }
    return true;
}

void HeadlessGame::frame() {
    backend_.step();
    // A picture being saved lands before the next frame: the save thread must not race the
    // frames, which run much faster headless than on a device, or runs would not repeat.
    engine::waitForPendingSaves();
}

void HeadlessGame::touch(engine::TouchPhase phase, engine::Vec2 design) {
    switch (phase) {
        case engine::TouchPhase::Began:
            backend_.touchBegan(design);
            break;
        case engine::TouchPhase::Moved:
            backend_.touchMoved(design);
            break;
        case engine::TouchPhase::Ended:
            backend_.touchEnded(design);
            break;
        case engine::TouchPhase::Cancelled:
            // Goes straight to the director, in the same design coordinates; the other three
            // phases pass through the backend.
            backend_.director().handleTouchDesign(phase, design);
            break;
    }
}

void HeadlessGame::keyReleased(int code) {
    if (code == engine::KeyBack) {
        backend_.backKey();
    } else {
        backend_.director().handleKeyReleased(code);
    }
}

void HeadlessGame::background() {
    // Set before the backend call, so inBackground() already gives the new answer during it;
    // foreground() does likewise.
    background_ = true;
    backend_.background();
}

void HeadlessGame::foreground() {
    background_ = false;
    backend_.foreground();
}

bool HeadlessGame::screenshot(const std::string& path, std::string& error) {
    if (screenless_) {
        // What the last frame would have drawn: the scene as it stands.
        screenless_->setScreenDrawing(true);
        // Screen drawing is on for this one pass and off again after it, so later frames stay
        // undrawn. Without screenless_ the last frame was really drawn and needs no second pass.
        backend_.director().drawScene();
        screenless_->setScreenDrawing(false);
    }
    if (backend_.screenshot(path)) return true;
    error = backend_.ok() ? "cannot write " + path : "nothing draws: no off-screen renderer";
    return false;
}

engine::Node* HeadlessGame::runningScene() {
    return backend_.director().runningScene();
}

WindowResult runWindow(const SessionOptions& options, Recorder& recorder, InputRecorder* input) {
    // Declared before run, so it is destroyed after it and the hooks below can hold it by
    // reference. A recording uses the headless backend's step, so that a frame number means the
    // same game time in both; 0 sets no fixed step.
    backends::SdlWindowBackend backend(
        {.defaultViewName = kWindowTitle,
         .fixedFrameSeconds = input ? double(backends::HeadlessBackend::kStep) : 0});
    // The terminal shows what a device would show (the stand-in activity's lines), not the
    // debug log, which repeats the banner question every frame; the trace keeps everything.
    FILE* const terminal = recorder.writesToStdout() ? stderr : stdout;
    GameRun run(
        backend.director(), options,
        {.sink =
             [trace = recorder.sink(), input, terminal](std::string_view event,
                                                        const engine::Fields& fields) {
                 if (trace) trace(event, fields);
                 if (input) input->observe(event, fields, engine::director().frameCount());
                 // The trace and the input recorder have had the event by now; from here on it is
                 // just about the terminal. The text is taken from the first field by position,
                 // whatever its key.
                 if (event != "log" || fields.empty()) return;
                 const auto* text = std::get_if<std::string>(&fields.front().value);
                 if (text && text->starts_with("[activity]"))
                     std::fprintf(terminal, "%s\n", text->c_str());
             },
         .askYesNo = [&backend](const std::string& q) { return backend.askYesNo(kWindowTitle, q); },
         .quit = [&backend] { backend.requestQuit(); }});
    // The sink above already prints the lines meant for the terminal.
    engine::setLogEcho(false);
    std::string error;
    engine::Application* app = run.start(error);
    if (!app) {
        // Logged as well as printed, so the trace also holds the reason. The "%s" keeps a percent
        // sign in the message from being read as a format.
        engine::log("%s", error.c_str());
        std::fprintf(stderr, "quillane: %s\n", error.c_str());
        return {.exitCode = 2};
    }
    const int code = backend.run(*app);
    // Closed after the loop has ended, with the final frame count, so the recording covers the
    // whole run.
    if (input) input->close(backend.director().frameCount());
    return {.exitCode = code, .noWindow = backend.window() == nullptr};
}

}  // namespace player
