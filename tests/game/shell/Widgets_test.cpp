/*
 * Tests the widget helpers on a live scene: naming and placing nodes, particle systems, the
 * endless pulse and the filling of numbers into picture names. The node tests share a fixture that
 * hands a fresh scene to the director and runs one frame first. They check the nodes themselves
 * and, for particles, the events collected by the base fixture. The picture name tests need no
 * engine and run from a table.
 */
#include "shell/Widgets.h"

#include <memory>

#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

using namespace shelltest;

namespace {

class WidgetsTest : public ShellTest {
protected:
    WidgetsTest() {
        // The scene member has its initialiser, so it exists before this body runs although it is
        // declared below.
        director.runWithScene(scene);
        frames(1);
    }
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

TEST_F(WidgetsTest, AddNamedTakesTheNameFromAnOlderChild) {
    engine::Node* first = addNamed(*scene, engine::Node::create(), "panel", 3);
    engine::Node* second = addNamed(*scene, engine::Node::create(), "panel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "");
    EXPECT_EQ(first->localZOrder(), 3);
    EXPECT_EQ(second->name(), "panel");
    EXPECT_EQ(scene->findByName("panel"), second);
    // A null node gives null back and must not take the name from the child that holds it.
    EXPECT_EQ(addNamed(*scene, std::shared_ptr<engine::Node>(), "panel"), nullptr);
    EXPECT_EQ(second->name(), "panel");
}

TEST_F(WidgetsTest, AParticleIsPlacedScaledNamedAndReported) {
    addParticleFiles({"burst.plist"});
    engine::ParticleSystem* system =
        addParticle(*scene, "burst.plist", {30, 40}, {2, 0.5f}, 7, "burst");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->name(), "burst");
    EXPECT_EQ(system->localZOrder(), 7);
    EXPECT_EQ(system->position(), (engine::Vec2{30, 40}));
    EXPECT_FLOAT_EQ(system->scaleX(), 2);
    EXPECT_FLOAT_EQ(system->scaleY(), 0.5f);
    const auto events = named("particle");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text("file"), "burst.plist");
    EXPECT_TRUE(events[0].flag("loaded"));
}

TEST_F(WidgetsTest, AParticleFileThatGivesNoSystemAddsNothingButIsReported) {
    const size_t before = scene->children().size();
    EXPECT_EQ(addParticle(*scene, "no such burst.plist", {5, 5}, {1, 1}, 3, "burst"), nullptr);
    // A failed load must leave no empty node behind, yet the event still carries the requested z.
    EXPECT_EQ(scene->children().size(), before);
    const auto events = named("particle");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].flag("loaded"));
    EXPECT_EQ(events[0].number("z"), 3);
}

TEST_F(WidgetsTest, PulseGoesToFirstThenToThenForever) {
    engine::Node* node = scene->addChild(engine::Node::create());
    // The factors multiply the base scale {2, 4}: 0.5 gives 1 and 2 after one second, 1.5 gives 3
    // and 6 after the next, and the third second returns to 0.5.
    pulseForever(*node, {.first = 0.5f, .then = 1.5f, .seconds = 1.0f}, {2, 4});
    advance(1.0);
    EXPECT_NEAR(node->scaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 2.0f, 1e-4);
    advance(1.0);
    EXPECT_NEAR(node->scaleX(), 3.0f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 6.0f, 1e-4);
    advance(1.0);
    EXPECT_NEAR(node->scaleX(), 1.0f, 1e-4);
}

// A negative b means the row calls pictureName with one number only; -1 is never filled into a
// name.
struct NameCase {
    const char* label;
    const char* family;
    int a, b;
    const char* expected;
};
class PictureNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureNames, FillTheNumbersAsTheyAre) {
    const NameCase& c = GetParam();
    const std::string name = c.b < 0 ? pictureName(c.family, c.a) : pictureName(c.family, c.a, c.b);
    EXPECT_EQ(name, c.expected);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, PictureNames, ::testing::Values(
    NameCase{"one", "Bird-%d.png", 3, -1, "Bird-3.png"},
    NameCase{"padded_ten", "X_0%d.png", 10, -1, "X_010.png"},
    NameCase{"only_the_first", "a%d_b%d.png", 1, -1, "a1_b%d.png"},
    NameCase{"two", "LevelScreen_Boy%d_Dress_Btn%d.png", 10, 8, "LevelScreen_Boy10_Dress_Btn8.png"},
    NameCase{"no_number", "Plate.png", 4, -1, "Plate.png"},
    NameCase{"other_specifiers_stay", "100%s_%d.png", 2, -1, "100%s_2.png"}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

}  // namespace
