#include "front/LanguageSelection.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "front/HelloWorld.h"
#include "shell/Globals.h"

using engine::director;

namespace {

enum Tag { DimmerTag = 1000, CloseTag = 420 };

struct PopupNumbers {
    float boardFrom;  // the board starts this far left of its place
    float boardSeconds;
    engine::Vec2 closeFrom, closeTo;  // design points of the close button's menu
    float closeSeconds, closeWait;
    engine::Vec2 closeAnchor;
    float closePulseA, closePulseB, closePulseSeconds;
    int closeZ;
    float choiceScale;  // of (sx + sy) / 2
    float choiceWait;
    float choicePulseA, choicePulseB, choicePulseSeconds;
    engine::Vec2 parked;  // where the close button puts the whole popup
};
constexpr PopupNumbers kPopup{.boardFrom = 500,
                              .boardSeconds = 1.0f,
                              .closeFrom = {-670, 860},
                              .closeTo = {670, 860},
                              .closeSeconds = 1.0f,
                              .closeWait = 1.0f,
                              .closeAnchor = {0.5f, 1.0f},
                              .closePulseA = 0.9f,
                              .closePulseB = 0.8f,
                              .closePulseSeconds = 1.0f,
                              .closeZ = 100,
                              .choiceScale = 0.7f,
                              .choiceWait = 1.0f,
                              .choicePulseA = 0.7f,
                              .choicePulseB = 0.6f,
                              .choicePulseSeconds = 1.0f,
                              .parked = {564654592.0f, 56456456.0f}};

// Menus of the language buttons, three to a row.
struct GridCell {
    int n;
    engine::Vec2 at;
};
// clang-format off
constexpr GridCell kGrid[LanguageSelection::kLanguages] = {
    {.n = 1, .at = {180, 740}}, {.n = 2, .at = {380, 740}}, {.n = 3, .at = {580, 740}},
    {.n = 4, .at = {180, 570}}, {.n = 5, .at = {380, 570}}, {.n = 6, .at = {580, 570}},
    {.n = 7, .at = {180, 400}}, {.n = 8, .at = {380, 400}}, {.n = 9, .at = {580, 400}},
    {.n = 10, .at = {180, 235}}, {.n = 11, .at = {380, 235}},
};
// clang-format on

}  // namespace

bool LanguageSelection::build() {
    using namespace engine::act;
    const auto callback = [this](engine::MenuItemImage* sender) { Button_TouchMethod(sender); };
    const float base = (sx + sy) / 2;

    auto dim =
        engine::MenuItemImage::create("black_bg_dunecrest.png", "black_bg_dunecrest.png", callback);
    dim->setScale(sx, sy);
    dim->setTag(DimmerTag);
    dim->setName("dimmer");
    dimmer = dim.get();
    auto dimMenu = engine::Menu::createWithItem(std::move(dim));
    dimMenu->setPosition(W / 2, H / 2);
    dimmer_menu = keep(std::move(dimMenu), "dimmer_menu");

    const engine::Size area = dimmer->contentSize();
    auto boardSprite = engine::Sprite::create("popup_dunecrest.png");
    boardSprite->setPosition(area.width / 2 - kPopup.boardFrom, area.height / 2);
    boardSprite->runAction(moveTo(kPopup.boardSeconds, {area.width / 2, area.height / 2}));
    board = keep(dimmer, std::move(boardSprite), "board");

    auto close = engine::MenuItemImage::create("PopUp_Close_dunecrest.png",
                                               "PopUp_Close_dunecrest.png", callback);
    close->setAnchorPoint(kPopup.closeAnchor);
    close->setScale(base);
    close->setTag(CloseTag);
    close->setName("close_button");
    close->runAction(repeatForever(seq(scaleTo(kPopup.closePulseSeconds, kPopup.closePulseA),
                                       scaleTo(kPopup.closePulseSeconds, kPopup.closePulseB))));
    close_button = close.get();
    auto closeMenu = engine::Menu::createWithItem(std::move(close));
    closeMenu->setVisible(false);
    closeMenu->setPosition(kPopup.closeFrom.x * sx, kPopup.closeFrom.y * sy);
    closeMenu->runAction(
        seq(moveTo(kPopup.closeSeconds, {kPopup.closeTo.x * sx, kPopup.closeTo.y * sy}),
            delay(kPopup.closeWait), show()));
    close_menu = keep(std::move(closeMenu), "close_menu", kPopup.closeZ);

    char picture[64];
    for (int n = 1; n <= kLanguages; ++n) {
        std::snprintf(picture, sizeof picture, "Language_%d_dunecrest.png", n);
        auto item = engine::MenuItemImage::create(picture, picture, callback);
        item->setScale(kPopup.choiceScale * base);
        item->setTag(n - 1);
        item->setName(nameAt("choice_button", n));
        item->setVisible(false);
        item->runAction(seq(delay(kPopup.choiceWait), show()));
        item->runAction(
            repeatForever(seq(scaleTo(kPopup.choicePulseSeconds, kPopup.choicePulseA),
                              scaleTo(kPopup.choicePulseSeconds, kPopup.choicePulseB))));
        choice_button[n] = item.get();
        choice_menu[n] =
            keep(engine::Menu::createWithItem(std::move(item)), nameAt("choice_menu", n));
    }
    for (const GridCell& cell : kGrid)
        choice_menu[cell.n]->setPosition(cell.at.x * sx, cell.at.y * sy);
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::MenuItemImage* sender) {
    if (sender == nullptr) return;
    const int tag = sender->tag();
    if (tag == CloseTag) {
        playSound("click.mp3");
        setPosition(kPopup.parked);
        return;
    }
    if (tag < 0 || tag >= kLanguages) return;  // the dimmer takes taps and does nothing
    LanguageID = tag;
    engine::log("lang_id%d", LanguageID);
    set_language = &director().store();
    set_language->setInteger("set_language", LanguageID + 1);
    set_language->flush();
    director().replaceScene(Screen::createScene<HelloWorld>());
}
