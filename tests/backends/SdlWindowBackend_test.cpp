/*
 * Tests the SDL window backend at three levels: the arithmetic that picks a window size, the demo
 * executable run as a child process in a virtual display, and a backend driven inside the test
 * process. The child run is judged by its exit code and by pixels of the screenshot it leaves. The
 * in-process tests hand an application object to the backend's run call, which returns once the
 * application asks to quit or a configured screenshot has been taken, and then check what the
 * application and director recorded. Tests that need a display or a helper program skip themselves
 * when it is absent.
 */
#include "sdl/SdlWindowBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "demo/DemoScene.h"
#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace {

// Files of this process in the temporary folder: runs from other build trees do not collide.
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "quillane-backends-" + std::to_string(getpid()) + "-" + name;
}

using backends::SdlWindowBackend;
using backends::WindowOptions;
using engine::Vec2;

struct FitCase {
    std::string name;
    SDL_Rect usable;
    int width, height;
};
class FittedWindow : public ::testing::TestWithParam<FitCase> {};

// The expected sizes keep 3:4, the shape of the 768x1024 design.
TEST_P(FittedWindow, KeepsThePortraitShapeAndFitsTheDisplay) {
    const SDL_Point size = SdlWindowBackend::fittedWindowSize(GetParam().usable);
    EXPECT_EQ(size.x, GetParam().width);
    EXPECT_EQ(size.y, GetParam().height);
}

// A size has to leave room to spare, not merely fit: 1080 rows could hold a window 1024 high, yet
// 576x768 is expected there, while 1200 rows do get 768x1024.
INSTANTIATE_TEST_SUITE_P(Displays, FittedWindow,
                         ::testing::Values(FitCase{"Tall", {0, 0, 1920, 1200}, 768, 1024},
                                           FitCase{"FullHd", {0, 0, 1920, 1080}, 576, 768},
                                           FitCase{"Laptop", {0, 0, 1366, 728}, 480, 640},
                                           FitCase{"Small", {0, 0, 800, 600}, 384, 512},
                                           // Nothing fits: the smallest size is used anyway.
                                           FitCase{"Tiny", {0, 0, 320, 240}, 384, 512}),
                         [](const auto& info) { return info.param.name; });

// --- the demo executable in a virtual display --------------------------------------------------

