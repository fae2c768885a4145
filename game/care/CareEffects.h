// Effects shared by the care activities: particle systems added the way the screens add theirs
// (named after the member that keeps them, reported as a "particle" event), and the completion
// effect that rewards a finished tool.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Particles.h"

namespace care {

// A particle system from `file` at `at` (points), scaled (sx, sy), added to `parent` at `z`
// under `name`; an older sibling of that name gives the name up. Null when the file gives none.
engine::ParticleSystem* addParticle(engine::Node& parent, std::string_view file, engine::Vec2 at,
                                    float sx, float sy, int z, std::string name);

// The completion effect: "Particle_sound.mp3" and a star burst from "attrection_star.plist" at
// `at` (points), scaled (sx, sy), added to `screen` at z 0 as "effect_particle" and left there.
// Returns the new system for the screen's effect_particle (null when the file gives none).
engine::ParticleSystem* completionEffect(engine::Node& screen, engine::Vec2 at, float sx, float sy);

}  // namespace care
