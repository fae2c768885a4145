// The face spa's creams, showers, towels and cucumbers: what a move of each does, and its finish.
// The masks carry the creams' and showers' progress in their opacity, the drops the showers'
// and towels' in their scale.
#include <cstdint>

#include "care/spa_screen_playarea.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using S = spa_screen_playarea;
using Tool = S::Tool;
using enum S::Tool;

namespace {

// clang-format off
struct CreamDef {
    Tool tool;
    engine::Sprite* S::*mask;
    Tool nextShower;  // pulses once the mask is full
};
constexpr CreamDef kCreams[] = {
    {.tool = FaceCream, .mask = &S::face_mask,   .nextShower = Shower1},
    {.tool = Cream2, .mask = &S::second_mask, .nextShower = Shower2},
};

struct ShowerDef {
    Tool tool;
    engine::Sprite* S::*mask;  // null: no mask to rinse
    bool ownBox;               // the shower's own box meets the drops, not its tip's
    Tool nextTowel;
};
constexpr ShowerDef kShowers[] = {
    {.tool = Shower1, .mask = &S::face_mask,   .ownBox = false, .nextTowel = Towel1},
    {.tool = Shower2, .mask = &S::second_mask, .ownBox = false, .nextTowel = Towel2},
    {.tool = Shower3, .mask = nullptr,         .ownBox = true,  .nextTowel = Towel3},
};

struct TowelDef {
    Tool tool;
    bool slides;         // to the next page
    bool endsActivity;   // opens the settings panel
};
constexpr TowelDef kTowels[] = {
    {.tool = Towel1, .slides = true}, {.tool = Towel2, .slides = true}, {.tool = Towel3, .slides = true},
    {.tool = Towel4, .slides = false, .endsActivity = true},
};

struct CucumberDef {
    Tool tool;
    engine::Sprite* S::*eye;  // where the slice is laid
    const char* callbackName;
    void (S::*callback)(float);
    float after;
};
constexpr CucumberDef kCucumbers[] = {
    {.tool = LeftCucumber, .eye = &S::left_eye_cucumber,  .callbackName = "cucumber_method",  .callback = &S::cucumber_method,  .after = 1.0f},
    {.tool = RightCucumber, .eye = &S::right_eye_cucumber, .callbackName = "cucumber_method2", .callback = &S::cucumber_method2, .after = 2.0f},
};
// clang-format on

struct RinseNumbers {
    care::MaskStep mask;
    float dropGrowSeconds, dropDrySeconds;
    float cucumbersOffLock;
};
constexpr RinseNumbers kNumbers{.mask = {.step = 2, .fullAbove = 239, .clearBelow = 50},
                                .dropGrowSeconds = 0.2f,
                                .dropDrySeconds = 0.5f,
                                .cucumbersOffLock = 0.8f};

}  // namespace

void spa_screen_playarea::cream_work(care::CareTool& tool) {
    const CreamDef& c = rowFor(kCreams, tool.number());
    engine::Sprite* mask = this->*c.mask;
    engine::Node* tip = companion(tool);
    if (!raiseMask(tool, tip->boundingBox(), *mask, kNumbers.mask)) return;
    if (mask->opacity() != kFullOpacity) return;

    tools.finish(tool);
    tip->setPosition(tool.hand()->position());
    stopAllEffects();
    playSound("ohwow.mp3");
    pulse(c.nextShower);
    complition_particle();
    lockInput(unlock_delay);
}

void spa_screen_playarea::shower_work(care::CareTool& tool) {
    const ShowerDef& s = rowFor(kShowers, tool.number());
    const engine::Rect tip = companion(tool)->boundingBox();
    const engine::Rect wet = s.ownBox ? tool.hand()->boundingBox() : tip;
    swellDrops(wet, kNumbers.dropGrowSeconds);
    engine::Sprite* mask = s.mask != nullptr ? this->*s.mask : nullptr;
    if (mask != nullptr) lowerMask(tip, *mask, kNumbers.mask, *face_dirt);
    if (!drops_full() || (mask != nullptr && mask->opacity() != 0)) return;

    engine::log("water... drop....");
    tools.finish(tool);
    stopAllEffects();
    playSound("cool.mp3");
    pulse(s.nextTowel);
    complition_particle();
    lockInput(unlock_delay);
}

void spa_screen_playarea::towel_work(care::CareTool& tool) {
    const TowelDef& t = rowFor(kTowels, tool.number());
    const engine::Rect towel = tool.hand()->boundingBox();
    dryDrops(towel, kNumbers.dropDrySeconds);
    if (!drops_dry()) return;

    tools.finish(tool);
    stopAllEffects();
    playSound("nice1.mp3");
    if (t.slides) slide_panel();
    complition_particle();
    lockInput(unlock_delay);
    // The end of the activity. The panel's handler toggles it, so one the player has opened
    // already is left open.
    if (t.endsActivity && Setting_Playarea != nullptr && !Setting_Playarea->panel_open)
        Setting_Playarea->panel_clicked(Setting_Playarea->gear_button);
}

void spa_screen_playarea::cucumber_work(care::CareTool& tool) {
    const CucumberDef& c = rowFor(kCucumbers, tool.number());
    engine::Sprite* eye = this->*c.eye;  // invisible but in place
    if (!tool.hand()->boundingBox().intersectsRect(eye->boundingBox())) return;
    tool.hand()->setPosition(care::kTakenAway.at(sx, sy));
    eye->setVisible(true);
    tool_using = care::kNoTool;
    lockInput(unlock_delay);
    scheduleOnce(
        c.callbackName, [this, callback = c.callback](float dt) { (this->*callback)(dt); },
        c.after);
}

void spa_screen_playarea::cucumber_method(float) {
    tool_needto_use = RightCucumber;
    tools.tool(LeftCucumber).panelSprite()->setPosition(care::kTakenAway.at(sx, sy));
    pulse(RightCucumber);
}

void spa_screen_playarea::cucumber_method2(float) {
    tool_needto_use = Shower3;
    playSound("cool.mp3");
    for (engine::Node* slice : {static_cast<engine::Node*>(left_eye_cucumber),
                                static_cast<engine::Node*>(right_eye_cucumber),
                                static_cast<engine::Node*>(tools.tool(LeftCucumber).hand()),
                                static_cast<engine::Node*>(tools.tool(RightCucumber).hand())})
        slice->setVisible(false);
    tools.tool(RightCucumber).panelSprite()->setPosition(care::kTakenAway.at(sx, sy));
    complition_particle();
    lockInput(kNumbers.cucumbersOffLock);
}
