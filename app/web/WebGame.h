// The game in the page: the director set up as the quillane binary sets it up (SessionOptions),
// the desktop stand-in for the Java activity, and the game's application object on the web
// backend. Played by the browser's frame loop, or frame by frame at 1/60 s by the scripted
// player (player::Game), drawing the screen only when a screenshot asks for it, as headless.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "player/Game.h"
#include "player/ScreenlessDevice.h"
#include "player/Session.h"
#include "player/Trace.h"
#include "web/WebBackend.h"

namespace player {

struct WebHooks {
    std::function<bool(const std::string&)> askYesNo;  // none: the player stays
    std::function<void()> quit;
    // Hears every event instead of the recorder, from the store's opening on; none: the
    // recorder's own sink.
    engine::EventSink sink;
};

class WebGame : public ScreenGame {
public:
    // `scripted`: silent, fixed steps, the screen drawn for screenshots only.
    WebGame(const SessionOptions& options, Recorder& recorder, bool scripted, WebHooks hooks = {});
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Runs the game's launch; false with `error` when it cannot run.
    bool launch(std::string& error);
    backends::WebBackend& backend() { return backend_; }

    void frame() override;
    void touch(engine::TouchPhase phase, engine::Vec2 design) override;
    void keyReleased(int code) override;
    void background() override;
    void foreground() override;
    bool inBackground() const override { return backend_.inBackground(); }
    bool screenshot(const std::string& path, std::string& error) override;
    engine::Node* runningScene() override;

private:
    // Declared before the backend: the director may use it until the backend is gone.
    std::unique_ptr<ScreenlessDevice> screenless_;
    backends::WebBackend backend_;
    GameRun run_;
};

}  // namespace player
