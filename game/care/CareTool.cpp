/*
 * Moves a care tool between its place on the tool panel and the finger, with the screen's gate
 * values deciding which tool may move. CareTool holds the nodes and places them from its ToolDef
 * row; ToolRack owns the tools and reads and writes the gate by reference, so a new
 * tool_needto_use counts from the next call. A touch runs take, then drag at each move, then
 * release or finish. The panel sprite must be built before take can succeed.
 */
#include "care/CareTool.h"

#include <utility>

#include "care/CareEffects.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "shell/Widgets.h"

namespace care {

namespace {

constexpr const char* kTakeSound = "click.mp3";

}  // namespace

// --- CareTool ------------------------------------------------------------------------------------

CareTool::CareTool(const ToolDef& def) : def_(&def), parts_(def.parts.size(), nullptr) {
    // parts_ starts with one null per row, so an index into def.parts also fits parts_ before
    // anything is built.
    for (size_t i = 0; i < def.parts.size(); ++i)
        if (def.parts[i].hand) handIndex_ = static_cast<int>(i);
}

engine::Sprite* CareTool::buildPanelSprite(engine::Node* panel, float sx, float sy) {
    // The first build call, for the panel sprite or for a part, fixes the scale; factors passed
    // later are ignored, so the tool's scaled placements agree.
    if (!scaled_) {
        sx_ = sx;
        sy_ = sy;
        scaled_ = true;
    }
    auto sprite = engine::Sprite::create(def_->panelFile);
    sprite->setPosition(def_->home.at(sx_, sy_));
    sprite->setScale(def_->panelScale * sx_, def_->panelScale * sy_);
    panel_ = addNamed(*panel, std::move(sprite), def_->panelName, 0);
    return panel_;
}

void CareTool::buildParts(engine::Node* parent, float sx, float sy) {
    for (size_t i = 0; i < parts_.size(); ++i) buildPart(static_cast<int>(i), parent, sx, sy);
}

engine::Node* CareTool::buildPart(int index, engine::Node* parent, float sx, float sy) {
    if (!scaled_) {
        sx_ = sx;
        sy_ = sy;
        scaled_ = true;
    }
    const PartDef& p = def_->parts[index];
    const engine::Vec2 at = p.start.at(sx_, sy_);
    engine::Node* node = nullptr;
    if (p.kind == PartKind::Particles) {
        node = addParticle(*parent, p.file, at, {p.scale * sx_, p.scale * sy_}, p.z, p.name);
    } else {
        auto sprite = engine::Sprite::create(p.file);
        sprite->setPosition(at);
        sprite->setScale(p.scale * sx_, p.scale * sy_);
        node = addNamed(*parent, std::move(sprite), p.name, p.z);
    }
    if (node != nullptr) node->setVisible(p.visible);
    parts_[index] = node;
    return node;
}

void CareTool::adopt(int index, engine::Node* node) {
    parts_[index] = node;
}

engine::Sprite* CareTool::hand() const {
    return nodeAs<engine::Sprite>(parts_[handIndex_]);
}

engine::Node* CareTool::part(std::string_view name) const {
    // A part that is not built yet gives null, just like an unknown name.
    for (size_t i = 0; i < parts_.size(); ++i)
        if (name == def_->parts[i].name) return parts_[i];
    return nullptr;
}

bool CareTool::panelContains(engine::Vec2 inPanel) const {
    return panel_ != nullptr && panel_->boundingBox().containsPoint(inPanel);
}

void CareTool::bringToHand() {
    if (panel_ == nullptr) return;
    panel_->stopAllActions();
    // The panel sprite's position is read before the last line sends it away, and the hand moves
    // before the companions because they are placed from it.
    if (engine::Node* h = hand()) h->setPosition(panel_->position());
    placeCompanions(true);
    panel_->setPosition(kTakenAway.at(sx_, sy_));
}

void CareTool::follow(engine::Vec2 finger) {
    if (engine::Node* h = hand()) h->setPosition(finger);
    placeCompanions(false);
}

void CareTool::placeCompanions(bool taking) {
    const engine::Node* h = hand();
    if (h == nullptr) return;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const PartDef& p = def_->parts[i];
        if (p.hand || parts_[i] == nullptr || (taking && !p.comesOnTake)) continue;
        // Offsets are added unscaled: a hand at (390, 220) with offset (-80, 70) puts the
        // companion at (310, 290).
        parts_[i]->setPosition(h->position() + (taking ? p.takeOffset : p.moveOffset));
    }
}

void CareTool::park() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i] != nullptr) parts_[i]->setPosition(def_->parts[i].park.at(sx_, sy_));
}

void CareTool::putBack(const Place& at) {
    if (panel_ != nullptr) panel_->setPosition(at.at(sx_, sy_));
}

// --- ToolRack ------------------------------------------------------------------------------------

ToolRack::ToolRack(std::span<const ToolDef> defs, Gate gate) : gate_(gate) {
    tools_.reserve(defs.size());
    for (const ToolDef& def : defs) tools_.emplace_back(def);
}

CareTool* ToolRack::take(engine::Vec2 inPanel) {
    const int next = gate_.tool_needto_use;
    if (!has(next)) return nullptr;
    CareTool& t = tool(next);
    if (!t.panelContains(inPanel)) return nullptr;
    gate_.tool_using = next;
    // State 1 arms the looping sound for this take; startLoop sets 2, so later moves do not start
    // it again.
    gate_.loop_sound_state = 1;
    ::playEffect(kTakeSound);
    t.bringToHand();
    return &t;
}

CareTool* ToolRack::acting() {
    const int next = gate_.tool_needto_use;
    // Once finish has freed the hand, the rest of the same drag moves nothing until another take.
    if (!has(next) || gate_.tool_using != next) return nullptr;
    return &tool(next);
}

CareTool* ToolRack::drag(engine::Vec2 finger) {
    CareTool* t = acting();
    if (t == nullptr) return nullptr;
    t->follow(finger);
    if (t->def().loop.from == LoopFrom::FirstMove) startLoop(*t);
    return t;
}

void ToolRack::startLoop(const CareTool& t) {
    const LoopSound& loop = t.def().loop;
    if (loop.file == nullptr || gate_.loop_sound_state != 1) return;
    gate_.loop_sound_state = 2;
    if (loop.stopsOthers) engine::director().audio().stopAllEffects();
    ::playEffect(loop.file, true);
}

void ToolRack::release(CareTool& t) {
    // Differs from finish only in the panel point used. Neither changes tool_needto_use, so after
    // a finish the caller moves it on.
    t.park();
    t.putBack(t.def().releaseAt);
    gate_.tool_using = kNoTool;
}

void ToolRack::finish(CareTool& t) {
    t.park();
    t.putBack(t.def().finishAt);
    gate_.tool_using = kNoTool;
}

}  // namespace care
