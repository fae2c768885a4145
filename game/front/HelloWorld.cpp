#include "front/HelloWorld.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "front/LanguageSelection.h"
#include "front/Setting_Playarea.h"
#include "front/level_screen.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"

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
constexpr int kTitles = 11;

enum class Make { Picture, Title, MenuButton };

// A pulse or swing repeated forever: to `a`, then to `b`, `seconds` each.
struct Loop {
    bool rotate;
    float a, b, seconds;
    bool ofBase;  // scales are factors of (sx + sy) / 2
};

struct MenuElement {
    Make make;
    engine::Sprite* HelloWorld::*member;  // none for the menu button
    const char* name;
    const char* picture;
    engine::Vec2 at;
    float scale;  // of (sx, sy), or of the base scale for the menu button
    Loop loop;
    int z;
};

// Created and added in this order.
// clang-format off
constexpr MenuElement kElements[] = {
    {.make = Make::Picture, .member = &HelloWorld::background, .name = "background", .picture = "main_bg.png", .at = {384, 512}, .scale = 1, .loop = {}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::main_character, .name = "main_character", .picture = "Main_char.png", .at = {313.116669f, 477.057495f}, .scale = 1, .loop = {}, .z = 0},
    {.make = Make::Title, .member = &HelloWorld::title, .name = "title", .picture = "Language_title_%d.png", .at = {579.677917f, 849.444702f}, .scale = 1, .loop = {.rotate = true, .a = -3, .b = 3, .seconds = 0.5f}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::play_button, .name = "play_button", .picture = "Play-Button.png", .at = {675, 380}, .scale = 1, .loop = {.a = 0.9f, .b = 1.0f, .seconds = 0.7f}, .z = 0},
    {.make = Make::Picture, .member = &HelloWorld::video_button, .name = "video_button", .picture = "video_ads_button.png", .at = {70, 950}, .scale = 0.9f, .loop = {.a = 0.8f, .b = 0.9f, .seconds = 0.7f}, .z = 0},
    // Far right of the view: never tapped.
    {.make = Make::MenuButton, .member = nullptr, .name = "description_button", .picture = "Description.png", .at = {75000.506287f, 940.273621f}, .scale = 1, .loop = {.a = 1.0f, .b = 1.1f, .seconds = 0.7f}, .z = 100},
    {.make = Make::Picture, .member = &HelloWorld::language_button, .name = "language_button", .picture = "Multi_Button_dunecrest.png", .at = {680, 560}, .scale = 1, .loop = {.a = 1.0f, .b = 1.1f, .seconds = 0.7f, .ofBase = true}, .z = 0},
};
// clang-format on

constexpr const MenuElement& kTitleRow = kElements[2];
static_assert(kTitleRow.make == Make::Title);

constexpr int kDescriptionTag = 1;
constexpr float kMoreGamesAfter = 1.0f;
constexpr int kPanelZ = 5;
constexpr int kPopupZ = 5000;

}  // namespace

int HelloWorld::titleNumber(int stored, std::string_view deviceLanguage) {
    if (stored >= 1 && stored <= kTitles) return stored;
    for (const DeviceTitle& row : kDeviceTitles)
        if (deviceLanguage == row.language) return row.title;
    return kOtherLanguagesTitle;
}

bool HelloWorld::build() {
    scheduleOnce(
        "moreapp", [this](float dt) { moreapp(dt); }, kMoreGamesAfter);
    const float base = (sx + sy) / 2;

    for (const MenuElement& e : kElements) {
        engine::Node* node = nullptr;
        switch (e.make) {
            case Make::Title: {
                const int stored = director().store().getInteger("set_language");
                if (stored >= 1 && stored <= kTitles)
                    lockopen(0.1f);
                else
                    placeTitle(titleNumber(stored, engine::deviceLanguage()));
                node = title;
                break;
            }
            case Make::Picture:
                node = this->*e.member = keep(makeSprite(e.picture, e.at, e.scale), e.name, e.z);
                break;
            case Make::MenuButton: {
                auto item = engine::MenuItemImage::create(
                    e.picture, e.picture,
                    [this](engine::MenuItemImage* sender) { Desc_clicked(sender); });
                item->setScale(e.scale * base);
                item->setTag(kDescriptionTag);
                item->setName(e.name);
                description_button = item.get();
                auto menu = engine::Menu::createWithItem(std::move(item));
                menu->setPosition(e.at.x * sx, e.at.y * sy);
                description_menu = keep(std::move(menu), "description_menu", e.z);
                node = description_button;
                break;
            }
        }
        if (node == nullptr || e.loop.seconds == 0) continue;
        using namespace engine::act;
        const float f = e.loop.ofBase ? base : 1.0f;
        if (e.loop.rotate)
            node->runAction(repeatForever(
                seq(rotateTo(e.loop.seconds, e.loop.a), rotateTo(e.loop.seconds, e.loop.b))));
        else
            node->runAction(repeatForever(
                seq(scaleTo(e.loop.seconds, e.loop.a * f), scaleTo(e.loop.seconds, e.loop.b * f))));
    }
    keep(Baby_setting_panel::create(), "Baby_setting_panel", kPanelZ);
    return true;
}

void HelloWorld::lockopen(float) {
    engine::log("lockopen");
    engine::log("ID%d", LanguageID);
    placeTitle(titleNumber(director().store().getInteger("set_language"), ""));
}

void HelloWorld::placeTitle(int number) {
    const MenuElement& e = kTitleRow;
    char file[64];
    std::snprintf(file, sizeof file, e.picture, number);
    auto sprite = makeSprite(file, e.at, e.scale);
    if (sprite->texture() == nullptr) return;  // no picture: no title
    title = keep(std::move(sprite), e.name, e.z);
}

void HelloWorld::moreapp(float) {
    AdmobHelper::moreGames();
}

void HelloWorld::Desc_clicked(engine::MenuItemImage*) {
    playSound("play_btn.mp3");
}

bool HelloWorld::onTouchBegan(const engine::Touch&) {
    if (isHit(language_button)) {
        playSound("click.mp3");
        keep(Screen::create<LanguageSelection>(), "LanguageSelection", kPopupZ);
    }
    if (isHit(play_button)) {
        playSound("play_btn.mp3");
        director().replaceScene(Screen::createScene<level_screen>());
    }
    if (isHit(video_button)) videoButtonTapped();
    return true;
}

void HelloWorld::onBack() {
    AdmobHelper::exitDialog();
}
