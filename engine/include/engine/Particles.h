// Particle systems read from particle-designer .plist files (gravity and radius emitters).
// Particles move freely in the world once emitted; a finished system stays in its parent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace engine {

class Texture;

struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    enum class Emitter { Gravity, Radius } emitter = Emitter::Gravity;
    int maxParticles = 0;
    float lifespan = 0, lifespanVariance = 0;
    float duration = -1;  // -1: endless
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 0, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
    ColorF startColor, startColorVariance, endColor, endColorVariance;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Vec2 sourcePositionVariance;
    // Radius emitter
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendSource = 770, blendDestination = 771;
    std::string textureFileName;
    std::string textureImageData;  // base64 of gzip'd PNG, when embedded

    float emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }
};

// Parses the XML property list; nullopt when it is not a particle definition.
std::optional<ParticleConfig> parseParticlePlist(std::string_view xml);

class ParticleSystem : public Node {
public:
    // Null when the file is missing or malformed (logged).
    static std::shared_ptr<ParticleSystem> create(std::string_view plistFile);
    static std::shared_ptr<ParticleSystem> createWithConfig(ParticleConfig config,
                                                            std::string name);
    // Takes its random seed from the director's random source, so a run is repeatable.
    explicit ParticleSystem(ParticleConfig config);
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }

    const std::string& fileName() const { return file_; }
    const ParticleConfig& config() const { return config_; }
    Texture* texture() const { return texture_; }  // null: particles draw as flat squares
    const Texture* shownTexture() const override { return texture_; }
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(live_); }
    void stopSystem() { active_ = false; }

    void onEnter() override;
    bool wantsUpdate() const override { return true; }
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    struct Particle;
    void emit(const AffineTransform& world);
    void loadTexture();
    float randomMinus1To1();

    ParticleConfig config_;
    std::string file_;
    Texture* texture_ = nullptr;
    std::vector<Particle> particles_;  // fixed capacity maxParticles: no allocation per frame
    size_t live_ = 0;
    float elapsed_ = 0, emitCounter_ = 0;
    bool active_ = true;
    Random random_;
};

}  // namespace engine
