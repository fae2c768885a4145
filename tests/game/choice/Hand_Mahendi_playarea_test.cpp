/*
 * Drives the Hand screen by taps and checks what it adds around its picker: the place of the
 * settings panel, the three shown flags, the point of the reward burst and the wiring of two
 * buttons. A test enters the screen, chooses a category where it needs one and clears the recorded
 * events before it acts, so the counts that follow belong to that one act. Time moves by frames.
 */
#include "choice/Hand_Mahendi_playarea.h"

#include <cstdlib>
#include <string>

#include "ChoiceTestSupport.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace shelltest;
using engine::Vec2;
using Hand = Hand_Mahendi_playarea;

namespace {

class HandMehendiTest : public ChoiceScreenTest<Hand> {
protected:
    // Taps a category button and lets the input pause run out.
    void choose(Hand* s, int category) {
        tap(at(s->picker.categoryButton(category)));
        // A tap sent while input is off would be lost, so the next tap has to come after this
        // wait.
        advance(0.8);
    }
};

struct PanelCase {
    const char* name;
    float height;  // of the window in points; sy = height / 1024
    // Both heights grow with sy: at 1024 the gear is 960 above the panel (-180 to 780), at 2048 it
    // is 1920 above it (-360 to 1560).
    float panelY;
    float gearY;  // on the screen
};
class HandMehendiPanel : public HandMehendiTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(HandMehendiPanel, SitsLowerThanOnTheOtherPlayAreas) {
    const PanelCase& c = GetParam();
    // Set before the screen is entered, so that it is built for this window height.
    director.openGLView()->setDesignResolutionSize(768, c.height,
                                                   engine::ResolutionPolicy::ExactFit);
    Hand* s = enter();
    ASSERT_NE(s, nullptr);
    auto* panel = dynamic_cast<SettingPanel*>(s->findByName("Setting_Playarea"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, Setting_Playareahandmahendi);
    EXPECT_EQ(panel->localZOrder(), 5);
    EXPECT_EQ(panel->position(), Vec2(0, c.panelY));
    EXPECT_FLOAT_EQ(at(panel->gear_button).y, c.gearY);
    // The gear answers where it is now.
    tap({60, c.gearY});
    EXPECT_TRUE(panel->panel_open);
}

INSTANTIATE_TEST_SUITE_P(Windows, HandMehendiPanel,
                         ::testing::Values(PanelCase{"DesignWindow", 1024, -180, 780},
                                           PanelCase{"TallWindow", 2048, -360, 1560}),
                         ByName{});

struct FlagsCase {
    const char* name;
    int category;
    int designs, ornaments, rings;
};
class HandMehendiFlags : public HandMehendiTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(HandMehendiFlags, OneFlagFollowsTheCategoryChosenLast) {
    const FlagsCase& c = GetParam();
    Hand* s = enter();
    // Choosing Rings first sets rings_shown, so the Designs and Ornaments cases also show that the
    // flag is cleared again. RingsAgain taps the same category twice and must keep it.
    choose(s, Hand::Rings);
    choose(s, c.category);
    EXPECT_EQ(s->designs_shown, c.designs);
    EXPECT_EQ(s->ornaments_shown, c.ornaments);
    EXPECT_EQ(s->rings_shown, c.rings);
}

INSTANTIATE_TEST_SUITE_P(Categories, HandMehendiFlags,
                         ::testing::Values(FlagsCase{"Designs", Hand::Designs, 1, 0, 0},
                                           FlagsCase{"Ornaments", Hand::Ornaments, 0, 1, 0},
                                           FlagsCase{"RingsAgain", Hand::Rings, 0, 0, 1}),
                         ByName{});

struct BurstCase {
    const char* name;
    int category;
    Vec2 at;  // the worn layer's position, truncated
};
class HandMehendiBurst : public HandMehendiTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(HandMehendiBurst, GoesOffOnTheWornLayerJustChanged) {
    const BurstCase& c = GetParam();
    Hand* s = enter();
    choose(s, c.category);
    events.clear();
    tap(at(s->picker.itemIcon(c.category, 4)));
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0].number("x"), c.at.x);
    EXPECT_DOUBLE_EQ(bursts[0].number("y"), c.at.y);
    EXPECT_DOUBLE_EQ(bursts[0].number("z"), 5);
    // The burst found by name under the screen is the very node the member points to; the cast
    // gives both sides of the comparison the same pointer type.
    EXPECT_EQ(static_cast<engine::Node*>(s->burst_particle), s->findByName("burst_particle"));
}

INSTANTIATE_TEST_SUITE_P(
    Categories, HandMehendiBurst,
    ::testing::Values(BurstCase{"DesignOnTheBackOfTheHand", Hand::Designs, {372, 360}},
                      BurstCase{"OrnamentOnTheBackOfTheHand", Hand::Ornaments, {374, 283}},
                      BurstCase{"RingOnTheFinger", Hand::Rings, {221, 462}}),
    ByName{});

TEST_F(HandMehendiTest, VideoButtonAboveTheViewIsWiredLikeTheOthers) {
    Hand* s = enter();
    // Where it stands no tap in the view reaches it.
    EXPECT_GT(s->video_button->boundingBox().minY(), 1024);
    // Brought into view so that a tap can land on it. Just its place changes, so the tap runs what
    // the screen wired to it.
    s->video_button->setPosition(400, 500);
    events.clear();
    tap({400, 500});
    EXPECT_EQ(bridgeCalls("showVideo"), 1);
    EXPECT_EQ(played("click.mp3"), 1);
    EXPECT_FALSE(director.isInputEnabled());
    // 47 frames at 60 a second are 0.783 s, one frame short of the pause.
    frames(47);
    EXPECT_FALSE(director.isInputEnabled());
    frames(1);  // 0.8 s
    EXPECT_TRUE(director.isInputEnabled());
}

TEST_F(HandMehendiTest, HomeButtonLeadsToTheMainMenuWithAClick) {
    Hand* s = enter();
    events.clear();
    // Runs the button's action directly, so the test does not depend on where the button stands.
    s->home_button->activate();
    frames(1);
    EXPECT_EQ(played("click.mp3"), 1);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "HelloWorld");
    EXPECT_EQ(scenes[0].text("transition"), engine::transitionName(engine::Transition::None));
}

}  // namespace
