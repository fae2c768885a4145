/*
 * Runs the hair spa as a chain of four tools: cream fills the foam, the shower rinses it and
 * swells water drops, the towel dries them, and the dryer works for a set time before a hair-style
 * button appears. Constant tables describe the tools, the scene and the panel; others, indexed by
 * tool number minus one, say what a move, a finish and a release do. A move goes through
 * tools.drag to the tool's work method and its finished test; finishTool then advances
 * tool_needto_use. The touch methods need the nodes that build creates.
 */
#include "care/Hair_Spa_Screen_Playarea.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "care/CareEffects.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using care::design;
using care::LoopFrom;
using care::PartDef;
using care::PartKind;
using care::Place;
using care::ToolDef;
using engine::director;
using engine::Vec2;
using H = Hair_Spa_Screen_Playarea;

namespace {

// Values are the numbers held by tool_needto_use. They start at 1 because 0 marks a decoration in
// the panel rows, and a table row is found at the value minus 1.
enum Tool { Cream = 1, Shower, Towel, Dryer };

// --- the tools -----------------------------------------------------------------------------------

constexpr const char* kTip = "1471709227_Star Red.png";  // invisible contact area

// clang-format off
constexpr PartDef kCreamParts[] = {
    {.name = "applier_tip", .file = kTip, .start = design(-430, 150), .scale = 0.7f, .z = 0, .visible = false, .park = design(154.376724f, kBelowView)},
    {.name = "applier_in_hand", .file = "Applier.png", .hand = true, .start = design(158, -1000), .park = design(154.376724f, kBelowView)},
};
// Take and move offsets are equal, so tip and spray keep their place beside the hand when dragging
// starts. With the finger at (400, 600) the tip is at (320, 670) and the spray at (330, 630). The
// applier's tip has no offset and sits on the hand's own position.
constexpr PartDef kShowerParts[] = {
    {.name = "shower_tip", .file = kTip, .start = design(414.948761f, kBelowView), .scale = 0.8f, .z = 0, .visible = false, .takeOffset = {-80, 70}, .moveOffset = {-80, 70}, .park = design(414.948761f, kBelowView)},
    {.name = "shower_in_hand", .file = "HairSpa_Use_shower.png", .hand = true, .start = design(414.948761f, kBelowView), .park = design(414.948761f, kBelowView)},
    {.name = "shower_spray", .file = "shower_particle.plist", .kind = PartKind::Particles, .start = design(414.948761f, kBelowView), .takeOffset = {-70, 30}, .moveOffset = {-70, 30}, .park = design(414.948761f, kBelowView)},
};
// There is no tip part: the towel picture's own box is the contact area in towel_work.
constexpr PartDef kTowelParts[] = {
    {.name = "towel_in_hand", .file = "HairSpa_Towel Use.png", .hand = true, .start = design(550, -1000), .park = design(414.948761f, kBelowView)},
};
// There is no tip here either, because dryer_work tests no contact and any move of the held dryer
// counts.
constexpr PartDef kDryerParts[] = {
    {.name = "dryer_in_hand", .file = "Dryer-Use-1.png", .hand = true, .start = design(550, -1000), .park = design(190.948761f, kBelowView)},
};

// One screen width to the right of the view until the panel slides left after the towel.
constexpr Place kDryerHome{.scaled = {768, 180}, .plain = {384, 0}};

// Each releaseAt equals the row's home, so releasing a tool that was not taken leaves its panel
// sprite where it was built. The cream's loop waits for contact with the foam and is started from
// raiseMask; the others start at the first move. The dryer's loop leaves effects already playing
// alone.
constexpr ToolDef kTools[] = {
    {.number = Cream, .panelName = "applier_in_panel", .panelFile = "Applier.png", .home = design(158.376724f, 170), .parts = kCreamParts, .releaseAt = design(158.376724f, 170), .finishAt = design(158.376724f, 170), .loop = {.file = "Cream_playing.mp3", .from = LoopFrom::FirstContact}},
    {.number = Shower, .panelName = "shower_in_panel", .panelFile = "HairSpa_Panal_shower.png", .home = design(390, 220.496857f), .parts = kShowerParts, .releaseAt = design(390, 220.496857f), .finishAt = design(390, 220.496857f), .loop = {.file = "shower.mp3", .from = LoopFrom::FirstMove}},
    {.number = Towel, .panelName = "towel_in_panel", .panelFile = "HairSpa_Towle penal.png", .home = design(620.53717f, 180), .parts = kTowelParts, .releaseAt = design(620.53717f, 180), .finishAt = design(620, 180), .loop = {.file = "towel_playing.mp3", .from = LoopFrom::FirstMove}},
    {.number = Dryer, .panelName = "dryer_in_panel", .panelFile = "Dryer-penal.png", .home = kDryerHome, .parts = kDryerParts, .releaseAt = kDryerHome, .finishAt = kDryerHome, .loop = {.file = "steam_playing.mp3", .from = LoopFrom::FirstMove, .stopsOthers = false}},
};
// The rack and the tables below look tools up by number minus 1, so a row out of order stops the
// build here instead of picking the wrong tool.
static_assert(care::isValid(kTools));

// What a move of the tool in hand does, and when the tool is finished (none: by time alone).
struct WorkDef {
    int tool;
    void (H::*work)();
    // Asked right after work in the same move, so the move that completes the job also finishes
    // the tool.
    bool (H::*finishedWhen)() const;
};
constexpr WorkDef kWork[] = {
    {.tool = Cream,  .work = &H::cream_work,  .finishedWhen = &H::foam_full},
    {.tool = Shower, .work = &H::shower_work, .finishedWhen = &H::foam_gone},
    {.tool = Towel,  .work = &H::towel_work,  .finishedWhen = &H::drops_dry},
    {.tool = Dryer,  .work = &H::dryer_work,  .finishedWhen = nullptr},
};

// Finishing a tool, after it is parked and put back: the tool's own step, stop all effects, the
// sound, and for the first three the completion effect with input off for unlock_delay.
struct FinishDef {
    int tool;
    const char* logLine;
    // Set before ownStep runs, so the step already sees the next tool as current.
    int next;  // tool_needto_use afterwards
    // Null when the tool has nothing of its own to do, as with the cream.
    void (H::*ownStep)();
    const char* sound;
    bool completion;
};
constexpr FinishDef kFinishing[] = {
    {.tool = Cream,  .logLine = nullptr,             .next = Shower,       .ownStep = nullptr,                .sound = "ohwow.mp3", .completion = true},
    {.tool = Shower, .logLine = "water... drop....", .next = Towel,        .ownStep = &H::shower_finish_step, .sound = "cool.mp3",  .completion = true},
    {.tool = Towel,  .logLine = nullptr,             .next = Dryer,        .ownStep = &H::towel_finish_step,  .sound = "cool.mp3",  .completion = true},
    {.tool = Dryer,  .logLine = nullptr,             .next = H::kFinished, .ownStep = &H::dryer_finish_step,  .sound = "ohwow.mp3", .completion = false},
};

// A touch end, by tool_needto_use, whether or not a tool is held: stop all effects, park and put
// back that tool; the towel also says when it will finish at its next move.
struct ReleaseDef {
    int tool;
    const char* soundWhenDry;
};
constexpr ReleaseDef kRelease[] = {
    {.tool = Cream}, {.tool = Shower}, {.tool = Towel, .soundWhenDry = "cool.mp3"}, {.tool = Dryer},
};

// Each table holds one row per tool, in the tools' order.
template <class Row, size_t N>
constexpr bool inToolOrder(const Row (&rows)[N]) {
    // The length is compared first: a table with a missing row would otherwise pass the number
    // check and be read past its end at run time.
    if (N != std::size(kTools)) return false;
    for (size_t i = 0; i < N; ++i)
        if (rows[i].tool != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(inToolOrder(kWork) && inToolOrder(kFinishing) && inToolOrder(kRelease));

// --- the screen's elements -----------------------------------------------------------------------

constexpr care::SpotDef kDropPoints[H::kDrops] = {
    {{576.682861f, 489.037811f}}, {{553.720642f, 611.835754f}}, {{517.779846f, 729.641846f}},
    {{471.855408f, 833.470947f}}, {{409.957275f, 896.367493f}}, {{323.10022f, 893.372437f}},
    {{272.184021f, 820.49231f}},  {{230.253036f, 706.679626f}}, {{203.297394f, 587.875122f}},
    {{200.302322f, 468.072296f}}, {{350.055878f, 802.521912f}}, {{339.073944f, 675.73053f}},
    {{322.101868f, 572.89978f}},  {{309.12323f, 431.133087f}},  {{427.927704f, 744.617249f}},
    {{438.909607f, 639.789734f}}, {{449.891541f, 532.965515f}}, {{458.87677f, 441.116669f}},
    {{382.003296f, 483.047638f}}, {{258.207062f, 512}},         {{266.193878f, 626.811096f}},
    {{378.009888f, 611.835754f}}, {{502.804474f, 586.87677f}},  {{303.133118f, 738.627075f}},
    {{408.958923f, 826.482483f}},
};

using Element = care::ElementDef<H>;
using care::ElementKind;

// The builder stores the first point at index 1, so the array needs one more entry than there are
// points.
std::span<engine::Sprite*> drops(H& h) {
    return h.water_drop;
}

// Row order is build order. A plain sprite row must name a member, since the builder writes
// through it unchecked; a tool part row may fill member, particles or neither. The part number is
// the index in that tool's parts table, so reordering kShowerParts means changing the numbers here
// too. Foam starts at opacity 0 and the drops at scale 0, which is where the cream and the shower
// begin their work.
constexpr Element kElements[] = {
    {.name = "background", .image = "Hair_I Pad Size.png", .at = {384, 512}, .member = &H::background},
    {.name = "character", .image = "hairspa_character.png", .at = {373.018097f, 316.322052f}, .member = &H::character},
    {.name = "hair", .image = "hair_view_hair.png", .at = {370.022552f, 608.841003f}, .member = &H::hair},
    {.name = "dust", .image = "Hair-Dust.png", .at = {368.026276f, 609.838989f}, .member = &H::dust},
    {.name = "bottom_panel_low", .image = "Bottom-Penall.png", .at = {384, 0}, .anchor = {0.5f, 0}, .member = &H::bottom_panel_low},
    {.name = "bottom_panel_high", .image = "Bottom-Penall.png", .at = {384, 140.637901f}, .member = &H::bottom_panel_high},
    {.name = "foam", .image = "hair-bubbles.png", .at = {379.008209f, 612.834045f}, .opacity = 0, .member = &H::foam},
    {.row = ElementKind::ToolPart, .member = &H::applier_tip, .tool = Cream, .part = 0},
    {.row = ElementKind::ToolPart, .member = &H::applier_in_hand, .tool = Cream, .part = 1},
    {.row = ElementKind::Spots, .name = "water_drop", .image = "Water_Drop.png", .scale = 0, .slots = &drops, .spots = kDropPoints},
    {.row = ElementKind::ToolPart, .member = &H::shower_tip, .tool = Shower, .part = 0},
    {.row = ElementKind::ToolPart, .member = &H::shower_in_hand, .tool = Shower, .part = 1},
    {.row = ElementKind::ToolPart, .particles = &H::shower_spray, .tool = Shower, .part = 2},
    {.row = ElementKind::ToolPart, .member = &H::towel_in_hand, .tool = Towel, .part = 0},
    {.row = ElementKind::ToolPart, .member = &H::dryer_in_hand, .tool = Dryer, .part = 0},
    {.name = "video_button", .image = "video_ads_button.png", .at = {700, 965}, .scale = 0.9f, .z = 500, .member = &H::video_button},
    {.name = "more_button", .image = "More.png", .at = {160, 9700}, .z = 500, .member = &H::more_button},
    {.name = "menu_button", .image = "Menu-Button.png", .at = {700, 9700}, .z = 500, .member = &H::menu_button},
};


// The tool panel's children in the order they are added: a decoration, then the tools.
constexpr care::PanelRow<H> kPanelRows[] = {
    {.name = "soap_stand", .image = "soap-stand.png", .at = {158.376724f, 160}, .member = &H::soap_stand},
    {.tool = Cream, .member = &H::applier_in_panel},
    {.tool = Shower, .member = &H::shower_in_panel},
    {.tool = Towel, .member = &H::towel_in_panel},
    {.tool = Dryer, .member = &H::dryer_in_panel},
};
// clang-format on

struct HairSpaNumbers {
    care::MaskStep foam;
    float dropGrowSeconds;
    float dropDrySeconds;  // under the towel
    // The delay counts from the shower's finish and the seconds are the shrink that follows, so
    // with 2 and 1 the drops are gone about 3 seconds after the rinse even if the towel is never
    // used.
    float dropsAwayDelay, dropsAwaySeconds;
    float dryerSeconds;  // from the dryer's first move to its finish
    // A count of pictures in one animation round, not a time.
    int dryerFrames;
    float dryerFrameSeconds, hairFrameSeconds;
    float menuTransitionSeconds;
};
// Foam rises by 3 for each move in contact: 80 moves give 240, the first value above 239, and it
// is then set to full. Rinsing down from 255, 69 moves give 48, the first value below 50, and it
// is then set to 0.
constexpr HairSpaNumbers kNumbers{.foam = {.step = 3, .fullAbove = 239, .clearBelow = 50},
                                  .dropGrowSeconds = 0.2f,
                                  .dropDrySeconds = 0.5f,
                                  .dropsAwayDelay = 2.0f,
                                  .dropsAwaySeconds = 1.0f,
                                  .dryerSeconds = 6.0f,
                                  .dryerFrames = 12,
                                  .dryerFrameSeconds = 0.2f,
                                  .hairFrameSeconds = 0.5f,
                                  .menuTransitionSeconds = 1.0f};

constexpr const char* kDryerFrames[] = {"Dryer-Use-1.png", "Dryer-Use-2.png"};
constexpr const char* kHairFrames[] = {"Dryer_hair-1.png", "Dryer_hair-2.png", "Dryer_hair-3.png"};
// The same picture the hair is built with, put back when drying ends.
constexpr const char* kHairPicture = "hair_view_hair.png";

// The finished screen's hair-style button, right of the hair, clear of the panel, the settings
// row and the video button.
struct StyleButton {
    const char* image;
    Vec2 at;
    int z;
    Pulse pulse;  // of (sx, sy)
    float inputOff;
    const char* sound;
    const char* hairFamily;  // %d = style 1 to 10
    const char* particle;
    // A design point; hair_style_clicked scales it by sx and sy.
    Vec2 particleAt;
    int particleZ;
    int lastBeforeWrap;  // above this the count starts again at 0
};
constexpr StyleButton kStyle{.image = "hairstyle_button.png",
                             .at = {690, 560},
                             .z = 500,
                             .pulse = {.first = 0.9f, .then = 1.0f, .seconds = 0.5f},
                             .inputOff = 0.8f,
                             .sound = "texture_change.mp3",
                             .hairFamily = "makeupHair %d_Use.png",
                             .particle = "Complete_Star_Blue_Particle.plist",
                             .particleAt = {384, 512},
                             .particleZ = 5,
                             .lastBeforeWrap = 9};

std::vector<std::string> dryerFrames() {
    std::vector<std::string> files;
    // Gives 1, 2, 1, 2 and so on. The count is even, so a round ends on picture 2 and the repeat
    // goes on with picture 1 without showing one twice in a row.
    for (int k = 0; k < kNumbers.dryerFrames; ++k) files.emplace_back(kDryerFrames[k % 2]);
    return files;
}

std::vector<std::string> hairFrames() {
    return {std::begin(kHairFrames), std::end(kHairFrames)};
}

}  // namespace

Hair_Spa_Screen_Playarea::Hair_Spa_Screen_Playarea()
    : CareScreen(valuesOf("Hair_Spa_Screen_Playarea"), kTools) {
    // Done in the body because the base class is constructed before water_drop exists.
    keepDrops(water_drop);
}

bool Hair_Spa_Screen_Playarea::build() {
    CareScreen::build();
    exposeState("hair_style_index", &hair_style_index);
    // The type is written out because the compiler cannot deduce it from a plain array passed as a
    // span.
    buildElements<Hair_Spa_Screen_Playarea>(*this, kElements);
    TOOL_PANEL(1.0f);
    Setting_Playareahair = Setting_Playarea::placeOn(*this);
    return true;
}

void Hair_Spa_Screen_Playarea::TOOL_PANEL(float) {
    buildPanel<Hair_Spa_Screen_Playarea>(*this, kPanelRows);
}

// --- touches -------------------------------------------------------------------------------------

bool Hair_Spa_Screen_Playarea::onTouchBegan(const engine::Touch&) {
    // Both buttons lie far above the top edge.
    if (isHit(menu_button)) {
        playSound("done.mp3");
        director().replaceScene(sceneOf("level_screen"), engine::Transition::PageTurnBackward,
                                kNumbers.menuTransitionSeconds);
    }
    if (isHit(more_button)) {
        playSound("click.mp3");
        AdmobHelper::moreGames();
    }
    if (isHit(video_button)) videoButtonTapped();

    // The panel tests follow the panel's offset and its slide.
    tools.take(pointIn(panel_layer));

    // The state is tested first because the button is created only in dryer_finish_step, after the
    // last tool.
    if (tool_needto_use == kFinished && isHit(hairstyle_button)) hair_style_clicked();
    return true;
}

void Hair_Spa_Screen_Playarea::onTouchMoved(const engine::Touch&) {
    // Null unless the tool that is next is also held. The drag has already placed the parts, so
    // the work methods below see the contact area at the current finger position.
    care::CareTool* tool = tools.drag(touch_point);
    if (tool == nullptr) return;
    const WorkDef& w = kWork[tool->number() - 1];
    (this->*w.work)();
    if (w.finishedWhen != nullptr && (this->*w.finishedWhen)()) finishTool(tool->number());
}

void Hair_Spa_Screen_Playarea::onTouchEnded(const engine::Touch&) {
    // Once the last tool is done there is no row to look up, and this return keeps the index
    // inside kRelease.
    if (!tools.has(tool_needto_use)) return;
    const ReleaseDef& r = kRelease[tool_needto_use - 1];
    stopAllEffects();
    // If a tool was finished earlier in this touch, tool_needto_use already names the next one,
    // and that one is parked and put back at its home.
    tools.release(tools.tool(r.tool));
    if (r.soundWhenDry != nullptr && drops_dry()) playSound(r.soundWhenDry);
}

void Hair_Spa_Screen_Playarea::onBack() {
    director().replaceScene(sceneOf("level_screen"));
}

// --- the tools at work ---------------------------------------------------------------------------

void Hair_Spa_Screen_Playarea::cream_work() {
    // The tip is invisible but its box still gives the contact area. The result is not needed,
    // since foam_full reads the opacity afterwards.
    raiseMask(tools.tool(Cream), applier_tip->boundingBox(), *foam, kNumbers.foam);
}

void Hair_Spa_Screen_Playarea::shower_work() {
    // One box serves both calls, so the drops and the foam react to the same area.
    const engine::Rect tip = shower_tip->boundingBox();
    swellDrops(tip, kNumbers.dropGrowSeconds);
    lowerMask(tip, *foam, kNumbers.foam, *dust);
}

void Hair_Spa_Screen_Playarea::towel_work() {
    dryDrops(towel_in_hand->boundingBox(), kNumbers.dropDrySeconds);
}

void Hair_Spa_Screen_Playarea::dryer_work() {
    dryer_in_hand->runAction(engine::act::repeatForever(
        engine::act::animateFiles(dryerFrames(), kNumbers.dryerFrameSeconds)));
    hair->runAction(engine::act::repeatForever(
        engine::act::animateFiles(hairFrames(), kNumbers.hairFrameSeconds)));
    // Already pending after the first move: its time is kept.
    scheduleOnce(
        "tool_7_complitions", [this](float dt) { tool_7_complitions(dt); }, kNumbers.dryerSeconds);
}

bool Hair_Spa_Screen_Playarea::foam_full() const {
    // Equality is enough because the cream sets full opacity outright once the foam passes
    // fullAbove.
    return foam->opacity() == kFullOpacity;
}

bool Hair_Spa_Screen_Playarea::foam_gone() const {
    // Also true before any cream is used, so it means rinsed only while the shower is the acting
    // tool, which comes after the foam was full.
    return foam->opacity() == 0;
}

// --- finishing -----------------------------------------------------------------------------------

void Hair_Spa_Screen_Playarea::finishTool(int number) {
    const FinishDef& f = kFinishing[number - 1];
    if (f.logLine != nullptr) engine::log("%s", f.logLine);
    // Frees the hand before the gate moves on, so the next tool has to be taken by a new touch.
    tools.finish(tools.tool(f.tool));
    tool_needto_use = f.next;
    if (f.ownStep != nullptr) (this->*f.ownStep)();
    // Ends the tool's looping sound. It comes before playSound so that the finishing sound is not
    // cut off with it.
    stopAllEffects();
    playSound(f.sound);
    if (f.completion) {
        complition_particle();
        inputOffFor(unlock_delay);
    }
}

void Hair_Spa_Screen_Playarea::shower_finish_step() {
    // The towel can be used during the delay. When the timer has shrunk the drops to 0, drops_dry
    // is true as well, so the next towel move finishes that tool without touching a drop.
    scheduleOnce(
        "water_drop_finish", [this](float dt) { water_drop_finish(dt); }, kNumbers.dropsAwayDelay);
}

void Hair_Spa_Screen_Playarea::towel_finish_step() {
    // The soap stand and the first three tools leave on the left; the dryer comes in.
    panel_layer->runAction(panelSlide());
    AdmobHelper::AppLovin_FullAd();
}

void Hair_Spa_Screen_Playarea::dryer_finish_step() {
    // The frame animations repeat forever, so they are stopped before the picture is set; a
    // running one would replace it at its next frame.
    dryer_in_hand->stopAllActions();
    hair->stopAllActions();
    hair->setTexture(kHairPicture);

    auto button = makeSprite(kStyle.image, kStyle.at);
    // The pulse is started while button still holds the sprite; the next line moves it into the
    // scene and leaves button empty.
    pulseForever(*button, kStyle.pulse, {sx, sy});
    hairstyle_button = keep(std::move(button), "hairstyle_button", kStyle.z);
}

void Hair_Spa_Screen_Playarea::water_drop_finish(float) {
    // Counts from 1, as the drops were stored. Drops already dried just stay at 0.
    for (int k = 1; k <= kDrops; ++k)
        water_drop[k]->runAction(engine::act::scaleTo(kNumbers.dropsAwaySeconds, 0.0f));
}

void Hair_Spa_Screen_Playarea::tool_7_complitions(float) {
    // Runs from the timer set at the first dryer move. Letting go does not cancel it, so the dryer
    // can finish while it is back on the panel.
    finishTool(Dryer);
}

void Hair_Spa_Screen_Playarea::complition_particle() {
    completionAt({W / 2, H / 2});
}

void Hair_Spa_Screen_Playarea::hair_style_clicked() {
    inputOffFor(kStyle.inputOff);
    playSound(kStyle.sound);
    ++hair_style_index;
    hair->setTexture(pictureName(kStyle.hairFamily, hair_style_index));
    effect_particle =
        addParticle(kStyle.particle, {kStyle.particleAt.x * sx, kStyle.particleAt.y * sy},
                    kStyle.particleZ, "effect_particle");
    // Wraps after the picture is chosen: the tenth tap makes the index 10, shows style 10 and then
    // sets 0, so the next tap shows style 1. Scripts reading hair_style_index see 0 while style 10
    // is on screen.
    if (hair_style_index > kStyle.lastBeforeWrap) hair_style_index = 0;
}
