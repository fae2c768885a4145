// engine_demo: shows the demo scene in a window, or renders it headless to a PNG.
//   engine_demo --headless --out FILE.png [--frames N] [--seed S]
//   engine_demo [--screenshot FILE.png --frames N] [--size WxH] [--software]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "demo/DemoScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "headless/HeadlessBackend.h"
#include "sdl/SdlWindowBackend.h"

namespace {

// Turns the command line into one of two runs of the same demo application. parse fills an Args
// from argv; main then either steps a headless backend for a set number of frames and writes a
// PNG, or passes the options to a window backend that runs the app. Both paths seed the director's
// random generator before the app launches. The exit status is 2 for bad arguments and 1 for a
// failed headless run; a windowed run returns its own.
struct Args {
    bool headless = false;
    std::string out;
    std::string screenshot;
    int frames = 60;
    unsigned seed = 1;
    int width = 0, height = 0;
    bool software = false;
};

// An option that takes a value matches only when another argument follows, so a trailing --out
// ends in the last branch and fails like an unknown option.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--software") {
            a.software = true;
        } else if (arg == "--out" && hasValue) {
            a.out = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            a.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            a.frames = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            a.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) != 2) return false;
        } else {
            return false;
        }
    }
    // atoi gives 0 for text that is not a number, so "--frames abc" is refused here together with
    // zero and negative counts.
    return a.frames > 0 && (!a.headless || !a.out.empty());
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: %s --headless --out FILE.png [--frames N] [--seed S]\n"
                     "       %s [--screenshot FILE.png --frames N] [--size WxH] "
                     "[--software]\n",
                     argv[0], argv[0]);
        return 2;
    }
    // Declared ahead of the backend and so destroyed after it; HeadlessBackend keeps a bare
    // pointer to the app.
    demo::DemoApp app;
    if (args.headless) {
        backends::HeadlessBackend headless({.seed = args.seed});
        if (!headless.ok() || !headless.launch(app)) return 1;
        headless.runFrames(args.frames);
        return headless.screenshot(args.out) ? 0 : 1;
    }
    backends::WindowOptions options{
        .width = args.width, .height = args.height, .softwareRenderer = args.software};
    // The frame count reaches the window only with a screenshot path; without one, --frames does
    // not limit a windowed run.
    if (!args.screenshot.empty()) {
        options.screenshotPath = args.screenshot;
        options.screenshotAfterFrames = args.frames;
    }
    backends::SdlWindowBackend window(std::move(options));
    window.director().random().seed(args.seed);
    return window.run(app);
}
