// Particle systems: emission, simulation and drawing of gravity and radius emitters.
//
// A particle keeps the world point its emitter was at when it left it, and its own offset from
// there in the emitter's units. It is drawn at that world point with the emitter's current
// scale and rotation, so a moving emitter leaves a trail while a scaled one draws scaled.
// The device blends with alpha only, so additive blend functions draw as alpha blending.
#include "engine/Particles.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Without a texture the particles show as flat squares no larger than this.
constexpr float kFlatQuadMaxSize = 6;
// Embedded pictures are small; more than this after inflating is damage.
constexpr size_t kMaxInflated = 64u << 20;
// Compared with the first bytes of a decoded picture to tell a bare PNG from a compressed one.
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Collects six bits per character and writes three bytes for every four characters. Whitespace is
// skipped, since plist data is often wrapped over lines, and any other foreign character fails the
// whole text. Reading ends at the first '='; what follows is not looked at, and padding may be
// missing.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=')
            break;
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return std::nullopt;
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds only six bits, too few for a byte.
    if (count == 1) return std::nullopt;
    // Two leftover characters hold 12 bits and give one byte, three hold 18 and give two. "TQ=="
    // collects 19 * 64 + 16 = 1232, and shifting right by 4 gives 77, the letter M.
    if (count >= 2) out.push_back(uint8_t(bits >> (6 * count - 8)));
    if (count == 3) out.push_back(uint8_t(bits >> 2));
    return out;
}

