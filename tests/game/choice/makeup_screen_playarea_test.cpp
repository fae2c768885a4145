/*
 * Covers what sets the makeup screen apart from the other choice screens: its own advertisement
 * count, the necklace that hides the eyelashes, and the defaults it returns to on each entry.
 * Choices are made by opening a category, waiting a second and tapping an icon, and the worn
 * layers and shared globals are then checked.
 */
#include "choice/makeup_screen_playarea.h"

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

namespace {

class MakeupTest : public ChoiceScreenTest<makeup_screen_playarea> {
protected:
    makeup_screen_playarea* screen() const { return running(); }
};

TEST_F(MakeupTest, SettingsOverlayLiesAtFiveAndIsKeptInItsGlobal) {
    makeup_screen_playarea* s = enter();
    ASSERT_NE(s, nullptr);
    auto* panel = dynamic_cast<SettingPanel*>(s->findByName("Setting_Playarea"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, Setting_PlayareaMakeup);
    EXPECT_EQ(panel->localZOrder(), 5);
    EXPECT_EQ(s->picker.panel_layer->localZOrder(), 100);
}

TEST_F(MakeupTest, CounterBroughtFromAnotherScreenBringsTheAdvertisementOnTheFirstTap) {
    FullScreen_ad = 15;  // counted up elsewhere
    makeup_screen_playarea* s = enter();
    tap(at(s->picker.categoryButton(1)));
    frames(60);
    tap({688.498901f, 660});  // eyeball 3 in slot 3
    // Here the advertisement comes on the tap that finds 15, and the counter goes on from 1.
    EXPECT_EQ(bridgeCalls("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

TEST_F(MakeupTest, NecklaceHidesTheEyelashesUntilAnEyelashIsChosen) {
    makeup_screen_playarea* s = enter();
    ItemPicker& p = s->picker;
    // It never turns the side page, so k must be between 1 and 5.
    auto choose = [&](int category, int k) {
        p.chooseCategory(category);
        frames(60);
        tap(at(p.itemIcon(category, k)));
        frames(60);
    };
    choose(8, 2);
    EXPECT_FALSE(p.wornLayer(2)->isVisible());
    choose(3, 1);
    // An item from another category must leave the eyelashes hidden. Only a choice in category 2
    // itself shows them again.
    EXPECT_FALSE(p.wornLayer(2)->isVisible());
    choose(2, 4);
    EXPECT_TRUE(p.wornLayer(2)->isVisible());
    EXPECT_EQ(p.wornLayer(2)->textureName(), "MakeupView_Use_EyeLash_04.png");
}

TEST_F(MakeupTest, ReenteringStartsFromTheDefaults) {
    makeup_screen_playarea* s = enter();
    s->picker.chooseCategory(6);
    frames(60);
    // The top slot, which holds hair 1 once category 6 is open.
    tap({688.498901f, 895.36908f});
    frames(60);
    EXPECT_EQ(s->picker.wornLayer(6)->textureName(), "MakeupView_Use_hair_01.png");
    s = enter();
    EXPECT_EQ(s->picker.selected_category, 0);
    EXPECT_EQ(s->picker.down_next_var, 1);
    // The default is hair 10, so the hair 1 chosen on the first visit was not carried over.
    EXPECT_EQ(s->picker.wornLayer(6)->textureName(), "MakeupView_Use_hair_010.png");
    EXPECT_EQ(s->picker.itemIcon(6, 1)->position(), Vec2(2000, 2000));
}

}  // namespace
