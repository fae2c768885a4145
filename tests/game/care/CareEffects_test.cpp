/*
 * Runs the completion effect on a bare node and checks what it leaves behind: a sound in the log,
 * a loaded particle system, and a child of the node with the given position and scale. A second
 * run on the same node shows how repeated effects share the one name.
 */
#include "care/CareEffects.h"

#include <memory>

#include "FrontTestSupport.h"
#include "engine/Director.h"
#include "engine/Node.h"

using namespace fronttest;
using engine::Vec2;

namespace {

class CompletionTest : public FrontTest {
protected:
    std::shared_ptr<engine::Node> screen = engine::Node::create();
};

TEST_F(CompletionTest, SoundThenStarBurstAtThePointScaledAtZZero) {
    engine::ParticleSystem* system = care::completionEffect(*screen, {384, 450}, 2, 0.5f);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(played("Particle_sound.mp3"), 1);
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].text("file"), "attrection_star.plist");
    EXPECT_TRUE(bursts[0].flag("loaded"));
    EXPECT_EQ(system->parent(), screen.get());
    EXPECT_EQ(system->name(), "effect_particle");
    EXPECT_EQ(system->localZOrder(), 0);
    EXPECT_EQ(system->position(), (Vec2{384, 450}));
    EXPECT_FLOAT_EQ(system->scaleX(), 2);
    EXPECT_FLOAT_EQ(system->scaleY(), 0.5f);
}

// The name moves to the newest burst, so a lookup by name finds the second one, while the first
// remains a child with an empty name.
TEST_F(CompletionTest, AnEarlierBurstStaysButGivesUpTheName) {
    engine::ParticleSystem* first = care::completionEffect(*screen, {10, 10}, 1, 1);
    engine::ParticleSystem* second = care::completionEffect(*screen, {20, 20}, 1, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->parent(), screen.get());
    EXPECT_EQ(first->name(), "");
    EXPECT_EQ(screen->findByName("effect_particle"), second);
    EXPECT_EQ(played("Particle_sound.mp3"), 2);
}

}  // namespace
