/*
 * Describes the makeup screen as constant tables and builds it from them. Four separate orders
 * tell the picker how to treat, build and test the ten categories, and a step table moves the
 * arrows of a four-page tool panel. The portrait and its worn layers share one transparent layer,
 * which `Charcter_Create` fills before the bottom bar and the panels are added. Once `build` is
 * done, the picker handles the touches and calls `finel_particle` through the callback from the
 * constructor.
 */
#include "choice/makeup_screen_playarea.h"

#include <memory>
#include <string>

#include "engine/Director.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using engine::Vec2;
using namespace picker;

namespace {

// These numbers tie the table, the orders and the tool buttons together. The picture families have
// a fixed 0 before `%d`, not a padded number: item 6 gives `_06` but item 10 gives `_010`, as in
// the default picture of Hair. New pictures must be named the same way.
enum Makeup {
    Eyeball = 1,
    Eyelash,
    Eyeshadow,
    Blush,
    Lips,
    Hair,
    Earring,
    Necklace,
    NoseRing,
    Bindi,
};

// clang-format off
constexpr Category kCategories[] = {
    {.number = Eyeball,   .icon = "MakeupView_panel_eyeball_0%d.png",   .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_Eyeball_0%d.png",   .wornDefault = "MakeupView_Use_Eyeball_06.png",   .wornAt = {338.07724f, 606.843872f}},
    {.number = Eyelash,   .icon = "MakeupView_Eyelash_panel_0%d.png",   .iconScale = 0.7f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_EyeLash_0%d.png",   .wornDefault = "MakeupView_Use_EyeLash_06.png",   .wornAt = {341.069f, 614}},
    {.number = Eyeshadow, .icon = "MakeupView_panel_eyeshadow_0%d.png", .iconScale = 0.7f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_EyeShadow_0%d.png", .wornDefault = "MakeupView_Use_EyeShadow_06.png", .wornAt = {342.069f, 616.827515f}},
    {.number = Blush,     .icon = "MakeupView_Panel_blush_0%d.png",     .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_Blush_0%d.png",     .wornDefault = "MakeupView_Use_Blush_06.png",     .wornAt = {343.067383f, 537.957275f}},
    {.number = Lips,      .icon = "MakeupView_lips_panel_0%d.png",      .iconScale = 0.6f, .pulse = 0.5f, .wornFamily = "MakeupView_Use_Lips_0%d.png",      .wornDefault = "MakeupView_Use_Lips_06.png",      .wornAt = {340.072296f, 465.077209f}},
    {.number = Hair,      .icon = "MakeupView_Panel_hair_0%d.png",      .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_hair_0%d.png",      .wornDefault = "MakeupView_Use_hair_010.png",     .wornAt = {341.070648f, 559.921143f}},
    {.number = Earring,   .icon = "MakeupView_panel_earing_0%d.png",    .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_earing_0%d.png",    .wornDefault = "MakeupView_Use_earing_06.png",    .wornAt = {340.072296f, 433.129822f}},
    {.number = Necklace,  .icon = "MakeupView_panel_neckless_0%d.png",  .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_neckless_0%d.png",  .wornDefault = "MakeupView_Use_neckless_07.png",  .wornAt = {345.064087f, 156.584915f}},
    {.number = NoseRing,  .icon = "MakeupView_panel_nosering_0%d.png",  .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_nosering_0%d.png",  .wornDefault = "MakeupView_Use_nosering_01.png",  .wornAt = {438.909607f, 640.788025f}},
    {.number = Bindi,     .icon = "MakeupView_panel_bindi_0%d.png",     .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "MakeupView_Use_bindi_0%d.png",     .wornDefault = "MakeupView_Use_bindi_09.png",     .wornAt = {340.072296f, 697.694397f}},
};

// This is the table order with Lips and Blush exchanged. Like the three orders below it lists all
// ten categories once, so a new category has to be added to each of the four.
constexpr int kWornOrder[] = {Eyeball, Eyelash, Eyeshadow, Lips, Blush, Hair, Earring, Necklace, NoseRing, Bindi};
// Also decides the stacking, since at equal z later layers cover earlier ones: Eyeshadow lies
// under Eyeball and Eyelash, and Hair comes after Necklace and Bindi so that it can fall over
// them.
constexpr int kWornBuildOrder[] = {Eyeshadow, Eyeball, Necklace, Eyelash, Blush, NoseRing, Bindi, Hair, Earring, Lips};
constexpr int kItemBuildOrder[] = {Eyeball, Eyelash, Eyeshadow, Blush, Hair, Earring, Lips, Necklace, NoseRing, Bindi};
// Differs from the build order in one place: Necklace is tested third instead of eighth.
constexpr int kItemTapOrder[] = {Eyeball, Eyelash, Necklace, Eyeshadow, Blush, Hair, Earring, Lips, NoseRing, Bindi};
constexpr Test kTouchOrder[] = {Test::ToolNext, Test::ToolPrev, Test::SideNext, Test::SidePrev, Test::Items, Test::Categories};

// The two x parts add up, with pages 768 wide at a scale of 1. Blush sits at 768 + 130 = 898, and
// Earring at 1666 is 130 into page three, which starts at 1536. Bindi is alone on page four: 2688
// - 2304 = 384, the middle of the page.
constexpr ToolPanelButton kToolButtons[] = {
    {.page = 1, .category = Eyeball,   .xScaled = 130,  .xPlain = 0},
    {.page = 1, .category = Eyelash,   .xScaled = 390,  .xPlain = 0},
    {.page = 1, .category = Eyeshadow, .xScaled = 650,  .xPlain = 0},
    {.page = 2, .category = Blush,     .xScaled = 768,  .xPlain = 130},
    {.page = 2, .category = Lips,      .xScaled = 768,  .xPlain = 390},
    {.page = 2, .category = Hair,      .xScaled = 768,  .xPlain = 642},
    {.page = 3, .category = Earring,   .xScaled = 1666, .xPlain = 0},
    {.page = 3, .category = Necklace,  .xScaled = 1926, .xPlain = 0},
    {.page = 3, .category = NoseRing,  .xScaled = 2181, .xPlain = 0},
    {.page = 4, .category = Bindi,     .xScaled = 2688, .xPlain = 0},
};

constexpr ToolPageStep kToolSteps[] = {
    {.tap = ToolTap::Next, .value = 2, .movesPrev = true, .prevTo = {40.568504f, 210}},
    {.tap = ToolTap::Next, .value = 3, .movesPrev = true, .prevTo = {40.568504f, 210}},
    {.tap = ToolTap::Next, .value = 4, .movesNext = true, .nextTo = {7250, 210}},
    {.tap = ToolTap::Prev, .value = 3, .movesNext = true, .nextTo = {725, 210}},
    {.tap = ToolTap::Prev, .value = 2, .movesNext = true, .nextTo = {725, 210}},
    {.tap = ToolTap::Prev, .value = 1, .movesPrev = true, .prevTo = {-40.568504f, 210}},
};
// clang-format on

constexpr PickerConfig kPicker{
    .categories = kCategories,
    .wornOrder = kWornOrder,
    .wornBuildOrder = kWornBuildOrder,
    .itemBuildOrder = kItemBuildOrder,
    .itemTapOrder = kItemTapOrder,
    .touchOrder = kTouchOrder,
    .buttons = CategoryButtons::ToolPanel,
    .tool = {.widthScaled = 4,
             .at = {0, 10},
             .z = 100,
             .buttonFamily = "MakeupView_DownTool_Btn_%d.png",
             .buttonY = 100,
             .buttons = kToolButtons,
             .prevImage = "Level-pre_btn.png",
             .nextImage = "Level-next_btn.png",
             .prevAt = {-40.568504f, 210},
             .nextAt = {725, 210},
             .pages = 4,
             .steps = kToolSteps},
    .side = rightSidePanel("Makeup_Side_Panel.png", 0.65f,
                           {.next = {7150, 315}, .prev = {kPastRightEdge, 940}}),
    .pulseRule = PulseRule::PerCategory,
    .visibility = {.hider = Necklace, .hidden = Eyelash},
    .burst = BurstRule::ScreenPoint,
    .adThreshold = 15,
};
// Checks the tables while compiling, so a configuration that `isValid` rejects does not get as far
// as a running screen.
static_assert(isValid(kPicker));

// The screen's own sprites.
// clang-format off
constexpr SpriteDef kBackground{.name = "background", .image = "Makeup_bg.png", .at = {384, 512}};
constexpr SpriteDef kBottomPanel{.name = "bottom_panel", .image = "Penal.png", .at = {384, 68.729507f}};
// The portrait's own sprites, under the worn layers, in the layer's coordinates.
constexpr SpriteDef kWhitePart{.name = "white_part", .image = "Mackup_white-part.png", .at = {342.069f, 607.842285f}};
constexpr SpriteDef kCharacter{.name = "character", .image = "Makeup_char.png", .at = {347.060791f, 468.072296f}};
// clang-format on

struct CharacterLayer {
    float width, height;  // ·sx, ·sy
    Vec2 at;              // design point
};
constexpr CharacterLayer kCharacterLayer{.width = 384, .height = 512, .at = {5, 0}};

}  // namespace

makeup_screen_playarea::makeup_screen_playarea()
    : PickerScreen(valuesOf("makeup_screen_playarea"), kPicker, [this] { finel_particle(0.1f); }) {}

bool makeup_screen_playarea::build() {
    // The base exposes the tool page and the selected category, but not the burst coordinates,
    // because this configuration uses `BurstRule::ScreenPoint`.
    PickerScreen::build();
    background = addSprite(kBackground);
    Charcter_Create(0.1f);
    bottom_panel = addSprite(kBottomPanel);
    TOOL_PANEL(1.0f);
    picker.buildToolButtons();
    picker.buildSidePanel();
    SidePanel_Item(0.1f);
    Setting_PlayareaMakeup = Setting_Playarea::placeOn(*this);
    return true;
}

void makeup_screen_playarea::Charcter_Create(float) {
    character_layer =
        keep(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0},
                                        {kCharacterLayer.width * sx, kCharacterLayer.height * sy}),
             "character_layer");
    character_layer->setPosition(kCharacterLayer.at.x * sx, kCharacterLayer.at.y * sy);
    // The order matters: the white part goes in first, the portrait over it and the worn layers on
    // top. Being children of one layer, they keep their places relative to each other if the layer
    // is moved.
    white_part = addSprite(kWhitePart, character_layer);
    character = addSprite(kCharacter, character_layer);
    picker.buildWorn(character_layer);
}

void makeup_screen_playarea::TOOL_PANEL(float) {
    picker.buildCategoryButtons();
}

void makeup_screen_playarea::SidePanel_Item(float) {
    picker.buildItems();
}

void makeup_screen_playarea::finel_particle(float) {
    burstAtPicker();
}

void makeup_screen_playarea::onBack() {
    leaveForHub();
}
