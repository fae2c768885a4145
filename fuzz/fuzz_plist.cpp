// Particle definitions are asset files: parsing must never misbehave, and what it accepts must
// be usable as it stands (a particle count a pool can be made of, finite numbers).
#include <cmath>
#include <cstdlib>

#include "engine/Particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto config =
        engine::parseParticlePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    const float numbers[] = {config->lifespan,        config->lifespanVariance,
                             config->duration,        config->angle,
                             config->speed,           config->gravity.x,
                             config->gravity.y,       config->startSize,
                             config->endSize,         config->maxRadius,
                             config->rotatePerSecond, config->emissionRate()};
    for (const float n : numbers)
        if (!std::isfinite(n)) std::abort();
    if (config->maxParticles < 0) std::abort();
    return 0;
}
