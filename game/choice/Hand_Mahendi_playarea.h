// The hand mehendi activity: designs, ornaments and rings on a hand that rests
// on a pillow, chosen with three pulsing buttons at the right edge from a bar
// of five slots along the top. The item picker does the choosing; this screen
// adds the decor, the buttons above the view, the settings panel (lower than on
// the other play areas) and the way back to the main menu.
#pragma once

#include "choice/PickerScreen.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class Hand_Mahendi_playarea : public PickerScreen {
public:
    enum CategoryNumber { Designs = 1, Ornaments, Rings };

    Hand_Mahendi_playarea();

    // Builds the 30 item icons (the argument is unused).
    void SidePanel_Item(float dt);
    // The reward burst after every chosen item, on the worn layer just changed.
    void particle(float dt);
    void Home_clicked(engine::MenuItemImage* sender);

    // The side panel shows this category; at most one is 1, none before the first
    // choice.
    int ornaments_shown = 0;
    int designs_shown = 0;
    int rings_shown = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* pillow = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* video_button = nullptr;  // above the view
    engine::MenuItemImage* home_button = nullptr;
    engine::Menu* home_menu = nullptr;  // above the view

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;
};
