/*
 * Builds and runs a panel of five buttons in two designs, with one constexpr row holding the
 * differences for each. build() puts all five menus on the same point and files each under its
 * tag, which then serves as array index, slide order and case label. A tap enters panel_clicked(),
 * which locks the menus, schedules the unlock, plays the tap sound and branches to the slide, a
 * pulse, the sound toggle, a helper call or the scene change. The sound state and one panel's
 * direction live in globals, while panel_open belongs to each panel.
 */
#include "shell/Setting_Playarea.h"

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"

using engine::director;

// A pulse of a button: up to three scale steps, each a factor of the buttons' base scale.
struct PulseStep {
    float scale, seconds;
};
struct PressPulse {
    // pulse() reads the first `count` entries, so count must stay within 0 to 3. An unused slot
    // holds zeros and would scale the button to nothing if counted.
    std::array<PulseStep, 3> steps{};
    int count = 0;
};

enum class SecondButton { Hub, Rate };

// What sets the two panels apart: one row each, below.
struct PanelDesign {
    // Serves twice: as the key for valuesOf(), which ends the process on an unknown name, and as
    // the node name placeOn() gives the panel.
    const char* frame;         // the panel's row of screens
    engine::Vec2 stack;        // design point of every menu, the gear's place
    bool directionFromGlobal;  // read setting_panel_open_mode instead of open_direction
    int direction;             // what the global is set to, or the panel's own direction
    bool gearTurns;
    const char* secondPicture;
    const char* secondName;
    SecondButton second;
    PressPulse secondPulse;
    PressPulse soundPulse;  // before the toggle; none when count is 0
    bool shareTapsTwice;    // "tap_sound.mp3" again before the share pulse
    PressPulse sharePulse;
    PressPulse morePulse;
};

namespace {

// The values index panel_menus and panel_buttons and, less one, count the slide steps: Gear 0,
// More 4. They must run from 1 to button_count without gaps, because the loops dereference every
// slot in that range.
enum PanelTag { Gear = 1, Second = 2, Sound = 3, Share = 4, More = 5 };

struct PanelNumbers {
    float lockSeconds;  // no panel button reacts for this long after a tap
    float gearScale;    // of base
    float gearTurnSeconds, gearTurnDegrees;
    float slideStep;  // points between neighbouring buttons in the row
    float slideSeconds, slideSecondsPerButton;
    // The hub button's pulse takes 0.2 + 0.2 = 0.4 s, so 0.5 s lets it finish before the scene
    // changes. The lock of 1 s outlasts this delay and keeps a second tap out meanwhile.
    float hubDelay, hubTransitionSeconds;
    int menuZ;
    float musicVolume, effectsVolume;
};
constexpr PanelNumbers kPanel{.lockSeconds = 1.0f,
                              .gearScale = 1.2f,
                              .gearTurnSeconds = 0.5f,
                              .gearTurnDegrees = 180,
                              .slideStep = 120,
                              .slideSeconds = 0.5f,
                              .slideSecondsPerButton = 0.2f,
                              .hubDelay = 0.5f,
                              .hubTransitionSeconds = 1.0f,
                              .menuZ = 100,
                              .musicVolume = 0.5f,
                              .effectsVolume = 1.0f};

// A pulse has to end at 1.0: scaleTo leaves the button at its last target, and 1.0 is the scale
// kButtons gives the buttons that pulse.
constexpr PressPulse kSharePulse{.steps = {{{0.5f, 0.2f}, {1.0f, 0.2f}}}, .count = 2};
constexpr PressPulse kRatePulse{.steps = {{{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}}}, .count = 3};

// clang-format off
constexpr PanelDesign kPlayareaPanel{.frame = "Setting_Playarea", .stack = {60, 960}, .directionFromGlobal = true, .direction = 3, .gearTurns = true, .secondPicture = "Menu-Button.png", .secondName = "menu_button", .second = SecondButton::Hub, .secondPulse = {.steps = {{{0.9f, 0.2f}, {1.0f, 0.2f}}}, .count = 2}, .soundPulse = {}, .shareTapsTwice = false, .sharePulse = kSharePulse, .morePulse = {.steps = {{{0.5f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.2f}}}, .count = 3}};
// Direction 4 selects the unit move (-1, 0), so the row grows leftwards from x 700.
constexpr PanelDesign kMainMenuPanel{.frame = "Baby_setting_panel", .stack = {700, 150}, .directionFromGlobal = false, .direction = 4, .gearTurns = false, .secondPicture = "Rate-Us.png", .secondName = "rate_button", .second = SecondButton::Rate, .secondPulse = kRatePulse, .soundPulse = kRatePulse, .shareTapsTwice = true, .sharePulse = kSharePulse, .morePulse = kRatePulse};
// clang-format on

// The buttons in the order they are made; the gear comes last so that it lies on top.
struct PanelButton {
    int tag;
    const char* picture;  // null: the panel's second button or the sound state
    const char* name;
    float scale;  // of base
};
constexpr PanelButton kButtons[] = {
    {.tag = Second, .picture = nullptr, .name = nullptr, .scale = 1.0f},
    {.tag = Sound, .picture = nullptr, .name = "sound_button", .scale = 1.0f},
    {.tag = Share, .picture = "main_Share-Button.png", .name = "share_button", .scale = 1.0f},
    {.tag = More, .picture = "More.png", .name = "more_button", .scale = 1.0f},
    {.tag = Gear,
     .picture = "Setting-Button.png",
     .name = "gear_button",
     .scale = kPanel.gearScale},
};

// Opening direction codes 1 to 4 as unit moves; closing goes the other way.
constexpr engine::Vec2 kDirections[] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

const char* soundPicture() {
    return is_music_on ? "Sound-On.png" : "Sound-Off.png";
}

// Off only brings both volumes to 0 and pauses nothing, so the toggle can switch back on through
// the volumes alone.
void setVolumes(bool on) {
    director().audio().setEffectsVolume(on ? kPanel.effectsVolume : 0);
    director().audio().setBackgroundMusicVolume(on ? kPanel.musicVolume : 0);
}

}  // namespace

