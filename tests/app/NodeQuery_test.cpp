/*
 * Pins down how scripts find nodes by name and what they can read from them. Lookup walks the tree
 * below the given root in drawing order, parent first and depth first, and a path narrows the
 * search to descendants of each part. The other tests check world boxes, visibility and
 * properties, which depend on the ancestors as well as on the node. Scenes are built by hand on
 * one director, which also holds the pictures for sprites.
 */
#include "player/NodeQuery.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace player {
namespace {

using engine::Node;
using engine::Vec2;

// The size matters only to the box tests; lookup tests take the default.
std::shared_ptr<Node> named(const char* name, float w = 10, float h = 10) {
    auto n = Node::create();
    n->setName(name);
    n->setContentSize({w, h});
    return n;
}

class NodeQueryTest : public testing::Test {
protected:
    // Declared before scene so that it outlives it: members are destroyed in reverse order, and
    // sprites in the scene use textures from this director's cache.
    engine::Director director;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();

    engine::Texture* picture(const char* name, int w, int h) {
        // Four bytes a pixel, all 255, so the picture is opaque white. The cast comes first in the
        // product so that it is computed in size_t and not in int.
        return director.textureCache().addImage(
            name, engine::Image{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)});
    }
};

TEST_F(NodeQueryTest, FirstMatchFollowsDrawingOrderNotAddingOrder) {
    Node* later = scene->addChild(named("twin"), 1);
    Node* earlier = scene->addChild(named("twin"), -1);
    EXPECT_EQ(findNode(scene.get(), "twin"), earlier);
    // Raising the order from -1 to 2 moves this twin behind the one at 1, so the answer must
    // change. A lookup that kept the order of an earlier search would fail here.
    earlier->setLocalZOrder(2);
    EXPECT_EQ(findNode(scene.get(), "twin"), later);
}

TEST_F(NodeQueryTest, ParentComesBeforeItsChildren) {
    Node* outer = scene->addChild(named("a"));
    outer->addChild(named("a"));
    EXPECT_EQ(findNode(scene.get(), "a"), outer);
}

// The leaf found lies three levels down, while another hangs directly under the scene. A
// breadth-first walk would return the shallow one.
TEST_F(NodeQueryTest, DepthFirstPrefersTheFirstSubtree) {
    Node* first = scene->addChild(named("box"));
    Node* deep = first->addChild(named("inner"))->addChild(named("leaf"));
    scene->addChild(named("leaf"));
    EXPECT_EQ(findNode(scene.get(), "leaf"), deep);
}

TEST_F(NodeQueryTest, PathPartsAreDescendantsNotOnlyChildren) {
    Node* panel = scene->addChild(named("panel"));
    Node* button = panel->addChild(named("menu"))->addChild(named("button"));
    scene->addChild(named("button"));
    EXPECT_EQ(findNode(scene.get(), "panel/button"), button);
}

// The first slot matches by name but has no item, so the search has to go back and try the next
// slot instead of giving up.
TEST_F(NodeQueryTest, PathSkipsAnEarlierMatchThatLacksTheRest) {
    scene->addChild(named("slot"));
    Node* second = scene->addChild(named("slot"));
    Node* item = second->addChild(named("item"));
    EXPECT_EQ(findNode(scene.get(), "slot/item"), item);
}

struct MissCase {
    const char* name;
    const char* path;
};
void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeQueryMissTest : public NodeQueryTest, public testing::WithParamInterface<MissCase> {};

TEST_P(NodeQueryMissTest, FindsNothing) {
    scene->setName("root");
    scene->addChild(named("a"))->addChild(named("b"));
    EXPECT_EQ(findNode(scene.get(), GetParam().path), nullptr);
}

