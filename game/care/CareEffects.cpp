/*
 * Plays the reward sound, then adds the star burst through the shared widget helpers, with both
 * files, the node name and the z order taken from one constant record.
 */
#include "care/CareEffects.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/Director.h"
#include "shell/Widgets.h"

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

// sx and sy size the burst only; `at` is passed on unscaled.
engine::ParticleSystem* completionEffect(engine::Node& screen, engine::Vec2 at, float sx,
                                         float sy) {
    ::playEffect(kCompletion.sound);
    return ::addParticle(screen, kCompletion.particle, at, {sx, sy}, kCompletion.z,
                         kCompletion.name);
}

}  // namespace care
