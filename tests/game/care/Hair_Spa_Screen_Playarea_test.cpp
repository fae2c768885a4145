// What the end-to-end scripts (tests/scripts/hairspa_*.qs) cannot reach: the two buttons that lie
// far above the view, the frame animations of the dryer, the drawing order and the settings panel.
#include "care/Hair_Spa_Screen_Playarea.h"

#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "engine/Director.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace fronttest;
using engine::Vec2;

namespace {

class HairSpaTest : public FrontTest {
protected:
    Hair_Spa_Screen_Playarea* spa() {
        Hair_Spa_Screen_Playarea* s = show<Hair_Spa_Screen_Playarea>();
        forget();
        return s;
    }
    void down(Vec2 at) { director.handleTouchDesign(engine::TouchPhase::Began, at); }
    void move(Vec2 at) { director.handleTouchDesign(engine::TouchPhase::Moved, at); }
    // Plays the four tools to their finish points quickly: the dryer is then in hand, moved once.
    void toTheDryer(Hair_Spa_Screen_Playarea* s) {
        s->foam->setOpacity(255);
        s->tool_needto_use = 4;
        s->panel_layer->setPosition(-768, 10);
        down(centreOf(s->dryer_in_panel));
        move({380, 600});
    }
};

// Moved into view, each far button does what it is there for.
struct FarButtonCase {
    const char* name;
    engine::Sprite* Hair_Spa_Screen_Playarea::*button;
    const char* sound;
    const char* bridge;  // null: none
    const char* scene;   // after 1.1 s
    const char* transition;
};
// clang-format off
const FarButtonCase kFarButtons[] = {
    {.name = "Menu", .button = &Hair_Spa_Screen_Playarea::menu_button, .sound = "done.mp3", .bridge = nullptr, .scene = "level_screen", .transition = "PageTurnBackward"},
    {.name = "More", .button = &Hair_Spa_Screen_Playarea::more_button, .sound = "click.mp3", .bridge = "moreGames", .scene = "Hair_Spa_Screen_Playarea", .transition = nullptr},
};
// clang-format on

class FarButtonTest : public HairSpaTest, public ::testing::WithParamInterface<FarButtonCase> {};

TEST_P(FarButtonTest, ActsWhenHit) {
    const FarButtonCase& c = GetParam();
    Hair_Spa_Screen_Playarea* s = spa();
    engine::Sprite* button = s->*c.button;
    EXPECT_GT(button->position().y, 9000);
    button->setPosition(384, 800);
    tap(button);
    EXPECT_EQ(played(c.sound), 1);
    if (c.bridge != nullptr) {
        EXPECT_EQ(bridgeCalls(c.bridge), 1);
    }
    advance(1.1);
    EXPECT_EQ(sceneName(), c.scene);
    const auto scenes = named("scene");
    if (c.transition == nullptr) {
        EXPECT_TRUE(scenes.empty());
    } else {
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].text("transition"), c.transition);
        EXPECT_DOUBLE_EQ(scenes[0].number("duration"), 1.0);
    }
}
INSTANTIATE_TEST_SUITE_P(Buttons, FarButtonTest, ::testing::ValuesIn(kFarButtons),
                         shelltest::ByName{});

// The dryer and the hair animate from the first move: 0.2 s and 0.5 s a frame.
struct FrameCase {
    const char* name;
    double after;  // seconds after the first move
    const char* dryer;
    const char* hair;
};
// clang-format off
const FrameCase kFrames[] = {
    {.name = "Start",            .after = 0.1,  .dryer = "Dryer-Use-1.png", .hair = "Dryer_hair-1.png"},
    {.name = "SecondDryerFrame", .after = 0.3,  .dryer = "Dryer-Use-2.png", .hair = "Dryer_hair-1.png"},
    {.name = "SecondHairFrame",  .after = 0.7,  .dryer = "Dryer-Use-2.png", .hair = "Dryer_hair-2.png"},
    {.name = "ThirdHairFrame",   .after = 1.1,  .dryer = "Dryer-Use-2.png", .hair = "Dryer_hair-3.png"},
    {.name = "HairOverAgain",    .after = 1.6,  .dryer = "Dryer-Use-1.png", .hair = "Dryer_hair-1.png"},
    {.name = "DryerOverAgain",   .after = 2.45, .dryer = "Dryer-Use-1.png", .hair = "Dryer_hair-2.png"},
};
// clang-format on

class DryerFrameTest : public HairSpaTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DryerFrameTest, Shows) {
    Hair_Spa_Screen_Playarea* s = spa();
    toTheDryer(s);
    advance(GetParam().after);
    EXPECT_EQ(s->dryer_in_hand->textureName(), GetParam().dryer);
    EXPECT_EQ(s->hair->textureName(), GetParam().hair);
}
INSTANTIATE_TEST_SUITE_P(Moments, DryerFrameTest, ::testing::ValuesIn(kFrames),
                         shelltest::ByName{});

TEST_F(HairSpaTest, TheFinishStopsEveryAnimationAndRestoresTheHair) {
    Hair_Spa_Screen_Playarea* s = spa();
    toTheDryer(s);
    for (int i = 0; i < 30; ++i) {
        move({380.0f + i, 600});
        advance(0.1);
    }
    advance(3.1);
    EXPECT_EQ(s->tool_needto_use, Hair_Spa_Screen_Playarea::kFinished);
    EXPECT_EQ(s->dryer_in_hand->numberOfRunningActions(), 0);
    EXPECT_EQ(s->hair->numberOfRunningActions(), 0);
    EXPECT_EQ(s->hair->textureName(), "hair_view_hair.png");
    advance(1);
    EXPECT_EQ(s->hair->textureName(), "hair_view_hair.png");
}

// What lies over what: the foam over the hair, the drops over the foam, the panel tools over the
// bottom panels, a tool in hand over the panel, the settings panel under the buttons.
TEST_F(HairSpaTest, DrawingOrder) {
    Hair_Spa_Screen_Playarea* s = spa();
    std::vector<std::string> order;
    for (const engine::Node* n : s->childrenInDrawingOrder()) order.push_back(n->name());
    const auto at = [&](const std::string& name) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << name << " is not drawn";
        return -1;
    };
    EXPECT_LT(at("hair"), at("foam"));
    EXPECT_LT(at("foam"), at("water_drop[1]"));
    EXPECT_LT(at("water_drop[25]"), at("Setting_Playarea"));
    EXPECT_LT(at("bottom_panel_high"), at("panel_layer"));
    EXPECT_LT(at("panel_layer"), at("applier_in_hand"));
    EXPECT_LT(at("Setting_Playarea"), at("video_button"));
    EXPECT_EQ(s->panel_layer->localZOrder(), 100);
}

TEST_F(HairSpaTest, KeepsItsSettingsPanelInTheGlobalAtZFive) {
    Hair_Spa_Screen_Playarea* s = spa();
    ASSERT_NE(Setting_Playareahair, nullptr);
    EXPECT_EQ(static_cast<engine::Node*>(Setting_Playareahair)->parent(), s);
    EXPECT_EQ(static_cast<engine::Node*>(Setting_Playareahair)->localZOrder(), 5);
}

}  // namespace
