// The first scene of every run: an animated landscape with clouds, trees, birds, the boy and the
// girl walking in and a growing loading sign. Only the back key reacts (the exit dialog); the
// main menu follows after ten seconds.
#pragma once

#include <array>

#include "engine/Sprite.h"
#include "shell/Screen.h"

class Loading_Screen : public Screen {
public:
    Loading_Screen() : Screen(valuesOf("Loading_Screen")) {}

    // Ten seconds after building: the main menu, no transition.
    void Replace_scene(float dt);

    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 4> cloud{};  // 1 to 3
    std::array<engine::Sprite*, 4> tree{};
    std::array<engine::Sprite*, 4> bird{};
    engine::Sprite* studio_title = nullptr;
    engine::Sprite* loading_sign = nullptr;
    engine::Sprite* boy = nullptr;
    engine::Sprite* girl = nullptr;

protected:
    bool build() override;
    void onBack() override;
};
