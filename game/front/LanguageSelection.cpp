/*
 * Builds the popup from constant tables and answers its buttons through one callback that tells
 * them apart by tag. The dimmer is made first because the board is its child and is placed by its
 * size; the close button and the grid follow as buttons of the screen. Waiting and appearing are
 * left to actions, so no timer is kept. A language tap passes through LanguageID and the store
 * before the main menu is asked for.
 */
#include "front/LanguageSelection.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "shell/Globals.h"

using engine::director;

namespace {

// The grid uses tags 0 to 10, so both values have to stay outside that range for
// Button_TouchMethod to tell them from a language.
enum Tag { DimmerTag = 1000, CloseTag = 420 };

struct PopupNumbers {
    float boardFrom;  // the board starts this far left of its place
    float boardSeconds;
    engine::Vec2 closeFrom, closeTo;  // design points of the close button's menu
    float closeSeconds, closeWait;
    engine::Vec2 closeAnchor;
    Pulse closePulse;
    int closeZ;
    float choiceScale;  // of (sx + sy) / 2
    float choiceWait;
    Pulse choicePulse;
    engine::Vec2 parked;  // where the close button puts the whole popup
};
constexpr PopupNumbers kPopup{.boardFrom = 500,
                              .boardSeconds = 1.0f,
                              .closeFrom = {-670, 860},
                              .closeTo = {670, 860},
                              .closeSeconds = 1.0f,
                              .closeWait = 1.0f,
                              .closeAnchor = {0.5f, 1.0f},
                              .closePulse = {.first = 0.9f, .then = 0.8f, .seconds = 1.0f},
                              .closeZ = 100,
                              .choiceScale = 0.7f,
                              .choiceWait = 1.0f,
                              .choicePulse = {.first = 0.7f, .then = 0.6f, .seconds = 1.0f},
                              .parked = {564654592.0f, 56456456.0f}};

constexpr const char* kChoicePictures = "Language_%d_dunecrest.png";

// Menus of the language buttons, three to a row, in the order they are made.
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
    const Button dim = addButton({.name = "dimmer",
                                  .picture = "black_bg_dunecrest.png",
                                  .at = {kDesignSize.width / 2, kDesignSize.height / 2},
                                  .tag = DimmerTag,
                                  .menu = "dimmer_menu",
                                  .scaling = ButtonScale::Axes},
                                 callback);
    dimmer = dim.item;
    dimmer_menu = dim.menu;

    // The board lives in the dimmer's own coordinates, so its middle is half the dimmer's content
    // size, with no sx or sy. It starts 500 to the left of that point and reaches it after one
    // second.
    const engine::Size area = dimmer->contentSize();
    auto boardSprite = engine::Sprite::create("popup_dunecrest.png");
    boardSprite->setPosition(area.width / 2 - kPopup.boardFrom, area.height / 2);
    boardSprite->runAction(moveTo(kPopup.boardSeconds, {area.width / 2, area.height / 2}));
    board = keep(dimmer, std::move(boardSprite), "board");

    const Button close = addButton({.name = "close_button",
                                    .picture = "PopUp_Close_dunecrest.png",
                                    .at = kPopup.closeFrom,
                                    .tag = CloseTag,
                                    .menu = "close_menu",
                                    .z = kPopup.closeZ},
                                   callback);
    close.item->setAnchorPoint(kPopup.closeAnchor);
    pulseForever(*close.item, kPopup.closePulse);
    close_button = close.item;
    close_menu = close.menu;
    close_menu->setVisible(false);
    // The menu travels while hidden: one second of sliding, one more of waiting, then show, so the
    // button appears already in place. addButton takes closeFrom as a design point, but moveTo is
    // given the final position, so closeTo is multiplied by sx and sy here.
    close_menu->runAction(
        seq(moveTo(kPopup.closeSeconds, {kPopup.closeTo.x * sx, kPopup.closeTo.y * sy}),
            delay(kPopup.closeWait), show()));

    for (const GridCell& cell : kGrid) {
        // ButtonDef holds plain char pointers, so these strings are named locals that stay alive
        // through the addButton call.
        const std::string name = nameAt("choice_button", cell.n);
        const std::string menu = nameAt("choice_menu", cell.n);
        const std::string picture = pictureName(kChoicePictures, cell.n);
        const Button choice = addButton({.name = name.c_str(),
                                         .picture = picture.c_str(),
                                         .at = cell.at,
                                         .scale = kPopup.choiceScale,
                                         .tag = cell.n - 1,
                                         .menu = menu.c_str()},
                                        callback);
        // Here the item is hidden, not its menu. The pulse starts at once beside the delay and is
        // not held back until the button shows.
        choice.item->setVisible(false);
        choice.item->runAction(seq(delay(kPopup.choiceWait), show()));
        pulseForever(*choice.item, kPopup.choicePulse);
        // Cells are numbered from 1, so slot 0 of both arrays stays null.
        choice_button[cell.n] = choice.item;
        choice_menu[cell.n] = choice.menu;
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::MenuItemImage* sender) {
    if (sender == nullptr) return;
    const int tag = sender->tag();
    // Close is tested before the range check, which would drop 420. The popup is not removed:
    // moving the screen away takes the dimmer along, so it no longer covers the main menu.
    if (tag == CloseTag) {
        playSound("click.mp3");
        setPosition(kPopup.parked);
        return;
    }
    if (tag < 0 || tag >= kLanguages) return;  // the dimmer takes taps and does nothing
    // Tags and LanguageID count from 0, the stored number from 1: the button of language 3 has tag
    // 2, sets LanguageID to 2 and stores 3.
    LanguageID = tag;
    engine::log("lang_id%d", LanguageID);
    set_language = &director().store();
    set_language->setInteger("set_language", LanguageID + 1);
    // Flushed before the scene change, because the new main menu picks its title from the stored
    // number.
    set_language->flush();
    director().replaceScene(sceneOf("HelloWorld"));
}
