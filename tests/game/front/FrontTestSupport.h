// The shell's test director with the built placeholder assets on the search path (the screens'
// hit tests measure the pictures), and taps on nodes by their centre on the screen.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "ShellTestSupport.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Store.h"
#include "shell/Screen.h"

namespace fronttest {

class FrontTest : public shelltest::ShellTest {
protected:
    FrontTest() {
        if (const char* built = std::getenv("QUILLANE_ASSETS"))
            director.files().addSearchPath(built);
        director.store().open("");
    }

    // The screen the running scene holds.
    template <class S = Screen>
    S* screen() const {
        engine::Scene* scene = director.runningScene();
        if (scene == nullptr || scene->children().empty()) return nullptr;
        return dynamic_cast<S*>(scene->children().front().get());
    }
    template <class S>
    S* show() {
        director.replaceScene(Screen::createScene<S>());
        frames(1);
        return screen<S>();
    }
    std::string sceneName() const {
        const Screen* s = screen();
        return s != nullptr ? s->className() : "";
    }

    // The centre of a node's content on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A touch that begins and ends at `at`, then one frame.
    void tap(engine::Vec2 at) {
        director.handleTouchDesign(engine::TouchPhase::Began, at);
        director.handleTouchDesign(engine::TouchPhase::Ended, at);
        frames(1);
    }
    void tap(const engine::Node* node) { tap(centreOf(node)); }
    void back() {
        director.handleKeyReleased(engine::KeyBack);
        frames(1);
    }

    int played(std::string_view sound) const {
        int n = 0;
        for (const auto& e : named("sound"))
            if (e.text("name") == sound) ++n;
        return n;
    }
    int logCount(std::string_view line) const {
        int n = 0;
        for (const auto& l : logs())
            if (l == line) ++n;
        return n;
    }
    void forget() { events.clear(); }
};

}  // namespace fronttest