// The trailing return type is looked up inside the class, where the name means the class; in front
// of the function it would find the global of the same name.
auto Setting_Playarea::create() -> std::shared_ptr<Setting_Playarea> {
    return Screen::create<Setting_Playarea>(kPlayareaPanel);
}

std::shared_ptr<class Setting_Playarea> Baby_setting_panel::create() {
    return Screen::create<SettingPanel>(kMainMenuPanel);
}

// addNamed() passes a null from create() through, and takes the name away from an earlier panel on
// the same screen.
SettingPanel* Setting_Playarea::placeOn(Screen& screen) {
    return addNamed(screen, create(), kPlayareaPanel.frame, kSettingPanelZ);
}

SettingPanel* Baby_setting_panel::placeOn(Screen& screen) {
    return addNamed(screen, create(), kMainMenuPanel.frame, kSettingPanelZ);
}

// design_ is a reference, so the row must outlive the panel; the constexpr rows above have static
// storage and do.
Setting_Playarea::Setting_Playarea(const PanelDesign& design)
    : Screen(valuesOf(design.frame)), design_(design) {}

bool Setting_Playarea::build() {
    button_count = 5;
    // openingDirection() reads the same place back at each slide, so a code stored there after
    // building still takes effect.
    if (design_.directionFromGlobal)
        setting_panel_open_mode = design_.direction;
    else
        open_direction = design_.direction;
    exposeState("button_count", &button_count);
    exposeState("panel_open", &panel_open);
    exposeState("open_direction", &open_direction);

    for (const PanelButton& row : kButtons) {
        const char* picture = row.picture;
        const char* name = row.name;
        if (row.tag == Second) {
            picture = design_.secondPicture;
            name = design_.secondName;
        } else if (row.tag == Sound) {
            picture = soundPicture();
        }
        // ButtonDef holds a bare char pointer, so this string has to live until addButton()
        // returns.
        const std::string menu = nameAt("panel_menus", row.tag);
        const Button button =
            addButton({.name = name,
                       .picture = picture,
                       .at = design_.stack,
                       .scale = row.scale,
                       .tag = row.tag,
                       .menu = menu.c_str(),
                       .z = kPanel.menuZ},
                      [this](engine::MenuItemImage* sender) { panel_clicked(sender); });
        // Filed by tag, not by loop order: the gear is made last yet lands in slot 1. Slot 0 stays
        // null.
        panel_buttons[row.tag] = button.item;
        panel_menus[row.tag] = button.menu;
    }
    gear_button = panel_buttons[Gear];

    setVolumes(is_music_on);
    if (is_music_on) director().audio().resumeBackgroundMusic();
    return true;
}

// A code outside 1 to 4 becomes 0, the zero move: the buttons then stay put, though panel_open
// still flips.
int Setting_Playarea::openingDirection() const {
    const int code = design_.directionFromGlobal ? setting_panel_open_mode : open_direction;
    return code >= 1 && code <= 4 ? code : 0;
}

