// The face spa's scene, its tool panel strip, taking and putting back the tools, the page
// buttons, the video button and the touch end that moves the activity on.
#include "care/spa_screen_playarea.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "care/CareEffects.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using care::absolute;
using care::design;
using care::LoopFrom;
using care::PartDef;
using care::PartKind;
using care::Place;
using care::ToolDef;
using engine::director;
using engine::Vec2;
using S = spa_screen_playarea;
using Tool = S::Tool;
using enum S::Tool;

namespace {

// --- the tools -----------------------------------------------------------------------------------

constexpr const char* kTip = "1471709227_Star Red.png";  // invisible contact area
// The parts tables of the three showers share this name, so a change here alters the spray of
// every shower.
constexpr const char* kSpray = "shower_particle.plist";

// Each tool's parts in build order; parts that the take leaves where they are wait for the
// first move.
// clang-format off
constexpr PartDef kCream1Parts[] = {
    {.name = "cream_tip", .file = kTip, .start = design(154.376724f, kBelowView), .scale = 0.7f, .visible = false, .park = design(154.376724f, kBelowView)},
    {.name = "cream_applier", .file = "Cream Applier.png", .hand = true, .start = design(154.376724f, kBelowView), .park = design(154.376724f, kBelowView)},
};
// The order of the rows matters beyond drawing: companion() counts the parts that are not the
// hand, so here 0 is the tip and 1 is the spray. A new non-hand row placed before them would shift
// both numbers.
constexpr PartDef kShower1Parts[] = {
    {.name = "shower1_tip", .file = kTip, .start = design(414.948761f, kBelowView), .scale = 0.6f, .z = 0, .visible = false, .takeOffset = {-65, 70}, .moveOffset = {-65, 15}, .park = design(414.948761f, kBelowView)},
    {.name = "shower1_spray", .file = kSpray, .kind = PartKind::Particles, .start = design(414.948761f, kBelowView), .takeOffset = {-60, 60}, .moveOffset = {-10, 50}, .park = design(414.948761f, kBelowView)},
    {.name = "shower1", .file = "Shower.png", .hand = true, .start = design(514.948761f, -5000), .park = design(414.948761f, kBelowView)},
};
// A towel has a hand part and no others, so companion() returns null for it; work done by a towel
// has to go by the hand sprite itself.
constexpr PartDef kTowel1Parts[] = {
    {.name = "towel1", .file = "Towel Use.png", .hand = true, .start = design(665.53717f, -5000), .park = design(665.53717f, kBelowView)},
};
// The tip has comesOnTake off while the applier keeps the default, so on a take the applier
// arrives alone and the tip follows with the first move. Start and park differ in x here, so after
// one use the parts wait at another place than the one they were built at.
constexpr PartDef kCream2Parts[] = {
    {.name = "cream2_tip", .file = kTip, .start = design(364.03241f, kBelowView), .scale = 0.8f, .z = 0, .visible = false, .park = design(154.376724f, -2200), .comesOnTake = false},
    {.name = "cream2_applier", .file = "Cream 2 Applier.png", .hand = true, .start = design(364.03241f, kBelowView), .park = design(154.376724f, kBelowView)},
};
constexpr PartDef kShower2Parts[] = {
    {.name = "shower2_tip", .file = kTip, .start = design(4140.948761f, kBelowView), .scale = 0.6f, .z = 0, .visible = false, .takeOffset = {-65, 70}, .moveOffset = {-65, 15}, .park = design(414.948761f, kBelowView)},
    {.name = "shower2_spray", .file = kSpray, .kind = PartKind::Particles, .start = design(414.948761f, kBelowView), .takeOffset = {-60, 60}, .moveOffset = {-10, 50}, .park = design(414.948761f, kBelowView)},
    {.name = "shower2", .file = "Shower.png", .hand = true, .start = design(414.948761f, -5000), .park = design(414.948761f, kBelowView)},
};
constexpr PartDef kTowel2Parts[] = {
    {.name = "towel2", .file = "Towel Use.png", .hand = true, .start = design(6650.53717f, kBelowView), .park = design(665.53717f, kBelowView)},
};
// Parked at care::kTakenAway, unlike the other tools, which park at a point of their own below the
// view. The tool's finishAt is the same place, so a used cucumber does not return to its plate.
constexpr PartDef kLeftCucumberParts[] = {
    {.name = "left_cucumber_in_hand", .file = "LEft Cuce Use.png", .hand = true, .start = design(665.53717f, kBelowView), .z = 101, .park = care::kTakenAway},
};
constexpr PartDef kRightCucumberParts[] = {
    {.name = "right_cucumber_in_hand", .file = "Right Cuce Use.png", .hand = true, .start = design(665.53717f, kBelowView), .z = 101, .park = care::kTakenAway},
};
// The tip and spray have one offset for the take and another for the moves: the tip's is (-65, 70)
// when taken and (-65, 15) when dragged. Adjusting where the shower touches the face during a drag
// means changing moveOffset, not takeOffset.
constexpr PartDef kShower3Parts[] = {
    {.name = "shower3_tip", .file = kTip, .start = design(414.948761f, kBelowView), .scale = 0.6f, .z = 0, .visible = false, .takeOffset = {-65, 70}, .moveOffset = {-65, 15}, .park = design(414.948761f, kBelowView)},
    {.name = "shower3_spray", .file = kSpray, .kind = PartKind::Particles, .start = design(414.948761f, kBelowView), .takeOffset = {-60, 60}, .moveOffset = {-10, 50}, .park = design(414.948761f, kBelowView)},
    {.name = "shower3", .file = "Shower.png", .hand = true, .start = design(414.948761f, -5000), .park = design(414.948761f, kBelowView)},
};
constexpr PartDef kTowel3Parts[] = {
    {.name = "towel3", .file = "Towel Use.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(665.53717f, kBelowView)},
};
// The tip carries the contact point away from the hand picture: moveOffset (-110, 15) puts it to
// the left of and slightly above the dragged sprite. It has to be retuned if the picture is
// replaced by one of another size.
constexpr PartDef kPimpleRemoverParts[] = {
    {.name = "pimple_remover_tip", .file = kTip, .start = design(665.53717f, kBelowView), .scale = 0.8f, .z = 0, .visible = false, .moveOffset = {-110, 15}, .park = design(665.53717f, kBelowView), .comesOnTake = false},
    {.name = "pimple_remover", .file = "Pimple Remover_Use.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(665.53717f, kBelowView)},
};
constexpr PartDef kDotRemoverParts[] = {
    {.name = "dot_remover_tip", .file = kTip, .start = design(665.53717f, kBelowView), .scale = 0.9f, .z = 0, .visible = false, .moveOffset = {-70, 5}, .park = design(665.53717f, kBelowView), .comesOnTake = false},
    {.name = "dot_remover", .file = "Pimple Dot remover.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(665.53717f, kBelowView)},
};
constexpr PartDef kTweezersParts[] = {
    {.name = "tweezers_tip", .file = kTip, .start = design(665.53717f, kBelowView), .scale = 0.8f, .z = 0, .visible = false, .moveOffset = {-80, 10}, .park = design(660.53717f, kBelowView), .comesOnTake = false},
    {.name = "tweezers", .file = "Twizzer_use.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(660.53717f, kBelowView)},
};
constexpr PartDef kDarkCircleRemoverParts[] = {
    {.name = "dark_circle_remover_tip", .file = kTip, .start = design(665.53717f, kBelowView), .scale = 0.8f, .z = 0, .visible = false, .moveOffset = {-45, 80}, .park = design(154.376724f, kBelowView), .comesOnTake = false},
    {.name = "dark_circle_remover", .file = "Eye Dark Part Remover.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(154.376724f, kBelowView)},
};
// The sparkle starts at (2000·W / 1024, 2000·H / 768), which is (1500·sx, 2666.67·sy).
constexpr PartDef kPowderParts[] = {
    {.name = "powder_sparkle", .file = "multicolor_shine_star copy.plist", .kind = PartKind::Particles, .start = design(1500, 2000.0f * 1024 / 768), .z = 0, .park = design(190.948761f, kBelowView), .comesOnTake = false},
    {.name = "powder", .file = "spa_Powder-use.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(190.948761f, kBelowView)},
};
// The hand comes first here and the steam second, the reverse of the spray tools. companion()
// skips hand parts, so index 0 still gives the steam, which is part 1 of this table.
constexpr PartDef kSteamerParts[] = {
    {.name = "steamer", .file = "Stemer.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(190.948761f, kBelowView)},
    {.name = "steam", .file = "steam.plist", .kind = PartKind::Particles, .start = design(665.53717f, -2200), .z = 501, .park = design(170.948761f, kBelowView), .comesOnTake = false},
};
constexpr PartDef kTowel4Parts[] = {
    {.name = "towel4", .file = "Towel Use.png", .hand = true, .start = design(665.53717f, kBelowView), .park = design(665.53717f, kBelowView)},
};

// Page 1 lies one screen width to the right: 768·sx plus a point that is not scaled.
constexpr Place onPage1(float x, float y) {
    // Only x is left unscaled; y goes into the scaled half. With sx = 1.5, onPage1(154, 200) lies
    // at x = 768 * 1.5 + 154 = 1306, whereas design(922, 200) would give 1383, so the two forms
    // are not interchangeable on screens where sx is not 1.
    return {.scaled = {768, y}, .plain = {x, 0}};
}

// Waits for the first contact instead of the first move, so dragging the applier beside the face
// stays silent. A tool that has a loop also needs rearm = true in its kRelease row, which sets
// loop_sound_state back to 1 at the touch end.
constexpr care::LoopSound kCreamLoop{.file = "Cream_playing.mp3", .from = LoopFrom::FirstContact, .stopsOthers = false};
// Keeps the default for stopsOthers, unlike the cream and steam loops, which switch it off.
constexpr care::LoopSound kShowerLoop{.file = "shower.mp3", .from = LoopFrom::FirstMove};
constexpr care::LoopSound kTowelLoop{.file = "towel_playing.mp3", .from = LoopFrom::FirstMove};
// Belongs to the steamer alone; stopsOthers is off, so starting it leaves other effects playing.
constexpr care::LoopSound kSteamLoop{.file = "steam_playing.mp3", .from = LoopFrom::FirstMove, .stopsOthers = false};

// Row i describes tool number i + 1, the order in which the tools are used, and kWork and kRelease
// must follow the same order. Homes are positions on the strip, 768 design units to a page: the
// pimple remover at 2458 is on page 3 (2458 / 768 = 3.2) and the last towel at 4505 on page 5. A
// tool need not return exactly to its home: the first shower starts at x 400.9 and is put back at
// 414.9.
constexpr ToolDef kToolDefs[] = {
    {.number = FaceCream, .panelName = "face_cream_in_panel",          .panelFile = "Face Mask Cream .png",       .home = design(140.376724f, 220.416504f), .parts = kCream1Parts,            .releaseAt = design(140.376724f, 220.416504f), .finishAt = design(140.376724f, 220.416504f), .loop = kCreamLoop},
    {.number = Shower1, .panelName = "shower1_in_panel",             .panelFile = "Shower.png",                 .home = design(400.948761f, 250.496857f), .parts = kShower1Parts,           .releaseAt = design(414.948761f, 250.496857f), .finishAt = design(414.948761f, 250.496857f), .loop = kShowerLoop},
    {.number = Towel1, .panelName = "towel1_in_panel",              .panelFile = "Towle penal.png",            .home = design(665.53717f, 195.519821f),  .parts = kTowel1Parts,            .releaseAt = design(665.53717f, 195.519821f),  .finishAt = design(665.53717f, 195.519821f),  .loop = kTowelLoop},
    {.number = Cream2, .panelName = "cream2_in_panel",              .panelFile = "Cream 2.png", .home = onPage1(154, 200.549347f), .panelScale = 0.9f, .parts = kCream2Parts,          .releaseAt = onPage1(154, 200),                .finishAt = onPage1(154, 200),                .loop = kCreamLoop},
    {.number = Shower2, .panelName = "shower2_in_panel",             .panelFile = "Shower.png",                 .home = onPage1(400, 250.549347f),        .parts = kShower2Parts,           .releaseAt = onPage1(414, 250.549347f),        .finishAt = onPage1(414, 250.549347f),        .loop = kShowerLoop},
    {.number = Towel2, .panelName = "towel2_in_panel",              .panelFile = "Towle penal.png",            .home = onPage1(665, 195.549347f),        .parts = kTowel2Parts,            .releaseAt = onPage1(665, 195.549347f),        .finishAt = onPage1(665, 195.549347f),        .loop = kTowelLoop},
    {.number = LeftCucumber, .panelName = "left_cucumber_in_panel",       .panelFile = "Cuce 1 Plate.png",           .home = design(1646, 230.416504f),        .parts = kLeftCucumberParts,      .releaseAt = design(1646, 230.416504f),        .finishAt = care::kTakenAway},
    {.number = RightCucumber, .panelName = "right_cucumber_in_panel",      .panelFile = "Cuce 2 Plate.png",           .home = design(1721, 230.416504f),        .parts = kRightCucumberParts,     .releaseAt = design(1721, 230.416504f),        .finishAt = care::kTakenAway},
    {.number = Shower3, .panelName = "shower3_in_panel",             .panelFile = "Shower.png",                 .home = design(1936, 250.549347f),        .parts = kShower3Parts,           .releaseAt = design(1936, 240.549347f),        .finishAt = design(1936, 250.549347f),        .loop = kShowerLoop},
    {.number = Towel3, .panelName = "towel3_in_panel",              .panelFile = "Towle penal.png",            .home = design(2191, 185.549347f),        .parts = kTowel3Parts,            .releaseAt = design(2191, 185.549347f),        .finishAt = design(2191, 185.549347f),        .loop = kTowelLoop},
    {.number = PimpleRemover, .panelName = "pimple_remover_in_panel",      .panelFile = "Pimple Remover Penal.png",   .home = design(2458, 177.549347f),        .parts = kPimpleRemoverParts,     .releaseAt = design(2458, 177.549347f),        .finishAt = design(2458, 177.549347f)},
    {.number = DotRemover, .panelName = "dot_remover_in_panel",         .panelFile = "Pimple Dot remover.png",     .home = design(2718, 177.549347f),        .parts = kDotRemoverParts,        .releaseAt = design(2718, 177.549347f),        .finishAt = design(2718, 177.549347f)},
    {.number = Tweezers, .panelName = "tweezers_in_panel",            .panelFile = "Twizzer.png",                .home = design(2969, 177.549347f),        .parts = kTweezersParts,          .releaseAt = design(2969, 177.549347f),        .finishAt = design(2969, 177.549347f)},
    {.number = DarkCircleRemover, .panelName = "dark_circle_remover_in_panel", .panelFile = "Eye Dark Part Remover.png", .home = design(3222, 220.416504f), .panelScale = 0.9f, .parts = kDarkCircleRemoverParts, .releaseAt = design(3222, 220.416504f), .finishAt = design(3222, 220.416504f)},
    {.number = Powder, .panelName = "powder_in_panel",              .panelFile = "spa_Powder-Panel.png", .home = design(3642, 250.416504f), .panelScale = 0.9f, .parts = kPowderParts,         .releaseAt = design(3642, 250.416504f),        .finishAt = design(3642, 250.416504f)},
    {.number = Steamer, .panelName = "steamer_in_panel",             .panelFile = "Stemer.png",                 .home = design(4040, 258.416504f),        .parts = kSteamerParts,           .releaseAt = design(4040, 258.416504f),        .finishAt = design(4040, 258.416504f),        .loop = kSteamLoop},
    {.number = Towel4, .panelName = "towel4_in_panel",              .panelFile = "Towle penal.png",            .home = design(4505, 195.519821f),        .parts = kTowel4Parts,            .releaseAt = design(4505, 195.519821f),        .finishAt = design(4505, 195.519821f),        .loop = kTowelLoop},
};
// Checked while compiling, because the lookups at run time use the tool number as an index without
// a range test. Adding a tool means raising kTools and adding a row to kWork and kRelease as well,
// or the build stops.
static_assert(care::isValid(kToolDefs) && std::size(kToolDefs) == S::kTools);

// What a move of the tool in hand does; the powder is finished by time alone.
struct WorkDef {
    Tool tool;
    // A member function of the scene, called with the tool being dragged. Null is allowed and
    // means that a drag moves the tool and does nothing else; onTouchMoved tests for it.
    void (S::*work)(care::CareTool&);
};
// Indexed with the tool number minus one: the second shower is tool 5 and finds its row at index
// 4. Tools of one kind share a method, so that method has to tell them apart by the CareTool it is
// given.
constexpr WorkDef kWork[] = {
    {.tool = FaceCream, .work = &S::cream_work},
    {.tool = Shower1, .work = &S::shower_work},
    {.tool = Towel1, .work = &S::towel_work},
    {.tool = Cream2, .work = &S::cream_work},
    {.tool = Shower2, .work = &S::shower_work},
    {.tool = Towel2, .work = &S::towel_work},
    {.tool = LeftCucumber, .work = &S::cucumber_work},
    {.tool = RightCucumber, .work = &S::cucumber_work},
    {.tool = Shower3, .work = &S::shower_work},
    {.tool = Towel3, .work = &S::towel_work},
    {.tool = PimpleRemover, .work = &S::remover_work},
    {.tool = DotRemover, .work = &S::remover_work},
    {.tool = Tweezers, .work = &S::tweezers_work},
    {.tool = DarkCircleRemover, .work = &S::dark_circle_work},
    {.tool = Powder, .work = nullptr},
    {.tool = Steamer, .work = &S::steamer_work},
    {.tool = Towel4, .work = &S::towel_work},
};

// The touch end's block of each tool, run while tool_needto_use is its number, held or not:
// re-arm the looping sound, stop all effects, put the tool back; when its work is done, the
// block's own steps and (but for the powder) the next tool's number.
enum class Done { Never, Always, FaceMaskFull, FaceMaskClear, SecondMaskFull, SecondMaskClear, DropsDry, DropsFull, PimplesGone, DotsGone, BrowsGone, CirclesGone };
// Short takes its time from kNumbers.shortLock, UnlockDelay from the screen's unlock_delay.
enum class Lock { None, Short, UnlockDelay };
// The fields down to done describe what happens at each touch end while the tool is the needed
// one; those after it count only once the done condition holds.
struct ReleaseDef {
    Tool tool;
    // Must be true for exactly those tools that have a loop in kToolDefs. Left false for such a
    // tool, loop_sound_state would not be set back to 1 by its touch end.
    bool rearm;
    bool stopsEffects = true;
    // Never suits a tool whose number is not moved on by the touch end, such as the cucumbers.
    // Always makes the finishing steps run at every touch end while the tool is needed.
    Done done = Done::Never;
    bool thenStops = false;  // stop all effects again before the sound
    const char* sound = nullptr;
    Lock lock = Lock::None;
    // Tool{} is zero and stands for no pulse; this works because tool numbers start at 1.
    Tool pulse{};  // a panel sprite to pulse
    // False leaves tool_needto_use alone, so the same row applies again at the next touch end.
    bool advances = true;
};
// onTouchEnded walks this table once from top to bottom, and a finished row raises the number so
// that the row below it can match in the same pass. The rows therefore have to stand in ascending
// tool order; a next tool placed higher up would be missed until the following touch end.
constexpr ReleaseDef kRelease[] = {
    {.tool = FaceCream, .rearm = true,  .done = Done::FaceMaskFull,    .thenStops = true, .sound = "ohwow.mp3"},
    {.tool = Shower1, .rearm = true,  .done = Done::FaceMaskClear,   .sound = "cool.mp3"},
    {.tool = Towel1, .rearm = true,  .done = Done::DropsDry,        .thenStops = true, .sound = "nice1.mp3", .lock = Lock::Short},
    {.tool = Cream2, .rearm = true,  .done = Done::SecondMaskFull},
    {.tool = Shower2, .rearm = true,  .done = Done::SecondMaskClear, .sound = "cool.mp3"},
    {.tool = Towel2, .rearm = true,  .done = Done::DropsDry,        .thenStops = true, .sound = "nice1.mp3", .lock = Lock::Short},
    {.tool = LeftCucumber, .rearm = false, .stopsEffects = false},
    {.tool = RightCucumber, .rearm = false, .stopsEffects = false},
    {.tool = Shower3, .rearm = true,  .done = Done::DropsFull,       .sound = "cool.mp3"},
    {.tool = Towel3, .rearm = true,  .done = Done::DropsDry,        .thenStops = true, .sound = "nice1.mp3", .lock = Lock::Short},
    {.tool = PimpleRemover, .rearm = false, .done = Done::PimplesGone,     .thenStops = true, .sound = "nice1.mp3"},
    {.tool = DotRemover, .rearm = false, .done = Done::DotsGone,        .thenStops = true, .sound = "nice1.mp3"},
    {.tool = Tweezers, .rearm = false, .done = Done::BrowsGone,       .thenStops = true, .sound = "nice1.mp3", .lock = Lock::Short},
    {.tool = DarkCircleRemover, .rearm = false, .done = Done::CirclesGone,     .thenStops = true, .sound = "nice1.mp3"},
    // The powder moves on only in finel_change_var; its block always rings and locks.
    {.tool = Powder, .rearm = false, .done = Done::Always,          .sound = "ohwow.mp3", .lock = Lock::UnlockDelay, .pulse = Tweezers, .advances = false},
    {.tool = Steamer, .rearm = true,  .done = Done::DropsFull,       .sound = "cool.mp3"},
    {.tool = Towel4, .rearm = true,  .done = Done::DropsDry,        .thenStops = true, .sound = "nice1.mp3"},
};

// Works for any table whose rows have a tool member. Row i must hold number i + 1, so the powder,
// tool 15, has to be at index 14. That is what allows kWork to be indexed by number without a
// search.
template <class Row, size_t N>
constexpr bool inToolOrder(const Row (&rows)[N]) {
    // Without the length test a table that stops early would pass, since its existing rows are in
    // order, and indexing it with a later tool would read past its end.
    if (N != std::size(kToolDefs)) return false;
    for (size_t i = 0; i < N; ++i)
        if (rows[i].tool != static_cast<int>(i) + 1) return false;
    return true;
}
// Stops the build when a row is missing, doubled or out of place in either table.
static_assert(inToolOrder(kWork) && inToolOrder(kRelease));

// --- the scene -----------------------------------------------------------------------------------

// The spots on the face: drops, blemishes (a pimple over its dot) and brow hairs.
using care::SpotDef;
// Design coordinates. The array size is fixed by kDrops: more rows than that do not compile, but
// fewer do, and the remaining spots then silently keep their default values.
constexpr SpotDef kDropSpots[S::kDrops] = {
    {{318.107819f, 808.513f}},    {{383.999573f, 805.517883f}}, {{454.883179f, 814.503174f}},
    {{505.79953f, 604.847534f}},  {{463.868408f, 536.958984f}}, {{330.088135f, 509.004913f}},
    {{270.186523f, 564.913086f}}, {{299.138977f, 632.801575f}}, {{381.004486f, 630.804871f}},
    {{377.011047f, 726.647461f}},
};
// Two element rows use this list, one for the dots and one for the pimples, so changing a spot
// moves both together. The dots are built first, which puts each pimple on top of its dot, and the
// pimple remover comes before the dot remover in the tool order.
constexpr SpotDef kBlemishSpots[S::kSpots] = {
    {{253.214417f, 650.714722f}}, {{296.14389f, 585.831116f}},  {{496.814331f, 650.729431f}},
    {{436.912689f, 545.904907f}}, {{392.984833f, 685.673706f}}, {{407.960205f, 840.414612f}},
};
// Each brow hair names its own picture, whereas drops and blemishes take the one given in their
// element row. The third hair is turned by 180 degrees.
constexpr SpotDef kBrowSpots[S::kSpots] = {
    {.at = {248.222595f, 800.526123f}, .image = "Hair-1_Left-Eye-Brow'.png"},
    {.at = {293.148804f, 783.554016f}, .image = "Hair-2_Left-Eye-Brow.png"},
    {.at = {303.132416f, 785.55072f},  .image = "hair-3_Left-Eye-Brow.png", .rotation = 180},
    {.at = {445.897919f, 783.554016f}, .image = "Hair-1_Right-Wyw-Brow.png"},
    {.at = {475.848755f, 793.537598f}, .image = "Hair-2_Right-Eye-Brow.png"},
    {.at = {517.779846f, 788.545776f}, .image = "Hair-3_Right-Eye-Brow.png"},
};

using Element = care::ElementDef<S>;
using care::ElementKind;

// The element table is constexpr and made before any scene exists, so it cannot point at a scene's
// array. It holds this function instead, which is given the scene at build time. The span refers
// to the member array itself, so sprites stored through it land in the scene.
std::span<engine::Sprite*> drops(S& s) {
    return s.water_drop;
}
// The result is valid only as long as the scene is, since it views the scene's own array.
std::span<engine::Sprite*> browHairs(S& s) {
    return s.brow_hair;
}
// Kept apart from the pimples although both use the same spots, because the two are removed by
// different tools and their completion is tested separately.
std::span<engine::Sprite*> pimpleDots(S& s) {
    return s.pimple_dot;
}
// onTouchEnded passes this same array to all_gone to decide whether the pimple remover is
// finished.
std::span<engine::Sprite*> pimples(S& s) {
    return s.pimple;
}

// The scene in build order, the tools' parts woven in; the panel strip, the settings panel and
// the video button follow it.
constexpr Element kElements[] = {
    {.name = "background", .image = "spa_I Pad Size.png", .at = {384, 512}, .member = &S::background},
    {.name = "eye_white", .image = "Eye White part.png", .at = {364.032867f, 708.676331f}, .scale = 1.1f, .member = &S::eye_white},
    {.name = "left_eyeball", .image = "Left Eye Balla.png", .at = {274.179962f, 704.683533f}, .member = &S::left_eyeball},
    {.name = "right_eyeball", .image = "Right Eye Ball.png", .at = {464.863495f, 705.681885f}, .member = &S::right_eyeball},
    {.name = "character", .image = "spa_character.png", .at = {373.017639f, 552.9328f}, .member = &S::character},
    {.name = "head_towel", .image = "Towel.png", .at = {365.025818f, 845.457214f}, .member = &S::head_towel},
    {.name = "bottom_panel_low", .image = "Penal.png", .at = {384, 65}, .member = &S::bottom_panel_low},
    {.name = "bottom_panel_high", .image = "Penal.png", .at = {384.997955f, 200.483749f}, .member = &S::bottom_panel_high},
    {.name = "face_dirt", .image = "Face-Dirty-Mask.png", .at = {372.019257f, 675.744202f}, .member = &S::face_dirt},
    {.row = ElementKind::Spots, .name = "brow_hair", .slots = &browHairs, .spots = kBrowSpots},
    {.row = ElementKind::Spots, .name = "pimple_dot", .image = "Pimple-Dots'.png", .slots = &pimpleDots, .spots = kBlemishSpots},
    {.row = ElementKind::Spots, .name = "pimple", .image = "Pimple.png", .slots = &pimples, .spots = kBlemishSpots},
    {.name = "left_dark_circle", .image = "Left Eye Dark part.png", .at = {270.186523f, 690.719604f}, .member = &S::left_dark_circle},
    {.name = "right_dark_circle", .image = "Right Eye Dark Part.png", .at = {472.853668f, 690.718018f}, .member = &S::right_dark_circle},
    // Out of view until the previous-page button is used; its centre left of the left edge.
    {.name = "next_page_button", .image = "down_panal_next_button.png", .at = {735000.422363f, 380.334534f}, .member = &S::next_page_button},
    {.name = "previous_page_button", .image = "down_panal_back_button.png", .at = {-50, 360.334534f}, .member = &S::previous_page_button},
    {.name = "face_mask", .image = "Face Mask.png", .at = {381, 670}, .opacity = 0, .member = &S::face_mask},
    {.row = ElementKind::ToolParts, .tool = FaceCream},
    {.row = ElementKind::Spots, .name = "water_drop", .image = "Water_Drop.png", .scale = 0, .slots = &drops, .spots = kDropSpots},
    {.row = ElementKind::ToolParts, .tool = Shower1},
    {.row = ElementKind::ToolParts, .tool = Towel1},
    {.row = ElementKind::ToolParts, .tool = DarkCircleRemover},
    {.row = ElementKind::ToolParts, .tool = DotRemover},
    {.row = ElementKind::ToolParts, .tool = PimpleRemover},
    {.row = ElementKind::ToolParts, .tool = Tweezers},
    {.row = ElementKind::ToolParts, .tool = Steamer},
    {.row = ElementKind::ToolParts, .tool = Towel4},
    {.name = "left_eye_cucumber", .image = "LEft Cuce Use.png", .at = {276.176697f, 705.681885f}, .visible = false, .member = &S::left_eye_cucumber},
    {.name = "right_eye_cucumber", .image = "Right Cuce Use.png", .at = {471.855286f, 697.695007f}, .visible = false, .member = &S::right_eye_cucumber},
    {.row = ElementKind::ToolParts, .tool = LeftCucumber},
    {.row = ElementKind::ToolParts, .tool = RightCucumber},
    {.row = ElementKind::ToolParts, .tool = Shower3},
    {.row = ElementKind::ToolParts, .tool = Towel3},
    {.name = "second_mask", .image = "Cream 2 Face mask.png", .at = {379, 667}, .opacity = 0, .member = &S::second_mask},
    {.row = ElementKind::ToolParts, .tool = Cream2},
    {.row = ElementKind::ToolParts, .tool = Shower2},
    {.row = ElementKind::ToolParts, .tool = Towel2},
    {.row = ElementKind::ToolPart, .tool = Powder, .part = 0},
    {.row = ElementKind::ToolPart, .tool = Powder, .part = 1},
};

// The panel strip's children in the order they are added: the tools, the plate among them.
constexpr care::PanelRow<S> kPanelRows[] = {
    {.tool = FaceCream}, {.tool = Shower1}, {.tool = Towel1}, {.tool = Cream2}, {.tool = Shower2}, {.tool = Towel2},
    {.name = "cucumber_plate", .image = "Plate.png", .at = {1686, 200.416504f}, .member = &S::cucumber_plate},
    {.tool = LeftCucumber}, {.tool = RightCucumber}, {.tool = Shower3}, {.tool = Towel3}, {.tool = PimpleRemover}, {.tool = DotRemover},
    {.tool = Tweezers}, {.tool = DarkCircleRemover}, {.tool = Powder}, {.tool = Steamer}, {.tool = Towel4},
};

// Taps on the next-page button that skip ahead of the current tool wake the first tools of
// the page they bring, some with a full-screen advertisement.
struct PageSkip {
    // The offset after the tap: nextPageTapped has already raised page_offset when it compares. A
    // tap that leads from page 1 to page 2 matches the row with 2.
    int page_offset;
    Tool tool;  // tool_needto_use at the tap
    // Up to two tools; an unused place is Tool{}, which the loop over the pulses skips.
    Tool pulses[2];
    bool fullScreenAd;
};
// Both the new offset and the needed tool must match. Arriving at page 2 while the second towel is
// still needed pulses both cucumbers and shows the advertisement; arriving there with any other
// tool needed does neither. No two rows share an offset, so a tap matches at most one.
constexpr PageSkip kPageSkips[] = {
    {.page_offset = 1, .tool = Towel1, .pulses = {Cream2}},
    {.page_offset = 2, .tool = Towel2, .pulses = {LeftCucumber, RightCucumber}, .fullScreenAd = true},
    {.page_offset = 3, .tool = Shower3, .pulses = {PimpleRemover}},
    {.page_offset = 4, .tool = DotRemover, .pulses = {DarkCircleRemover}, .fullScreenAd = true},
};
// clang-format on

struct PageButtons {
    // Has to agree with the tool homes: the steamer at 4040 and the last towel at 4505 both fall
    // on page 5 of 768 units. Adding tools on a further page means raising this too.
    int lastOffset;          // the next-page button leaves the view at this page_offset
    Vec2 previousShown;      // where a next-page tap brings the previous-page button
    Vec2 previousHidden;     // back at page_offset 0
    Vec2 nextShown;          // where a previous-page tap brings the next-page button
    Vec2 nextGone;           // at the last offset
    // A relative movement: going back a page shifts the strip to the right, hence the positive x.
    Vec2 backSlide;          // the previous-page button's slide, not scaled
    float backSlideSeconds;  // no delay
    // previousLock equals backSlideSeconds, so input stays locked for as long as the strip is
    // sliding back. Lengthening the slide without the lock would let a second tap start another
    // relative move on top of the first.
    float nextLock, previousLock;
};
constexpr PageButtons kPageButtons{.lastOffset = 5,
                                   .previousShown = {30, 380.334534f},
                                   .previousHidden = {-30, 360.334534f},
                                   .nextShown = {735.422363f, 380.334534f},
                                   .nextGone = {kPastRightEdge, 360.334534f},
                                   .backSlide = {768, 0},
                                   .backSlideSeconds = 1.0f,
                                   .nextLock = 0.8f,
                                   .previousLock = 1.0f};

// The strip slides one page on a little after the page's last tool; the next tool pulses.
struct PanelMotion {
    // Used by slide_panel, and so by next-page taps as well; the way back has no such wait.
    float slideDelay;
    Pulse pulse;  // absolute scales
};
// Because the scales are absolute, a tool whose panelScale is 0.9, such as the second cream,
// swings between 0.9 and 1.0 while pulsing, not between 0.81 and 0.9.
constexpr PanelMotion kPanel{.slideDelay = 0.5f,
                             .pulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.5f}};

// Gathers the button's layout, its pulse and the time for which input is off after a click, so
// that the code below holds no numbers of its own.
struct VideoButton {
    ButtonDef button;
    Pulse pulse;
    float inputOff;
};
// Pulses between the same scales as the panel tools, but more slowly: 0.8 s a step against 0.5 s.
constexpr VideoButton kVideo{.button = {.name = "video_button",
                                        .picture = "video_ads_button.png",
                                        .at = {700.430603f, 948.25061f},
                                        .tag = 1,
                                        .menu = "video_menu",
                                        .z = 100},
                             .pulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.8f},
                             .inputOff = 0.8f};

struct FaceSpaNumbers {
    // Converted with H / 768, not with sy: at H = 1024 the effect is at 450 * 1024 / 768 = 600,
    // somewhat above the middle of the screen at 512.
    float completionY;  // ·H / 768
    // Counted from the moment the powder is taken from the panel, not from the first move on the
    // face.
    float powderSeconds;
    float shortLock;  // after the releases that finish a page
};
constexpr FaceSpaNumbers kNumbers{.completionY = 450, .powderSeconds = 5.0f, .shortLock = 0.8f};

}  // namespace

// The base class gets the tool table here, before build() runs, so build() can already rely on the
// tools being defined.
spa_screen_playarea::spa_screen_playarea()
    : CareScreen(valuesOf("spa_screen_playarea"), kToolDefs) {
    // Hands the drop array to the base class while its sprites are still to be built; build()
    // fills the slots later through drops().
    keepDrops(water_drop);
}

// The order counts. The base is built first, then the scene's elements with the tools' parts among
// them, then the strip, and the settings panel and video button come last. The sparkle can be
// looked up only after buildElements has made the powder's parts.
bool spa_screen_playarea::build() {
    CareScreen::build();
    exposeState("page_offset", &page_offset);
    buildElements<S>(*this, kElements);
    TOOL_PANEL(1.0f);
    setting_panel_open_mode = 3;
    Setting_Playarea = Setting_Playarea::placeOn(*this);
    buildVideoButton();
    // The powder has one part besides the hand, so companion() gives its sparkle. The member is a
    // shortcut to that node; turning the row in kPowderParts into something other than particles
    // would break the cast.
    powder_sparkle = nodeAs<engine::ParticleSystem>(companion(tools.tool(Powder)));
    return true;
}

// The parameter is ignored; build() passes 1.0 merely to satisfy the signature. The order of the
// strip's children comes from kPanelRows, which puts the plate before the cucumbers that lie on
// it.
void spa_screen_playarea::TOOL_PANEL(float) {
    buildPanel<S>(*this, kPanelRows);
}

// Both the item and the menu around it are kept, since the item is what pulses and the menu is a
// separate node.
void spa_screen_playarea::buildVideoButton() {
    // The callback captures this, so the button must not outlive the screen.
    const Button button = addButton(
        kVideo.button, [this](engine::MenuItemImage* sender) { VideoADS_clicked(sender); });
    pulseForever(*button.item, kVideo.pulse);
    video_button = button.item;
    video_menu = button.menu;
}

// --- touches -------------------------------------------------------------------------------------

bool spa_screen_playarea::onTouchBegan(const engine::Touch&) {
    // The tests are not exclusive, and neither returns early. A next-page tap moves the
    // previous-page button to x = 30 before that one is tested, but the touch that hit the
    // next-page button is near x = 735, far from it. After either tap the tool test below still
    // runs for the same touch.
    if (isHit(next_page_button)) nextPageTapped();
    if (isHit(previous_page_button)) previousPageTapped();

    // The panel tests follow the strip's offset and its slides.
    if (care::CareTool* taken = tools.take(pointIn(panel_layer));
        taken != nullptr && taken->number() == Powder)
        scheduleOnce(
            "finel_change_var", [this](float dt) { finel_change_var(dt); }, kNumbers.powderSeconds);
    return true;
}

// Raises the offset first, then moves the buttons and the strip, and only then looks for a skipped
// tool, because kPageSkips is written in terms of the new offset. The needed tool is not changed:
// turning a page does not finish anything.
void spa_screen_playarea::nextPageTapped() {
    playSound("click.mp3");
    ++page_offset;
    previous_page_button->setPosition(kPageButtons.previousShown.x * sx,
                                      kPageButtons.previousShown.y * sy);
    // The strip starts to move after kPanel.slideDelay, whereas the buttons have already changed
    // place.
    slide_panel();
    lockInput(kPageButtons.nextLock);
    // Here the button is taken out of reach because no page follows. The increment above has no
    // upper limit of its own, so this move is what keeps further taps from raising the offset past
    // 5.
    if (page_offset == kPageButtons.lastOffset) {
        next_page_button->setPosition(kPageButtons.nextGone.x * sx, kPageButtons.nextGone.y * sy);
        previous_page_button->setPosition(kPageButtons.previousShown.x * sx,
                                          kPageButtons.previousShown.y * sy);
    }
    for (const PageSkip& skip : kPageSkips) {
        if (skip.page_offset != page_offset || skip.tool != tool_needto_use) continue;
        // The single-tool rows leave the second place at Tool{}; without the test, pulse() would
        // ask for a tool number 0, which does not exist.
        for (Tool tool : skip.pulses)
            if (tool != Tool{}) pulse(tool);
        if (skip.fullScreenAd) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
}

// The counterpart of the next-page tap, with its own movement in place of slide_panel(): it starts
// at once and goes the other way. No pulses are started, since the tools brought back come earlier
// in the order.
void spa_screen_playarea::previousPageTapped() {
    playSound("click.mp3");
    --page_offset;
    // Needed on every way back: from the last page the button is past the right edge, and at the
    // start of the scene it was built far out of view.
    next_page_button->setPosition(kPageButtons.nextShown.x * sx, kPageButtons.nextShown.y * sy);
    // BackInOut swings slightly beyond the start and the end before settling, so the strip is
    // briefly off its page position. moveBy adds to wherever the strip is, which is why two slides
    // must not overlap.
    panel_layer->runAction(engine::act::ease(
        engine::Ease::BackInOut,
        engine::act::moveBy(kPageButtons.backSlideSeconds, kPageButtons.backSlide)));
    // Covers the full second of the slide above.
    lockInput(kPageButtons.previousLock);
    // There is no page before the first, so the previous-page button goes back to its hidden
    // place.
    if (page_offset == 0) {
        previous_page_button->setPosition(kPageButtons.previousHidden.x * sx,
                                          kPageButtons.previousHidden.y * sy);
        next_page_button->setPosition(kPageButtons.nextShown.x * sx, kPageButtons.nextShown.y * sy);
    }
}

// drag() both moves the tool in hand and reports which one it is; null means that nothing is held
// and the move has no effect. The work method then runs once for each move event, so the progress
// it makes depends on how many events a drag produces.
void spa_screen_playarea::onTouchMoved(const engine::Touch&) {
    care::CareTool* tool = tools.drag(touch_point);
    if (tool == nullptr) return;
    // The number minus one is a valid index because the tables are checked while compiling. The
    // powder's null entry ends here without a call.
    if (auto work = kWork[tool->number() - 1].work) (this->*work)(*tool);
}

// Goes by the needed tool, not by the one in hand, so lifting the finger anywhere runs that tool's
// row. Example: the first towel is needed (3) and the drops are dry, so the number becomes 4 and
// the second cream's row runs in the same pass; it re-arms the loop and puts the cream back, but
// stays at 4 unless the second mask is already full.
void spa_screen_playarea::onTouchEnded(const engine::Touch&) {
    // A block that moves the number on lets the next tool's block run in the same touch end.
    for (const ReleaseDef& r : kRelease) {
        // Read afresh for every row, since an earlier row may have raised the number. Copying it
        // before the loop would prevent the next tool's row from running.
        if (tool_needto_use != r.tool) continue;
        if (r.rearm) loop_sound_state = 1;
        if (r.stopsEffects) stopAllEffects();
        care::CareTool& tool = tools.tool(r.tool);
        // Put back before the completion test, so a tool returns to the panel whether or not its
        // work is finished.
        tools.release(tool);

        bool done = false;
        switch (r.done) {
            case Done::Never:
                done = false;
                break;
            case Done::Always:
                done = true;
                break;
            case Done::FaceMaskFull:
                // Exact equality: a mask that is one step short of full opacity leaves the cream
                // unfinished, and the work has to end on exactly this value.
                done = face_mask->opacity() == kFullOpacity;
                break;
            case Done::FaceMaskClear:
                // Holds for a mask that was never painted too. What makes it mean rinsed is the
                // order of the tools: the shower is reached only after the mask has been full.
                done = face_mask->opacity() == 0;
                break;
            case Done::SecondMaskFull:
                done = second_mask->opacity() == kFullOpacity;
                break;
            case Done::SecondMaskClear:
                done = second_mask->opacity() == 0;
                break;
            case Done::DropsDry:
                // Shared by all the towels, since the scene has one set of drops that is wetted
                // and dried several times.
                done = drops_dry();
                break;
            case Done::DropsFull:
                // The third shower and the steamer both end here: each has to bring out the drops
                // that the towel after it will dry.
                done = drops_full();
                break;
            case Done::PimplesGone:
                done = all_gone(pimple);
                break;
            case Done::DotsGone:
                done = all_gone(pimple_dot);
                break;
            case Done::BrowsGone:
                done = all_gone(brow_hair);
                break;
            case Done::CirclesGone:
                done = dark_circles_gone();
                break;
        }
        // An unfinished tool keeps its number, so no later row can match and the rest of the pass
        // does nothing.
        if (!done) continue;
        // Comes before the sound below, because stopping all effects afterwards would cut off the
        // sound just started.
        if (r.thenStops) stopAllEffects();
        if (r.sound != nullptr) playSound(r.sound);
        if (r.pulse != Tool{}) pulse(r.pulse);
        if (r.lock == Lock::Short) lockInput(kNumbers.shortLock);
        if (r.lock == Lock::UnlockDelay) lockInput(unlock_delay);
        // The last towel raises the number to 18, one past the last tool; no row matches that, so
        // later touch ends change nothing here.
        if (r.advances) ++tool_needto_use;
    }
    engine::log("TOOL USING =%d", tool_using);
    engine::log("tool_needto_use =%d", tool_needto_use);
}

// The sender is not needed because the method serves a single button. Input goes off for 0.8 s
// after the click, so a quick second tap does not ask for another video.
void spa_screen_playarea::VideoADS_clicked(engine::MenuItemImage*) {
    playSound("click.mp3");
    AdmobHelper::showVideo();
    inputOffFor(kVideo.inputOff, "set_touch_enable");
}

// --- shared by the tools -------------------------------------------------------------------------

void spa_screen_playarea::complition_particle() {
    // Centred across the width only; the height comes from completionY.
    completionAt({W / 2, kNumbers.completionY * H / 768});
}

// Animates the sprite on the panel strip, not the one in hand. A tool that has no panel sprite is
// passed over without an effect.
void spa_screen_playarea::pulse(Tool tool) {
    engine::Sprite* sprite = tools.tool(tool).panelSprite();
    if (sprite == nullptr) return;
    pulseForever(*sprite, kPanel.pulse);
}

// The delay and the slide form one sequence on the strip, so the slide starts only when the delay
// is over. The caller returns at once and has to lock input itself if taps are unwelcome
// meanwhile.
void spa_screen_playarea::slide_panel() {
    panel_layer->runAction(engine::act::seq(engine::act::delay(kPanel.slideDelay), panelSlide()));
}

// Finds the k-th part that is not the hand, counting from 0 in the order of the parts table. For
// the first shower, k = 1 passes over the tip and returns the spray; for the steamer, k = 0 skips
// the hand and returns the steam. Null comes back when there are too few such parts, as with any
// towel, so callers need to know their tool or test the result.
engine::Node* spa_screen_playarea::companion(const care::CareTool& tool, int k) const {
    const auto parts = tool.def().parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].hand) continue;
        // k is lowered only for parts that are not the hand, and i stays the index in the full
        // table, which is what part() expects.
        if (k-- == 0) return tool.part(static_cast<int>(i));
    }
    return nullptr;
}

// Starts at slot 1 because slot 0 is not used by the spots. The slots from 1 on are read without a
// null test, so the scene must be built before this is called, and the array needs at least the
// one slot that is skipped.
bool spa_screen_playarea::all_gone(const Spots& spots) {
    return std::all_of(spots.begin() + 1, spots.end(), [](const engine::Sprite* s) {
        // Both scales must be exactly zero. A sprite still shrinking, at 0.01 for example, counts
        // as present, so a touch that ends during its last moment does not finish the tool.
        return s->scaleX() == 0.0f && s->scaleY() == 0.0f;
    });
}

// The same rule as all_gone, but for two separate members instead of an array with an unused first
// slot. One circle alone is not enough: both have to be scaled to exactly zero.
bool spa_screen_playarea::dark_circles_gone() const {
    for (const engine::Sprite* c : {left_dark_circle, right_dark_circle})
        if (c->scaleX() != 0.0f || c->scaleY() != 0.0f) return false;
    return true;
}
