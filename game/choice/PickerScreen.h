// What the five picker screens (makeup, both dress-ups, both mehendi screens) share: the item
// picker that chooses for them, its state exposed to scripts (the tool page with a tool panel,
// the burst point when bursts land on the worn layer), touches passed to the picker, the reward
// burst where the picker says, and the way back to the hub. A screen keeps its own tables, its
// build order and the members the design names.
#pragma once

#include "choice/ItemPicker.h"
#include "shell/Screen.h"

class PickerScreen : public Screen {
public:
    // Tool pages, side pages, items and worn layers.
    ItemPicker picker;

protected:
    // `burst` is the screen's own burst member; `categoryChosen` as in ItemPicker::Hooks.
    PickerScreen(const ScreenValues& values, const picker::PickerConfig& config,
                 std::function<void()> burst, std::function<void(int)> categoryChosen = {});

    // The reward burst of the last choice.
    void burstAtPicker() { rewardBurst(picker.burstPoint()); }
    // Back to the hub with a radial wipe (makeup and dress-up; mehendi leaves for the main menu).
    void leaveForHub();

    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
};
