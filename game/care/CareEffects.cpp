#include "care/CareEffects.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/Director.h"

namespace care {

namespace {

struct Completion {
    const char* sound;
    const char* particle;
    const char* name;
    int z;
};
constexpr Completion kCompletion{.sound = "Particle_sound.mp3",
                                 .particle = "attrection_star.plist",
                                 .name = "effect_particle",
                                 .z = 0};

}  // namespace

engine::ParticleSystem* addParticle(engine::Node& parent, std::string_view file, engine::Vec2 at,
                                    float sx, float sy, int z, std::string name) {
    auto system = engine::ParticleSystem::create(file);
    auto& director = engine::director();
    if (director.hasEventSink())
        director.emit("particle", {{"file", std::string(file)},
                                   {"x", double(at.x)},
                                   {"y", double(at.y)},
                                   {"z", int64_t(z)},
                                   {"loaded", system != nullptr}});
    if (!system) return nullptr;
    system->setPosition(at);
    system->setScale(sx, sy);
    for (const auto& child : parent.children())
        if (child->name() == name) child->setName("");
    system->setName(std::move(name));
    return parent.addChild(std::move(system), z);
}

engine::ParticleSystem* completionEffect(engine::Node& screen, engine::Vec2 at, float sx,
                                         float sy) {
    engine::director().audio().playEffect(kCompletion.sound, false, 1.0f, 0.0f, 1.0f);
    return addParticle(screen, kCompletion.particle, at, sx, sy, kCompletion.z, kCompletion.name);
}

}  // namespace care