bool haveXvfbRun() {
    // The shell's exit status is 0 only if the program is found on the PATH; the output is
    // discarded so that a skipped run stays quiet.
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Reads four bytes per pixel, row after row from the top. Nothing checks the range, so x and y
// must lie inside the image; the multiplication is done in size_t to keep the offset out of int.
engine::Color4B pixel(const engine::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue separately, each within the tolerance. Alpha is left out, so the
// 255 in the expected colours has no effect.
bool close(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

struct DemoRun {
    std::string name;
    std::string extraArgs;
    // Put in front of the command as a shell assignment, so it reaches xvfb-run and the demo
    // started by it, but not this test process.
    std::string environment;  // for a sanitizer build's leak check in the child
};

const std::string kDisplaySuppressions =
    "LSAN_OPTIONS=suppressions=" + std::string(QUILLANE_BACKEND_TEST_DATA) + "/lsan_display.supp";
// The parameter's name serves twice: as the suffix of the test name and in the screenshot's file
// name, which keeps the two renderers' pictures apart within one process.
class DemoInVirtualWindow : public ::testing::TestWithParam<DemoRun> {};

// The window is captured after some frames; what it shows is the demo at window scale.
TEST_P(DemoInVirtualWindow, CapturesTheDemo) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string shot = scratch("window_" + GetParam().name + ".png");
    // A picture left by an earlier process with the same id would otherwise be read as this run's
    // result if the demo wrote none.
    std::remove(shot.c_str());
    // Each run looks for a free display from its own number: parallel runs of "xvfb-run -a" from
    // the same number can pick the same display.
    const std::string command =
        GetParam().environment + " xvfb-run -a -n " + std::to_string(100 + getpid() % 5000) +
        " -s '-screen 0 1280x1024x24' " + std::string(ENGINE_DEMO_PATH) +
        " --size 384x512 --frames 20 " + GetParam().extraArgs + " --screenshot " + shot;
    // A non-zero status from the demo ends the test here and prints the command, so it can be
    // repeated by hand.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = engine::readFile(shot);
    ASSERT_TRUE(bytes.has_value());
    const auto img = engine::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img.has_value());
    // The exact size is asserted before any pixel is read, because the sample points below are
    // fixed for 384x512.
    ASSERT_EQ(img->width, 384);
    ASSERT_EQ(img->height, 512);
    // Background corner, the still checker sprite, the button face and the translucent disc of
    // the picture drawn through a render target, at half scale.
    EXPECT_TRUE(close(pixel(*img, 2, 2), {28, 36, 64, 255}, 2));
    EXPECT_TRUE(close(pixel(*img, 192 - 14, 512 - 78 - 14), {20, 20, 20, 255}, 40));
    // Design heights count from the bottom and image rows from the top. A button centre at design
    // (384, 420) is (192, 210) at half scale, so row 512 - 210 = 302; the sample is taken 10 rows
    // below that.
    EXPECT_TRUE(close(pixel(*img, 192, 512 - 210 + 10), {40, 160, 90, 255}, 30));
    EXPECT_TRUE(close(pixel(*img, 326, 298), {62, 144, 192, 255}, 16));
    // After a failure the picture stays on disk to be looked at.
    if (!HasFailure()) std::remove(shot.c_str());
}

INSTANTIATE_TEST_SUITE_P(Renderers, DemoInVirtualWindow,
                         // Mesa's driver is unloaded before the leak check, so what it
                         // keeps cannot be told from ours: no leak check there.
                         ::testing::Values(DemoRun{"Hardware", "", "ASAN_OPTIONS=detect_leaks=0"},
                                           DemoRun{"Software", "--software", kDisplaySuppressions}),
                         [](const auto& info) { return info.param.name; });

// --- in-process window tests (need a display; ctest runs them under xvfb-run) ---------------
// They draw in software: the hardware path is the demo's above.

bool haveDisplay() {
    // Tells only that the variable is set, not that a display server answers.
    return std::getenv("DISPLAY") != nullptr;
}

// A scene that records what reaches it and runs a script of SDL events frame by frame.
class ScriptedApp : public engine::Application {
public:
    explicit ScriptedApp(SdlWindowBackend& backend) : backend_(backend) {}

    bool applicationDidFinishLaunching() override {
        engine::Director& d = engine::director();
        // The view has to be set first, since the next line reaches it through the director to
        // give it the design size. ExactFit maps the whole design onto the frame, so at 576x768
        // both axes scale by 0.75.
        d.setOpenGLView(engine::GLView::create("scripted"));
        d.openGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
        // Comes before the menu item, which asks for its pictures by name.
        demo::addDemoPictures(d.textureCache());
        auto scene = engine::Scene::create();
        auto item = engine::MenuItemImage::create("demo_button.png", "demo_button_selected.png",
                                                  [this](auto*) { ++buttonPresses; });
        item->setPosition(kButton.x, kButton.y);
        auto menu = engine::Menu::createWithItem(std::move(item));
        // With the menu at the origin, the item's position is also its place in the design, which
        // the click computed in script() relies on.
        menu->setPosition(0, 0);
        scene->addChild(std::move(menu));
        // Above the menu and not swallowing: sees every touch first.
        auto watcher = engine::Layer::create();
        // Because the touch isn't swallowed, one click gives three records here and also a press
        // of the button underneath.
        watcher->addTouchListener({.onBegan =
                                       [this](const engine::Touch& t) {
                                           touches.push_back({'b', t.location});
                                           return true;
                                       },
                                   .onMoved =
                                       [this](const engine::Touch& t) {
                                           touches.push_back({'m', t.location});
                                       },
                                   .onEnded =
                                       [this](const engine::Touch& t) {
                                           touches.push_back({'e', t.location});
                                       },
                                   .swallow = false});
        watcher->addKeyListener({.onReleased = [this](int code) { keys.push_back(code); }});
        watcher->schedule("script", [this](float) { script(); });
        scene->addChild(std::move(watcher), 1);
        d.runWithScene(std::move(scene));
        return true;
    }
    // Each call adds a letter, so the string shows both how many changes came and in what order.
    void applicationDidEnterBackground() override {
        lifecycle += 'B';
        engine::director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        lifecycle += 'F';
        engine::director().startAnimation();
    }

    // Design points, measured from the bottom left. The item is placed here and the click is aimed
    // here, so the two can't drift apart.
    static constexpr Vec2 kButton{384, 420};
    static constexpr int kWidth = 576, kHeight = 768;  // after the resize

    struct Seen {
        char phase;
        Vec2 at;
    };
    std::vector<Seen> touches;
    std::vector<int> keys;
    std::string lifecycle;
    int buttonPresses = 0;
    int frames = 0;
    // Stays at its default if the resize never reached the view, which makes the test's size check
    // fail.
    engine::Size frameAtTouch;

private:
    // Takes the event by value to have an address to pass; SDL copies it into its queue.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // SDL_Event is a union, so motion and button events must fill different members. The rest
    // stays zero, including the window id: a backend that filtered by window id would drop these
    // events.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    // Runs once per frame and takes at most one step, so the events queued in one step can be
    // handled before the next step queues more. After the resize asked for in frame 2 it waits for
    // the view to report the new size, then sends touches, keys and window changes in turn, and
    // finally quits.
    void script() {
        ++frames;
        engine::GLView* view = engine::director().openGLView();
        if (frames == 2) SDL_SetWindowSize(backend_.window(), kWidth, kHeight);
        // The resize may take several frames to arrive, and a click sent earlier would be
        // converted at the old scale. For the new size the click lands at x = 384 * 576 / 768 =
        // 288 and y = 768 - 420 * 768 / 1024 = 453.
        if (step_ == 0 && view->frameSize() == engine::Size(kWidth, kHeight)) {
            // The button's centre in window pixels of the resized window.
            const int x = int(kButton.x * kWidth / 768),
                      y = int(kHeight - kButton.y * kHeight / 1024);
            frameAtTouch = view->frameSize();
            push(mouse(SDL_MOUSEBUTTONDOWN, x, y));
            push(mouse(SDL_MOUSEMOTION, x + 3, y));
            push(mouse(SDL_MOUSEBUTTONUP, x + 3, y));
            step_ = 1;
        } else if (step_ == 1) {
            push(key(SDLK_ESCAPE));
            // A key the listener is not expected to hear about: three releases are sent, and the
            // test wants two back codes.
            push(key(SDLK_a));
            push(key(SDLK_BACKSPACE));
            step_ = 2;
        } else if (step_ == 2) {
            // The restore is queued together with the minimizing, because going to the background
            // stops the animation and a later script step could not be counted on to send it.
            push(window(SDL_WINDOWEVENT_MINIMIZED));
            push(window(SDL_WINDOWEVENT_MINIMIZED));  // twice: still one background
            push(window(SDL_WINDOWEVENT_RESTORED));
            // The frame limit matters while the script still waits for the resize: at frame 601 it
            // gives up and quits, so the test fails on its checks instead of hanging.
            step_ = 3;
        } else if (step_ == 3 || frames > 600) {
            backend_.requestQuit();
        }
    }

    SdlWindowBackend& backend_;
    int step_ = 0;
};

TEST(WindowOnDisplay, MouseKeysAndLifecycleReachTheGame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    SdlWindowBackend backend({.width = 384, .height = 512, .softwareRenderer = true});
    ScriptedApp app(backend);
    ASSERT_EQ(backend.run(app), 0);
    // The window is still there after run returns, and its title comes from the name given to
    // GLView::create.
    ASSERT_NE(backend.window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(backend.window()), "scripted");
    EXPECT_EQ(app.frameAtTouch, engine::Size(ScriptedApp::kWidth, ScriptedApp::kHeight));

    // Must stop the test on a mismatch, as the loop below indexes three entries.
    ASSERT_EQ(app.touches.size(), 3u);
    const char phases[] = {'b', 'm', 'e'};
    // Window pixels come back as design points; 3 pixels right are 4 points at this scale.
    const Vec2 where[] = {ScriptedApp::kButton, ScriptedApp::kButton + Vec2(4, 0),
                          ScriptedApp::kButton + Vec2(4, 0)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(app.touches[i].phase, phases[i]);
        // The click was cut to whole window pixels, and one pixel is 1.33 design points here,
        // hence the tolerance of 1.5.
        EXPECT_NEAR(app.touches[i].at.x, where[i].x, 1.5);
        EXPECT_NEAR(app.touches[i].at.y, where[i].y, 1.5);
    }
    EXPECT_EQ(app.buttonPresses, 1);
    EXPECT_EQ(app.keys, (std::vector<int>{engine::KeyBack, engine::KeyBack}));
    EXPECT_EQ(app.lifecycle, "BF");
}

// The demo with a frame limit. The count must start at 1 or more: the quit is requested when it
// reaches exactly 0, so a start at 0 would go to -1 and never ask.
class CountingApp : public demo::DemoApp {
public:
    explicit CountingApp(SdlWindowBackend& backend, int frames)
        : backend_(backend), left_(frames) {}
    bool applicationDidFinishLaunching() override {
        // The base class has to start first, because the counter is scheduled on the scene it
        // makes current.
        if (!DemoApp::applicationDidFinishLaunching()) return false;
        engine::director().runningScene()->schedule("count", [this](float) {
            if (--left_ == 0) backend_.requestQuit();
        });
        return true;
    }

private:
    SdlWindowBackend& backend_;
    int left_;
};

// Frames come at the director's interval and pass the real time between them.
TEST(WindowOnDisplay, FramesRunAtTheIntervalWithRealTime) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    SdlWindowBackend backend({.width = 192, .height = 256, .softwareRenderer = true});
    CountingApp app(backend, 30);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(backend.run(app), 0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Thirty frames have 29 intervals between them: 29 / 60 = 0.483 s, or 0.435 s after the 10
    // percent allowance. There is no upper limit, so a slow machine still passes.
    EXPECT_GE(wall, 29 / 60.0 * 0.9);
    // The clock started before run, so it also covers the start-up; game time adds up only the
    // gaps between frames and cannot be longer than that.
    EXPECT_LE(backend.director().time(), wall);
    EXPECT_GE(backend.director().time(), 28 / 60.0 * 0.8);
}

TEST(WindowOnDisplay, ScreenshotOptionCapturesAndEnds) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const std::string shot = scratch("inprocess_window.png");
    std::remove(shot.c_str());
    SdlWindowBackend backend({.width = 192,
                              .height = 256,
                              .softwareRenderer = true,
                              .screenshotPath = shot,
                              .screenshotAfterFrames = 3});
    // This application never asks to quit in the test, so it is the screenshot after frame 3 that
    // must end the run, with status 0.
    demo::DemoApp app;
    ASSERT_EQ(backend.run(app), 0);
    EXPECT_EQ(backend.director().frameCount(), 3u);
    const auto bytes = engine::readFile(shot);
    ASSERT_TRUE(bytes.has_value());
    const auto img = engine::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 192);
    EXPECT_TRUE(close(pixel(*img, 1, 1), {28, 36, 64, 255}, 2));
    std::remove(shot.c_str());
}

// The folder in the path does not exist, so the picture can't be written. The run must still end,
// and its status must tell the caller that the picture is lacking.
TEST(WindowOnDisplay, FailedScreenshotIsAnError) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    SdlWindowBackend backend({.width = 96,
                              .height = 128,
                              .softwareRenderer = true,
                              .screenshotPath = ::testing::TempDir() + "no/such/dir/x.png",
                              .screenshotAfterFrames = 1});
    demo::DemoApp app;
    EXPECT_NE(backend.run(app), 0);
}

}  // namespace
