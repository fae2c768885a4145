/*
 * Describes the dress-up screen as constant tables and builds it from them. The tables give the
 * picker its categories, their orders, the paged tool panel and the side panel; the code below
 * adds what the picker does not know, above all a scaled layer that carries the figure and her
 * worn items together. `build` goes from back to front: background, figure, bottom bar, tool
 * panel, side panel, icons, settings. After that the picker handles the touches and calls back for
 * the burst.
 */
#include "choice/dressup_screen_playarea.h"

#include <memory>

#include "engine/Director.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using engine::Vec2;
using namespace picker;

namespace {

// The orders and the tool buttons below refer to categories by these numbers, which must agree
// with `number` in the table. A new category needs an entry in both orders and a tool button as
// well.
enum Dressup {
    Dress = 1,
    Hair,
    Eyelash,
    Eyeshadow,
    Earring,
    Necklace,
    NoseRing,
    Bindi,
    Shoes,
};

// Every icon pulses to the same 0.6 first, so `pulse` stays unused.
// clang-format off
constexpr Category kCategories[] = {
    {.number = Dress,     .icon = "DressupView_Panel_dress_0%d.png",    .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_dress_0%d.png",    .wornDefault = "DressupView_Use_dress_03.png",    .wornAt = {380.006561f, 525.977051f}},
    {.number = Hair,      .icon = "DressupView_Panel_hair_0%d.png",     .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_hair_0%d.png",     .wornDefault = "DressupView_Use_hair_03.png",     .wornAt = {353.050934f, 960.262268f}},
    {.number = Eyelash,   .icon = "DressupView_Panel_Lash_0%d.png",     .iconScale = 0.7f, .pulse = 0, .wornFamily = "DressupView_Use_Lash_0%d.png",     .wornDefault = "DressupView_Use_Lash_01.png",     .wornAt = {352.052582f, 967.250793f}},
    {.number = Eyeshadow, .icon = "DressupView_Panel_Shadow_0%d.png",   .iconScale = 0.7f, .pulse = 0, .wornFamily = "DressupView_Use_Shadow_0%d.png",   .wornDefault = "DressupView_Use_Shadow_01.png",   .wornAt = {352.052582f, 967.250793f}},
    {.number = Earring,   .icon = "DressupView_Panel_earing_0%d.png",   .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_Earring_0%d.png",  .wornDefault = "DressupView_Use_Earring_05.png",  .wornAt = {354.049286f, 920.328064f}},
    {.number = Necklace,  .icon = "DressupView_Panel_neckless_0%d.png", .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_Neckless_0%d.png", .wornDefault = "DressupView_Use_Neckless_07.png", .wornAt = {355.047668f, 852.439758f}},
    {.number = NoseRing,  .icon = "DressupView_Panel_Nosering_0%d.png", .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_Nosering_0%d.png", .wornDefault = "DressupView_Use_Nosering_02.png", .wornAt = {377.011505f, 976.236023f}},
    {.number = Bindi,     .icon = "DressupView_Panel_Bindi_0%d.png",    .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_Bindi_0%d.png",    .wornDefault = "DressupView_Use_Bindi_09.png",    .wornAt = {351.05423f, 988.216309f}},
    {.number = Shoes,     .icon = "DressupView_Panel_Shoes_0%d.png",    .iconScale = 0.8f, .pulse = 0, .wornFamily = "DressupView_Use_shoes_0%d.png",    .wornDefault = "DressupView_Use_shoes_02.png",    .wornAt = {325.096954f, 167.566833f}},
};

// Serves as the worn, item build and item tap order alike, so a change here alters three things at
// once.
constexpr int kTableOrder[] = {Dress, Hair, Eyelash, Eyeshadow, Earring, Necklace, NoseRing, Bindi, Shoes};
// Kept apart from the table order because it also decides the stacking: at equal z, later layers
// cover earlier ones. Shoes come before Dress and Necklace after it, so the hem can fall over the
// shoes while the necklace stays on top of the dress.
constexpr int kWornBuildOrder[] = {Eyeshadow, Eyelash, Shoes, Dress, Necklace, NoseRing, Bindi, Hair, Earring};
constexpr Test kTouchOrder[] = {Test::ToolNext, Test::ToolPrev, Test::SideNext, Test::SidePrev, Test::Items, Test::Categories};

// The two x parts add up. At a scale of 1 a page is 768 wide, so Eyeshadow sits at 768 + 150 =
// 918, and NoseRing at 1686 is 150 into page three, which starts at 1536. Dress, Eyeshadow and
// NoseRing thus share one column as the pages slide.
constexpr ToolPanelButton kToolButtons[] = {
    {.page = 1, .category = Dress,     .xScaled = 150,  .xPlain = 0},
    {.page = 1, .category = Hair,      .xScaled = 390,  .xPlain = 0},
    {.page = 1, .category = Eyelash,   .xScaled = 620,  .xPlain = 0},
    {.page = 2, .category = Eyeshadow, .xScaled = 768,  .xPlain = 150},
    {.page = 2, .category = Earring,   .xScaled = 768,  .xPlain = 390},
    {.page = 2, .category = Necklace,  .xScaled = 768,  .xPlain = 620},
    {.page = 3, .category = NoseRing,  .xScaled = 1686, .xPlain = 0},
    {.page = 3, .category = Bindi,     .xScaled = 1926, .xPlain = 0},
    {.page = 3, .category = Shoes,     .xScaled = 2156, .xPlain = 0},
};

// On the last page the next button is parked at y 210, not its own 80: out of view either way.
constexpr ToolPageStep kToolSteps[] = {
    {.tap = ToolTap::Next, .value = 2, .movesPrev = true, .prevTo = {43.568504f, 80}},
    {.tap = ToolTap::Next, .value = 3, .movesNext = true, .nextTo = {7270, 210}},
    {.tap = ToolTap::Prev, .value = 2, .movesNext = true, .nextTo = {720, 80}},
    {.tap = ToolTap::Prev, .value = 1, .movesPrev = true, .prevTo = {-43.568504f, 80}},
};
// clang-format on

constexpr PickerConfig kPicker{
    .categories = kCategories,
    .wornOrder = kTableOrder,
    .wornBuildOrder = kWornBuildOrder,
    .itemBuildOrder = kTableOrder,
    .itemTapOrder = kTableOrder,
    .touchOrder = kTouchOrder,
    .buttons = CategoryButtons::ToolPanel,
    .tool = {.widthScaled = 3,
             .at = {0, 10},
             .z = 100,
             .buttonFamily = "DressupView_DownTool_Btn_%d.png",
             .buttonY = 70,
             .buttons = kToolButtons,
             .prevImage = "Level-pre_btn.png",
             .nextImage = "Level-next_btn.png",
             .prevAt = {-43.568504f, 80},
             .nextAt = {720, 80},
             .pages = 3,
             .steps = kToolSteps},
    .side = rightSidePanel("Dressup_Sidebtn_Panel.png", 0.8f,
                           {.next = {kPastRightEdge, 315}, .prev = {kPastRightEdge, 986.216309f}}),
    .pulseRule = PulseRule::Uniform,
    .uniformPulse = 0.6f,
    .burst = BurstRule::WornLayer,
    .adThreshold = 15,
};
// Checks the tables while compiling, so an edit that `isValid` rejects stops the build instead of
// showing up on the screen.
static_assert(isValid(kPicker));

// The screen's own sprites.
// clang-format off
constexpr SpriteDef kBackground{.name = "background", .image = "DressupView_bg.png", .at = {384, 512}};
constexpr SpriteDef kBottomPanel{.name = "bottom_panel", .image = "Dressup_Main_Panel.png", .at = {390, 65.729507f}, .scale = 1.1f};
// The figure, under the worn layers, in the layer's coordinates.
constexpr SpriteDef kCharacter{.name = "character", .image = "DressupView_Char.png", .at = {312.118317f, 573.898132f}};
// clang-format on

// The figure's layer, shrunk about its centre.
struct CharacterLayer {
    float width, height;  // ·sx, ·sy
    Vec2 at;              // design point
    float scale;          // ·sx, ·sy
};
constexpr CharacterLayer kCharacterLayer{.width = 384, .height = 512, .at = {5, 0}, .scale = 0.9f};

}  // namespace

dressup_screen_playarea::dressup_screen_playarea()
    : PickerScreen(valuesOf("dressup_screen_playarea"), kPicker, [this] { finel_particle(0.1f); }) {
}

bool dressup_screen_playarea::build() {
    // With a tool panel and bursts on the worn layer, the base exposes the tool page, the selected
    // category and both burst coordinates here.
    PickerScreen::build();
    background = addSprite(kBackground);
    Charcter_Create(0.1f);
    bottom_panel = addSprite(kBottomPanel);
    picker.buildToolButtons();
    TOOL_PANEL(1.0f);
    picker.buildSidePanel();
    SidePanel_Item(0.1f);
    Setting_PlayareaDressup = Setting_Playarea::placeOn(*this);
    return true;
}

void dressup_screen_playarea::Charcter_Create(float) {
    character_layer =
        keep(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0},
                                        {kCharacterLayer.width * sx, kCharacterLayer.height * sy}),
             "character_layer");
    // Position and scale are multiplied by sx and sy by hand, as these setters are given plain
    // screen values rather than design points.
    character_layer->setPosition(kCharacterLayer.at.x * sx, kCharacterLayer.at.y * sy);
    character_layer->setScale(kCharacterLayer.scale * sx, kCharacterLayer.scale * sy);
    character = addSprite(kCharacter, character_layer);
    // The worn layers go into the same parent as the figure, after it. They therefore lie over her
    // and share her offset and shrinking; added to the screen itself they would no longer fit her.
    picker.buildWorn(character_layer);
}

void dressup_screen_playarea::TOOL_PANEL(float) {
    picker.buildCategoryButtons();
}

void dressup_screen_playarea::SidePanel_Item(float) {
    picker.buildItems();
}

// Reached through the lambda given to the constructor. The point is asked for at the time of the
// call, so the picker must already have recorded the changed layer.
void dressup_screen_playarea::finel_particle(float) {
    burstAtPicker();
}

void dressup_screen_playarea::onBack() {
    leaveForHub();
}
