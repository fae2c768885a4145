// The face spa: seventeen tools used in a fixed order on the character's face, taken from a tool
// panel strip of six pages at the bottom: a face-mask cream, a shower and a towel; a second
// cream, shower and towel; two cucumber slices for the eyes, a shower and a towel; removers for
// pimples and pimple dots and tweezers for stray brow hairs; a dark-circle remover and a powder;
// a steamer and a last towel. The tool to use next pulses; when a page's tools are done the strip
// slides one page on. After the last towel the settings panel opens by itself; the back key
// does not leave.
//
// The screen and its panel are in spa_screen_playarea.cpp; what the creams, showers, towels and
// cucumbers do in spa_screen_playarea_rinse.cpp; the removers, tweezers, powder and steamer in
// spa_screen_playarea_blemishes.cpp.
#pragma once

#include <array>
#include <cstddef>

#include "care/CareScreen.h"
#include "care/CareTool.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

class spa_screen_playarea : public CareScreen {
public:
    spa_screen_playarea();

    // The tools in the order they are used: tool_needto_use holds the next one.
    enum Tool : int {
        FaceCream = 1,
        Shower1,
        Towel1,
        Cream2,
        Shower2,
        Towel2,
        LeftCucumber,
        RightCucumber,
        Shower3,
        Towel3,
        PimpleRemover,
        DotRemover,
        Tweezers,
        DarkCircleRemover,
        Powder,
        Steamer,
        Towel4,
    };
    static constexpr int kTools = Towel4;
    static constexpr int kFinished = Towel4 + 1;  // tool_needto_use once the last towel is done
    static constexpr int kDrops = 10;
    static constexpr int kSpots = 6;                        // pimples, pimple dots, brow hairs
    using Drops = std::array<engine::Sprite*, kDrops + 1>;  // 1 to 10
    using Spots = std::array<engine::Sprite*, kSpots + 1>;  // 1 to 6

    // Builds panel_layer and the panel sprites (the argument is unused).
    void TOOL_PANEL(float dt);
    // The completion effect, a little above the middle of the screen.
    void complition_particle();
    void VideoADS_clicked(engine::MenuItemImage* sender);
    // 1 s after the left cucumber reaches its eye: the right one is next.
    void cucumber_method(float dt);
    // 2 s after the right cucumber reaches its eye: both come off, the third shower is next.
    void cucumber_method2(float dt);
    // 5 s after the powder is taken: the powder is finished.
    void finel_change_var(float dt);

    // What a move of the tool in hand does, and its finish (one function per kind of tool).
    void cream_work(care::CareTool& tool);
    void shower_work(care::CareTool& tool);
    void towel_work(care::CareTool& tool);
    void cucumber_work(care::CareTool& tool);
    void remover_work(care::CareTool& tool);
    void tweezers_work(care::CareTool& tool);
    void dark_circle_work(care::CareTool& tool);
    void steamer_work(care::CareTool& tool);

    // Progress read off the face: every spot of a family, or both dark circles, at scale
    // exactly 0 (the drops' as every care screen's).
    static bool all_gone(const Spots& spots);
    bool dark_circles_gone() const;

    // The endless gentle pulse of a panel sprite, and the strip's slide to the next page.
    void pulse(Tool tool);
    void slide_panel();

    int page_offset = 0;
    engine::ParticleSystem* pluck_particle = nullptr;

    engine::Sprite* background = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* left_eyeball = nullptr;
    engine::Sprite* right_eyeball = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* head_towel = nullptr;
    engine::Sprite* bottom_panel_low = nullptr;
    engine::Sprite* bottom_panel_high = nullptr;
    engine::Sprite* face_dirt = nullptr;
    Spots brow_hair{};
    Spots pimple_dot{};
    Spots pimple{};
    engine::Sprite* left_dark_circle = nullptr;
    engine::Sprite* right_dark_circle = nullptr;
    engine::Sprite* next_page_button = nullptr;
    engine::Sprite* previous_page_button = nullptr;
    engine::Sprite* face_mask = nullptr;
    Drops water_drop{};
    engine::Sprite* left_eye_cucumber = nullptr;
    engine::Sprite* right_eye_cucumber = nullptr;
    engine::Sprite* second_mask = nullptr;
    engine::ParticleSystem* powder_sparkle = nullptr;
    engine::Sprite* cucumber_plate = nullptr;
    engine::Menu* video_menu = nullptr;
    engine::MenuItemImage* video_button = nullptr;

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // The row of `tool` in a table keyed by tool number (every caller's tool has one).
    template <class Row, std::size_t N>
    static const Row& rowFor(const Row (&rows)[N], int tool) {
        for (const Row& row : rows)
            if (row.tool == tool) return row;
        return rows[0];
    }
    // The tool's companions in build order, the in-hand sprite skipped: its tip first, then a
    // spray; the powder's sparkle; the steamer's steam.
    engine::Node* companion(const care::CareTool& tool, int k = 0) const;
    // Input off, back on by settouchenable_true after `seconds`.
    void lockInput(float seconds) { inputOffFor(seconds, "settouchenable_true"); }

private:
    void nextPageTapped();
    void previousPageTapped();
    void buildVideoButton();
};
