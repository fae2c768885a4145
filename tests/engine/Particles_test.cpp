/*
 * Exercises a particle system from emission to drawing, and its creation from definition files.
 * Some tests build a config in code and step the system by hand or through the director's frame
 * loop, then look at particle counts or at pixels on a fake device. Others write plist and PNG
 * files into a scratch directory that the director searches, create the system by file name, and
 * check its texture and the logged events. The shared fixture supplies the director, the event
 * recorder and that directory. Small helpers build the PNG, compressed and base64 data, so no
 * binary files are needed.
 */
#include "engine/Particles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "EventRecorder.h"
#include "FakeRenderDevice.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/RenderDevice.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleSystem;
using testing_support::EventRecorder;
using testing_support::FakeRenderDevice;
using testing_support::ScratchDir;

// The start and end colours are the same opaque red, so a particle's pixel does not depend on its
// age. A negative duration makes the system emit without end; a positive one is the emission time
// in seconds.
ParticleConfig burst(int maxParticles, float lifespan, float duration) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.duration = duration;
    c.startSize = 4;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {1, 0, 0, 1};
    return c;
}

class ParticlesTest : public testing::Test {
protected:
    engine::Director director;
    // Must stay below director, because members are built in the order they are declared and this
    // one is bound to the director.
    EventRecorder events{director};
    ScratchDir assets;

    // File names in the tests are relative, so they resolve inside the scratch directory.
    void SetUp() override { director.files().setSearchPaths({assets.path()}); }

    // Advances the system by a fixed step and records the live count after each update. Some
    // callers ignore the result and use it only to let time pass.
    std::vector<int> countsOver(ParticleSystem& system, int frames, float dt) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            system.update(dt);
            counts.push_back(system.particleCount());
        }
        return counts;
    }
};

struct EmissionCase {
    const char* name;
    int maxParticles;
    float lifespan;
    std::vector<float> steps;
    // Needs one entry for each step, since the two lists are compared whole.
    std::vector<int> counts;  // after each step
};

class ParticleEmission : public ParticlesTest, public testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmission, FollowsTheRateMaxParticlesOverLifespan) {
    const auto& c = GetParam();
    auto system = ParticleSystem::createWithConfig(burst(c.maxParticles, c.lifespan, -1), "t");
    std::vector<int> counts;
    for (const float dt : c.steps) {
        system->update(dt);
        counts.push_back(system->particleCount());
    }
    EXPECT_EQ(counts, c.counts);
}

