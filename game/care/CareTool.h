// The tools of the care activities: taking, dragging, parking and putting back, written once for
// every care screen. A tool waits on the screen's tool panel as its panel sprite; taking it sends
// the panel sprite far out of the view and brings the tool's parts to the finger: the in-hand
// sprite, and the companions that follow it at fixed offsets (an invisible tip that is the
// tool's contact area, a spray). Letting go and finishing park the parts below the view and put
// the panel sprite back. What a tool does while it is moved, and when it is finished, is the
// screen's business; a screen describes each tool with a ToolDef row, and the care screen base
// (care/CareScreen.h) keeps the gate (tool_needto_use, tool_using, loop_sound_state) a ToolRack
// binds.
//
//   ToolRack tools{kTools, {tool_needto_use, tool_using, loop_sound_state}};
//   tools.buildPanelSprite(1, panel_layer, sx, sy); tools.buildParts(1, this, sx, sy);
//   touch begin: if (CareTool* t = tools.take(pointIn(panel_layer))) ...
//   touch move:  if (CareTool* t = tools.drag(touch_point)) { work; if finished: tools.finish(*t) }
//   touch end:   tools.release(tools.tool(tool_needto_use));
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Widgets.h"

namespace care {

inline constexpr int kNoTool = 500;  // tool_using while nothing is held

// A point placed as (scaled.x·sx + plain.x, scaled.y·sy + plain.y): design points are scaled,
// the far corner kFarAway and the panel's one-screen steps (768·sx + 384) partly not.
struct Place {
    engine::Vec2 scaled;
    engine::Vec2 plain;
    constexpr engine::Vec2 at(float sx, float sy) const {
        return {scaled.x * sx + plain.x, scaled.y * sy + plain.y};
    }
    constexpr bool operator==(const Place&) const = default;
};
constexpr Place design(float x, float y) {
    return {.scaled = {x, y}};
}
constexpr Place absolute(float x, float y) {
    return {.plain = {x, y}};
}
// Where a taken panel sprite goes, outside the view.
inline constexpr Place kTakenAway = absolute(kFarAway.x, kFarAway.y);

enum class PartKind { Sprite, Particles };

// One element that goes with the tool in the hand: the in-hand sprite itself (`hand`), or a
// companion placed at an offset (points, not scaled) from the in-hand sprite's position.
struct PartDef {
    const char* name;  // member and node name
    const char* file;  // picture, or particle definition
    PartKind kind = PartKind::Sprite;
    bool hand = false;
    Place start;      // where it waits once built
    float scale = 1;  // ·sx by ·sy
    int z = 500;
    bool visible = true;
    engine::Vec2 takeOffset;  // when the tool is taken
    engine::Vec2 moveOffset;  // at each move
    Place park;               // where letting go and finishing leave it
    bool comesOnTake = true;  // false: stays where it is until the first move
};

// When the tool's looping sound starts: at the first move, at the first contact the screen
// reports (ToolRack::startLoop), or never.
enum class LoopFrom { Never, FirstMove, FirstContact };
struct LoopSound {
    const char* file = nullptr;
    LoopFrom from = LoopFrom::Never;
    bool stopsOthers = true;  // stop all effects before it starts
};

struct ToolDef {
    int number;             // what tool_needto_use holds while this tool is next
    const char* panelName;  // the panel sprite's member and node name
    const char* panelFile;
    Place home;  // in the panel's coordinates
    float panelScale = 1;
    std::span<const PartDef> parts;  // in build order; exactly one is the hand
    Place releaseAt;                 // where letting go puts the panel sprite (panel coordinates)
    Place finishAt;                  // where finishing puts it
    LoopSound loop;
};

// Rows numbered 1, 2, ... in order, each with exactly one in-hand part, a sprite; a looping
// sound that starts names its file.
constexpr bool isValid(std::span<const ToolDef> tools) {
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].number != static_cast<int>(i) + 1) return false;
        int hands = 0;
        for (const PartDef& p : tools[i].parts) {
            if (p.hand && p.kind != PartKind::Sprite) return false;
            hands += p.hand ? 1 : 0;
        }
        if (hands != 1) return false;
        if (tools[i].loop.from != LoopFrom::Never && tools[i].loop.file == nullptr) return false;
    }
    return true;
}

