// The hair spa: four tools used one after another on the character's hair, each taken from the
// tool panel at the bottom and dragged over her: a cream applier that raises the foam, a shower
// that rinses it and leaves water drops, a towel that dries the drops, and a dryer that blows the
// hair for six seconds. A finished cream, shower or towel is rewarded with the completion effect;
// after the dryer a pulsing hair-style button cycles through ten hair styles.
#pragma once

#include <array>

#include "care/CareScreen.h"
#include "care/CareTool.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

class Hair_Spa_Screen_Playarea : public CareScreen {
public:
    Hair_Spa_Screen_Playarea();

    static constexpr int kDrops = 25;
    static constexpr int kFinished = 5;  // tool_needto_use once the dryer is done

    // Builds panel_layer and the tools on it (the argument is unused).
    void TOOL_PANEL(float dt);
    // The completion effect at the centre of the screen.
    void complition_particle();
    // 2 s after the rinse: every drop shrinks away over 1 s.
    void water_drop_finish(float dt);
    // 6 s after the dryer's first move: the dryer is finished.
    void tool_7_complitions(float dt);

    // What a move of each tool does, and when the tool is finished.
    void cream_work();
    void shower_work();
    void towel_work();
    void dryer_work();
    bool foam_full() const;
    bool foam_gone() const;
    // The tools' own finishing steps, besides those every tool shares.
    void shower_finish_step();
    void towel_finish_step();
    void dryer_finish_step();
    // The finished screen's hair-style button.
    void hair_style_clicked();

    int hair_style_index = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* dust = nullptr;
    engine::Sprite* bottom_panel_low = nullptr;
    engine::Sprite* bottom_panel_high = nullptr;
    engine::Sprite* foam = nullptr;
    engine::Sprite* applier_tip = nullptr;
    engine::Sprite* applier_in_hand = nullptr;
    std::array<engine::Sprite*, kDrops + 1> water_drop{};  // 1 to 25
    engine::Sprite* shower_tip = nullptr;
    engine::Sprite* shower_in_hand = nullptr;
    engine::ParticleSystem* shower_spray = nullptr;
    engine::Sprite* towel_in_hand = nullptr;
    engine::Sprite* dryer_in_hand = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::Sprite* more_button = nullptr;
    engine::Sprite* menu_button = nullptr;
    engine::Sprite* soap_stand = nullptr;
    engine::Sprite* applier_in_panel = nullptr;
    engine::Sprite* shower_in_panel = nullptr;
    engine::Sprite* towel_in_panel = nullptr;
    engine::Sprite* dryer_in_panel = nullptr;
    engine::Sprite* hairstyle_button = nullptr;  // made when the dryer is finished

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBack() override;

private:
    void finishTool(int number);
};
