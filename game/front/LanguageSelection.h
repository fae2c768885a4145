// The language popup laid over the main menu: a dimmer that swallows every tap, a board sliding
// in, eleven language buttons shown after one second and a close button after two. Choosing
// language n stores n under "set_language" and rebuilds the main menu.
#pragma once

#include <array>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class LanguageSelection : public Screen {
public:
    LanguageSelection() : Screen(valuesOf("LanguageSelection")) {}

    // The callback of every button, by tag: 1000 dimmer, 420 close, 0 to 10 language n - 1.
    void Button_TouchMethod(engine::MenuItemImage* sender);

    static constexpr int kLanguages = 11;

    engine::MenuItemImage* dimmer = nullptr;
    engine::Menu* dimmer_menu = nullptr;
    engine::Sprite* board = nullptr;
    engine::MenuItemImage* close_button = nullptr;
    engine::Menu* close_menu = nullptr;
    std::array<engine::MenuItemImage*, kLanguages + 1> choice_button{};  // 1 to 11
    std::array<engine::Menu*, kLanguages + 1> choice_menu{};

protected:
    bool build() override;
};
