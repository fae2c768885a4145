// What the hand and leg mehendi screens share: the decor, the build order, the buttons above the
// view, the settings panel, the flags of the category in the side panel and the way back to the
// main menu. A screen adds its limb (and the hand its rings) from its own tables.
#pragma once

#include <functional>

#include "choice/PickerScreen.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MehendiScreen : public PickerScreen {
public:
    // Builds the item icons (the argument is unused).
    void SidePanel_Item(float dt);
    // The reward burst after every chosen item, on the worn layer just changed.
    void particle(float dt);
    void Home_clicked(engine::MenuItemImage* sender);

    // The side panel shows this category; at most one is 1, none before the first choice.
    int ornaments_shown = 0;
    int designs_shown = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* pillow = nullptr;
    engine::Sprite* video_button = nullptr;  // above the view
    engine::MenuItemImage* home_button = nullptr;
    engine::Menu* home_menu = nullptr;  // above the view

protected:
    // `categoryChosen` hears the new category after the shared flags are set.
    MehendiScreen(const ScreenValues& values, const picker::PickerConfig& config,
                  std::function<void(int)> categoryChosen = {});

    // The limb on the pillow, under the worn layers.
    virtual void addLimb() = 0;
    // The settings panel, last.
    virtual void addSettingPanel() = 0;

    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;
};
