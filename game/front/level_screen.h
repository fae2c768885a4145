// The hub: pages on a sliding strip, one per activity of the table of screens (shell/Screens.h)
// and five promoting other games, with Next / Previous paging, Home, and the video button. An
// activity tap bursts particles and changes to the activity one second later.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class level_screen : public Screen {
public:
    level_screen() : Screen(valuesOf("level_screen")) {}

    void Home_clicked(engine::MenuItemImage* sender);
    void next_clicked(engine::MenuItemImage* sender);
    void previous_clicked(engine::MenuItemImage* sender);
    // The tap burst, 0.1 s after an activity tap.
    void particle(float dt);
    // One second after an activity tap: a new scene of that activity, no transition.
    void hairspa_replace(float dt);
    void spa_replace(float dt);
    void makeup_replace(float dt);
    void handmahendi_replace(float dt);
    void legmahendi_replace(float dt);
    void girl_dress_replace(float dt);
    void boy_dress_replace(float dt);
    void photoview_replace(float dt);

    int page_index = 0;  // page shown, from 0 to page_count - 1
    int page_count = 0;
    int burst_kind = 0;  // particle file of the next tap burst, 1 to 4
    engine::ParticleSystem* burst = nullptr;
    engine::LayerColor* page_strip = nullptr;
    engine::Sprite* background = nullptr;
    std::vector<engine::Sprite*> title;               // by page
    std::vector<engine::Sprite*> activity_button;     // by page
    std::array<engine::Sprite*, 6> promotion_tile{};  // 1 to 5
    engine::Sprite* video_button = nullptr;
    engine::MenuItemImage* home_button = nullptr;
    engine::MenuItemImage* next_button = nullptr;
    engine::MenuItemImage* previous_button = nullptr;
    engine::Menu* home_menu = nullptr;
    engine::Menu* next_menu = nullptr;
    engine::Menu* previous_menu = nullptr;

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;

private:
    // Changes to the activity whose row names the callback `replace`.
    void replaceBy(std::string_view replace);
};
