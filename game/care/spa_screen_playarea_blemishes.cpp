// The face spa's pimple and pimple-dot removers, tweezers, dark-circle remover, powder and
// steamer: what a move of each does, and its finish. A blemish is removed when its scale is
// exactly 0.
#include "care/spa_screen_playarea.h"
#include "engine/Actions.h"

using S = spa_screen_playarea;
using Tool = S::Tool;
using enum S::Tool;

namespace {

// clang-format off
struct RemoverDef {
    Tool tool;
    S::Spots S::*spots;
    Tool next;  // pulses once all six are gone
};
constexpr RemoverDef kRemovers[] = {
    {.tool = PimpleRemover, .spots = &S::pimple,     .next = DotRemover},
    {.tool = DotRemover, .spots = &S::pimple_dot, .next = Tweezers},
};
// clang-format on

// When each drop starts to grow under the steamer, after a move.
constexpr float kSteamDelays[S::kDrops] = {0.2f, 0.5f, 1.0f, 1.4f, 1.6f,
                                           1.8f, 2.2f, 2.6f, 2.9f, 3.4f};

struct BlemishNumbers {
    float removeSeconds;  // a blemish shrinks away
    float circleFadeSeconds;
    float dropGrowSeconds;
    const char* pluckParticle;
    float powderLock;  // after the powder
};
constexpr BlemishNumbers kNumbers{.removeSeconds = 1.0f,
                                  .circleFadeSeconds = 0.8f,
                                  .dropGrowSeconds = 0.2f,
                                  .pluckParticle = "eyebrow.plist",
                                  .powderLock = 1.0f};

}  // namespace

void spa_screen_playarea::remover_work(care::CareTool& tool) {
    const RemoverDef& r = rowFor(kRemovers, tool.number());
    Spots& spots = this->*r.spots;
    // One blemish per move: the first under the tip, even one already gone.
    const engine::Rect tip = companion(tool)->boundingBox();
    for (int k = 1; k <= kSpots; ++k) {
        if (!tip.intersectsRect(spots[k]->boundingBox())) continue;
        stopAllEffects();
        spots[k]->runAction(engine::act::scaleTo(kNumbers.removeSeconds, 0.0f));
        break;
    }
    if (!all_gone(spots)) return;

    tools.finish(tool);
    stopAllEffects();
    playSound("ohwow.mp3");
    complition_particle();
    pulse(r.next);
    lockInput(unlock_delay);
}

void spa_screen_playarea::tweezers_work(care::CareTool& tool) {
    engine::Node* tip = companion(tool);
    const engine::Rect box = tip->boundingBox();
    // Every hair under the tip; a plucked one keeps a point there and bursts again.
    for (int k = 1; k <= kSpots; ++k) {
        if (!box.intersectsRect(brow_hair[k]->boundingBox())) continue;
        stopAllEffects();
        brow_hair[k]->setScale(0);
        pluck_particle = addParticle(kNumbers.pluckParticle, tip->position(), 0, "pluck_particle");
    }
    if (!all_gone(brow_hair)) return;

    tools.finish(tool);
    tool.hand()->stopAllActions();
    stopAllEffects();
    playSound("ohwow.mp3");
    pulse(Tweezers);
    lockInput(unlock_delay);
    slide_panel();
}

void spa_screen_playarea::dark_circle_work(care::CareTool& tool) {
    const engine::Rect tip = companion(tool)->boundingBox();
    // The left circle first when the tip covers both.
    for (engine::Sprite* circle : {left_dark_circle, right_dark_circle}) {
        if (!tip.intersectsRect(circle->boundingBox())) continue;
        circle->runAction(engine::act::seq(engine::act::fadeOut(kNumbers.circleFadeSeconds),
                                           engine::act::scaleTo(0, 0.0f)));
        break;
    }
    if (!dark_circles_gone()) return;

    tools.finish(tool);
    playSound("ohwow.mp3");
    pulse(Powder);
    complition_particle();
    lockInput(unlock_delay);
}

// Five seconds after the powder was taken, held or not.
void spa_screen_playarea::finel_change_var(float) {
    care::CareTool& powder = tools.tool(Powder);
    powder.putBack(powder.def().finishAt);
    powder.park();
    pulse(Steamer);
    complition_particle();
    tool_needto_use = Steamer;
    slide_panel();
    lockInput(kNumbers.powderLock);
}

void spa_screen_playarea::steamer_work(care::CareTool& tool) {
    const float full = (sx + sy) / 2;
    // Every move starts another set; earlier ones keep running.
    for (int k = 1; k <= kDrops; ++k)
        water_drop[k]->runAction(
            engine::act::seq(engine::act::delay(kSteamDelays[k - 1]),
                             engine::act::scaleTo(kNumbers.dropGrowSeconds, full)));
    if (!drops_full()) return;

    // The only tool whose number moves on during a move.
    tool_needto_use = Towel4;
    tools.finish(tool);
    pulse(Towel4);
    stopAllEffects();
    playSound("ohwow.mp3");
}
