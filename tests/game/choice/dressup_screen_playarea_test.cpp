/*
 * Exercises the dress-up screen with its nine categories of ten items each. Choosing a category
 * brings five of its icons to the side panel, and choosing an icon changes the matching worn layer
 * on the figure, pulses the icon and adds a particle burst to the screen. The tests check the
 * order in which nodes are built, the geometry of the shrunken figure layer, where bursts land and
 * that a fresh entry forgets earlier choices. Most go through choose(), which waits long enough
 * between steps for icons to arrive and the picker to accept the next tap.
 */
#include "choice/dressup_screen_playarea.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "ChoiceTestSupport.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shell/Globals.h"
#include "shell/Setting_Playarea.h"

using namespace shelltest;
using engine::Vec2;

namespace {

class DressupTest : public ChoiceScreenTest<dressup_screen_playarea> {
protected:
    // Looks up the running screen on each call, so it stays right after a test enters the screen a
    // second time.
    dressup_screen_playarea* screen() const { return running(); }
    // Category c on the side panel, then item k tapped where it stands; both pauses run out.
    void choose(int c, int k) {
        ItemPicker& p = screen()->picker;
        p.chooseCategory(c);
        frames(60);
        // Items 6 to 10 are on the second side page, which must be brought in before the icon can
        // be tapped.
        if (k > 5) {
            p.sideNext();
            frames(60);
        }
        tap(at(p.itemIcon(c, k)));
        frames(60);
    }
};

// Nodes without a name are left out, so indexes into the result count named children only.
std::vector<std::string> childNames(const engine::Node* parent) {
    std::vector<std::string> out;
    for (const auto& child : parent->children())
        if (!child->name().empty()) out.push_back(child->name());
    return out;
}

TEST_F(DressupTest, ElementsAreBuiltInTheirOrderWithTheOverlayLast) {
    dressup_screen_playarea* s = enter();
    ASSERT_NE(s, nullptr);
    const auto names = childNames(s);
    // Nine fixed nodes, 9 x 10 icons and the overlay, 100 in all.
    ASSERT_EQ(names.size(), 9u + 90u + 1u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11),
              (std::vector<std::string>{"background", "character_layer", "bottom_panel",
                                        "tool_prev_button", "tool_next_button", "panel_layer",
                                        "side_panel", "side_prev_arrow", "side_next_arrow",
                                        "item[1][1]", "item[2][1]"}));
    // The icons are built item by item across the categories: item 1 of all nine categories fills
    // indexes 9 to 17, and index 18 starts item 2.
    EXPECT_EQ(names[9 + 8], "item[9][1]");
    EXPECT_EQ(names[9 + 9], "item[1][2]");
    EXPECT_EQ(names.back(), "Setting_Playarea");
    auto* panel = dynamic_cast<SettingPanel*>(s->findByName("Setting_Playarea"));
    EXPECT_EQ(panel, Setting_PlayareaDressup);
    EXPECT_EQ(panel->localZOrder(), 5);
    // The panel layer is built long before the overlay but has the higher z order, 100 against 5.
    EXPECT_EQ(s->picker.panel_layer->localZOrder(), 100);
    EXPECT_FLOAT_EQ(s->picker.panel_layer->contentSize().width, 3);
    EXPECT_FLOAT_EQ(s->picker.panel_layer->contentSize().height, 1024.0f / 200);
    EXPECT_FLOAT_EQ(s->bottom_panel->scaleX(), 1.1f);
    EXPECT_FLOAT_EQ(s->picker.side_next_arrow->scaleY(), 0.8f);
}

