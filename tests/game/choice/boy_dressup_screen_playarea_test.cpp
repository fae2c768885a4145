/*
 * Follows the boy's dress-up screen, which has one category of ten outfits and shows its side
 * panel as soon as it opens. Icons glide for 0.8 s between the place where they are made, the five
 * slots and a parking column far to the right, so the tests step the clock to exact moments of
 * that glide. Tapping an icon changes the boy's texture, pulses the icon, sets off a burst and
 * advances a counter that decides when an advertisement is shown. Each test calls enter() and
 * stores the result in the fixture before using the icon helper.
 */
#include "choice/boy_dressup_screen_playarea.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "ChoiceTestSupport.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace shelltest;
using engine::Vec2;

namespace {

// Slots run from top to bottom. Icon k of page one rests at index k - 1, and icon k of page two at
// index k - 6.
constexpr Vec2 kSlots[] = {{722.442993f, 806.51532f},
                           {722.442993f, 676.728943f},
                           {722.442993f, 551.934326f},
                           {722.442993f, 426.141296f},
                           {722.442993f, 295.356537f}};
// The other side page waits at the makeup panel's heights.
constexpr Vec2 kParking[] = {{6880.498901f, 895.36908f},
                             {6880.498901f, 778.56134f},
                             {6880.498901f, 660},
                             {6880.498901f, 543},
                             {6880.498901f, 426}};

class BoyDressupTest : public ChoiceScreenTest<boy_dressup_screen_playarea> {
protected:
    // The category is fixed at 1, the only one here, and k counts from 1 to 10 across both pages.
    engine::Sprite* icon(int k) const { return screen->picker.itemIcon(1, k); }

    // Null until the test body stores the entered screen, so icon() must not be called before
    // that.
    boy_dressup_screen_playarea* screen = nullptr;
};

// The fatal check on null leaves only this helper, not the calling test, which goes on to its next
// line.
void expectAt(const engine::Node* node, Vec2 p) {
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->position().x, p.x, 1e-3) << node->name();
    EXPECT_NEAR(node->position().y, p.y, 1e-3) << node->name();
}

TEST_F(BoyDressupTest, OneCategoryWithoutToolPanelTheBoyOnTheScreenLayer) {
    screen = enter();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> names;
    for (const auto& child : screen->children()) names.push_back(child->name());
    // Five fixed nodes, ten icons and the settings overlay, 16 in all. The icons start at index 5,
    // so the tenth is at 14.
    ASSERT_EQ(names.size(), 5u + 10u + 1u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"background", "character", "side_panel", "side_prev_arrow",
                                        "side_next_arrow", "item[1]"}));
    EXPECT_EQ(names[14], "item[10]");
    EXPECT_EQ(names.back(), "Setting_Playarea");
    EXPECT_EQ(screen->picker.selected_category, 1);
    // The boy is himself the worn layer of category 1, so choosing an outfit swaps the texture of
    // this very sprite.
    EXPECT_EQ(screen->character, screen->picker.wornLayer(1));
    EXPECT_EQ(screen->character->textureName(), "Boy_Dressup_Dress_7.png");
    EXPECT_EQ(screen->findByName("panel_layer"), nullptr);
    EXPECT_EQ(screen->findByName("tool_next_button"), nullptr);
    auto* panel = dynamic_cast<SettingPanel*>(screen->findByName("Setting_Playarea"));
    EXPECT_EQ(panel, Setting_PlayareaboyDressup);
    EXPECT_EQ(panel->localZOrder(), 5);
    // Only the arrow that leads somewhere is in view: on page one "next" stands at x 715 while
    // "previous" waits at x 1500.
    expectAt(screen->picker.side_next_arrow, {715, 170});
    expectAt(screen->picker.side_prev_arrow, {1500, 940});
    EXPECT_FLOAT_EQ(screen->picker.side_next_arrow->scaleX(), 0.7f);
}

