/*
 * Builds a small scene by hand, dumps it with dumpScene and looks for fragments of the resulting
 * JSON, so the order of unrelated fields stays free. A second test dumps default options, with no
 * root node and no state.
 */
#include "player/Dump.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace player {
namespace {

TEST(DumpTest, WritesSceneStateGlobalsAndTheTreeInDrawingOrder) {
    engine::Director director;
    auto scene = engine::Scene::create();
    auto* screen = scene->addChild(engine::Layer::create());
    screen->setName("Loading_Screen");
    auto back = engine::Node::create();
    back->setName("back \"quoted\"");
    back->setContentSize({10, 20});
    back->setPosition(1, 2);
    screen->addChild(std::move(back), 1);
    // A 2x2 image at four bytes a pixel needs 16 bytes.
    auto front = engine::Sprite::createWithTexture(director.textureCache().addImage(
        "girl1.png", engine::Image{2, 2, std::vector<uint8_t>(16, 255)}));
    front->setName("girl");
    front->setPosition(100, 50);
    // Added last but with the lower z, so insertion order and drawing order differ and the order
    // check below means something.
    screen->addChild(std::move(front), -1);

    const std::string json = dumpScene({.sceneClass = "Loading_Screen",
                                        .state = {{"page_index", 3.0}, {"panel_open", false}},
                                        .globals = {{"scale_view", double(0.9f)}},
                                        .root = scene.get()});

    EXPECT_NE(json.find("\"scene\": \"Loading_Screen\""), std::string::npos);
    EXPECT_NE(json.find("\"page_index\": 3"), std::string::npos);
    EXPECT_NE(json.find("\"panel_open\": false"), std::string::npos);
    // double(0.9f) is about 0.89999998; the dump must still print the short text of the float.
    EXPECT_NE(json.find("\"scale_view\": 0.9"), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"back \\\"quoted\\\"\""), std::string::npos);
    EXPECT_NE(json.find("\"texture\": \"girl1.png\""), std::string::npos);
    // Position minus anchor times size gives the corner: 100 - 0.5 * 2 = 99 and 50 - 0.5 * 2 = 49.
    EXPECT_NE(json.find("\"bbox\": [99, 49, 2, 2]"), std::string::npos);
    EXPECT_NE(json.find("\"anchor\": [0.5, 0.5]"), std::string::npos);
    EXPECT_NE(json.find("\"type\": \"Sprite\""), std::string::npos);
    // z -1 is drawn first, so it comes first.
    EXPECT_LT(json.find("\"girl\""), json.find("\"back"));
    EXPECT_EQ(json.back(), '\n');
}

// Without a root the tree is still written, as null, and an empty state as {}, so a reader finds
// both keys.
TEST(DumpTest, NoSceneGivesANullTree) {
    const std::string json = dumpScene({});
    EXPECT_NE(json.find("\"tree\": null"), std::string::npos);
    EXPECT_NE(json.find("\"state\": {}"), std::string::npos);
}

}  // namespace
}  // namespace player