TEST_F(DressupTest, FigureLayerIsShrunkAboutItsCentreOverTheWornLayersInTheirOrder) {
    dressup_screen_playarea* s = enter();
    EXPECT_FLOAT_EQ(s->character_layer->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(s->character_layer->scaleY(), 0.9f);
    EXPECT_EQ(s->character_layer->position(), Vec2(5, 0));
    // About the centre: the layer's middle stays where it was, its corner moves in.
    EXPECT_EQ(s->character_layer->convertToWorldSpace({192, 256}), Vec2(197, 256));
    // Shrinking to 0.9 about x 192 moves the left edge in by a tenth of 192, which is 19.2, and
    // the layer's own shift adds 5.
    EXPECT_NEAR(s->character_layer->convertToWorldSpace({0, 0}).x, 5 + 19.2, 1e-3);
    // The worn layers follow a stacking order of their own, not the category numbers, so
    // reordering them by number would break this list.
    EXPECT_EQ(childNames(s->character_layer),
              (std::vector<std::string>{"character", "worn[4]", "worn[3]", "worn[9]", "worn[1]",
                                        "worn[6]", "worn[7]", "worn[8]", "worn[2]", "worn[5]"}));
}

// Where the burst lands: the changed worn layer's own position, fractions dropped, used as a
// point of the screen (the layer's shift and shrink are not applied).
struct BurstCase {
    const char* name;
    int category;
    // Above 5, choose() has to turn to the second side page first, as it does for hair 10, earring
    // 7 and shoes 6.
    int k;
    Vec2 at;
    const char* worn;
};
class DressupBurst : public DressupTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(DressupBurst, LandsAtTheWornLayerChangedLast) {
    const BurstCase& c = GetParam();
    dressup_screen_playarea* s = enter();
    choose(c.category, c.k);
    EXPECT_EQ(s->picker.wornLayer(c.category)->textureName(), c.worn);
    // The expected points are whole numbers because the picker stores the burst position as
    // integers.
    EXPECT_EQ(s->picker.burst_x, int(c.at.x));
    EXPECT_EQ(s->picker.burst_y, int(c.at.y));
    const auto bursts = named("particle");
    ASSERT_FALSE(bursts.empty());
    EXPECT_DOUBLE_EQ(bursts.back().number("x"), c.at.x);
    EXPECT_DOUBLE_EQ(bursts.back().number("y"), c.at.y);
    EXPECT_DOUBLE_EQ(bursts.back().number("z"), 5);
    ASSERT_NE(s->burst_particle, nullptr);
    // The burst is a child of the screen, not of the figure layer, which is why the layer's shift
    // and scale do not act on it.
    EXPECT_EQ(s->burst_particle->parent(), s);
}

INSTANTIATE_TEST_SUITE_P(
    Worn, DressupBurst,
    ::testing::Values(BurstCase{"Dress", 1, 4, {380, 525}, "DressupView_Use_dress_04.png"},
                      BurstCase{"Hair", 2, 10, {353, 960}, "DressupView_Use_hair_010.png"},
                      BurstCase{"Eyelash", 3, 1, {352, 967}, "DressupView_Use_Lash_01.png"},
                      BurstCase{"Earring", 5, 7, {354, 920}, "DressupView_Use_Earring_07.png"},
                      BurstCase{"NoseRing", 7, 2, {377, 976}, "DressupView_Use_Nosering_02.png"},
                      BurstCase{"Bindi", 8, 3, {351, 988}, "DressupView_Use_Bindi_03.png"},
                      BurstCase{"Shoes", 9, 6, {325, 167}, "DressupView_Use_shoes_06.png"}),
    ByName{});

TEST_F(DressupTest, BurstMovesWithEachChoiceAndEarlierBurstsStay) {
    dressup_screen_playarea* s = enter();
    choose(9, 1);
    // Kept so that the second choice can be shown to make a new particle system and not move this
    // one.
    engine::ParticleSystem* first = s->burst_particle;
    choose(8, 1);
    EXPECT_EQ(s->picker.burst_x, 351);
    EXPECT_EQ(s->picker.burst_y, 988);
    EXPECT_NE(s->burst_particle, first);
    // The first burst still belongs to the screen after the second choice.
    EXPECT_EQ(first->parent(), s);
}

struct PulseCase {
    const char* name;
    int category;
    // The icon's own scale, to which the pulse must return. It differs by category: 0.7 for
    // eyeshadow, 0.8 for the other two cases.
    float settle;
};
class DressupPulse : public DressupTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(DressupPulse, EveryIconPulsesToSixTenthsThenBackToItsScale) {
    const PulseCase& c = GetParam();
    dressup_screen_playarea* s = enter();
    s->picker.chooseCategory(c.category);
    frames(60);
    engine::Sprite* icon = s->picker.itemIcon(c.category, 2);
    tap(at(icon));
    advance(0.2);
    // The low point is 0.6 whatever the icon's own scale is, so it is not a fixed fraction of that
    // scale.
    EXPECT_NEAR(icon->scaleX(), 0.6f, 1e-4);
    advance(0.2);
    EXPECT_FLOAT_EQ(icon->scaleX(), c.settle);
    EXPECT_FLOAT_EQ(icon->scaleY(), c.settle);
}

INSTANTIATE_TEST_SUITE_P(Icons, DressupPulse,
                         ::testing::Values(PulseCase{"Dress", 1, 0.8f},
                                           PulseCase{"Eyeshadow", 4, 0.7f},
                                           PulseCase{"Shoes", 9, 0.8f}),
                         ByName{});

TEST_F(DressupTest, NecklaceLeavesTheEyelashesInView) {
    dressup_screen_playarea* s = enter();
    choose(6, 2);
    // Category 6 must not hide any worn layer here, unlike the makeup screen, where a necklace
    // hides the eyelashes.
    for (int c = 1; c <= 9; ++c) EXPECT_TRUE(s->picker.wornLayer(c)->isVisible()) << c;
}

TEST_F(DressupTest, ReenteringStartsFromTheDefaults) {
    dressup_screen_playarea* s = enter();
    choose(1, 5);
    // Shows that the first visit really changed the state, so the zero found after re-entering
    // means something.
    EXPECT_EQ(s->picker.burst_x, 380);
    s = enter();
    EXPECT_EQ(s->picker.selected_category, 0);
    EXPECT_EQ(s->picker.down_next_var, 1);
    EXPECT_EQ(s->picker.burst_x, 0);
    EXPECT_EQ(s->picker.wornLayer(1)->textureName(), "DressupView_Use_dress_03.png");
    // Dress 5 had moved to a slot during the first visit. In the new screen it is back where icons
    // are made, out of view.
    EXPECT_EQ(s->picker.itemIcon(1, 5)->position(), Vec2(2000, 2000));
}

}  // namespace
