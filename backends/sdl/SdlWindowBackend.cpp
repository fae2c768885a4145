// The desktop window backend; see the header for what it does and its limits.
#include "sdl/SdlWindowBackend.h"

#include <algorithm>
#include <iterator>

#include "engine/Input.h"
#include "engine/Log.h"

namespace backends {

namespace {

// The design size cut to whole pixels. It is the base for fittedWindowSize() and the design
// resolution of the view that run() makes when the application sets none.
constexpr int kDesignWidth = int(engine::kDefaultDesignSize.width);
constexpr int kDesignHeight = int(engine::kDefaultDesignSize.height);
// Room left on the display for the title bar and the task bar.
constexpr int kDecorationMargin = 64;
// The longest frame passed on; a stall (a dialog, a debugger) does not make the game jump.
constexpr double kMaxFrameSeconds = 0.1;

// A scale kept as a fraction, so that sizes are worked out in integers.
struct WindowScale {
    int numerator, denominator;
};
// Tried in order; the first that fits the display wins, the last is used when none does.
constexpr WindowScale kWindowScales[] = {
    {.numerator = 1, .denominator = 1},
    {.numerator = 3, .denominator = 4},
    {.numerator = 5, .denominator = 8},
    {.numerator = 1, .denominator = 2},
};

// Keys that act as the Back button; SDLK_AC_BACK is the one Android sends.
bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

// The director gets a bare pointer while audio_ keeps ownership, so the destructor has to take the
// pointer back.
SdlWindowBackend::SdlWindowBackend(WindowOptions options) : options_(std::move(options)) {
    audio_ = std::make_unique<SdlAudioDevice>();
    director_.audio().setDevice(audio_.get());
}

// The factory set in run() captures `this`, and the director holds the audio device's pointer;
// both are cleared here so that neither is used after this object is gone.
SdlWindowBackend::~SdlWindowBackend() {
    engine::GLView::setFactory(nullptr);
    director_.audio().setDevice(nullptr);
}

// Picks the first scale whose width and height both fit the usable area less the decoration
// margin. With 1040 usable rows, for example, the window may be at most 976 high.
SDL_Point SdlWindowBackend::fittedWindowSize(SDL_Rect usable) {
    const int roomW = usable.w, roomH = usable.h - kDecorationMargin;
    WindowScale chosen = std::end(kWindowScales)[-1];
    for (const WindowScale& s : kWindowScales) {
        // Multiplying before dividing matters: a side of 1000 at 5/8 gives 625, while 5/8 alone is
        // 0 in integers.
        if (kDesignWidth * s.numerator / s.denominator <= roomW &&
            kDesignHeight * s.numerator / s.denominator <= roomH) {
            chosen = s;
            break;
        }
    }
    return {kDesignWidth * chosen.numerator / chosen.denominator,
            kDesignHeight * chosen.numerator / chosen.denominator};
}

// Reached through the factory when a view is created by name, and from run() as the fallback. The
// window, renderer and device are made once; a later call only changes the title and returns a new
// view on the same window. Null means that no window was kept.
std::unique_ptr<engine::GLView> SdlWindowBackend::createView(std::string_view name) {
    const std::string title(name);
    if (window_) {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    } else {
        SDL_Point size{options_.width, options_.height};
        // One missing dimension is enough to have both chosen from the display.
        if (size.x <= 0 || size.y <= 0) {
            // These values stand if the display query fails: fittedWindowSize() takes the margin
            // off again, which leaves exactly the room for full scale.
            SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight + kDecorationMargin};
            SDL_GetDisplayUsableBounds(0, &usable);
            size = fittedWindowSize(usable);
        }
        window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                       SDL_WINDOW_RESIZABLE));
        if (!window_) {
            engine::log("cannot open a window: %s", SDL_GetError());
            return nullptr;
        }
        // Target textures are asked for because the render device draws into textures as well as
        // onto the screen. A failure leaves renderer_ empty, which leads into the software branch
        // below.
        if (!options_.softwareRenderer) {
            renderer_.reset(SDL_CreateRenderer(
                window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
            if (!renderer_)
                engine::log("no hardware renderer (%s), drawing in software", SDL_GetError());
        }
        if (!renderer_) {
            // Else SDL shows the software renderer's surface through OpenGL where it can.
            if (options_.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!renderer_) {
            engine::log("cannot create a renderer: %s", SDL_GetError());
            // The window goes too, since window_ being set is what tells later calls that the
            // renderer and device exist.
            window_.reset();
            return nullptr;
        }
        // The kind of renderer is read back from SDL, as either branch above may have made it, and
        // it decides the texture filter.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        engine::log("window %dx%d, renderer %s", size.x, size.y, info.name);
        device_ = std::make_unique<SdlRenderDevice>(
            renderer_.get(), software ? TextureFilter::Nearest : TextureFilter::Linear);
        device_->setDeferredPresent(true);
        director_.setRenderDevice(device_.get());
    }
    // Asked of the window itself, because it may have been resized since it was made. Mouse
    // positions arrive in the same units.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return std::make_unique<engine::GLView>(title, engine::Size(float(w), float(h)));
}

// Returns 1 when video, launch or the view fails, otherwise the exit code left by the frame loop.
int SdlWindowBackend::run(engine::Application& app) {
    if (!video_.ok) return 1;
    // Has to be in place before the launch, where the application may create its own view.
    engine::GLView::setFactory([this](std::string_view name) { return createView(name); });
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        engine::log("the application did not launch");
        return 1;
    }
    // An application that set no view gets a default one stretched over the whole window. If that
    // fails, window_ is empty and the check below ends the run.
    if (!director_.openGLView()) {
        auto view = createView(options_.defaultViewName);
        if (view)
            view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                          engine::ResolutionPolicy::ExactFit);
        director_.setOpenGLView(std::move(view));
    }
    if (!window_ || !director_.openGLView()) return 1;
    frameLoop(app);
    return exitCode_;
}