TEST_F(BoyDressupTest, SidePanelFillsAsTheScreenOpensAndIconsCanBeTappedMidGlide) {
    screen = enter();
    // The glide began with the first frame: halfway after 0.4 s, from (2000, 895).
    advance(0.4 - 1.0 / 60);
    // Halfway between 2000 and 722.44 is about 1361, and for icon 1's height halfway between 895
    // and 806.5 is about 851.
    EXPECT_NEAR(icon(1)->position().x, (2000 + 722.442993) / 2, 0.5);
    EXPECT_NEAR(icon(1)->position().y, (895 + 806.51532) / 2, 0.5);
    EXPECT_NEAR(icon(5)->position().y, (895 + 295.356537) / 2, 0.5);
    // Just inside the right edge, icon 3 is still gliding and already takes a tap.
    advance(0.38);
    // 0.78 s of the 0.8 s have passed, which puts an evenly moving icon near x 754. The check
    // makes sure the icon's centre is still to the right of the tapped point.
    ASSERT_GT(icon(3)->position().x, 740);
    tap({740, icon(3)->position().y});
    EXPECT_EQ(screen->character->textureName(), "Boy_Dressup_Dress_3.png");
    advance(0.02);
    for (int k = 1; k <= 5; ++k) expectAt(icon(k), kSlots[k - 1]);
    // Page two has not been shown yet, so its icons are still where they were made.
    for (int k = 6; k <= 10; ++k) expectAt(icon(k), {2000, 895});
}

TEST_F(BoyDressupTest, SidePagesSwapBetweenTheBoysSlotsAndTheMakeupHeights) {
    screen = enter();
    // Longer than the 0.8 s glide, so page one is at rest before the pages are swapped.
    advance(1.0);
    screen->picker.sideNext();
    expectAt(screen->picker.side_next_arrow, {1500, 170});
    expectAt(screen->picker.side_prev_arrow, {715, 940});
    frames(1);
    // The first time page 2 is shown its icons come from where they were made.
    EXPECT_GT(icon(6)->position().x, 1900);
    advance(0.8);
    for (int k = 6; k <= 10; ++k) expectAt(icon(k), kSlots[k - 6]);
    // The page that leaves goes to the parking column in the same order, icon 1 at the top.
    for (int k = 1; k <= 5; ++k) expectAt(icon(k), kParking[k - 1]);
    screen->picker.sidePrev();
    expectAt(screen->picker.side_next_arrow, {715, 170});
    expectAt(screen->picker.side_prev_arrow, {1500, 940});
    advance(0.8);
    for (int k = 1; k <= 5; ++k) expectAt(icon(k), kSlots[k - 1]);
    // Once shown, page two parks in the column and does not return to (2000, 895). Both pages use
    // the same five parking places, in turn.
    for (int k = 6; k <= 10; ++k) expectAt(icon(k), kParking[k - 6]);
}

TEST_F(BoyDressupTest, OutfitPulsesToSevenTenthsAndBurstsAtTheBoysMiddle) {
    screen = enter();
    advance(1.0);
    tap(kSlots[1]);
    EXPECT_EQ(screen->character->textureName(), "Boy_Dressup_Dress_2.png");
    advance(0.2);
    // The pulse takes 0.2 s down to 0.7 and another 0.2 s back to the icon's own scale of 0.8.
    EXPECT_NEAR(icon(2)->scaleX(), 0.7f, 1e-4);
    advance(0.2);
    EXPECT_FLOAT_EQ(icon(2)->scaleY(), 0.8f);
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0].number("x"), 358);
    EXPECT_DOUBLE_EQ(bursts[0].number("y"), 560);
    EXPECT_DOUBLE_EQ(bursts[0].number("z"), 5);
}

// The counter is shared: it may enter this screen at any value.
struct ThresholdCase {
    const char* name;
    int before;
    int adverts;
    int after;
};
class BoyThreshold : public BoyDressupTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(BoyThreshold, AdvertisementOnlyOnTheTapThatFindsEight) {
    const ThresholdCase& c = GetParam();
    screen = enter();
    advance(1.0);
    // Set after the screen has opened, right before the tap, so that nothing done while opening
    // can change the starting value.
    FullScreen_ad = c.before;
    tap(kSlots[0]);
    EXPECT_EQ(bridgeCalls("AppLovin_FullAd"), c.adverts);
    EXPECT_EQ(FullScreen_ad, c.after);
}

// The counter is compared for equality: 8 brings the advertisement and restarts at 1, while 9
// passes by and becomes 10. The makeup screen reacts at 15 instead, so 15 must simply count on to
// 16 here.
INSTANTIATE_TEST_SUITE_P(Counter, BoyThreshold,
                         ::testing::Values(ThresholdCase{"Seven", 7, 0, 8},
                                           ThresholdCase{"Eight", 8, 1, 1},
                                           ThresholdCase{"Nine", 9, 0, 10},
                                           ThresholdCase{"FifteenIsNotTheBoys", 15, 0, 16}),
                         ByName{});

}  // namespace