// The expected counts follow from births at multiples of 1 / rate. In PoolIsReused the nine
// particles due from 0.1 to 0.9 s are alive at 0.95 s. By 1.15 s the first has died and those due
// at 1.0 and 1.1 s have joined, giving 9 - 1 + 2 = 10. In the long frame, 2.5 a second for 100 s
// would be 250 births, but the pool holds 5. A zero lifespan would make the rate a division by
// zero, and the expected result is no particles.
INSTANTIATE_TEST_SUITE_P(
    Rates, ParticleEmission,
    testing::Values(
        // 10 a second: a quarter second gives two (the third is due just after 0.3 s).
        EmissionCase{.name = "TenASecond",
                     .maxParticles = 10,
                     .lifespan = 1,
                     .steps = {0.25f, 0.1f, 0.5f},
                     .counts = {2, 3, 8}},
        // Particles live one second; the pool of 10 refills as they die.
        EmissionCase{.name = "PoolIsReused",
                     .maxParticles = 10,
                     .lifespan = 1,
                     .steps = {0.95f, 0.2f, 0.2f},
                     .counts = {9, 10, 10}},
        EmissionCase{.name = "ALongFrameStopsAtThePool",
                     .maxParticles = 5,
                     .lifespan = 2,
                     .steps = {100.0f, 1.0f},
                     .counts = {5, 5}},
        EmissionCase{.name = "ZeroLifespanEmitsNothing",
                     .maxParticles = 10,
                     .lifespan = 0,
                     .steps = {0.5f, 0.5f},
                     .counts = {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, CountsRepeatForTheSameSeed) {
    ParticleConfig c = burst(60, 0.8f, -1);
    // The varying lifespan is what makes the counts depend on the random sequence; with a fixed
    // one, different seeds would give equal counts.
    c.lifespanVariance = 0.6f;
    c.speed = 100;
    c.speedVariance = 50;
    director.random().seed(42);
    auto first = ParticleSystem::createWithConfig(c, "a");
    const auto a = countsOver(*first, 120, 1.0f / 60);
    // Seeding again puts the director's generator back at the start of the sequence, which the
    // first system has already used up in part.
    director.random().seed(42);
    auto second = ParticleSystem::createWithConfig(c, "b");
    EXPECT_EQ(countsOver(*second, 120, 1.0f / 60), a);
    director.random().seed(7);
    auto third = ParticleSystem::createWithConfig(c, "c");
    EXPECT_NE(countsOver(*third, 120, 1.0f / 60), a);
}

TEST_F(ParticlesTest, TheFrameLoopDrivesOnlyRunningSystems) {
    auto scene = engine::Scene::create();
    // The scene owns the system after this, and the pointer is only borrowed to read the count
    // later.
    auto* running = scene->addChild(ParticleSystem::createWithConfig(burst(10, 1, -1), "in"));
    auto outside = ParticleSystem::createWithConfig(burst(10, 1, -1), "out");
    director.runWithScene(scene);
    // Half a second at 10 particles a second leaves about five in the running system. The other
    // one was never added to the scene, so the loop does not update it.
    for (int i = 0; i < 30; ++i) director.mainLoop(1.0f / 60);
    EXPECT_GT(running->particleCount(), 0);
    EXPECT_EQ(outside->particleCount(), 0);
}

TEST_F(ParticlesTest, FiniteSystemStopsAndStaysInItsParent) {
    auto parent = engine::Node::create();
    auto* system = parent->addChild(ParticleSystem::createWithConfig(burst(20, 0.5f, 0.3f), "t"));
    // The rate is 20 / 0.5 = 40 a second, so about 12 particles are born before emission ends at
    // 0.3 s. The first is due at 0.025 s and lives until about 0.525 s, so at 0.4 s the system is
    // inactive but still has particles.
    countsOver(*system, 20, 0.02f);  // 0.4 s
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->particleCount(), 0);
    // Brings the total to 1 s, well past the 0.8 s at which the last particle dies.
    countsOver(*system, 30, 0.02f);  // everything has lived its half second
    EXPECT_EQ(system->particleCount(), 0);
    // A finished system does not detach itself, so whoever added it must remove it.
    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children()[0].get(), system);
}

TEST_F(ParticlesTest, MovingEmitterLeavesATrail) {
    FakeRenderDevice device;
    director.setRenderDevice(&device);
    auto scene = engine::Scene::create();
    auto* system = scene->addChild(ParticleSystem::createWithConfig(burst(100, 10, -1), "t"));
    system->setPosition(100, 100);
    // At 100 / 10 = 10 particles a second, each quarter second emits two. With a lifespan of 10 s
    // both groups are still alive when the scene is drawn.
    system->update(0.25f);
    system->setPosition(300, 100);
    system->update(0.25f);

    engine::Renderer renderer(&device);
    renderer.beginTarget({768, 1024});
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.flush();
    renderer.endTarget();
    // Screen rows run downwards: design y 100 is pixel row 923.
    EXPECT_EQ(FakeRenderDevice::pixel(device.screen(), 100, 923),
              (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(FakeRenderDevice::pixel(device.screen(), 300, 923),
              (engine::Color4B{255, 0, 0, 255}));
    // Halfway between the two stops nothing is drawn: emitted particles stay where they were born,
    // and the jump is not filled in.
    EXPECT_EQ(FakeRenderDevice::pixel(device.screen(), 200, 923), (engine::Color4B{0, 0, 0, 0}));
    // The device is a local of this test while the director belongs to the fixture and outlives
    // it, so the pointer must be cleared first.
    director.setRenderDevice(nullptr);
}

TEST_F(ParticlesTest, MissingOrMalformedFilesGiveNoSystem) {
    // Ends right after a key, with no value and no closing tags, so the file is found but cannot
    // be parsed.
    assets.write("broken.plist", std::string("<plist><dict><key>maxParticles</key>"));
    EXPECT_EQ(ParticleSystem::create("none.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
    EXPECT_EQ(events.logged("none.plist"), 1);
    EXPECT_EQ(events.logged("broken.plist"), 1);
}

// Supplies maxParticles, which the parser insists on, and a lifespan, so a case adds only the
// texture entries it is about.
std::string plistWith(const std::string& entries) {
    return "<plist><dict><key>maxParticles</key><real>10</real>"
           "<key>particleLifespan</key><real>1</real>" +
           entries + "</dict></plist>";
}

// Every byte of the RGBA pixels is 200; the tests tell images apart by size or name, not by
// content.
std::vector<uint8_t> pngOf(int w, int h) {
    engine::Image image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 200)};
    std::vector<uint8_t> out;
    engine::encodePng(image, out);
    return out;
}

// zlib's deflate with the given window bits: 15 + 16 is gzip, 15 a zlib stream.
std::vector<uint8_t> compressed(const std::vector<uint8_t>& in, int windowBits) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflate is called just once with Z_FINISH, so the buffer must hold the whole result. It is
    // cut down to total_out afterwards.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into a 24-bit number and writes it as four 6-bit letters, with "=" in place of
// letters that no input byte reaches. A single byte 200 gives the indices 50 and 0, so the result
// is "yA==".
std::string base64(const std::vector<uint8_t>& in) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const uint32_t n = uint32_t(in[i]) << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                           (i + 2 < in.size() ? in[i + 2] : 0);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
        // Text grows by four characters a round, and 76 is a multiple of four, so each line is hit
        // at exactly 76. The line break makes it 77, which starts the count again.
        if (out.size() % 77 == 76) out += '\n';  // designers wrap long data
    }
    return out;
}

struct EmbeddedCase {
    const char* name;
    std::string data;
    bool textured;
};

class ParticleEmbeddedTexture : public ParticlesTest,
                                public testing::WithParamInterface<EmbeddedCase> {};

TEST_P(ParticleEmbeddedTexture, IsDecodedWhenItCanBe) {
    const auto& c = GetParam();
    assets.write("fx.plist",
                 plistWith("<key>textureImageData</key><string>" + c.data + "</string>"));
    auto system = ParticleSystem::create("fx.plist");
    ASSERT_NE(system, nullptr);
    if (c.textured) {
        ASSERT_NE(system->texture(), nullptr);
        // Width and height differ so that swapping them would be noticed.
        EXPECT_EQ(system->texture()->size(), engine::Size(6, 3));
    } else {
        // Bad embedded data costs only the texture: the system is still created and the problem is
        // logged once.
        EXPECT_EQ(system->texture(), nullptr);
        EXPECT_EQ(events.logged("embedded"), 1);
    }
}

// The three good cases carry the same PNG, as gzip, as a zlib stream and uncompressed. CutShort
// keeps 40 characters, which are still valid base64 for 30 bytes, so that case fails after the
// base64 step and not in it.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ParticleEmbeddedTexture,
    testing::Values(
        EmbeddedCase{
            .name = "Gzip", .data = base64(compressed(pngOf(6, 3), 15 + 16)), .textured = true},
        EmbeddedCase{.name = "Zlib", .data = base64(compressed(pngOf(6, 3), 15)), .textured = true},
        EmbeddedCase{.name = "PlainPng", .data = base64(pngOf(6, 3)), .textured = true},
        EmbeddedCase{.name = "NotBase64", .data = "!!!!", .textured = false},
        EmbeddedCase{.name = "CutShort",
                     .data = base64(compressed(pngOf(6, 3), 15 + 16)).substr(0, 40),
                     .textured = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, TextureFileIsFirstLookedForBesideTheDefinition) {
    assets.write("fx/star.png", pngOf(2, 2));
    // A second file of the same name at the top of the search path; without it the test could not
    // show which place is tried first.
    assets.write("star.png", pngOf(8, 8));
    assets.write("fx/spark.plist",
                 plistWith("<key>textureFileName</key><string>star.png</string>"));
    auto system = ParticleSystem::create("fx/spark.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->name(), "fx/star.png");
    EXPECT_EQ(system->fileName(), "fx/spark.plist");
}

TEST_F(ParticlesTest, MissingTextureStillGivesASystem) {
    assets.write("p.plist", plistWith("<key>textureFileName</key><string>gone.png</string>"));
    auto system = ParticleSystem::create("p.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->texture(), nullptr);
    // As with bad embedded data, an absent texture file leaves a usable system and one log entry.
    EXPECT_EQ(events.logged("gone.png"), 1);
}

}  // namespace
