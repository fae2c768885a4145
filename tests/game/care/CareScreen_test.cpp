/*
 * Builds a minimal care screen from constant rows and drives the mask and drop helpers directly,
 * without touch input. The rows create the sprites and store them in the members of the screen;
 * the tests then hand a helper the rectangle of a tool and look at opacity, scale, visibility and
 * the log. Raising and lowering the mask move its opacity by a step and snap it to the end once a
 * threshold is passed. The drops change by timed actions, so those tests advance the clock before
 * they read a scale.
 */
#include "care/CareScreen.h"

#include <array>
#include <string>

#include "FrontTestSupport.h"
#include "engine/Director.h"

using namespace fronttest;
using care::ElementKind;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr care::PartDef kHand[] = {{.name = "cream_in_hand", .file = "Applier.png", .hand = true}};
constexpr care::ToolDef kTools[] = {
    {.number = 1,
     .panelName = "cream_in_panel",
     .panelFile = "Applier.png",
     .home = care::design(100, 100),
     .parts = kHand,
     .loop = {.file = "Cream_playing.mp3", .from = care::LoopFrom::FirstContact}}};

constexpr care::SpotDef kDropSpots[] = {{{100, 600}}, {{600, 600}}};
// One step changes the opacity by 3. Above 239 the mask jumps to 255, and below 50 it jumps to 0;
// the two limits themselves do not jump.
constexpr care::MaskStep kStep{.step = 3, .fullAbove = 239, .clearBelow = 50};

// The least a care screen is: a mask, dirt, two drops, one tool and a decoration on the panel.
class TestCare : public CareScreen {
public:
    // The array is handed over in the constructor body, when its slots are already initialised to
    // null. The build fills them later, and drops_dry and drops_full then judge them without being
    // passed the array.
    TestCare() : CareScreen({.name = "TestCare"}, kTools) { keepDrops(water_drop); }

    // Three slots serve two drops, because the spots are numbered from 1 and slot 0 stays null.
    // Code that walks the array must therefore skip null entries.
    std::array<engine::Sprite*, 3> water_drop{};
    engine::Sprite* mask = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* cream_in_panel = nullptr;

    using CareScreen::dryDrops;
    using CareScreen::lowerMask;
    using CareScreen::raiseMask;
    using CareScreen::swellDrops;

protected:
    bool build() override;
};

// Gives the Spots row a view of the slots to fill. The span does not own them, so it is valid only
// as long as the screen lives.
std::span<engine::Sprite*> drops(TestCare& s) {
    return s.water_drop;
}
// clang-format off
constexpr care::ElementDef<TestCare> kElements[] = {
    {.name = "dirt", .image = "Face-Dirty-Mask.png", .at = {384, 600}, .member = &TestCare::dirt},
    {.name = "mask", .image = "Face Mask.png", .at = {384, 600}, .z = 3, .opacity = 0, .visible = true, .member = &TestCare::mask},
    {.row = ElementKind::Spots, .name = "water_drop", .image = "Water_Drop.png", .scale = 0, .slots = &drops, .spots = kDropSpots},
    {.row = ElementKind::ToolParts, .tool = 1},
};
// The order of the rows is the order of the children on the panel layer, so the plate comes before
// the tool. The second row names only a tool number; its image and place come from kTools.
constexpr care::PanelRow<TestCare> kPanelRows[] = {
    {.name = "plate", .image = "Plate.png", .at = {300, 100}, .member = &TestCare::plate},
    {.tool = 1, .member = &TestCare::cream_in_panel},
};
// clang-format on

bool TestCare::build() {
    CareScreen::build();
    buildElements<TestCare>(*this, kElements);
    buildPanel<TestCare>(*this, kPanelRows);
    return true;
}

class CareScreenTest : public FrontTest {
protected:
    // The log is cleared after the screen is shown, so that the counts in a test cover only what
    // the test itself causes.
    TestCare* care() {
        TestCare* s = show<TestCare>();
        forget();
        return s;
    }
    static Rect over(const engine::Node* node) { return node->boundingBox(); }
    // A rectangle of one point far outside the view, which cannot meet the mask.
    static constexpr Rect kNowhere{{-5000, -5000}, {1, 1}};
};

TEST_F(CareScreenTest, BuildsItsRowsInOrderAndExposesTheGate) {
    TestCare* s = care();
    ASSERT_NE(s, nullptr);
    const auto& state = s->state();
    for (const char* name : {"tool_needto_use", "tool_using", "loop_sound_state", "unlock_delay"})
        EXPECT_TRUE(state.contains(name)) << name;
    EXPECT_EQ(s->tool_needto_use, 1);
    EXPECT_EQ(s->mask->localZOrder(), 3);
    EXPECT_EQ(s->mask->opacity(), 0);
    ASSERT_NE(s->water_drop[2], nullptr);
    EXPECT_EQ(s->water_drop[2]->name(), "water_drop[2]");
    // The second spot lands in slot 2, which shows the numbering from 1.
    EXPECT_EQ(s->water_drop[2]->position(), Vec2(600, 600));
    EXPECT_EQ(s->water_drop[0], nullptr);
    EXPECT_NE(s->tools.tool(1).hand(), nullptr);
    // The panel: a small clear layer at the bottom, the decoration first, then the tool.
    ASSERT_NE(s->panel_layer, nullptr);
    EXPECT_EQ(s->panel_layer->position(), Vec2(0, 10));
    EXPECT_EQ(s->panel_layer->localZOrder(), 100);
    EXPECT_EQ(s->panel_layer->contentSize().width, 6.0f);
    EXPECT_FLOAT_EQ(s->panel_layer->contentSize().height, 1024.0f / 300);
    ASSERT_EQ(s->panel_layer->children().size(), 2u);
    EXPECT_EQ(s->panel_layer->children()[0].get(), s->plate);
    EXPECT_EQ(s->panel_layer->children()[1].get(), s->cream_in_panel);
    EXPECT_EQ(s->cream_in_panel, s->tools.tool(1).panelSprite());
}

