/*
 * Sets the item picker up with a single category and lays the boy's screen out around it. The
 * constructor passes the constant tables and a burst callback to the base class; `build` then adds
 * the background, the worn outfit, the side panel with its icons and last the settings overlay.
 * Later touches reach the picker through the base class.
 */
#include "choice/boy_dressup_screen_playarea.h"

#include <memory>
#include <utility>

#include "engine/Director.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using engine::Vec2;
using namespace picker;

namespace {

enum Boy { Outfit = 1 };

// The boy's whole picture is the worn layer; every icon pulses to 0.7 first.
// clang-format off
constexpr Category kCategories[] = {
    {.number = Outfit, .icon = "Boy_Dressup_Panel_Dress_%d.png", .iconScale = 0.8f, .pulse = 0, .wornFamily = "Boy_Dressup_Dress_%d.png", .wornDefault = "Boy_Dressup_Dress_7.png", .wornAt = {384, 512}, .wornName = "character", .itemName = "item"},
};
// clang-format on
constexpr int kOnly[] = {Outfit};
// No tool or category tests are listed, because `CategoryButtons::None` leaves no such buttons to
// hit.
constexpr Test kTouchOrder[] = {Test::SideNext, Test::SidePrev, Test::Items};

// The other side page parks at the makeup panel's heights, not at the boy's slots.
constexpr float kSlotX = 722.442993f, kParkX = 6880.498901f;
// Page one has its next arrow in view and the other past the right edge; `onNext` swaps them. Ten
// outfits at five to a page make two pages, so there is no further step from the second.
constexpr ArrowPlaces kPageOne{.next = {715, 170}, .prev = {kPastRightEdge, 940}};

constexpr PickerConfig kPicker{
    .categories = kCategories,
    .wornOrder = kOnly,
    .wornBuildOrder = kOnly,
    .itemBuildOrder = kOnly,
    .itemTapOrder = kOnly,
    .touchOrder = kTouchOrder,
    .buttons = CategoryButtons::None,
    .side = {.frame = "Makeup_Side_Panel.png",
             .frameAt = {695.515259f, 550.781494f},
             .prevImage = "Sidepanel_Prev.png",
             .nextImage = "Sidepanel_Next.png",
             .arrowScale = 0.7f,
             .atBuild = kPageOne,
             .onCategory = kPageOne,  // never: the one category is chosen from the start
             .onNext = {.next = {kPastRightEdge, 170}, .prev = {715, 940}},
             .onPrev = kPageOne,
             .slots = slotColumn(kSlotX,
                                 {806.51532f, 676.728943f, 551.934326f, 426.141296f, 295.356537f}),
             .pageParking = slotColumn(kParkX, kSidePanelSlotYs),
             .otherParking = {kParkX, kSidePanelSlotYs[0]},
             .start = {2000, 895},
             .glide = 0.8f},
    .pulseRule = PulseRule::Uniform,
    .uniformPulse = 0.7f,
    .burst = BurstRule::ScreenPoint,
    .adThreshold = 8,
};
static_assert(isValid(kPicker));

constexpr SpriteDef kBackground{
    .name = "background", .image = "boy_dressup_bg.png", .at = {384, 512}};

}  // namespace

// The lambda captures a screen whose base is still being constructed, so it may be called only
// after construction.
boy_dressup_screen_playarea::boy_dressup_screen_playarea()
    : PickerScreen(valuesOf("boy_dressup_screen_playarea"), kPicker,
                   [this] { finel_particle(0.1f); }) {}

bool boy_dressup_screen_playarea::build() {
    PickerScreen::build();
    background = addSprite(kBackground);
    picker.buildWorn(this);
    // `buildWorn` must run first, since it makes this layer. It starts with outfit 7, whose icon
    // belongs to the second side page.
    character = picker.wornLayer(Outfit);
    picker.buildSidePanel();
    picker.buildItems();  // icons 1 to 5 glide into the slots as the screen opens
    Setting_PlayareaboyDressup = Setting_Playarea::placeOn(*this);
    return true;
}

void boy_dressup_screen_playarea::finel_particle(float) {
    burstAtPicker();
}

void boy_dressup_screen_playarea::onBack() {
    leaveForHub();
}
