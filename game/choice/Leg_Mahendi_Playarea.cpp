/*
 * Supplies the constant tables that turn the shared item picker into the leg activity, plus the
 * two build steps its base screen leaves to it. The tables feed one PickerConfig, which is checked
 * while compiling and handed to the base constructor. The base build later calls addLimb and
 * addSettingPanel at fixed points among its own steps.
 */
#include "choice/Leg_Mahendi_Playarea.h"

#include "choice/MehendiParts.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace picker;
using Self = Leg_Mahendi_Playarea;

namespace {

// clang-format off
constexpr picker::Category kCategories[] = {
    {.number = Self::Designs,   .icon = "Leg_Mahendi_Panel_%d.png", .iconScale = 0.7f, .pulse = 0.6f, .wornFamily = "Leg_Mahendi_Use_%d.png", .wornDefault = "Leg_Mahendi_Use_1.png", .wornAt = {400.972076f, 596.860352f}, .button = "Leg_mahendi_btn.png", .buttonAt = {700, 630}, .wornName = "worn_design",   .itemName = "design_item",   .buttonName = "design_button"},
    {.number = Self::Ornaments, .icon = "Leg_orna_Panel_%d.png",    .iconScale = 1.0f, .pulse = 0.8f, .wornFamily = "Leg_orna_Use_%d.png",    .wornDefault = "Leg_orna_Use_1.png",    .wornAt = {353.050934f, 464.078857f}, .button = "pocha_btn.png",       .buttonAt = {700, 430}, .wornName = "worn_ornament", .itemName = "ornament_item", .buttonName = "ornament_button"},
};
// clang-format on

constexpr int kOrder[] = {Self::Designs, Self::Ornaments};
// The tool arrow tests are left out because the category buttons stand on the screen, so there is
// no tool panel to page.
constexpr Test kTouchOrder[] = {Test::Categories, Test::SideNext, Test::SidePrev, Test::Items};

constexpr float kSlotX = 55, kParkX = 5500;
constexpr std::array<float, kSlots> kSlotY = {765, 646.778198f, 526.975342f, 404.17746f,
                                              278.38446f};

// The arrow not in use waits at x -40, at the left edge.
constexpr ArrowPlaces kPageOne{.next = {40, 160}, .prev = {-40, 865}};
// Only x differs from page one: after a next tap the next arrow goes from 40 to -40 and the prev
// arrow from -40 to 40.
constexpr ArrowPlaces kPageTwo{.next = {-40, 160}, .prev = {40, 865}};

// The picker keeps a reference to this config, and its spans point at the arrays above, so all of
// them must outlive the screen.
constexpr PickerConfig kPicker{
    .categories = kCategories,
    .wornOrder = kOrder,
    .wornBuildOrder = kOrder,
    .itemBuildOrder = kOrder,
    .itemTapOrder = kOrder,
    .touchOrder = kTouchOrder,
    .buttons = CategoryButtons::OnScreen,
    .side = {.frame = "leg_pnl.png",
             .frameAt = {70, 512},
             .prevImage = "mahendi_pnl-up.png",
             .nextImage = "mahendi_pnl-dwn.png",
             .arrowScale = 1,
             .atBuild = kPageOne,
             .onCategory = kPageOne,
             .onNext = kPageTwo,
             .onPrev = kPageOne,
             .slots = slotColumn(kSlotX, kSlotY),
             .pageParking = slotColumn(kParkX, kSlotY),
             .otherParking = {642.216888f, 9540.272156f},
             .start = kFarAway,
             .glide = 0},
    .pulseRule = PulseRule::PerCategory,
    .burst = BurstRule::WornLayer,
    .adThreshold = 15,
};
// A new category must be added to kOrder as well: a third row with kOrder still {1, 2} stops the
// build here.
static_assert(isValid(kPicker));

constexpr SpriteDef kLeg{
    .name = "leg", .image = "leg_use_Character.png", .at = {486.83075f, 598.857117f}};

constexpr int kSettingPanelOpenMode = 3;  // just before the panel is made: right

}  // namespace

Leg_Mahendi_Playarea::Leg_Mahendi_Playarea()
    : MehendiScreen(valuesOf("Leg_Mahendi_Playarea"), kPicker) {}

// Runs after the pillow and before the worn layers, so designs and ornaments are added over the
// leg.
void Leg_Mahendi_Playarea::addLimb() {
    leg = addSprite(kLeg);
}

void Leg_Mahendi_Playarea::addSettingPanel() {
    setting_panel_open_mode = kSettingPanelOpenMode;
    Setting_Playarealegmahendi = Setting_Playarea::placeOn(*this);
}
