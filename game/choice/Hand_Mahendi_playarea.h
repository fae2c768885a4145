// The hand mehendi activity: designs, ornaments and rings on a hand that rests
// on a pillow, chosen with three pulsing buttons at the right edge from a bar
// of five slots along the top. The item picker does the choosing; this screen
// adds the decor, the buttons above the view, the settings panel (lower than on
// the other play areas) and the way back to the main menu.
#pragma once

#include "choice/MehendiScreen.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class Hand_Mahendi_playarea : public MehendiScreen {
public:
    enum CategoryNumber { Designs = 1, Ornaments, Rings };

    Hand_Mahendi_playarea();

    int rings_shown = 0;  // as designs_shown
    engine::Sprite* hand = nullptr;

protected:
    bool build() override;
    void addLimb() override;
    void addSettingPanel() override;
};
