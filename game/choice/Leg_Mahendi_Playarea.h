// The leg mehendi activity: designs and ornaments on a foot and leg that rest
// on a pillow, chosen with two pulsing buttons at the right edge from a column
// of five slots at the left edge. As the hand mehendi screen, with two
// categories and its side panel standing upright.
#pragma once

#include "choice/MehendiScreen.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class Leg_Mahendi_Playarea : public MehendiScreen {
public:
    enum CategoryNumber { Designs = 1, Ornaments };

    Leg_Mahendi_Playarea();

    engine::Sprite* leg = nullptr;

protected:
    void addLimb() override;
    void addSettingPanel() override;
};
