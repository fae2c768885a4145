// A fixture for one choice screen on a bare director, with the built placeholder pictures so
// that icons and buttons have their sizes.
#pragma once

#include <cstdlib>
#include <string_view>

#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "shell/Screen.h"

template <class S>
class ChoiceScreenTest : public shelltest::ShellTest {
protected:
    ChoiceScreenTest() {
        if (const char* built = std::getenv("QUILLANE_ASSETS"))
            director.files().addSearchPath(built);
    }
    // A new scene of S, one frame on.
    S* enter() {
        director.replaceScene(Screen::createScene<S>());
        frames(1);
        return running();
    }
    // The screen is the running scene's only child.
    S* running() const {
        auto* scene = director.runningScene();
        if (scene == nullptr || scene->children().empty()) return nullptr;
        return dynamic_cast<S*>(scene->children().front().get());
    }
    // Design point of a node, for a tap on it.
    static engine::Vec2 at(const engine::Node* node) {
        return node->parent()->convertToWorldSpace(node->position());
    }
    void tap(engine::Vec2 p) {
        director.handleTouchDesign(engine::TouchPhase::Began, p);
        director.handleTouchDesign(engine::TouchPhase::Ended, p);
    }
    int played(std::string_view sound) const {
        int n = 0;
        for (const auto& e : named("sound"))
            if (e.text("name") == sound) ++n;
        return n;
    }
};
