/*
 * Connects the shared item picker to a screen: the constructor hands it the screen and its
 * callbacks, `build` exposes its state to scripts, and touches are passed on to it.
 */
#include "choice/PickerScreen.h"

#include <utility>

#include "engine/Director.h"

namespace {
constexpr float kHubWipeSeconds = 1.0f;
}  // namespace

PickerScreen::PickerScreen(const ScreenValues& values, const picker::PickerConfig& config,
                           std::function<void()> burst, std::function<void(int)> categoryChosen)
    : Screen(values),
      picker(*this, config,
             {.inputOffFor = [this](float seconds) { inputOffFor(seconds); },
              .burst = std::move(burst),
              .categoryChosen = std::move(categoryChosen)}) {}

bool PickerScreen::build() {
    const picker::PickerConfig& config = picker.config();
    // Scripts receive addresses inside `picker`, so these entries must not be used once the screen
    // is gone.
    if (config.buttons == picker::CategoryButtons::ToolPanel)
        exposeState("down_next_var", &picker.down_next_var);
    exposeState("selected_category", &picker.selected_category);
    if (config.burst == picker::BurstRule::WornLayer) {
        exposeState("burst_x", &picker.burst_x);
        exposeState("burst_y", &picker.burst_y);
    }
    return true;
}

bool PickerScreen::onTouchBegan(const engine::Touch&) {
    // The point comes from `touch_point`, not from the argument, so it must be current by now. The
    // touch is claimed even if it hits nothing.
    picker.touchBegan(touch_point);
    return true;
}

void PickerScreen::leaveForHub() {
    engine::director().replaceScene(sceneOf("level_screen"), engine::Transition::RadialClockwise,
                                    kHubWipeSeconds);
}