// gzip or zlib, told apart by zlib itself.
std::optional<std::vector<uint8_t>> inflateAny(const std::vector<uint8_t>& in) {
    // avail_in is a 32-bit count, so a larger input would be cut short by the cast below.
    if (in.size() > 0xffffffffu) return std::nullopt;
    z_stream zs{};
    // 15 is the largest window, and adding 32 turns on detection of a zlib or gzip header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    // The first guess is four times the input plus 1024, so 1000 bytes start with a 5024-byte
    // buffer that doubles when full, up to the cap.
    std::vector<uint8_t> out(std::min(kMaxInflated, in.size() * 4 + 1024));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    int ret = Z_OK;
    while (ret == Z_OK) {
        if (zs.total_out == out.size()) {
            // Leaves ret at Z_OK, so output that hits the cap before the stream has ended is
            // refused below.
            if (out.size() >= kMaxInflated) break;
            out.resize(std::min(kMaxInflated, out.size() * 2));
        }
        // Set again on every pass, because the resize may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        ret = inflate(&zs, Z_NO_FLUSH);
    }
    // Taken before inflateEnd, while the stream state is still in use. Only Z_STREAM_END counts as
    // success, so a truncated or damaged stream yields nothing, even if some bytes came out.
    const size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (ret != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<Image> decodeEmbeddedPicture(std::string_view base64) {
    auto bytes = decodeBase64(base64);
    if (!bytes) return std::nullopt;
    const bool plainPng =
        bytes->size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes->begin());
    // Data without the PNG signature is taken to be compressed; inflateAny fails if it is not, and
    // that ends the decoding.
    if (!plainPng) bytes = inflateAny(*bytes);
    if (!bytes) return std::nullopt;
    return decodePng(bytes->data(), bytes->size());
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clamping comes first because stepped colors can drift a little past 0 or 1 and would otherwise
// wrap in the cast. 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(float v) {
    return uint8_t(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

// State of one particle. The speed fields are changes per second, worked out once in emit so that
// update only has to add them. Which motion fields are in use depends on the emitter kind; the
// others may hold leftovers from an earlier particle in the same slot.
struct ParticleSystem::Particle {
    Vec2 origin;  // world point of the emitter at emission
    Vec2 pos;     // offset from `origin`, in emitter units
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, angularSpeed = 0, radius = 0, radiusSpeed = 0;  // radius emitter, radians
    ColorF color, colorSpeed;
    float size = 0, sizeSpeed = 0;
    float rotation = 0, rotationSpeed = 0;
    float timeToLive = 0;
};

// Returns null, after logging, if the definition is missing or can't be parsed. A texture that
// fails to load does not stop creation.
std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view plistFile) {
    FileUtils& files = director().files();
    const std::string file(plistFile);
    const auto bytes = files.readAsset(file);
    if (!bytes) {
        log("particles: missing \"%s\"", file.c_str());
        return nullptr;
    }
    auto config = parseParticlePlist(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!config) {
        log("particles: \"%s\" is not a particle definition", file.c_str());
        return nullptr;
    }
    // A texture name is first looked for next to the definition.
    const auto slash = file.rfind('/');
    // For "fx/fire.plist" and "fire.png" this tries "fx/fire.png" and keeps the plain name if no
    // such file is found. A name with a leading slash is left alone.
    std::string& texture = config->textureFileName;
    if (slash != std::string::npos && !texture.empty() && texture.front() != '/') {
        std::string beside = file.substr(0, slash + 1) + texture;
        if (!files.fullPathFor(beside).empty()) texture = std::move(beside);
    }
    return createWithConfig(std::move(*config), file);
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config,
                                                                 std::string name) {
    // The name is set after construction, so the constructor can't use it.
    auto system = std::make_shared<ParticleSystem>(std::move(config));
    system->file_ = std::move(name);
    return system;
}

// The pool gets its full size here, and particles_[0] to particles_[live_ - 1] are the living
// ones. Seeding from the director's generator gives the system its own random sequence.
ParticleSystem::ParticleSystem(ParticleConfig config)
    : config_(std::move(config)), random_(director().random().next()) {
    particles_.resize(size_t(std::max(0, config_.maxParticles)));
    loadTexture();
}

// Defined here, where Particle is a complete type, because destroying the pool needs its
// definition.
ParticleSystem::~ParticleSystem() = default;

// Tries the cache, then the file, then the embedded data. texture_ may stay null, in which case
// draw falls back to flat squares.
void ParticleSystem::loadTexture() {
    TextureCache& cache = director().textureCache();
    const std::string& file = config_.textureFileName;
    const std::string& data = config_.textureImageData;
    if (!file.empty()) {
        if ((texture_ = cache.find(file))) return;
        // The file wins over embedded data; without data, a missing file is the cache's to log.
        if (data.empty() || !director().files().fullPathFor(file).empty()) {
            texture_ = cache.addImage(file);
            return;
        }
    }
    if (data.empty()) return;
    // Embedded data is cached under the file name if there is one, so the next system naming that
    // file finds it in the first lookup. Otherwise the checksum of the encoded text is the key,
    // which lets systems with equal data share one texture.
    std::string key = file;
    if (key.empty()) {
        char buf[32];
        const auto crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                               uInt(data.size()));
        std::snprintf(buf, sizeof buf, "particle-data-%08lx", static_cast<unsigned long>(crc));
        key = buf;
    }
    if ((texture_ = cache.find(key))) return;
    const auto image = decodeEmbeddedPicture(data);
    if (!image) {
        log("particles: unreadable embedded texture \"%s\"", key.c_str());
        return;
    }
    texture_ = cache.addImage(std::move(key), *image);
}

float ParticleSystem::randomMinus1To1() {
    // Maps 0 to -1 and 4294967295 to 1. The division is done in double because a float can't hold
    // that divisor exactly.
    return float(double(random_.next()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
}

// Fills the first free slot, so the caller must make sure that live_ is below the pool size. The
// slot may hold a dead particle, so every field that update reads for this emitter kind has to be
// set here.
void ParticleSystem::emit(const AffineTransform& world) {
    const ParticleConfig& c = config_;
    Particle& p = particles_[live_++];
    auto vary = [this](float base, float variance) { return base + variance * randomMinus1To1(); };

    p.timeToLive = std::max(0.0f, vary(c.lifespan, c.lifespanVariance));
    // A lifespan of zero would divide by zero, so its speeds become 0 and the particle goes at the
    // next update.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    p.origin = world.apply(Vec2{0, 0});
    // This offset stands for gravity emitters; the radius branch below replaces it.
    p.pos = {c.sourcePositionVariance.x * randomMinus1To1(),
             c.sourcePositionVariance.y * randomMinus1To1()};

    const ColorF start{clamp01(vary(c.startColor.r, c.startColorVariance.r)),
                       clamp01(vary(c.startColor.g, c.startColorVariance.g)),
                       clamp01(vary(c.startColor.b, c.startColorVariance.b)),
                       clamp01(vary(c.startColor.a, c.startColorVariance.a))};
    const ColorF end{clamp01(vary(c.endColor.r, c.endColorVariance.r)),
                     clamp01(vary(c.endColor.g, c.endColorVariance.g)),
                     clamp01(vary(c.endColor.b, c.endColorVariance.b)),
                     clamp01(vary(c.endColor.a, c.endColorVariance.a))};
    p.color = start;
    // Both ends are clamped before the difference is taken. Red going from 1 to 0 over 2 seconds
    // changes by -0.5 per second.
    p.colorSpeed = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // An end size of -1 keeps the start size.
    if (c.endSize == -1) {
        p.sizeSpeed = 0;
    } else {
        const float endSize = std::max(0.0f, vary(c.endSize, c.endSizeVariance));
        p.sizeSpeed = (endSize - p.size) * perSecond;
    }

    const float startSpin = vary(c.startSpin, c.startSpinVariance);
    const float endSpin = vary(c.endSpin, c.endSpinVariance);
    p.rotation = startSpin;
    p.rotationSpeed = (endSpin - startSpin) * perSecond;

    const float direction = radians(vary(c.angle, c.angleVariance));
    if (c.emitter == ParticleConfig::Emitter::Gravity) {
        const float speed = vary(c.speed, c.speedVariance);
        p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
        p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
    } else {
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        // The radius reaches minRadius just as the lifespan runs out, whatever start value was
        // drawn.
        p.radiusSpeed = (c.minRadius - p.radius) * perSecond;
        p.angle = direction;
        p.angularSpeed = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
        // Must match the formula in update, or the particle would jump on its first step. Angle 0
        // with radius 10 starts at (-10, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
}

void ParticleSystem::update(float dt) {
    // The living particles move first; those born this frame start from the emitter, however
    // long the frame was.
    const bool gravity = config_.emitter == ParticleConfig::Emitter::Gravity;
    // The index moves on only past a survivor. A dead particle is overwritten by the last living
    // one, which then sits at i and still needs its own step. This keeps the living ones packed
    // but changes their order.
    for (size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_[--live_];
            continue;
        }
        if (gravity) {
            Vec2 radial;
            const float length = std::hypot(p.pos.x, p.pos.y);
            // A particle exactly on its emission point has no outward direction, and dividing by
            // its length would give NaN.
            if (length > 0) radial = p.pos * (1.0f / length);
            // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + config_.gravity;
            // Velocity changes before position, so the new acceleration already counts in this
            // step.
            p.velocity += accel * dt;
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.radiusSpeed * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.colorSpeed.r * dt;
        p.color.g += p.colorSpeed.g * dt;
        p.color.b += p.colorSpeed.b * dt;
        p.color.a += p.colorSpeed.a * dt;
        // Rounding can carry the size slightly below zero near the end of life.
        p.size = std::max(0.0f, p.size + p.sizeSpeed * dt);
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }

    const float rate = config_.emissionRate();
    // A stopped system returns here, after the loop above, so its remaining particles still live
    // out their time.
    if (!active_ || rate <= 0) return;
    const float interval = 1.0f / rate;
    // Time is not saved up while the pool is full; otherwise a burst would follow as soon as slots
    // came free.
    if (live_ < particles_.size()) emitCounter_ += dt;
    if (live_ < particles_.size() && emitCounter_ > interval) {
        const AffineTransform world = nodeToWorldTransform();
        // The remainder carries over to the next frame. At 10 particles per second and a step of
        // 0.25, two are emitted and 0.05 stays in the counter.
        while (live_ < particles_.size() && emitCounter_ > interval) {
            emit(world);
            emitCounter_ -= interval;
        }
    }
    // Counted after emission, so a duration of 0 still lets the first step emit before the system
    // stops.
    elapsed_ += dt;
    // Any negative duration runs without end; a finished system stays where it is.
    if (config_.duration >= 0 && config_.duration < elapsed_) stopSystem();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (live_ == 0) return;
    // Particles live in the world; `world` may place this node elsewhere (a render target).
    const AffineTransform toWorld = nodeToWorldTransform();
    // A node scaled to zero has no inverse, and nothing is drawn for it.
    const auto fromWorld = toWorld.inverted();
    if (!fromWorld) return;
    // Carries world points to where the caller wants the node. If world equals the node's own
    // transform, this comes out as the identity.
    const AffineTransform placed = world * *fromWorld;
    // The translation is left out because each particle's origin already holds the emitter
    // position from its emission.
    const AffineTransform linear{toWorld.a, toWorld.b, toWorld.c, toWorld.d, 0, 0};
    const Rect uv{0, 0, 1, 1};
    const float opacity = float(this->opacity()) / 255.0f;

    for (size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        const float size = texture_ != nullptr ? p.size : std::min(p.size, kFlatQuadMaxSize);
        if (size <= 0) continue;
        // Read from right to left: turn the quad, move it by its offset, apply the emitter's
        // current scale and rotation, then move to the origin and into the target. With origin
        // (100, 50), scale 2 and offset (3, 0) the center lands at (106, 50) before placing.
        const AffineTransform m = placed * AffineTransform::translation(p.origin.x, p.origin.y) *
                                  linear * AffineTransform::translation(p.pos.x, p.pos.y) *
                                  AffineTransform::rotation(p.rotation);
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                            toByte(p.color.a * opacity)};
        // The rectangle is centered on zero so that the particle turns about its middle.
        renderer.drawQuad(texture_, Rect{-size / 2, -size / 2, size, size}, m, uv, color);
    }
}

}  // namespace engine
