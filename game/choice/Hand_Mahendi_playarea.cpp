#include "choice/Hand_Mahendi_playarea.h"

#include "choice/MehendiParts.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace picker;
using Self = Hand_Mahendi_playarea;

namespace {

// clang-format off
constexpr picker::Category kCategories[] = {
    {.number = Self::Designs,   .icon = "Hand_Mahendi_Panel_%d.png", .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "Hand_Mahendi_Use_%d.png", .wornDefault = "Hand_Mahendi_Use_1.png", .wornAt = {372.019714f, 360.249756f}, .button = "hand_mahendi_btn.png",  .buttonAt = {700, 630}, .wornName = "worn_design",   .itemName = "design_item",   .buttonName = "design_button"},
    {.number = Self::Ornaments, .icon = "Hand_orna_Panel_%d.png",    .iconScale = 1.0f, .pulse = 0.8f, .wornFamily = "Hand_orna_Use_%d.png",    .wornDefault = "Hand_orna_Use_1.png",    .wornAt = {374.014801f, 283.386108f}, .button = "pocha_btn.png",         .buttonAt = {700, 430}, .wornName = "worn_ornament", .itemName = "ornament_item", .buttonName = "ornament_button"},
    {.number = Self::Rings,     .icon = "Hand_ring_Panel_%d.png",    .iconScale = 0.8f, .pulse = 0.6f, .wornFamily = "Hand_ring_Use_%d.png",    .wornDefault = "Hand_ring_Use_3.png",    .wornAt = {221.267822f, 462.082153f}, .button = "Hand_ring_Panel_1.png", .buttonAt = {700, 230}, .wornName = "worn_ring",     .itemName = "ring_item",     .buttonName = "ring_button"},
};
// clang-format on

constexpr int kOrder[] = {Self::Designs, Self::Ornaments, Self::Rings};
constexpr Test kTouchOrder[] = {Test::Categories, Test::SideNext, Test::SidePrev, Test::Items};

constexpr float kSlotY = 954.272156f, kParkY = 9540.272156f;
constexpr std::array<float, kSlots> kSlotX = {122.430511f, 252.216888f, 382.216888f, 512.216888f,
                                              642.216888f};

constexpr PickerConfig kPicker{
    .categories = kCategories,
    .wornOrder = kOrder,
    .wornBuildOrder = kOrder,
    .itemBuildOrder = kOrder,
    .itemTapOrder = kOrder,
    .touchOrder = kTouchOrder,
    .buttons = CategoryButtons::OnScreen,
    .side = {.frame = "hand_pnl.png",
             .frameAt = {384, 920.328064f},
             .prevImage = "mahendi_pnl-left.png",
             .nextImage = "mahendi_pnl-right.png",
             .arrowScale = 1,
             .atBuild = {.next = {732.426575f, 956.26886f}, .prev = {-40, 956.26886f}},
             .onCategory = {.next = {732, 956}, .prev = {kPastRightEdge, 315}},
             .onNext = {.next = {-732, 956000}, .prev = {32, 956.26886f}},
             .onPrev = {.next = {732, 956}, .prev = {-40, 956.26886f}},
             .slots = slotRow(kSlotX, kSlotY),
             .pageParking = slotRow(kSlotX, kParkY),
             .otherParking = {kSlotX[4], kParkY},
             .start = kFarAway,
             .glide = 0},
    .pulseRule = PulseRule::PerCategory,
    .burst = BurstRule::WornLayer,
    .adThreshold = 15,
};
static_assert(isValid(kPicker));

constexpr SpriteDef kHand{
    .name = "hand", .image = "hand_use_Character.png", .at = {372.019714f, 360.249756f}};

constexpr engine::Vec2 kSettingPanelAt{0, -180};  // design point of the settings panel

}  // namespace

Hand_Mahendi_playarea::Hand_Mahendi_playarea()
    : MehendiScreen(valuesOf("Hand_Mahendi_playarea"), kPicker,
                    [this](int c) { rings_shown = c == Rings; }) {}

bool Hand_Mahendi_playarea::build() {
    exposeState("rings_shown", &rings_shown);
    return MehendiScreen::build();
}

void Hand_Mahendi_playarea::addLimb() {
    hand = addSprite(kHand);
}

void Hand_Mahendi_playarea::addSettingPanel() {
    Setting_Playareahandmahendi = Setting_Playarea::placeOn(*this);
    if (Setting_Playareahandmahendi != nullptr)
        Setting_Playareahandmahendi->setPosition(kSettingPanelAt.x * sx, kSettingPanelAt.y * sy);
}
