/*
 * Builds the main menu from one table of elements and answers its taps. `build` walks the table,
 * makes the nodes and starts their pulses, then places the settings panel. The title needs its own
 * path, because its picture depends on a number that `titleNumber` takes from the stored choice or
 * else from the device language. A touch can open the language popup, change to the level screen
 * or go to the video button's handler, while a timer set in `build` calls `moreapp`.
 */
#include "front/HelloWorld.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "front/LanguageSelection.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using engine::director;

namespace {

struct DeviceTitle {
    const char* language;
    int title;
};
// Titles 6 and 7 come only from the language popup.
constexpr DeviceTitle kDeviceTitles[] = {
    {.language = "ar", .title = 1},  {.language = "zh", .title = 2},
    {.language = "fr", .title = 4},  {.language = "de", .title = 5},
    {.language = "ja", .title = 8},  {.language = "ko", .title = 9},
    {.language = "ru", .title = 10}, {.language = "es", .title = 11},
};
constexpr int kOtherLanguagesTitle = 3;
// The highest title number. Both `titleNumber` and `build` use it to decide whether a stored value
// counts, so a new title must raise it.
constexpr int kTitles = 11;

enum class Make { Picture, Title, MenuButton };

// The title swings forever between -swing and +swing degrees.
struct Swing {
    float degrees, seconds;
};
// The angles are absolute, so the swing does not drift. A full cycle takes 2 × 0.5 = 1 second.
constexpr Swing kTitleSwing{.degrees = 3, .seconds = 0.5f};

struct MenuElement {
    Make make;
    // Lets one loop fill different fields of the screen. It is null for the menu button, so only
    // rows that have a member may be assigned through it.
    engine::Sprite* HelloWorld::*member;  // none for the menu button
    const char* name;
    const char* picture;
    engine::Vec2 at;
    float scale;       // of (sx, sy), or of the base scale for the menu button
    Pulse pulse;       // none when its seconds are 0
    bool pulseOfBase;  // the pulse's scales are factors of the base scale
    int z;
};

// Created and added in this order.
// clang-format off
constexpr MenuElement kElements[] = {
    {.make = Make::Picture, .member = &HelloWorld::background, .name = "background", .picture = "main_bg.png", .at = {384, 512}, .scale = 1, .pulse = {}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::main_character, .name = "main_character", .picture = "Main_char.png", .at = {313.116669f, 477.057495f}, .scale = 1, .pulse = {}, .z = 0},
    {.make = Make::Title, .member = &HelloWorld::title, .name = "title", .picture = "Language_title_%d.png", .at = {579.677917f, 849.444702f}, .scale = 1, .pulse = {}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::play_button, .name = "play_button", .picture = "Play-Button.png", .at = {675, 380}, .scale = 1, .pulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.7f}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::video_button, .name = "video_button", .picture = "video_ads_button.png", .at = {70, 950}, .scale = 0.9f, .pulse = {.first = 0.8f, .then = 0.9f, .seconds = 0.7f}, .z = 0},
    // Far right of the view: never tapped.
    {.make = Make::MenuButton, .member = nullptr, .name = "description_button", .picture = "Description.png", .at = {75000.506287f, 940.273621f}, .scale = 1, .pulse = {.first = 1.0f, .then = 1.1f, .seconds = 0.7f}, .z = 100},
    {.make = Make::Picture, .member = &HelloWorld::language_button, .name = "language_button", .picture = "Multi_Button_dunecrest.png", .at = {680, 560}, .scale = 1, .pulse = {.first = 1.0f, .then = 1.1f, .seconds = 0.7f}, .pulseOfBase = true, .z = 0},
};
// clang-format on

constexpr const MenuElement& kTitleRow = kElements[2];
// `kTitleRow` is picked by position. If a row is inserted before it, this stops the compilation,
// where otherwise `placeTitle` would use the wrong picture and place.
static_assert(kTitleRow.make == Make::Title);

constexpr int kDescriptionTag = 1;
constexpr float kMoreGamesAfter = 1.0f;
// Far above the highest z in the table, 100, so the popup covers the whole menu.
constexpr int kPopupZ = 5000;

}  // namespace