// The root is left out even when its name fits, and path parts must go from ancestor to
// descendant. An empty part makes the whole path miss, wherever it stands: "a/" doesn't fall back
// to a.
INSTANTIATE_TEST_SUITE_P(Cases, NodeQueryMissTest,
                         testing::Values(MissCase{"unknown", "zzz"},
                                         MissCase{"root_is_not_a_candidate", "root"},
                                         MissCase{"reversed_path", "b/a"}, MissCase{"empty", ""},
                                         MissCase{"empty_part", "a//b"},
                                         MissCase{"trailing_slash", "a/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sprite is anchored at its middle, so at (5, 5) with size 10 it fills 0 to 10 in the parent.
// Scaled by 2 and moved by 100, that becomes a box of 20 at (100, 100) with its centre at (110,
// 110).
TEST_F(NodeQueryTest, WorldBoxGoesThroughEveryAncestor) {
    Node* parent = scene->addChild(named("parent", 100, 100));
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto sprite = engine::Sprite::createWithTexture(picture("pic.png", 10, 10));
    sprite->setPosition(5, 5);
    Node* child = parent->addChild(sprite);
    const engine::Rect box = worldBoundingBox(*child);
    EXPECT_EQ(box, engine::Rect(100, 100, 20, 20));
    EXPECT_EQ(nodeCentre(*child), Vec2(110, 110));
}

TEST_F(NodeQueryTest, SqueezedScreenLayerKeepsItsTopEdge) {
    // A screen layer anchored at the middle of its top edge, squeezed to 0.5 vertically.
    auto layer = engine::Layer::create();
    layer->setAnchorPoint({0.5f, 1.0f});
    layer->setScale(1, 0.5f);
    Node* screen = scene->addChild(layer);
    auto button = named("button", 100, 100);
    button->setPosition(0, 0);
    Node* b = screen->addChild(button);
    // The anchor sets the fixed point of the scaling but doesn't shift the layer. The top stays at
    // 1024, and half the height leaves the lower edge at 512. The button at the layer's origin
    // moves up with it and shrinks from 100 to 50.
    EXPECT_EQ(worldBoundingBox(*screen), engine::Rect(0, 512, 768, 512));
    EXPECT_EQ(worldBoundingBox(*b), engine::Rect(0, 512, 100, 50));
}

// The inner node's own flag stays true throughout, so the answer can change only through its
// parent.
TEST_F(NodeQueryTest, ShownNeedsEveryAncestorVisible) {
    Node* outer = scene->addChild(named("outer"));
    Node* inner = outer->addChild(named("inner"));
    EXPECT_TRUE(shownOnScreen(*inner));
    outer->setVisible(false);
    EXPECT_FALSE(shownOnScreen(*inner));
    EXPECT_FALSE(shownOnScreen(*outer));
}

TEST_F(NodeQueryTest, PropertiesAsScriptsReadThem) {
    auto sprite = engine::Sprite::createWithTexture(picture("boy1.png", 8, 4));
    sprite->setPosition(642.5f, -3);
    sprite->setScale(0.9f, 0.5f);
    sprite->setRotation(-2);
    sprite->setOpacity(128);
    sprite->setVisible(false);
    Node* s = scene->addChild(sprite, 7);
    // Positions and scales are stored as float and read as double. The expected value takes the
    // same route, because double(0.9f) isn't equal to 0.9.
    EXPECT_EQ(*nodeProperty(*s, "x"), Value(double(642.5f)));
    EXPECT_EQ(*nodeProperty(*s, "y"), Value(-3.0));
    EXPECT_EQ(*nodeProperty(*s, "scale_x"), Value(double(0.9f)));
    EXPECT_EQ(*nodeProperty(*s, "scale_y"), Value(0.5));
    EXPECT_EQ(*nodeProperty(*s, "rotation"), Value(-2.0));
    EXPECT_EQ(*nodeProperty(*s, "opacity"), Value(128.0));
    EXPECT_EQ(*nodeProperty(*s, "visible"), Value(false));
    EXPECT_EQ(*nodeProperty(*s, "z"), Value(7.0));
    EXPECT_EQ(*nodeProperty(*s, "texture"), Value(std::string("boy1.png")));
    // An unknown property gives an empty result, not a zero or an empty text that a script could
    // mistake for a value.
    EXPECT_FALSE(nodeProperty(*s, "colour"));
}

TEST_F(NodeQueryTest, TextureOfAButtonIsItsNormalPicture) {
    // Both pictures are in the cache before the item asks for them by name.
    picture("Play-Button.png", 4, 4);
    picture("Play-Pressed.png", 4, 4);
    auto item = engine::MenuItemImage::create("Play-Button.png", "Play-Pressed.png", nullptr);
    EXPECT_EQ(textureOf(*item), "Play-Button.png");
    EXPECT_EQ(textureOf(*named("plain")), "");
}

}  // namespace
}  // namespace player
