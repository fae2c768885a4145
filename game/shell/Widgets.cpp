/*
 * Helpers that add named nodes and particle systems to a parent, play effects, run endless scale
 * pulses and fill numbers into picture names, keeping no state of their own.
 */
#include "shell/Widgets.h"

#include <cstdint>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Particles.h"

// addNamed() calls this before naming the new node; afterwards, a node already among the children
// would lose its own name.
void giveUpName(engine::Node& parent, std::string_view name) {
    for (const auto& child : parent.children())
        if (child->name() == name) child->setName("");
}

engine::ParticleSystem* addParticle(engine::Node& parent, std::string_view file, engine::Vec2 at,
                                    engine::Vec2 scale, int z, std::string name) {
    auto system = engine::ParticleSystem::create(file);
    // Emitted before the null check, so a file that gives no system is reported too, with `loaded`
    // false.
    engine::director().emit("particle", {{"file", std::string(file)},
                                         {"x", double(at.x)},
                                         {"y", double(at.y)},
                                         {"z", int64_t(z)},
                                         {"loaded", system != nullptr}});
    if (!system) return nullptr;
    system->setPosition(at);
    system->setScale(scale.x, scale.y);
    return addNamed(parent, std::move(system), std::move(name), z);
}

int playEffect(std::string_view file, bool loop) {
    return engine::director().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

engine::Action* pulseForever(engine::Node& node, const Pulse& pulse, engine::Vec2 factor) {
    using namespace engine::act;
    // With first 1.5, then 1 and factor (2, 3), the node goes to (3, 4.5) and back to (2, 3).
    return node.runAction(
        repeatForever(seq(scaleTo(pulse.seconds, pulse.first * factor.x, pulse.first * factor.y),
                          scaleTo(pulse.seconds, pulse.then * factor.x, pulse.then * factor.y))));
}

namespace {
// A name without "%d" stays as it is.
void fillFirst(std::string& name, int n) {
    if (const auto at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(n));
}
}  // namespace

std::string pictureName(std::string_view family, int n) {
    std::string name(family);
    fillFirst(name, n);
    return name;
}

std::string pictureName(std::string_view family, int a, int b) {
    std::string name(family);
    // Filling `a` removes the first "%d", so the second call finds the next: "p%d_%d" with 2 and 5
    // gives "p2_5".
    fillFirst(name, a);
    fillFirst(name, b);
    return name;
}
