/*
 * Opens the leg mehendi screen in a test director, drives it with taps and checks what the player
 * would see or hear. A tap on a category button brings that category's icons to five fixed slots,
 * and a tap on a slot changes that category's worn layer, plays a sound and sets off one particle
 * burst. The tests read the outcome from the recorded events, the picker and globals shared with
 * other screens. Events pile up from the moment the screen opens, so they are cleared just before
 * the action under test.
 */
#include "choice/Leg_Mahendi_Playarea.h"

#include <cstdlib>
#include <string>

#include "ChoiceTestSupport.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace shelltest;
using engine::Vec2;
using Leg = Leg_Mahendi_Playarea;

namespace {

constexpr float kSlotX = 55;
// Slot heights from the top down: slot 1 is at 765 and slot 5 at about 278. Slots count from 1, so
// slot 2 reads kSlotY[1].
constexpr float kSlotY[] = {765, 646.778198f, 526.975342f, 404.17746f, 278.38446f};

class LegMehendiTest : public ChoiceScreenTest<Leg> {
protected:
    // The 0.8 s after the tap lets the icons reach their slots, which the slot test needs because
    // its next tap goes to a fixed point.
    void tapNode(const engine::Node* node) {
        tap(at(node));
        advance(0.8);
    }
};

TEST_F(LegMehendiTest, SettingsPanelStaysWhereItIsBuiltAndOpensToTheRight) {
    setting_panel_open_mode = 1;  // left down by another screen
    Leg* s = enter();
    ASSERT_NE(s, nullptr);
    auto* panel = dynamic_cast<SettingPanel*>(s->findByName("Setting_Playarea"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, Setting_Playarealegmahendi);
    EXPECT_EQ(panel->localZOrder(), 5);
    EXPECT_EQ(panel->position(), Vec2(0, 0));
    // Entering must overwrite the 1 set above, or the panel would keep the mode of the previous
    // screen.
    EXPECT_EQ(setting_panel_open_mode, 3);
    tap({60, 960});
    advance(1.5);
    EXPECT_TRUE(panel->panel_open);
    // Opening moves this menu 480 to the right of the tapped spot, to x 540, and leaves its height
    // at 960.
    EXPECT_FLOAT_EQ(at(panel->panel_menus[5]).x, 60 + 480);
    EXPECT_FLOAT_EQ(at(panel->panel_menus[5]).y, 960);
}

// A tap on a slot chooses the one item standing there, whichever category and
// page it is.
struct SlotCase {
    const char* name;
    int category;
    bool pageTwo;
    // Page two continues the numbering, so slot 5 there holds item 10 and slot 2 holds item 7.
    int slot;  // 1 to 5
    const char* worn;
};
class LegMehendiSlot : public LegMehendiTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LegMehendiSlot, AppliesExactlyOneItem) {
    const SlotCase& c = GetParam();
    Leg* s = enter();
    tapNode(s->picker.categoryButton(c.category));
    if (c.pageTwo) tapNode(s->picker.side_next_arrow);
    events.clear();
    tap({kSlotX, kSlotY[c.slot - 1]});
    EXPECT_EQ(played("texture_change.mp3"), 1);
    EXPECT_EQ(named("particle").size(), 1u);
    // Clearing the events does not touch this counter, so a value of 1 also shows that the
    // category and arrow taps were not counted.
    EXPECT_EQ(FullScreen_ad, 1);
    EXPECT_EQ(s->picker.wornLayer(c.category)->textureName(), c.worn);
    // The category that was not tapped must still wear its first texture.
    const int other = c.category == Leg::Designs ? Leg::Ornaments : Leg::Designs;
    EXPECT_EQ(s->picker.wornLayer(other)->textureName(),
              other == Leg::Designs ? "Leg_Mahendi_Use_1.png" : "Leg_orna_Use_1.png");
}

INSTANTIATE_TEST_SUITE_P(
    Slots, LegMehendiSlot,
    ::testing::Values(
        SlotCase{"DesignSecondSlot", Leg::Designs, false, 2, "Leg_Mahendi_Use_2.png"},
        SlotCase{"DesignLastSlotPageTwo", Leg::Designs, true, 5, "Leg_Mahendi_Use_10.png"},
        SlotCase{"OrnamentMiddleSlot", Leg::Ornaments, false, 3, "Leg_orna_Use_3.png"},
        SlotCase{"OrnamentSecondSlotPageTwo", Leg::Ornaments, true, 2, "Leg_orna_Use_7.png"}),
    ByName{});

struct BurstCase {
    const char* name;
    int category;
    Vec2 at;  // the worn layer's position, truncated
};
class LegMehendiBurst : public LegMehendiTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(LegMehendiBurst, GoesOffOnTheWornLayerJustChanged) {
    const BurstCase& c = GetParam();
    Leg* s = enter();
    tapNode(s->picker.categoryButton(c.category));
    events.clear();
    tap(at(s->picker.itemIcon(c.category, 2)));
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0].number("x"), c.at.x);
    EXPECT_DOUBLE_EQ(bursts[0].number("y"), c.at.y);
    // The picker keeps the same whole-number point that the particle event reports.
    EXPECT_EQ(s->picker.burst_x, int(c.at.x));
    EXPECT_EQ(s->picker.burst_y, int(c.at.y));
}

INSTANTIATE_TEST_SUITE_P(Categories, LegMehendiBurst,
                         ::testing::Values(BurstCase{"Design", Leg::Designs, {400, 596}},
                                           BurstCase{"Ornament", Leg::Ornaments, {353, 464}}),
                         ByName{});

TEST_F(LegMehendiTest, ButtonsAboveTheViewAreWired) {
    Leg* s = enter();
    EXPECT_GT(s->video_button->boundingBox().minY(), 1024);
    EXPECT_GT(at(s->home_button).y, 1024);
    // The button is built above the 1024-high view, where no tap lands, so it is moved into view
    // to receive a real touch.
    s->video_button->setPosition(400, 500);
    events.clear();
    tap({400, 500});
    EXPECT_EQ(bridgeCalls("showVideo"), 1);
    advance(0.8);
    s->home_button->activate();
    frames(1);
    // One click from the video button and one from the home button, both since the last clear.
    EXPECT_EQ(played("click.mp3"), 2);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "HelloWorld");
}

}  // namespace