// One cream move over the mask, from an opacity: where it ends, and whether the effects stopped.
struct RaiseCase {
    const char* name;
    int from, to;
    bool stopsEffects;
};
// From 236 a step gives 239, which is not above the limit and stays. From 237 it gives 240, which
// is above it and becomes 255. A mask already at 255 stays there without stopping the effects a
// second time.
const RaiseCase kRaises[] = {
    {.name = "OneStepUp", .from = 0, .to = 3, .stopsEffects = false},
    {.name = "UpToTheThreshold", .from = 236, .to = 239, .stopsEffects = false},
    {.name = "PastTheThresholdIsFull", .from = 237, .to = 255, .stopsEffects = true},
    {.name = "FullStaysFull", .from = 255, .to = 255, .stopsEffects = false},
};

class RaiseMaskTest : public CareScreenTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseMaskTest, StepsTheOpacityAndStartsTheLoop) {
    const RaiseCase& c = GetParam();
    TestCare* s = care();
    s->mask->setOpacity(static_cast<uint8_t>(c.from));
    // The return value tells whether the cream met the mask, not whether the opacity changed: it
    // is true even for a mask that is already full.
    EXPECT_TRUE(s->raiseMask(s->tools.tool(1), over(s->mask), *s->mask, kStep));
    EXPECT_EQ(s->mask->opacity(), c.to);
    EXPECT_EQ(played("Cream_playing.mp3"), 1);
    EXPECT_EQ(logCount("opacity increase...."), c.stopsEffects ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Opacities, RaiseMaskTest, ::testing::ValuesIn(kRaises),
                         shelltest::ByName{});

TEST_F(CareScreenTest, ACreamAwayFromTheMaskDoesNothing) {
    TestCare* s = care();
    EXPECT_FALSE(s->raiseMask(s->tools.tool(1), kNowhere, *s->mask, kStep));
    EXPECT_EQ(s->mask->opacity(), 0);
    EXPECT_EQ(played("Cream_playing.mp3"), 0);
}

// One shower move over the mask: a clear mask leaves every drop full and the dirt hidden.
struct LowerCase {
    const char* name;
    int from, to;
    bool clear;
};
// From 53 a step gives 50, which is not below the limit and stays. From 52 it gives 49, which is
// below it and becomes 0.
const LowerCase kLowers[] = {
    {.name = "OneStepDown", .from = 255, .to = 252, .clear = false},
    {.name = "DownToTheThreshold", .from = 53, .to = 50, .clear = false},
    {.name = "PastTheThresholdIsClear", .from = 52, .to = 0, .clear = true},
};

class LowerMaskTest : public CareScreenTest, public ::testing::WithParamInterface<LowerCase> {};

TEST_P(LowerMaskTest, StepsTheOpacityAndClearsTheFace) {
    const LowerCase& c = GetParam();
    TestCare* s = care();
    s->mask->setOpacity(static_cast<uint8_t>(c.from));
    s->lowerMask(over(s->mask), *s->mask, kStep, *s->dirt);
    EXPECT_EQ(s->mask->opacity(), c.to);
    // No time is advanced before this check, so clearing the mask must fill the drops at once and
    // not by a timed action.
    EXPECT_EQ(s->drops_full(), c.clear);
    EXPECT_EQ(s->dirt->isVisible(), !c.clear);
}
INSTANTIATE_TEST_SUITE_P(Opacities, LowerMaskTest, ::testing::ValuesIn(kLowers),
                         shelltest::ByName{});

TEST_F(CareScreenTest, AClearMaskOrOneAwayIsLeftAlone) {
    TestCare* s = care();
    // The rectangle does meet the mask here, so only the opacity of 0 can stop the call. The
    // second call has an opacity to lower but no contact.
    s->lowerMask(over(s->mask), *s->mask, kStep, *s->dirt);  // opacity 0 already
    s->mask->setOpacity(100);
    s->lowerMask(kNowhere, *s->mask, kStep, *s->dirt);
    EXPECT_EQ(s->mask->opacity(), 100);
    EXPECT_TRUE(s->dirt->isVisible());
    EXPECT_EQ(logCount("intersects...."), 0);
}

// Only the drops a shower or towel meets change; the others keep the face unfinished.
TEST_F(CareScreenTest, DropsSwellAndDryWhereTheyAreMet) {
    TestCare* s = care();
    // Drops start at scale 0, which counts as dry.
    EXPECT_TRUE(s->drops_dry());
    s->swellDrops(over(s->water_drop[1]), 0.2f);
    // Waits longer than the 0.2 seconds of the swelling, so the scale has reached its end value.
    advance(0.3);
    EXPECT_EQ(s->water_drop[1]->scaleX(), 1.0f);
    EXPECT_EQ(s->water_drop[2]->scaleX(), 0.0f);
    // With one drop at scale 1 and the other at 0 the face is neither dry nor full; both questions
    // need all the drops to agree.
    EXPECT_FALSE(s->drops_dry());
    EXPECT_FALSE(s->drops_full());
    s->swellDrops(over(s->water_drop[2]), 0.2f);
    advance(0.3);
    EXPECT_TRUE(s->drops_full());
    s->dryDrops(over(s->water_drop[2]), 0.5f);
    advance(0.6);
    // Drop 2 has dried, but drop 1 is still swollen.
    EXPECT_FALSE(s->drops_dry());
    EXPECT_EQ(s->water_drop[2]->scaleX(), 0.0f);
}

}  // namespace
