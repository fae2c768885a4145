// What the two care screens (hair spa, face spa) share: the gate members the tool rack reads and
// scripts see, the rack itself, the tool panel layer with its row of panel sprites and
// decorations, the scene's elements built from a table, the masks a cream fills and a shower
// rinses by opacity, the water drops a shower swells and a towel dries, and the completion
// effect. A screen keeps its own tables, its build order and the members the design names.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "care/CareTool.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

namespace care {

// A spot on the character: a drop, a blemish or a brow hair.
struct SpotDef {
    engine::Vec2 at;
    const char* image = nullptr;  // null: the row's picture
    float rotation = 0;
};

// One row of a care screen's scene, in build order: a sprite, every part of a tool, one part of
// a tool, or a family of spots kept in a member array from 1.
enum class ElementKind { Sprite, ToolParts, ToolPart, Spots };
template <class D>
struct ElementDef {
    ElementKind row = ElementKind::Sprite;
    const char* name = nullptr;
    const char* image = nullptr;
    engine::Vec2 at;
    float scale = 1;  // ·sx by ·sy
    int z = 0;
    engine::Vec2 anchor{0.5f, 0.5f};
    int opacity = kFullOpacity;
    bool visible = true;
    engine::Sprite* D::*member = nullptr;
    engine::ParticleSystem* D::*particles = nullptr;  // ToolPart: a particle part
    int tool = 0, part = 0;
    std::span<engine::Sprite*> (*slots)(D&) = nullptr;  // Spots: where they are kept
    std::span<const SpotDef> spots = {};
};

// The tool panel's children in the order they are added: a tool's panel sprite, or a decoration.
template <class D>
struct PanelRow {
    int tool = 0;  // 0: a decoration
    const char* name = nullptr;
    const char* image = nullptr;
    engine::Vec2 at;  // design point in the panel
    engine::Sprite* D::*member = nullptr;
};

// What a cream or a shower does to its mask at each move in contact.
struct MaskStep {
    int step;        // opacity per move
    int fullAbove;   // a cream sets full opacity above this
    int clearBelow;  // a shower sets 0 below this
};

}  // namespace care

class CareScreen : public Screen {
public:
    int tool_needto_use = 1;
    int tool_using = 0;
    int loop_sound_state = 1;
    float unlock_delay = 1.0f;
    engine::ParticleSystem* effect_particle = nullptr;
    care::ToolRack tools;
    engine::LayerColor* panel_layer = nullptr;

    // Every water drop at scale exactly 0, or exactly 1.
    bool drops_dry() const;
    bool drops_full() const;

protected:
    CareScreen(const ScreenValues& values, std::span<const care::ToolDef> toolDefs);

    // Exposes the gate and unlock_delay; the first tool is next.
    bool build() override;

    // The screen's water drops, from the first (set once its array exists).
    void keepDrops(std::span<engine::Sprite*> drops) { drops_ = drops; }

    template <class D>
    void buildElements(D& self, std::span<const care::ElementDef<D>> rows);
    // The tool panel layer, its rows added in order.
    template <class D>
    void buildPanel(D& self, std::span<const care::PanelRow<D>> rows);
    // The panel layer's slide one screen to the left, eased at both ends.
    static engine::ActionPtr panelSlide();

    // A cream's move with its `tip` over `mask`: false when they do not meet; else its looping
    // sound and the mask's opacity up by one step.
    bool raiseMask(care::CareTool& tool, const engine::Rect& tip, engine::Sprite& mask,
                   const care::MaskStep& step);
    // A shower's move with its `tip` over `mask`: the opacity down by one step; once clear, every
    // drop full and `dirt` hidden.
    void lowerMask(const engine::Rect& tip, engine::Sprite& mask, const care::MaskStep& step,
                   engine::Node& dirt);
    // The drops `wet` meets swell to full over `seconds`; those `dry` meets shrink to nothing.
    void swellDrops(const engine::Rect& wet, float seconds);
    void dryDrops(const engine::Rect& dry, float seconds);

    // The completion effect at `at` (points), kept as effect_particle.
    void completionAt(engine::Vec2 at);
    void stopAllEffects();

private:
    void makePanelLayer();

    std::span<engine::Sprite*> drops_;
};

template <class D>
void CareScreen::buildElements(D& self, std::span<const care::ElementDef<D>> rows) {
    for (const care::ElementDef<D>& e : rows) {
        switch (e.row) {
            case care::ElementKind::Sprite: {
                auto sprite = makeSprite(e.image, e.at, e.scale);
                sprite->setAnchorPoint(e.anchor);
                sprite->setOpacity(static_cast<uint8_t>(e.opacity));
                sprite->setVisible(e.visible);
                self.*e.member = keep(std::move(sprite), e.name, e.z);
                break;
            }
            case care::ElementKind::ToolParts:
                tools.buildParts(e.tool, &self, sx, sy);
                break;
            case care::ElementKind::ToolPart: {
                engine::Node* node = tools.tool(e.tool).buildPart(e.part, &self, sx, sy);
                if (e.member != nullptr) self.*e.member = nodeAs<engine::Sprite>(node);
                if (e.particles != nullptr)
                    self.*e.particles = nodeAs<engine::ParticleSystem>(node);
                break;
            }
            case care::ElementKind::Spots: {
                std::span<engine::Sprite*> slots = e.slots(self);
                for (size_t i = 0; i < e.spots.size(); ++i) {
                    const care::SpotDef& spot = e.spots[i];
                    auto sprite =
                        makeSprite(spot.image != nullptr ? spot.image : e.image, spot.at, e.scale);
                    sprite->setRotation(spot.rotation);
                    const int k = static_cast<int>(i) + 1;
                    slots[k] = keep(std::move(sprite), nameAt(e.name, k), e.z);
                }
                break;
            }
        }
    }
}

template <class D>
void CareScreen::buildPanel(D& self, std::span<const care::PanelRow<D>> rows) {
    makePanelLayer();
    for (const care::PanelRow<D>& row : rows) {
        engine::Sprite* sprite = row.tool != 0
                                     ? tools.buildPanelSprite(row.tool, panel_layer, sx, sy)
                                     : keep(panel_layer, makeSprite(row.image, row.at), row.name);
        if (row.member != nullptr) self.*row.member = sprite;
    }
}
