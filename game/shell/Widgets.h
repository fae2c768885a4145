// The small pieces every screen and every part a screen owns build with: a node kept under its
// member's name, a particle system reported as it is made, the forever scale pulse and the
// picture names of a numbered family.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Action;
class ParticleSystem;
}  // namespace engine

// What the engine takes as fully opaque, and the size every screen is designed for.
inline constexpr int kFullOpacity = 255;
inline constexpr engine::Size kDesignSize = engine::kDefaultDesignSize;
// Where a screen lays its settings panel.
inline constexpr int kSettingPanelZ = 5;

// Where screens park what is not in use, in design points: below the view, past its right edge,
// and the far corner. A few parked places keep odd numbers of their own (y -5000, -2200 and
// -1000, strip x 4140.95 and 6650.54 beside 414.95 and 665.54, the makeup arrow at x 7150): they
// are out of view all the same, and dumps and traces show them as they are.
inline constexpr float kBelowView = -2000;     // y
inline constexpr float kPastRightEdge = 1500;  // x
inline constexpr engine::Vec2 kFarAway{2000, 2000};

// A child of `parent` named `name` gives the name up, so that a name finds the newest node.
void giveUpName(engine::Node& parent, std::string_view name);

// Names `node` after the member that keeps it and adds it to `parent` at `z` (null stays null).
template <class T>
T* addNamed(engine::Node& parent, std::shared_ptr<T> node, std::string name, int z = 0) {
    if (!node) return nullptr;
    giveUpName(parent, name);
    node->setName(std::move(name));
    return parent.addChild(std::move(node), z);
}

// A particle system from `file` at `at` (points), scaled by `scale`, added to `parent` at `z`
// under `name`, and reported as a "particle" event. Null when the file gives none.
engine::ParticleSystem* addParticle(engine::Node& parent, std::string_view file, engine::Vec2 at,
                                    engine::Vec2 scale, int z, std::string name);

// A scale pulse repeated forever: to `first`, then to `then`, `seconds` each.
struct Pulse {
    float first;
    float then = 1;
    float seconds;
};
// Runs `pulse` on `node`, its scales multiplied by `factor` (x and y).
engine::Action* pulseForever(engine::Node& node, const Pulse& pulse, engine::Vec2 factor = {1, 1});

// A sound effect at pitch 1, pan 0 and gain 1; the engine's id of the playing sound.
int playEffect(std::string_view file, bool loop = false);

// Picture `n` of a family: the first "%d" replaced by the number as it is ("X_0%d.png" with 10
// is "X_010.png"); the two-number form fills the first two.
std::string pictureName(std::string_view family, int n);
std::string pictureName(std::string_view family, int a, int b);

// A node built from a table row as the type the row says it is.
template <class T>
T* nodeAs(engine::Node* node) {
    return dynamic_cast<T*>(node);
}
