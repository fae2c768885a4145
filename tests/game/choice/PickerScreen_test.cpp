/*
 * Checks behaviour that several item-choosing screens share, running the same test body once per
 * screen name. Each scene is made from its name and handled as a plain Screen, so one fixture
 * serves different screen classes. The first group presses Back and follows the scene events to
 * the hub, and the second checks which picker variables each screen exposes to scripts.
 */
#include "choice/PickerScreen.h"

#include <string>

#include "ChoiceTestSupport.h"
#include "engine/Director.h"
#include "engine/Input.h"

using namespace shelltest;

namespace {

// The makeup and both dress-up screens leave for the hub the same way.
class ChoiceBackKey : public ChoiceScreenTest<Screen>,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(ChoiceBackKey, WaitsOneSecondThenLeavesForTheHubWithARadialWipe) {
    director.replaceScene(sceneOf(GetParam()));
    frames(1);
    ASSERT_NE(running(), nullptr);
    director.handleKeyReleased(engine::KeyBack);
    // Two frames are far less than the one-second wait, so the hub must not have been requested
    // yet.
    frames(2);
    EXPECT_EQ(named("scene").size(), 1u);  // only the screen's own scene
    // With the two frames above this makes 62, just over a second at 60 frames per second.
    frames(60);
    director.handleKeyReleased(engine::KeyBack);
    frames(1);
    const auto scenes = named("scene");
    // Back was pressed twice, yet there are only two events in all: index 0 is the screen's own
    // scene and index 1 the hub.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].text("name"), "level_screen");
    EXPECT_EQ(scenes[1].text("transition"),
              engine::transitionName(engine::Transition::RadialClockwise));
    EXPECT_DOUBLE_EQ(scenes[1].number("duration"), 1.0);
}
// The screen names double as test name suffixes, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ChoiceBackKey,
                         ::testing::Values("makeup_screen_playarea", "dressup_screen_playarea",
                                           "boy_dressup_screen_playarea"),
                         [](const auto& info) { return std::string(info.param); });

// Scripts read the picker's state by the names the design gives it, on the screens that have it.
struct StateCase {
    const char* screen;
    // toolPage stands for down_next_var, and burstPoint for burst_x and burst_y together.
    bool toolPage, burstPoint;
};
class PickerState : public ChoiceScreenTest<Screen>,
                    public ::testing::WithParamInterface<StateCase> {};

TEST_P(PickerState, IsExposedWhereTheScreenHasIt) {
    const StateCase& c = GetParam();
    director.replaceScene(sceneOf(c.screen));
    frames(1);
    ASSERT_NE(running(), nullptr);
    const auto& state = running()->state();
    EXPECT_TRUE(state.contains("selected_category"));
    // Comparing with the flag checks absence as well: a screen that exposes a variable it should
    // not have fails just like one that lacks it.
    EXPECT_EQ(state.contains("down_next_var"), c.toolPage);
    EXPECT_EQ(state.contains("burst_x"), c.burstPoint);
    EXPECT_EQ(state.contains("burst_y"), c.burstPoint);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, PickerState, ::testing::Values(
    StateCase{.screen = "makeup_screen_playarea", .toolPage = true, .burstPoint = false},
    StateCase{.screen = "dressup_screen_playarea", .toolPage = true, .burstPoint = true},
    StateCase{.screen = "boy_dressup_screen_playarea", .toolPage = false, .burstPoint = false},
    StateCase{.screen = "Hand_Mahendi_playarea", .toolPage = false, .burstPoint = true},
    StateCase{.screen = "Leg_Mahendi_Playarea", .toolPage = false, .burstPoint = true}),
    [](const auto& info) { return std::string(info.param.screen); });
// clang-format on

}  // namespace