// One tool's nodes and its moves; knows nothing of the gate.
class CareTool {
public:
    explicit CareTool(const ToolDef& def);

    // Building, each step once, in the screen's own order. The scale factors of the first call
    // are kept for later placements.
    engine::Sprite* buildPanelSprite(engine::Node* panel, float sx, float sy);
    void buildParts(engine::Node* parent, float sx, float sy);  // every part, in row order
    engine::Node* buildPart(int index, engine::Node* parent, float sx, float sy);
    // A companion that the screen built itself (placed by its own rule).
    void adopt(int index, engine::Node* node);

    const ToolDef& def() const { return *def_; }
    int number() const { return def_->number; }
    engine::Sprite* panelSprite() const { return panel_; }
    engine::Sprite* hand() const;
    engine::Node* part(int index) const { return parts_[index]; }
    engine::Node* part(std::string_view name) const;

    // The panel sprite's box (in the panel) contains `inPanel`.
    bool panelContains(engine::Vec2 inPanel) const;
    // Ends the panel sprite's actions (a pulse), brings the parts to where the panel sprite is
    // (its panel coordinates used as the screen's) and sends the panel sprite away.
    void bringToHand();
    // The in-hand sprite to `finger`, the companions after it.
    void follow(engine::Vec2 finger);
    void park();
    void putBack(const Place& at);

private:
    void placeCompanions(bool taking);

    const ToolDef* def_;
    engine::Sprite* panel_ = nullptr;
    std::vector<engine::Node*> parts_;
    int handIndex_ = 0;
    float sx_ = 1, sy_ = 1;
    bool scaled_ = false;
};

// A screen's tools and the gate that decides which one may be taken and which one acts.
class ToolRack {
public:
    // The screen's own members.
    struct Gate {
        int& tool_needto_use;
        int& tool_using;
        int& loop_sound_state;
    };

    ToolRack(std::span<const ToolDef> defs, Gate gate);

    // Hands `expose` each of the screen's members the rack reads, with the name scripts know it by.
    template <class Expose>
    void exposeGate(Expose&& expose) const {
        expose("tool_needto_use", &gate_.tool_needto_use);
        expose("tool_using", &gate_.tool_using);
        expose("loop_sound_state", &gate_.loop_sound_state);
    }

    int count() const { return static_cast<int>(tools_.size()); }
    bool has(int number) const { return number >= 1 && number <= count(); }
    CareTool& tool(int number) { return tools_[number - 1]; }
    const CareTool& tool(int number) const { return tools_[number - 1]; }

    engine::Sprite* buildPanelSprite(int number, engine::Node* panel, float sx, float sy) {
        return tool(number).buildPanelSprite(panel, sx, sy);
    }
    void buildParts(int number, engine::Node* parent, float sx, float sy) {
        tool(number).buildParts(parent, sx, sy);
    }

    // Touch begin: takes the tool that is next when its panel sprite contains `inPanel` (the
    // touch point in the panel's coordinates): tool_using, loop_sound_state 1, "click.mp3".
    CareTool* take(engine::Vec2 inPanel);
    // The tool that is both next and held: the only one that acts.
    CareTool* acting();
    // Touch move: the acting tool follows `finger` and starts a first-move looping sound.
    CareTool* drag(engine::Vec2 finger);
    // The tool's looping sound, unless it has started since the take.
    void startLoop(const CareTool& tool);
    // Parks the parts, puts the panel sprite back (release or finish point), frees the hand.
    void release(CareTool& tool);
    void finish(CareTool& tool);

private:
    std::vector<CareTool> tools_;
    Gate gate_;
};

}  // namespace care
