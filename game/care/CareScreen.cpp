/*
 * Holds what the care screens share: the tool panel, masks whose opacity follows the strokes of a
 * tool, and the drops. A stroke passes in the rectangle of the tool's tip; raiseMask or lowerMask
 * then moves the opacity by one step and snaps it to its end value past a threshold. Clearing a
 * mask brings out the drops, swellDrops and dryDrops rescale them by actions, and drops_dry and
 * drops_full read the state back from the sprites' scales.
 */
#include "care/CareScreen.h"

#include <algorithm>

#include "care/CareEffects.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// The tool panel: a clear layer at the bottom, above the scene (its size shows nowhere; the
// panel sprites lie far beyond it).
struct PanelLayer {
    float widthScaled;    // ·sx
    float heightDivisor;  // H / this
    engine::Vec2 at;      // not scaled
    int z;
    engine::Vec2 slide;  // one screen on, not scaled
    float slideSeconds;
};
constexpr PanelLayer kPanelLayer{.widthScaled = 6,
                                 .heightDivisor = 300,
                                 .at = {0, 10},
                                 .z = 100,
                                 .slide = {-768, 0},
                                 .slideSeconds = 1.0f};

// The comparison is exact, so a drop still on its way (0.02, say) does not count. An empty span
// gives true.
bool allAtScale(std::span<engine::Sprite* const> drops, float scale) {
    return std::all_of(drops.begin(), drops.end(), [scale](const engine::Sprite* d) {
        return d->scaleX() == scale && d->scaleY() == scale;
    });
}

}  // namespace

CareScreen::CareScreen(const ScreenValues& values, std::span<const care::ToolDef> toolDefs)
    : Screen(values), tools(toolDefs, {tool_needto_use, tool_using, loop_sound_state}) {}

bool CareScreen::build() {
    tools.exposeGate([this](const char* name, int* member) { exposeState(name, member); });
    exposeState("unlock_delay", &unlock_delay);
    unlock_delay = 1.0f;
    tool_needto_use = 1;
    return true;
}

void CareScreen::makePanelLayer() {
    panel_layer = keep(engine::LayerColor::create({0, 0, 0, 0}, {kPanelLayer.widthScaled * sx,
                                                                 H / kPanelLayer.heightDivisor}),
                       "panel_layer", kPanelLayer.z);
    panel_layer->setPosition(kPanelLayer.at);
}

engine::ActionPtr CareScreen::panelSlide() {
    // The move is relative: from (0, 10) one slide ends at (-768, 10), and a second goes on from
    // there.
    return engine::act::ease(engine::Ease::BackInOut,
                             engine::act::moveBy(kPanelLayer.slideSeconds, kPanelLayer.slide));
}

// The first entry of drops_ is left out, here as in the other drop methods. drops_ must not be
// empty, since subspan(1) needs an entry to skip.
bool CareScreen::drops_dry() const {
    return allAtScale(drops_.subspan(1), 0.0f);
}

bool CareScreen::drops_full() const {
    return allAtScale(drops_.subspan(1), 1.0f);
}

// True means that the tip touches the mask, even when the mask is already full and nothing
// changes.
bool CareScreen::raiseMask(care::CareTool& tool, const engine::Rect& tip, engine::Sprite& mask,
                           const care::MaskStep& step) {
    if (!tip.intersectsRect(mask.boundingBox())) return false;
    tools.startLoop(tool);
    if (mask.opacity() == kFullOpacity) return true;
    engine::log("intersects....");
    // Summed as int so that it can pass 255: 250 plus a step of 10 is 260, where a byte would wrap
    // to 4.
    const int raised = mask.opacity() + step.step;
    if (raised > step.fullAbove) {
        engine::log("opacity increase....");
        mask.setOpacity(kFullOpacity);
        stopAllEffects();
    } else {
        mask.setOpacity(static_cast<uint8_t>(raised));
    }
    return true;
}

void CareScreen::lowerMask(const engine::Rect& tip, engine::Sprite& mask,
                           const care::MaskStep& step, engine::Node& dirt) {
    if (!tip.intersectsRect(mask.boundingBox()) || mask.opacity() == 0) return;
    engine::log("intersects....");
    // Signed for the same reason: 3 less a step of 5 is -2, which falls below the threshold
    // instead of wrapping to 254.
    const int lowered = mask.opacity() - step.step;
    if (lowered < step.clearBelow) {
        engine::log("opacity decres....");
        mask.setOpacity(0);
        for (engine::Sprite* drop : drops_.subspan(1)) drop->setScale(1.0f);
        dirt.setVisible(false);
        stopAllEffects();
    } else {
        mask.setOpacity(static_cast<uint8_t>(lowered));
    }
}

void CareScreen::swellDrops(const engine::Rect& wet, float seconds) {
    const float full = (sx + sy) / 2;
    for (engine::Sprite* drop : drops_.subspan(1))
        if (wet.intersectsRect(drop->boundingBox()))
            drop->runAction(engine::act::scaleTo(seconds, full));
}

// The shrink takes `seconds`, so drops_dry can turn true only once the actions have reached 0.
void CareScreen::dryDrops(const engine::Rect& dry, float seconds) {
    for (engine::Sprite* drop : drops_.subspan(1))
        if (dry.intersectsRect(drop->boundingBox()))
            drop->runAction(engine::act::scaleTo(seconds, 0.0f));
}

void CareScreen::completionAt(engine::Vec2 at) {
    effect_particle = care::completionEffect(*this, at, sx, sy);
}

void CareScreen::stopAllEffects() {
    engine::director().audio().stopAllEffects();
}
