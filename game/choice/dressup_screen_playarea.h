// The girl's dress-up: nine categories of clothes and jewellery on her whole figure, chosen from
// a paged tool panel along the bottom and a side panel at the right. The item picker does the
// choosing; this screen adds the figure, the bottom bar, the settings overlay and the way back.
#pragma once

#include "choice/PickerScreen.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class dressup_screen_playarea : public PickerScreen {
public:
    dressup_screen_playarea();

    // Builders of the figure, the tool panel and the item icons (the argument is unused).
    void Charcter_Create(float dt);
    void TOOL_PANEL(float dt);
    void SidePanel_Item(float dt);
    // The reward burst after every chosen item, at the worn layer changed last.
    void finel_particle(float dt);

    engine::Sprite* background = nullptr;
    engine::LayerColor* character_layer = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* bottom_panel = nullptr;

protected:
    bool build() override;
    void onBack() override;
};