// A stored number from 1 to 11 wins over the device: stored 7 with "fr" gives 7. Other values fall
// through to the device language, so 0 with "fr" gives 4, and 0 with "it", which has no row, gives
// 3.
int HelloWorld::titleNumber(int stored, std::string_view deviceLanguage) {
    if (stored >= 1 && stored <= kTitles) return stored;
    for (const DeviceTitle& row : kDeviceTitles)
        if (deviceLanguage == row.language) return row.title;
    return kOtherLanguagesTitle;
}

bool HelloWorld::build() {
    scheduleOnce(
        "moreapp", [this](float dt) { moreapp(dt); }, kMoreGamesAfter);
    for (const MenuElement& e : kElements) {
        engine::Node* node = nullptr;
        switch (e.make) {
            case Make::Title: {
                const int stored = director().store().getInteger("set_language");
                // With a valid stored choice `lockopen` reads the store again and places that
                // title; the device language is asked for only without one.
                if (stored >= 1 && stored <= kTitles)
                    lockopen(0.1f);
                else
                    placeTitle(titleNumber(stored, engine::deviceLanguage()));
                // `placeTitle` leaves the title null when its picture has no texture. There is
                // then nothing to swing, and the null node is skipped below.
                if (title != nullptr) {
                    using namespace engine::act;
                    title->runAction(
                        repeatForever(seq(rotateTo(kTitleSwing.seconds, -kTitleSwing.degrees),
                                          rotateTo(kTitleSwing.seconds, kTitleSwing.degrees))));
                }
                node = title;
                break;
            }
            case Make::Picture:
                node = this->*e.member = keep(makeSprite(e.picture, e.at, e.scale), e.name, e.z);
                break;
            case Make::MenuButton: {
                const Button button =
                    addButton({.name = e.name,
                               .picture = e.picture,
                               .at = e.at,
                               .scale = e.scale,
                               .tag = kDescriptionTag,
                               .menu = "description_menu",
                               .z = e.z},
                              [this](engine::MenuItemImage* sender) { Desc_clicked(sender); });
                description_button = button.item;
                description_menu = button.menu;
                node = description_button;
                break;
            }
        }
        if (node == nullptr || e.pulse.seconds == 0) continue;
        // For the language button the factor is the base scale: at 0.5 its pulse from 1.0 to 1.1
        // becomes 0.5 to 0.55. The others pass a factor of 1.
        const float f = e.pulseOfBase ? baseScale() : 1.0f;
        pulseForever(*node, e.pulse, {f, f});
    }
    Baby_setting_panel::placeOn(*this);
    return true;
}

// Takes the number from the store, so a new choice must be saved before this is called.
void HelloWorld::lockopen(float) {
    engine::log("lockopen");
    engine::log("ID%d", LanguageID);
    placeTitle(titleNumber(director().store().getInteger("set_language"), ""));
}

void HelloWorld::placeTitle(int number) {
    const MenuElement& e = kTitleRow;
    auto sprite = makeSprite(pictureName(e.picture, number), e.at, e.scale);
    if (sprite->texture() == nullptr) return;  // no picture: no title
    // `keep` takes over the sprite, and `title` is just a plain pointer to it.
    title = keep(std::move(sprite), e.name, e.z);
}

void HelloWorld::moreapp(float) {
    AdmobHelper::moreGames();
}

void HelloWorld::Desc_clicked(engine::MenuItemImage*) {
    playSound("play_btn.mp3");
}

// The three tests do not exclude one another, and the later ones still run after a hit. The
// buttons therefore have to stay apart on the screen.
bool HelloWorld::onTouchBegan(const engine::Touch&) {
    if (isHit(language_button)) {
        playSound("click.mp3");
        keep(Screen::create<LanguageSelection>(), "LanguageSelection", kPopupZ);
    }
    if (isHit(play_button)) {
        playSound("play_btn.mp3");
        director().replaceScene(sceneOf("level_screen"));
    }
    if (isHit(video_button)) videoButtonTapped();
    return true;
}

void HelloWorld::onBack() {
    AdmobHelper::exitDialog();
}
