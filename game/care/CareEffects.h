// The completion effect that rewards a finished tool in the care activities.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Particles.h"

namespace care {

// The completion effect: "Particle_sound.mp3" and a star burst from "attrection_star.plist" at
// `at` (points), scaled (sx, sy), added to `screen` at z 0 as "effect_particle" and left there.
// Returns the new system for the screen's effect_particle (null when the file gives none).
engine::ParticleSystem* completionEffect(engine::Node& screen, engine::Vec2 at, float sx, float sy);

}  // namespace care
