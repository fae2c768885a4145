/*
 * Checks how parseParticlePlist turns the text of a particle property list into a ParticleConfig,
 * or into nothing when the text is unusable. Two constant documents, one for each emitter type, go
 * through the parser and the resulting fields are compared with the values written in them. A
 * smaller document checks the looser forms the parser accepts. A table of bad inputs then runs
 * through one parameterised test that expects no config at all, so one bad entry is enough to
 * reject the whole file.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Particles.h"

namespace {

using engine::parseParticlePlist;
using engine::ParticleConfig;

// Wraps key and value pairs in the full XML header, doctype and outer dict, so a case only spells
// out the entries it is about. The entries are pasted in unescaped, which lets a case pass
// deliberately broken pairs.
std::string plist(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
           entries + "</dict></plist>";
}

// Nearly every number here differs from its neighbours, so a key read into the wrong field shows
// up as a failed comparison. It also holds keys that no assertion looks at, such as configName and
// sourcePositionx, and these must not make the parse fail. The malformed table cuts this same text
// in half for its CutShort case.
const std::string kGravity = plist(R"(
    <key>emitterType</key><real>0</real>
    <key>maxParticles</key><real>120</real>
    <key>particleLifespan</key><real>1.5</real>
    <key>particleLifespanVariance</key><real>0.25</real>
    <key>duration</key><real>-1</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>30</real>
    <key>speed</key><real>200</real>
    <key>speedVariance</key><real>20</real>
    <key>gravityx</key><real>0</real>
    <key>gravityy</key><real>-300.5</real>
    <key>radialAcceleration</key><real>5</real>
    <key>radialAccelVariance</key><real>1</real>
    <key>tangentialAcceleration</key><real>-7</real>
    <key>tangentialAccelVariance</key><real>2</real>
    <key>startParticleSize</key><real>32</real>
    <key>startParticleSizeVariance</key><real>4</real>
    <key>finishParticleSize</key><real>8</real>
    <key>finishParticleSizeVariance</key><real>1</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.5</real>
    <key>startColorBlue</key><real>0.25</real>
    <key>startColorAlpha</key><real>1</real>
    <key>startColorVarianceAlpha</key><real>0.1</real>
    <key>finishColorRed</key><real>0</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>finishColorVarianceBlue</key><real>0.2</real>
    <key>rotationStart</key><real>10</real>
    <key>rotationStartVariance</key><real>5</real>
    <key>rotationEnd</key><real>360</real>
    <key>rotationEndVariance</key><real>15</real>
    <key>sourcePositionVariancex</key><real>12</real>
    <key>sourcePositionVariancey</key><real>3</real>
    <key>sourcePositionx</key><real>384</real>
    <key>blendFuncSource</key><integer>1</integer>
    <key>blendFuncDestination</key><integer>771</integer>
    <key>configName</key><string>sparkle</string>
    <key>textureFileName</key><string>star.png</string>)");

// Uses integer tags for emitterType and maxParticles where the gravity document uses real ones, so
// both number tags are covered. It leaves out the blend and finish size keys to expose their
// defaults.
const std::string kRadius = plist(R"(
    <key>emitterType</key><integer>1</integer>
    <key>maxParticles</key><integer>40</integer>
    <key>particleLifespan</key><real>2</real>
    <key>duration</key><real>0.5</real>
    <key>maxRadius</key><real>100</real>
    <key>maxRadiusVariance</key><real>10</real>
    <key>minRadius</key><real>5</real>
    <key>rotatePerSecond</key><real>180</real>
    <key>rotatePerSecondVariance</key><real>20</real>
    <key>textureImageData</key><string>
        H4sIAAAAAAAA
        A0vOzytJzSspBgBPgoSqCwAAAA==
    </string>)");

TEST(ParticlePlist, ReadsAGravityEmitter) {
    const auto c = parseParticlePlist(kGravity);
    // Stops the test here when there is no config, because the lines below dereference it.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->emitter, ParticleConfig::Emitter::Gravity);
    EXPECT_EQ(c->maxParticles, 120);
    EXPECT_FLOAT_EQ(c->lifespan, 1.5f);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.25f);
    // A negative duration is a legal value and comes through unchanged, unlike a negative
    // maxParticles, which rejects the file.
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_FLOAT_EQ(c->angle, 90);
    EXPECT_FLOAT_EQ(c->angleVariance, 30);
    EXPECT_FLOAT_EQ(c->speed, 200);
    EXPECT_FLOAT_EQ(c->speedVariance, 20);
    EXPECT_FLOAT_EQ(c->gravity.x, 0);
    EXPECT_FLOAT_EQ(c->gravity.y, -300.5f);
    EXPECT_FLOAT_EQ(c->radialAccel, 5);
    EXPECT_FLOAT_EQ(c->radialAccelVariance, 1);
    EXPECT_FLOAT_EQ(c->tangentialAccel, -7);
    EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 2);
    EXPECT_FLOAT_EQ(c->startSize, 32);
    EXPECT_FLOAT_EQ(c->startSizeVariance, 4);
    EXPECT_FLOAT_EQ(c->endSize, 8);
    EXPECT_FLOAT_EQ(c->endSizeVariance, 1);
    EXPECT_FLOAT_EQ(c->startColor.r, 1);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(c->startColor.a, 1);
    EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.r, 0);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_FLOAT_EQ(c->endColorVariance.b, 0.2f);
    EXPECT_FLOAT_EQ(c->startSpin, 10);
    EXPECT_FLOAT_EQ(c->startSpinVariance, 5);
    EXPECT_FLOAT_EQ(c->endSpin, 360);
    EXPECT_FLOAT_EQ(c->endSpinVariance, 15);
    EXPECT_FLOAT_EQ(c->sourcePositionVariance.x, 12);
    EXPECT_FLOAT_EQ(c->sourcePositionVariance.y, 3);
    EXPECT_EQ(c->blendSource, 1);
    EXPECT_EQ(c->blendDestination, 771);
    EXPECT_EQ(c->textureFileName, "star.png");
    EXPECT_TRUE(c->textureImageData.empty());
    // The rate is maxParticles divided by the lifespan: 120 / 1.5 = 80 particles a second. The
    // lifespan variance of 0.25 plays no part in it.
    EXPECT_FLOAT_EQ(c->emissionRate(), 80);
}

TEST(ParticlePlist, ReadsARadiusEmitter) {
    const auto c = parseParticlePlist(kRadius);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->emitter, ParticleConfig::Emitter::Radius);
    EXPECT_EQ(c->maxParticles, 40);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    EXPECT_FLOAT_EQ(c->maxRadius, 100);
    EXPECT_FLOAT_EQ(c->maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(c->minRadius, 5);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 180);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 20);
    // The document has no blendFuncSource key, so this is the default and not a parsed value.
    EXPECT_EQ(c->blendSource, 770);
    EXPECT_FLOAT_EQ(c->endSize, -1);  // absent: the start size is kept
    // White space around the text is trimmed, but the line break and indent inside it stay.
    // Whoever decodes the data has to skip them.
    EXPECT_EQ(c->textureImageData, "H4sIAAAAAAAA\n        A0vOzytJzSspBgBPgoSqCwAAAA==");
    // 40 particles over a lifespan of 2 seconds give 20 a second; the duration of 0.5 does not
    // enter into it.
    EXPECT_FLOAT_EQ(c->emissionRate(), 20);
}

// The dict may be the root element, without a plist element around it. Numbers may also arrive in
// string or boolean tags.
TEST(ParticlePlist, AcceptsATopLevelDictAndNumbersAsText) {
    const auto c = parseParticlePlist(
        "<dict><key>maxParticles</key><string> 12.9 </string><key>speed</key><true/></dict>");
    ASSERT_TRUE(c);
    // The spaces around the text are ignored and the fraction is dropped, not rounded: 12.9
    // becomes 12.
    EXPECT_EQ(c->maxParticles, 12);
    // A true element read as a number counts as 1.
    EXPECT_FLOAT_EQ(c->speed, 1);
}

struct MalformedCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string xml;
};

class ParticlePlistMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(ParticlePlistMalformed, GivesNoConfig) {
    EXPECT_FALSE(parseParticlePlist(GetParam().xml));
}

// Where the fault lies in another key, maxParticles is a valid 10, so the rejection can only come
// from that key. The two out-of-range cases differ: 1e12 is too large for a 32-bit int, while
// 1e300 fits a double but exceeds the float limit of about 3.4e38. Emitter type 2 is a well-formed
// number that matches neither known emitter. CutShort ends midway through the entries, so its
// closing tags are gone.
INSTANTIATE_TEST_SUITE_P(
    Files, ParticlePlistMalformed,
    testing::Values(
        MalformedCase{.name = "Empty", .xml = ""},
        MalformedCase{.name = "NotXml", .xml = "maxParticles = 10"},
        MalformedCase{.name = "CutShort", .xml = kGravity.substr(0, kGravity.size() / 2)},
        MalformedCase{.name = "NoDict", .xml = "<plist><array/></plist>"},
        MalformedCase{.name = "NoMaxParticles",
                      .xml = plist("<key>particleLifespan</key><real>1</real>")},
        MalformedCase{.name = "NegativeMaxParticles",
                      .xml = plist("<key>maxParticles</key><real>-1</real>")},
        MalformedCase{.name = "AbsurdMaxParticles",
                      .xml = plist("<key>maxParticles</key><real>1e12</real>")},
        MalformedCase{.name = "NumberIsText",
                      .xml = plist("<key>maxParticles</key><real>10</real>"
                                   "<key>speed</key><real>fast</real>")},
        MalformedCase{.name = "NumberWithJunk",
                      .xml = plist("<key>maxParticles</key><real>10px</real>")},
        MalformedCase{.name = "NotFinite",
                      .xml = plist("<key>maxParticles</key><real>10</real>"
                                   "<key>angle</key><real>nan</real>")},
        MalformedCase{.name = "BeyondFloat",
                      .xml = plist("<key>maxParticles</key><real>10</real>"
                                   "<key>angle</key><real>1e300</real>")},
        MalformedCase{.name = "UnknownEmitterType",
                      .xml = plist("<key>maxParticles</key><real>10</real>"
                                   "<key>emitterType</key><real>2</real>")},
        MalformedCase{.name = "KeyWithoutValue",
                      .xml = plist("<key>maxParticles</key><real>10</real><key>speed</key>")},
        MalformedCase{.name = "TextureNameNotAString",
                      .xml = plist("<key>maxParticles</key><real>10</real>"
                                   "<key>textureFileName</key><real>3</real>")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
