/*
 * Base of the mehendi screens: it fixes the build order, tracks which category is showing and
 * routes touches, while derived screens supply the picker config, the limb and the settings panel.
 * Picker events come back through the two callbacks given to the base constructor.
 */
#include "choice/MehendiScreen.h"

#include <utility>

#include "choice/MehendiParts.h"

namespace {
constexpr int kDesigns = 1, kOrnaments = 2;  // category numbers of both screens
}  // namespace

MehendiScreen::MehendiScreen(const ScreenValues& values, const picker::PickerConfig& config,
                             std::function<void(int)> categoryChosen)
    : PickerScreen(
          values, config, [this] { particle(0.1f); },
          [this, also = std::move(categoryChosen)](int c) {
              // Both flags are rewritten on every choice, so at most one is true: category 2 gives
              // false and true.
              designs_shown = c == kDesigns;
              ornaments_shown = c == kOrnaments;
              // The extra callback may be empty, and calling an empty std::function throws.
              if (also) also(c);
          }) {}

bool MehendiScreen::build() {
    PickerScreen::build();
    exposeState("designs_shown", &designs_shown);
    exposeState("ornaments_shown", &ornaments_shown);

    background = addSprite(mehendi::kBackground);
    pillow = addSprite(mehendi::kPillow);
    addLimb();
    // Worn layers follow the background, pillow and limb so that they are added over them.
    picker.buildWorn(this);
    picker.buildCategoryButtons();
    picker.buildSidePanel();
    SidePanel_Item(0.1f);
    const auto off =
        mehendi::addOffViewButtons(*this, [this](engine::MenuItemImage* b) { Home_clicked(b); });
    video_button = off.video_button;
    home_button = off.home_button;
    home_menu = off.home_menu;
    addSettingPanel();
    return true;
}

void MehendiScreen::SidePanel_Item(float) {
    picker.buildItems();
}

void MehendiScreen::particle(float) {
    burstAtPicker();
}

bool MehendiScreen::onTouchBegan(const engine::Touch& touch) {
    // A hit here does not end the touch; the picker screen still handles it and decides the return
    // value.
    if (isHit(video_button)) videoButtonTapped();
    return PickerScreen::onTouchBegan(touch);
}

void MehendiScreen::Home_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    mehendi::toMainMenu();
}

void MehendiScreen::onBack() {
    mehendi::toMainMenu();
}
