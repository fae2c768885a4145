// The main menu: background, character, a swinging title in the player's language, Play, the
// language button (opens the language popup), the video button and the main menu's settings
// panel. It asks for the maker's other games one second after it is shown.
#pragma once

#include <string_view>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class HelloWorld : public Screen {
public:
    HelloWorld() : Screen(valuesOf("HelloWorld")) {}

    // The title picture's number: a stored choice from 1 to 11, else the device language's.
    static int titleNumber(int stored, std::string_view deviceLanguage);

    void moreapp(float dt);
    // Creates the title from the stored language; `dt` is not used.
    void lockopen(float dt);
    void Desc_clicked(engine::MenuItemImage* sender);

    engine::Sprite* background = nullptr;
    engine::Sprite* main_character = nullptr;
    engine::Sprite* title = nullptr;  // none when its picture is missing
    engine::Sprite* play_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::MenuItemImage* description_button = nullptr;
    engine::Menu* description_menu = nullptr;
    engine::Sprite* language_button = nullptr;

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;

private:
    void placeTitle(int number);
};