// Each pass handles all waiting events, then either idles or runs, shows and paces one frame. It
// relies on device_, which exists whenever window_ does.
void SdlWindowBackend::frameLoop(engine::Application& app) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e, app);
        if (quit_) break;
        if (background_ || !director_.isAnimating()) {
            // Waits up to 50 ms without spinning; the null pointer leaves the event queued for the
            // poll above. Restarting `last` keeps the pause out of the next frame's time.
            SDL_WaitEventTimeout(nullptr, 50);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        // A fixed step is passed on as it is; a measured one is capped, so a 250 ms stall counts
        // as 0.1 s.
        const double dt = options_.fixedFrameSeconds > 0
                              ? options_.fixedFrameSeconds
                              : std::min(double(start - last) / frequency, kMaxFrameSeconds);
        last = start;
        director_.mainLoop(float(dt));
        ++frames;
        // Read before presenting: the back buffer is undefined afterwards.
        if (options_.screenshotAfterFrames > 0 && frames >= options_.screenshotAfterFrames) {
            const bool saved = device_->saveScreenPng(options_.screenshotPath);
            engine::log("screenshot %s: %s", options_.screenshotPath.c_str(),
                        saved ? "saved" : "failed");
            exitCode_ = saved ? 0 : 1;
            // The loop ends only at its next test, so this frame is still shown.
            quit_ = true;
        }
        device_->presentFrame();
        const double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        // Sleeps for what is left of the interval, in whole milliseconds: at 1/60 s with 5 ms
        // spent, 11.67 ms remain and the delay is 11. A remainder of 1 ms or less is skipped.
        const double wait = director_.animationInterval() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
}

// Turns the left mouse button into a single touch. touching_ is true from Began until the one
// Ended or Cancelled that closes it, so each path that closes a touch clears the flag first.
void SdlWindowBackend::handleEvent(const SDL_Event& e, engine::Application& app) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground(app);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(app);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (engine::GLView* view = director_.openGLView())
                        view->setFrameSize({float(e.window.data1), float(e.window.data2)});
                    break;
                // Not shown / hidden: X11 sends those around the window's own creation.
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground(app);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground(app);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button may come up elsewhere; the touch must not stay open.
                    if (touching_) {
                        touching_ = false;
                        director_.handleTouch(engine::TouchPhase::Cancelled, lastTouch_);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A release that never arrived (a modal box took it) closes the old touch.
                if (touching_) director_.handleTouch(engine::TouchPhase::Cancelled, lastTouch_);
                touching_ = true;
                lastTouch_ = {float(e.button.x), float(e.button.y)};
                director_.handleTouch(engine::TouchPhase::Began, lastTouch_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            // The button is no longer held although no release was seen, so the touch is cancelled
            // instead of moved.
            if ((e.motion.state & SDL_BUTTON_LMASK) == 0) {
                touching_ = false;
                director_.handleTouch(engine::TouchPhase::Cancelled,
                                      {float(e.motion.x), float(e.motion.y)});
            } else {
                lastTouch_ = {float(e.motion.x), float(e.motion.y)};
                director_.handleTouch(engine::TouchPhase::Moved, lastTouch_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release after the touch was already cancelled, by lost focus for instance, is
            // ignored.
            if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                director_.handleTouch(engine::TouchPhase::Ended,
                                      {float(e.button.x), float(e.button.y)});
            }
            break;
        case SDL_KEYUP:
            // Acting on release gives one Back per press, as key repeat only sends further
            // key-down events.
            if (isBackKey(e.key.keysym.sym)) director_.handleKeyReleased(engine::KeyBack);
            break;
        default:
            break;
    }
}

void SdlWindowBackend::enterBackground(engine::Application& app) {
    // Minimizing and the system's own background event can both arrive; the application is told
    // once.
    if (background_) return;
    background_ = true;
    // The touch is closed before the application is told, as frames stop while background_ is set.
    if (touching_) {
        touching_ = false;
        director_.handleTouch(engine::TouchPhase::Cancelled, lastTouch_);
    }
    app.applicationDidEnterBackground();
}

void SdlWindowBackend::enterForeground(engine::Application& app) {
    // SDL also reports a window as restored when it leaves the maximized state, with no background
    // to return from.
    if (!background_) return;
    background_ = false;
    app.applicationWillEnterForeground();
}

// Blocks the frame loop until the box is closed. Only the Yes button gives true: closing the box
// without a button, or a box that cannot be shown, counts as No.
bool SdlWindowBackend::askYesNo(const std::string& title, const std::string& text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, .buttonid = 1, .text = "Yes"},
        {.flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, .buttonid = 0, .text = "No"},
    };
    const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_INFORMATION,
                                 .window = window_.get(),
                                 .title = title.c_str(),
                                 .message = text.c_str(),
                                 .numbuttons = 2,
                                 .buttons = buttons,
                                 .colorScheme = nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        engine::log("cannot ask \"%s\": %s", text.c_str(), SDL_GetError());
        return false;
    }
    return answer == 1;
}

}  // namespace backends
