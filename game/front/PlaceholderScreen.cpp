/*
 * Adds a Setting_Playarea at z 5 and makes a fresh level_screen when the back key is pressed.
 */
#include "front/PlaceholderScreen.h"

#include "engine/Director.h"
#include "front/Setting_Playarea.h"
#include "front/level_screen.h"

namespace {
constexpr int kPanelZ = 5;
}

bool PlaceholderScreen::build() {
    keep(Setting_Playarea::create(), "Setting_Playarea", kPanelZ);
    return true;
}

void PlaceholderScreen::onBack() {
    engine::director().replaceScene(Screen::createScene<level_screen>());
}
