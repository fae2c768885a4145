// The makeup activity: ten categories of makeup and jewellery on a girl's portrait, chosen from
// a paged tool panel along the bottom and a side panel at the right. The item picker does the
// choosing; this screen adds the portrait, the bottom bar, the settings overlay and the way back.
#pragma once

#include "choice/PickerScreen.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class makeup_screen_playarea : public PickerScreen {
public:
    makeup_screen_playarea();

    // Builders of the portrait, the tool panel and the item icons (the argument is unused).
    void Charcter_Create(float dt);
    void TOOL_PANEL(float dt);
    void SidePanel_Item(float dt);
    // The reward burst after every chosen item.
    void finel_particle(float dt);

    engine::Sprite* background = nullptr;
    engine::LayerColor* character_layer = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* white_part = nullptr;
    engine::Sprite* bottom_panel = nullptr;

protected:
    bool build() override;
    void onBack() override;
};
