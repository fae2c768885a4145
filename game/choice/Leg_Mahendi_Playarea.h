// The leg mehendi activity: designs and ornaments on a foot and leg that rest
// on a pillow, chosen with two pulsing buttons at the right edge from a column
// of five slots at the left edge. As the hand mehendi screen, with two
// categories and its side panel standing upright.
#pragma once

#include "choice/PickerScreen.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class Leg_Mahendi_Playarea : public PickerScreen {
public:
    enum CategoryNumber { Designs = 1, Ornaments };

    Leg_Mahendi_Playarea();

    // Builds the 20 item icons (the argument is unused).
    void SidePanel_Item(float dt);
    // The reward burst after every chosen item, on the worn layer just changed.
    void particle(float dt);
    void Home_clicked(engine::MenuItemImage* sender);

    // The side panel shows this category; at most one is 1, none before the first
    // choice.
    int ornaments_shown = 0;
    int designs_shown = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* pillow = nullptr;
    engine::Sprite* leg = nullptr;
    engine::Sprite* video_button = nullptr;  // above the view
    engine::MenuItemImage* home_button = nullptr;
    engine::Menu* home_menu = nullptr;  // above the view

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;
};