void Setting_Playarea::panel_clicked(engine::MenuItemImage* sender) {
    if (sender == nullptr) return;
    const int tag = sender->tag();
    // The lock works through the menus alone, so an owner's direct call with gear_button passes
    // even while it lasts.
    panel_desable();
    scheduleOnce(
        "panel_enable", [this](float dt) { panel_enable(dt); }, kPanel.lockSeconds);
    playSound("tap_sound.mp3");

    switch (tag) {
        case Gear:
            slide();
            break;
        case Second:
            pulse(sender, tag);
            if (design_.second == SecondButton::Hub) {
                scheduleOnce(
                    "goto_levelScreen", [this](float dt) { goto_levelScreen(dt); },
                    kPanel.hubDelay);
            } else {
                engine::log("RATE US");
                AdmobHelper::rateUs();
            }
            break;
        case Sound:
            pulse(sender, tag);
            // Flipped before the next two calls, since soundPicture() reads the global and the
            // volumes must follow the new state.
            is_music_on = !is_music_on;
            setSoundPicture();
            setVolumes(is_music_on);
            // Played again now that the effects are audible, so that the press is heard.
            if (is_music_on) playSound("tap_sound.mp3");
            break;
        case Share:
            if (design_.shareTapsTwice) playSound("tap_sound.mp3");
            pulse(sender, tag);
            AdmobHelper::shareApp();
            break;
        case More:
            pulse(sender, tag);
            engine::log("More_games");
            AdmobHelper::moreGames();
            break;
        default:
            break;
    }
}

void Setting_Playarea::slide() {
    panel_open = !panel_open;
    if (design_.gearTurns) {
        const float turn = panel_open ? kPanel.gearTurnDegrees : -kPanel.gearTurnDegrees;
        gear_button->runAction(engine::act::rotateBy(kPanel.gearTurnSeconds, turn));
    }
    // The moves are relative, so closing brings the buttons home only if the direction code is the
    // same as at opening.
    const engine::Vec2 unit = kDirections[openingDirection()];
    const float sign = panel_open ? 1.0f : -1.0f;
    // Opening to the right, button 3 moves 120 · 2 = 240 points times sx in 0.5 + 0.2 · 2 = 0.9 s,
    // and button 5 moves 480 in 1.3 s. The gear gets a distance of 0 and stays in place.
    for (int i = 1; i <= button_count; ++i) {
        const float distance = sign * kPanel.slideStep * float(i - 1);
        const engine::Vec2 by{unit.x * distance * sx, unit.y * distance * sy};
        const float seconds = kPanel.slideSeconds + kPanel.slideSecondsPerButton * float(i - 1);
        panel_menus[i]->runAction(engine::act::seq(
            engine::act::delay(0),
            engine::act::ease(engine::Ease::BackOut, engine::act::moveBy(seconds, by))));
    }
}

// Targets are absolute scales, not factors of the current one: with sx 1 and sy 1.5 the base is
// 1.25, and a step of 0.5 goes to 0.625. The gear has no pulse and returns early, which also
// protects its 1.2 scale.
void Setting_Playarea::pulse(engine::MenuItemImage* button, int tag) {
    const PressPulse* pulse = nullptr;
    switch (tag) {
        case Second:
            pulse = &design_.secondPulse;
            break;
        case Sound:
            pulse = &design_.soundPulse;
            break;
        case Share:
            pulse = &design_.sharePulse;
            break;
        case More:
            pulse = &design_.morePulse;
            break;
        default:
            return;
    }
    // The play areas' sound toggle has an empty pulse; leaving here avoids running a sequence
    // without steps.
    if (pulse->count == 0) return;
    const float base = baseScale();
    std::vector<engine::ActionPtr> steps;
    for (int i = 0; i < pulse->count; ++i)
        steps.push_back(
            engine::act::scaleTo(pulse->steps[i].seconds, pulse->steps[i].scale * base));
    button->runAction(engine::act::sequence(std::move(steps)));
}

void Setting_Playarea::setSoundPicture() {
    engine::MenuItemImage* sound = panel_buttons[Sound];
    // Both images change together, because the button shows the same picture pressed and released.
    sound->setNormalImage(soundPicture());
    sound->setSelectedImage(soundPicture());
}

// Covers the gear too, so the panel can't be reopened or closed by a tap until panel_enable()
// runs.
void Setting_Playarea::panel_desable() {
    for (int i = 1; i <= button_count; ++i) panel_menus[i]->setEnabled(false);
}

void Setting_Playarea::panel_enable(float) {
    for (int i = 1; i <= button_count; ++i) panel_menus[i]->setEnabled(true);
}

void Setting_Playarea::goto_levelScreen(float) {
    director().replaceScene(sceneOf("level_screen"), engine::Transition::PageTurnBackward,
                            kPanel.hubTransitionSeconds);
}
