// The collapsible settings panel a screen lays over itself: a gear with four buttons stacked
// under it (menu or rate-us, sound, share, more games) that a tap on the gear slides out in a row
// or back. One class serves both panels; a PanelDesign row holds what sets them apart.
//
// Owners: `Setting_PlayareaMakeup = Setting_Playarea::placeOn(*this);`
// In type contexts write SettingPanel (the global `Setting_Playarea` hides the class name).
#pragma once

#include <array>
#include <memory>

#include "engine/Menu.h"
#include "shell/Screen.h"

struct PanelDesign;  // one row per panel, in Setting_Playarea.cpp

class Setting_Playarea : public Screen {
public:
    // The play areas' panel: top left, slides right, its second button leads to the hub.
    static std::shared_ptr<Setting_Playarea> create();
    // The play areas' panel laid over `screen` under its class name, where panels lie.
    static Setting_Playarea* placeOn(Screen& screen);
    explicit Setting_Playarea(const PanelDesign& design);

    // The callback of all five buttons, told apart by the sender's tag (1 gear, 2 menu or
    // rate-us, 3 sound, 4 share, 5 more games). An owner may call it with gear_button to open or
    // close the panel as a tap on the gear would.
    void panel_clicked(engine::MenuItemImage* sender);
    // All panel menus off or on; a tap switches them off for one second.
    void panel_desable();
    void panel_enable(float dt = 0);
    // Leaves for the hub with a backward page turn.
    void goto_levelScreen(float dt);

    int button_count = 5;
    bool panel_open = false;
    int open_direction = 0;  // 1 down, 2 up, 3 right, 4 left; the main menu's panel only
    // Indexed 1 to button_count in slide order: 1 gear, 2 second button, 3 sound, 4 share,
    // 5 more games.
    std::array<engine::Menu*, 6> panel_menus{};
    std::array<engine::MenuItemImage*, 6> panel_buttons{};
    engine::MenuItemImage* gear_button = nullptr;

protected:
    bool build() override;

private:
    int openingDirection() const;
    void slide();
    void pulse(engine::MenuItemImage* button, int tag);
    void setSoundPicture();

    const PanelDesign& design_;
};

// The main menu's panel: the same panel built from its own row (bottom right, slides left, its
// second button asks for a rating).
struct Baby_setting_panel {
    static std::shared_ptr<class Setting_Playarea> create();
    static class Setting_Playarea* placeOn(Screen& screen);
};
