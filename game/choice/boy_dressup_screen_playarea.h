// The boy's dress-up: ten outfits for the boy's whole picture, five at a time in a side panel
// that is filled from the start. The item picker with a single category and no category
// buttons does the choosing; this screen adds the background, the settings overlay and the way
// back.
#pragma once

#include "choice/PickerScreen.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class boy_dressup_screen_playarea : public PickerScreen {
public:
    boy_dressup_screen_playarea();

    // The reward burst after every chosen outfit.
    void finel_particle(float dt);

    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;  // the boy's whole picture

protected:
    bool build() override;
    void onBack() override;
};
