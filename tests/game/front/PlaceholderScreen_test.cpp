#include "front/PlaceholderScreen.h"

#include "FrontTestSupport.h"
#include "engine/Director.h"

using namespace fronttest;

namespace {

struct StandInCase {
    const char* name;
    std::shared_ptr<engine::Scene> (*scene)();
    // Seconds to wait before the back key is pressed; makeup_screen_playarea gets a full second,
    // the other two none.
    double keysAfter;
};
// clang-format off
const StandInCase kStandIns[] = {
    {.name = "Hair_Spa_Screen_Playarea", .scene = &PlaceholderScreen::scene<frame_values::Hair_Spa_Screen_Playarea>, .keysAfter = 0},
    {.name = "makeup_screen_playarea", .scene = &PlaceholderScreen::scene<frame_values::makeup_screen_playarea>, .keysAfter = 1.0},
    {.name = "Leg_Mahendi_Playarea", .scene = &PlaceholderScreen::scene<frame_values::Leg_Mahendi_Playarea>, .keysAfter = 0},
};
// clang-format on

class PlaceholderTest : public FrontTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(PlaceholderTest, CarriesTheActivitysFrameAndBackLeadsToTheHub) {
    director.replaceScene(GetParam().scene());
    frames(1);
    EXPECT_EQ(sceneName(), GetParam().name);
    advance(GetParam().keysAfter);
    back();
    EXPECT_EQ(sceneName(), "level_screen");
}

INSTANTIATE_TEST_SUITE_P(Activities, PlaceholderTest, ::testing::ValuesIn(kStandIns),
                         shelltest::ByName{});

}  // namespace
