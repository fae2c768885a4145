// Reading particle-designer property lists into a ParticleConfig. Needs only pugixml, so the
// fuzzer builds it alone.
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/Particles.h"

namespace engine {

namespace {

// More particles than any designer file asks for; a bigger number is taken as damage.
constexpr double kMaxParticlesLimit = 100000;

struct FloatKey {
    std::string_view key;
    float& (*field)(ParticleConfig&);
};

// clang-format off
constexpr FloatKey kFloatKeys[] = {
    {.key = "particleLifespan",                .field = [](ParticleConfig& c) -> float& { return c.lifespan; }},
    {.key = "particleLifespanVariance",        .field = [](ParticleConfig& c) -> float& { return c.lifespanVariance; }},
    {.key = "duration",                        .field = [](ParticleConfig& c) -> float& { return c.duration; }},
    {.key = "angle",                           .field = [](ParticleConfig& c) -> float& { return c.angle; }},
    {.key = "angleVariance",                   .field = [](ParticleConfig& c) -> float& { return c.angleVariance; }},
    {.key = "speed",                           .field = [](ParticleConfig& c) -> float& { return c.speed; }},
    {.key = "speedVariance",                   .field = [](ParticleConfig& c) -> float& { return c.speedVariance; }},
    {.key = "gravityx",                        .field = [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {.key = "gravityy",                        .field = [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {.key = "radialAcceleration",              .field = [](ParticleConfig& c) -> float& { return c.radialAccel; }},
    {.key = "radialAccelVariance",             .field = [](ParticleConfig& c) -> float& { return c.radialAccelVariance; }},
    {.key = "radialAccelerationVariance",      .field = [](ParticleConfig& c) -> float& { return c.radialAccelVariance; }},
    {.key = "tangentialAcceleration",          .field = [](ParticleConfig& c) -> float& { return c.tangentialAccel; }},
    {.key = "tangentialAccelVariance",         .field = [](ParticleConfig& c) -> float& { return c.tangentialAccelVariance; }},
    {.key = "tangentialAccelerationVariance",  .field = [](ParticleConfig& c) -> float& { return c.tangentialAccelVariance; }},
    {.key = "startParticleSize",               .field = [](ParticleConfig& c) -> float& { return c.startSize; }},
    {.key = "startParticleSizeVariance",       .field = [](ParticleConfig& c) -> float& { return c.startSizeVariance; }},
    {.key = "finishParticleSize",              .field = [](ParticleConfig& c) -> float& { return c.endSize; }},
    {.key = "finishParticleSizeVariance",      .field = [](ParticleConfig& c) -> float& { return c.endSizeVariance; }},
    {.key = "startColorRed",                   .field = [](ParticleConfig& c) -> float& { return c.startColor.r; }},
    {.key = "startColorGreen",                 .field = [](ParticleConfig& c) -> float& { return c.startColor.g; }},
    {.key = "startColorBlue",                  .field = [](ParticleConfig& c) -> float& { return c.startColor.b; }},
    {.key = "startColorAlpha",                 .field = [](ParticleConfig& c) -> float& { return c.startColor.a; }},
    {.key = "startColorVarianceRed",           .field = [](ParticleConfig& c) -> float& { return c.startColorVariance.r; }},
    {.key = "startColorVarianceGreen",         .field = [](ParticleConfig& c) -> float& { return c.startColorVariance.g; }},
    {.key = "startColorVarianceBlue",          .field = [](ParticleConfig& c) -> float& { return c.startColorVariance.b; }},
    {.key = "startColorVarianceAlpha",         .field = [](ParticleConfig& c) -> float& { return c.startColorVariance.a; }},
    {.key = "finishColorRed",                  .field = [](ParticleConfig& c) -> float& { return c.endColor.r; }},
    {.key = "finishColorGreen",                .field = [](ParticleConfig& c) -> float& { return c.endColor.g; }},
    {.key = "finishColorBlue",                 .field = [](ParticleConfig& c) -> float& { return c.endColor.b; }},
    {.key = "finishColorAlpha",                .field = [](ParticleConfig& c) -> float& { return c.endColor.a; }},
    {.key = "finishColorVarianceRed",          .field = [](ParticleConfig& c) -> float& { return c.endColorVariance.r; }},
    {.key = "finishColorVarianceGreen",        .field = [](ParticleConfig& c) -> float& { return c.endColorVariance.g; }},
    {.key = "finishColorVarianceBlue",         .field = [](ParticleConfig& c) -> float& { return c.endColorVariance.b; }},
    {.key = "finishColorVarianceAlpha",        .field = [](ParticleConfig& c) -> float& { return c.endColorVariance.a; }},
    {.key = "rotationStart",                   .field = [](ParticleConfig& c) -> float& { return c.startSpin; }},
    {.key = "rotationStartVariance",           .field = [](ParticleConfig& c) -> float& { return c.startSpinVariance; }},
    {.key = "rotationEnd",                     .field = [](ParticleConfig& c) -> float& { return c.endSpin; }},
    {.key = "rotationEndVariance",             .field = [](ParticleConfig& c) -> float& { return c.endSpinVariance; }},
    {.key = "sourcePositionVariancex",         .field = [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.x; }},
    {.key = "sourcePositionVariancey",         .field = [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.y; }},
    {.key = "maxRadius",                       .field = [](ParticleConfig& c) -> float& { return c.maxRadius; }},
    {.key = "maxRadiusVariance",               .field = [](ParticleConfig& c) -> float& { return c.maxRadiusVariance; }},
    {.key = "minRadius",                       .field = [](ParticleConfig& c) -> float& { return c.minRadius; }},
    {.key = "rotatePerSecond",                 .field = [](ParticleConfig& c) -> float& { return c.rotatePerSecond; }},
    {.key = "rotatePerSecondVariance",         .field = [](ParticleConfig& c) -> float& { return c.rotatePerSecondVariance; }},
};
// clang-format on

std::string_view trimmed(std::string_view s) {
    // The result is a view into the caller's text, so it must not outlive that text. Blank text
    // gives an empty view. For "  12 " first is 2 and the last non-space is 3, so two characters
    // are kept.
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// A finite number from <real>, <integer>, <string>, <true/> or <false/>.
std::optional<double> numberOf(const pugi::xml_node& value) {
    // The tag name decides how the node is read, and a tag not listed here gives no number rather
    // than zero.
    const std::string_view tag = value.name();
    // Booleans carry their value in the tag itself and have no text to parse, so they are handled
    // before the text is looked at.
    if (tag == "true") return 1.0;
    if (tag == "false") return 0.0;
    if (tag != "real" && tag != "integer" && tag != "string") return std::nullopt;
    std::string_view text = trimmed(value.child_value());
    // from_chars does not accept a leading plus sign, so it is dropped here and "+1.5" reads as
    // 1.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0;
    // from_chars ignores the locale, so a decimal point is read the same way everywhere. It stops
    // at the first character it can't use; comparing ptr with the end therefore rejects "12px".
    // Empty text fails through ec. It also understands "inf" and "nan", which is why the finite
    // check is still needed.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), number);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The bound sits just under the largest float, about 3.4e38, so a double that passes can be
// narrowed without leaving the float range. The sign does not matter.
bool fitsFloat(double v) {
    return std::fabs(v) <= 3.0e38;
}

// An integer setting; fractions are dropped, as designers often write them as <real>.
bool integerOf(const pugi::xml_node& value, double lo, double hi, int& out) {
    // The range is tested on the double, before the fraction is dropped: with limits 0 and 1, 0.9
    // gives 0 but 1.5 and -0.5 are refused. Testing first also keeps the cast to int defined, as
    // long as the limits fit an int. On failure out is left as it was.
    const auto number = numberOf(value);
    if (!number || *number < lo || *number > hi) return false;
    out = int(*number);
    return true;
}

}  // namespace

// Walks the key and value pairs of the top dictionary. A recognised key with a bad value rejects
// the whole document, while an absent one leaves the default of ParticleConfig; only maxParticles
// must be present. A repeated key overwrites the earlier value.
std::optional<ParticleConfig> parseParticlePlist(std::string_view xml) {
    // The document owns the text that the views below point to, so strings are copied into the
    // config before it goes away.
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    // Asking an empty pugixml node for a child gives another empty node, so the chain needs no
    // checks between its steps. A bare dict without the plist wrapper is accepted next.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return std::nullopt;

    ParticleConfig config;
    bool hasMaxParticles = false;
    // Only direct children are visited, so keys inside a nested dict are not mistaken for
    // settings.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The default parse flags drop comments and whitespace-only text, so the next sibling is
        // the value element even in an indented file.
        const pugi::xml_node value = key.next_sibling();
        // A key at the end or directly before another key has no value, and the pairing can no
        // longer be relied on.
        if (!value || std::string_view(value.name()) == "key") return std::nullopt;
        const std::string_view name = trimmed(key.child_value());

        if (name == "textureFileName" || name == "textureImageData") {
            if (std::string_view(value.name()) != "string") return std::nullopt;
            (name == "textureFileName" ? config.textureFileName : config.textureImageData) =
                std::string(trimmed(value.child_value()));
            continue;
        }
        if (name == "maxParticles") {
            // Zero is accepted here; 250.7 would be stored as 250.
            if (!integerOf(value, 0, kMaxParticlesLimit, config.maxParticles)) return std::nullopt;
            hasMaxParticles = true;
            continue;
        }
        if (name == "emitterType") {
            // Read into a plain int first, since the field is an enum: 0 selects gravity and 1
            // radius.
            int type = 0;
            if (!integerOf(value, 0, 1, type)) return std::nullopt;
            config.emitter =
                type == 1 ? ParticleConfig::Emitter::Radius : ParticleConfig::Emitter::Gravity;
            continue;
        }
        if (name == "blendFuncSource" || name == "blendFuncDestination") {
            // Both branches of the choice are int members, so the expression is itself an lvalue
            // and integerOf writes straight into the chosen one.
            if (!integerOf(
                    value, 0, 0xffff,
                    name == "blendFuncSource" ? config.blendSource : config.blendDestination))
                return std::nullopt;
            continue;
        }
        // A linear search is enough for a table this short. A name without a row falls through the
        // loop and is ignored, whatever its value looks like.
        for (const auto& entry : kFloatKeys) {
            if (entry.key != name) continue;
            const auto number = numberOf(value);
            if (!number || !fitsFloat(*number)) return std::nullopt;
            // The range check above must come before this narrowing.
            entry.field(config) = float(*number);
            break;
        }
        // Other keys (source position, designer metadata) are not used.
    }
    // Without this check, any other property list with a dictionary could pass as an effect made
    // of defaults.
    if (!hasMaxParticles) return std::nullopt;
    return config;
}

}  // namespace engine
