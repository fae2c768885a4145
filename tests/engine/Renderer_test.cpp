/*
 * Draws scenes through the renderer into a fake device and inspects the draw calls it recorded:
 * their vertices in target pixels, their colours and their textures. A draw runs from beginTarget
 * through the visit of the scene to endTarget, and the calls are examined after that. The design
 * area is 768 x 1024 and the device half as large, so on screen a design point (x, y) becomes
 * pixel (x / 2, 512 - y / 2). Each sprite or colour layer that is drawn adds six vertices, two
 * triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"

namespace {

using named::PrintTo;

using engine::Vec2;
using testing_support::FakeRenderDevice;

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        director.setRenderDevice(&device);
        // Puts two 10 x 10 pictures, 10 * 10 * 4 = 400 bytes each, into the cache under these
        // names, so sprites can be made from them without files.
        for (const char* name : {"a.png", "b.png"}) {
            director.textureCache().addImage(name, {10, 10, std::vector<uint8_t>(400, 255)});
        }
    }
    void TearDown() override { director.setRenderDevice(nullptr); }
    // Clears the record first, so a test that draws twice sees the calls of the last draw alone.
    void draw() {
        device.clearDrawCalls();
        engine::Renderer& r = director.renderer();
        r.beginTarget({768, 1024});
        scene->visit(r, engine::AffineTransform::identity());
        r.endTarget();
    }
    // The scene owns the new sprite; the pointer returned is valid while the sprite stays in it.
    engine::Sprite* sprite(const char* file, Vec2 at) {
        auto* s = scene->addChild(engine::Sprite::create(file));
        s->setPosition(at);
        return s;
    }
    size_t vertexCount() const {
        size_t n = 0;
        for (const auto& call : device.drawCalls()) n += call.vertices.size();
        return n;
    }

    FakeRenderDevice device{384, 512};  // half the design size
    engine::Director director;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

TEST_F(RendererTest, DrawsNothingWhereTheDeviceDropsTheDrawing) {
    sprite("a.png", {100, 100});
    // The second draw, with dropping off again, shows that the same scene does produce a call and
    // that the empty record was due to the device.
    device.setScreenDropped(true);
    draw();
    EXPECT_TRUE(device.drawCalls().empty());
    device.setScreenDropped(false);
    draw();
    EXPECT_EQ(device.drawCalls().size(), 1u);
}

TEST_F(RendererTest, MapsDesignPointsToTargetPixelsWithYFlipped) {
    scene->addChild(engine::LayerColor::create({10, 20, 30, 128}, {100, 50}))->setPosition(0, 0);
    draw();
    ASSERT_EQ(device.drawCalls().size(), 1u);
    const auto& v = device.drawCalls()[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(device.drawCalls()[0].texture, 0u);
    const auto [minX, maxX] =
        std::minmax_element(v.begin(), v.end(), [](auto& l, auto& r) { return l.x < r.x; });
    const auto [minY, maxY] =
        std::minmax_element(v.begin(), v.end(), [](auto& l, auto& r) { return l.y < r.y; });
    // The 100 x 50 layer at the origin becomes 50 x 25 pixels. Design y 0 is the bottom edge,
    // pixel 512, and design y 50 is pixel 512 - 25 = 487.
    EXPECT_EQ(minX->x, 0);
    EXPECT_EQ(maxX->x, 50);
    EXPECT_EQ(minY->y, 512 - 25);
    EXPECT_EQ(maxY->y, 512);
    EXPECT_EQ(v[0].color, (engine::Color4B{10, 20, 30, 128}));
}

TEST_F(RendererTest, BatchesNeighboursThatShareATexture) {
    sprite("a.png", {100, 100});
    sprite("a.png", {200, 100});
    sprite("b.png", {300, 100});
    sprite("a.png", {400, 100});
    draw();
    std::vector<uint32_t> textures;
    for (const auto& call : device.drawCalls()) textures.push_back(call.texture);
    const uint32_t a = director.textureCache().addImage("a.png")->handle();
    const uint32_t b = director.textureCache().addImage("b.png")->handle();
    // Only neighbours in drawing order are joined. Merging the last sprite into the first call
    // would draw it before b.png and change what covers what. Four sprites still give 4 * 6 = 24
    // vertices.
    EXPECT_EQ(textures, (std::vector<uint32_t>{a, b, a}));
    EXPECT_EQ(vertexCount(), 24u);
}

struct CullCase {
    const char* name;
    Vec2 position;  // of a 10 x 10 sprite
    bool drawn;
};

// Test listings show the case by its name.
class Culling : public RendererTest, public testing::WithParamInterface<CullCase> {};

TEST_P(Culling, SkipsWhatLiesWhollyOutsideTheTarget) {
    sprite("a.png", GetParam().position);
    draw();
    EXPECT_EQ(vertexCount(), GetParam().drawn ? 6u : 0u);
}

// The sprite reaches 5 units to each side of its position. At x 773.5 it starts at 768.5, past the
// edge at 768, and is skipped. At x -5 it ends exactly at 0, and at y 1029 it starts exactly at
// 1024: touching an edge counts as inside.
INSTANTIATE_TEST_SUITE_P(Positions, Culling,
                         testing::Values(CullCase{"Inside", {384, 512}, true},
                                         CullCase{"ParkedFarAway", {-5000, 9000}, false},
                                         CullCase{"JustOffTheRight", {773.5f, 512}, false},
                                         CullCase{"TouchingTheLeftEdge", {-5, 512}, true},
                                         CullCase{"TouchingTheTopEdge", {384, 1029}, true},
                                         CullCase{"HalfOut", {0, 0}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RendererTest, OffScreenTargetsKeepYUp) {
    engine::Renderer& r = director.renderer();
    // With false as the second argument y is scaled but not flipped: design y 1024 becomes 512,
    // where the screen mapping would give 0.
    r.beginTarget({768, 1024}, false);
    const engine::Vertex tri[3] = {{0, 0, 0, 0, {}}, {768, 0, 1, 0, {}}, {0, 1024, 0, 1, {}}};
    r.drawTriangles(0, tri, 3);
    r.endTarget();
    ASSERT_EQ(device.drawCalls().size(), 1u);
    const auto& v = device.drawCalls()[0].vertices;
    EXPECT_EQ(v[1].x, 384);
    EXPECT_EQ(v[1].y, 0);
    EXPECT_EQ(v[2].y, 512);
}

TEST_F(RendererTest, NoDeviceDrawsNothing) {
    // A renderer of its own, without a device; the director's renderer still has one, so the empty
    // record shows that nothing reached it by another way.
    engine::Renderer r(nullptr);
    sprite("a.png", {100, 100});
    r.beginTarget({768, 1024});
    scene->visit(r, engine::AffineTransform::identity());
    r.endTarget();
    EXPECT_TRUE(device.drawCalls().empty());
}

}  // namespace
