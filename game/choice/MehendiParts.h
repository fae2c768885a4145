// What the two mehendi screens share beyond the item picker: their decor
// sprites (added with Screen::addSprite), the two buttons they build above the top of the view, and
// the way out to the main menu. The video button is a sprite that the screen's touch handler tests;
// the Home button is an image button in a menu of its own. Both are wired like those of the other
// screens, but where they stand no tap reaches them.
#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

namespace mehendi {

inline constexpr SpriteDef kBackground{
    .name = "background", .image = "mahendi_bg.png", .at = {384, 512}};
inline constexpr SpriteDef kPillow{
    .name = "pillow", .image = "pillow.png", .at = {375.014801f, 360.259613f}};

struct OffViewButtons {
    engine::Sprite* video_button = nullptr;
    engine::MenuItemImage* home_button = nullptr;
    engine::Menu* home_menu = nullptr;
};
// Adds the video button and then the Home button's menu to the screen; `home`
// is the Home button's callback.
OffViewButtons addOffViewButtons(Screen& screen, engine::MenuItemImage::Callback home);

// A new main menu, with no transition.
void toMainMenu();

}  // namespace mehendi
