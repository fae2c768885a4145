/*
 * Checks how a sprite takes its size and texture rectangle from a picture, what later texture
 * changes keep or replace, and how flipping alters the drawing. The pictures are put into the
 * director's texture cache by name before each test, so no files are read for them. Most tests
 * only query the sprite; the flip test also draws it through the renderer and looks at the texture
 * coordinates of the recorded vertices.
 */
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>

#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

using named::PrintTo;

using engine::Rect;
using engine::Size;
using engine::Sprite;
using testing_support::FakeRenderDevice;

// All bytes are 255, opaque white; the tests here depend on the sizes and not on the pixels.
engine::Image picture(int w, int h) {
    return {w, h, std::vector<uint8_t>(size_t(w * h) * 4, 255)};
}

class SpriteTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        // The two pictures differ in both width and height, so a test can tell which one a size
        // came from.
        director.textureCache().addImage("wide.png", picture(40, 20));
        director.textureCache().addImage("tall.png", picture(10, 30));
    }
    engine::Director director;
};

TEST_F(SpriteTest, TakesItsSizeFromThePictureAndCentresOnItsPosition) {
    auto s = Sprite::create("wide.png");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->textureName(), "wide.png");
    EXPECT_EQ(s->contentSize(), Size(40, 20));
    EXPECT_EQ(s->textureRect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(s->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    // The anchor is the centre, so the 40 x 20 box starts at 100 - 20 = 80 and 100 - 10 = 90.
    EXPECT_EQ(s->boundingBox(), Rect(80, 90, 40, 20));
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySprite) {
    // A missing picture still gives a sprite object, not null, so it can be queried: it has no
    // texture and no size.
    auto s = Sprite::create("nowhere.png");
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->textureName(), "");
    EXPECT_EQ(s->contentSize(), Size(0, 0));
}

TEST_F(SpriteTest, NewTextureKeepsRectAndSize) {
    auto s = Sprite::create("wide.png");
    // tall.png is 10 x 30, but the rectangle and size stay those of wide.png. A caller who wants
    // the new picture's size uses a display frame, as the next test does.
    s->setTexture("tall.png");
    EXPECT_EQ(s->textureName(), "tall.png");
    EXPECT_EQ(s->textureRect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(s->contentSize(), Size(40, 20));
}

TEST_F(SpriteTest, DisplayFrameSetsTextureAndRectTogether) {
    auto s = Sprite::create("wide.png");
    s->setDisplayFrame(engine::SpriteFrame::fromFile("tall.png"));
    EXPECT_EQ(s->textureName(), "tall.png");
    EXPECT_EQ(s->textureRect(), Rect(0, 0, 10, 30));
    EXPECT_EQ(s->contentSize(), Size(10, 30));
    // A frame made from a missing file is still returned; its null texture is the sign of failure.
    EXPECT_EQ(engine::SpriteFrame::fromFile("nowhere.png").texture, nullptr);
}

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    float leftU, topV;  // texture coordinates at the quad's top-left corner
};

// Test listings show the case by its name.
class SpriteFlip : public SpriteTest, public testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlip, MirrorsTheDrawingOnly) {
    FakeRenderDevice device;
    director.setRenderDevice(&device);
    auto scene = engine::Scene::create();
    auto* s = scene->addChild(Sprite::create("wide.png"));
    s->setPosition(100, 100);
    s->setFlippedX(GetParam().flipX);
    s->setFlippedY(GetParam().flipY);
    // Taken after the flips and compared again after the draw. The corner looked up below is that
    // of the unflipped sprite, so a flip that moved the quad would fail.
    const Rect box = s->boundingBox();

    engine::Renderer& r = director.renderer();
    r.beginTarget({768, 1024});
    scene->visit(r, engine::AffineTransform::identity());
    r.endTarget();
    ASSERT_EQ(device.drawCalls().size(), 1u);
    // The quad's top-left corner: design (80, 110), pixel (80, 914).
    bool found = false;
    // Looks the corner up by position, so the order of the vertices in the quad does not matter.
    // `found` fails the test if no vertex lies there, as the checks inside the loop would then
    // never run.
    for (const auto& v : device.drawCalls()[0].vertices) {
        if (v.x == 80 && v.y == 914) {
            found = true;
            EXPECT_EQ(v.u, GetParam().leftU);
            EXPECT_EQ(v.v, GetParam().topV);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(s->boundingBox(), box);
    // The device is local to this test and dies before the director, which must not keep a pointer
    // to it.
    director.setRenderDevice(nullptr);
}

// Unflipped, u is 0 at the left edge and v is 0 at the top. A flip in X puts the right edge of the
// picture, u = 1, on the left; a flip in Y puts its bottom edge, v = 1, at the top.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlip,
                         testing::Values(FlipCase{"None", false, false, 0, 0},
                                         FlipCase{"X", true, false, 1, 0},
                                         FlipCase{"Y", false, true, 0, 1},
                                         FlipCase{"Both", true, true, 1, 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
