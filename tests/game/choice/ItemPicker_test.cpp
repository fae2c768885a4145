/*
 * Builds ItemPicker from small tables and drives it by taps and frames, to check both what a table
 * may vary and what stays common. A test hands a PickerConfig to show(), which leaves it in
 * PickerProbe::next, makes a scene whose screen holds just a picker, and runs one frame. Taps
 * travel from the director through the probe's onTouchBegan to the picker; the tests then read
 * back node places, textures, recorded events and the FullScreen_ad counter. The tables are
 * constexpr, so isValid can judge them at compile time.
 */
#include "choice/ItemPicker.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/Globals.h"
#include "shell/Screen.h"

using namespace shelltest;
using namespace picker;
using engine::Vec2;

namespace {

// --- a small picker of its own: three categories, two tool pages ------------------------------

// clang-format off
constexpr Category kThree[] = {
    {.number = 1, .icon = "a_icon_%d.png", .iconScale = 0.8f, .pulse = 0.5f, .wornFamily = "a_worn_%d.png", .wornDefault = "a_worn_1.png", .wornAt = {100.9f, 200.9f}, .button = "a_button.png", .buttonAt = {100, 630}},
    {.number = 2, .icon = "b_icon_%d.png", .iconScale = 1.0f, .pulse = 0.8f, .wornFamily = "b_worn_%d.png", .wornDefault = "b_worn_2.png", .wornAt = {-12.7f, 300.2f}, .button = "b_button.png", .buttonAt = {100, 430}},
    {.number = 3, .icon = "c_icon_%d.png", .iconScale = 0.6f, .pulse = 0.4f, .wornFamily = "c_worn_%d.png", .wornDefault = "c_worn_3.png", .wornAt = {300, 500}, .button = "c_button.png", .buttonAt = {100, 230}},
};
// None of these four orders is 1, 2, 3, so a picker that simply counted up would fail the order
// tests. The item tap order starts with 3, which lets category 3 win a tap on overlapping icons.
constexpr int kWornOrder[] = {2, 1, 3};
constexpr int kWornBuildOrder[] = {3, 1, 2};
constexpr int kItemBuildOrder[] = {2, 3, 1};
constexpr int kItemTapOrder[] = {3, 1, 2};
// One touch runs its tests in this order. With Categories last, an icon brought in by a category
// tap cannot be hit by that same touch; kButtonsFirst turns this round.
constexpr Test kBottomLast[] = {Test::ToolNext, Test::ToolPrev, Test::SideNext, Test::SidePrev, Test::Items, Test::Categories};
constexpr Test kButtonsFirst[] = {Test::Categories, Test::SideNext, Test::SidePrev, Test::Items};
constexpr Test kNoButtons[] = {Test::SideNext, Test::SidePrev, Test::Items};

// At scale 1 a button stands at xScaled + xPlain in the panel: category 3 at 768 + 150 = 918,
// which the page slide of 768 brings to 150 on the screen.
constexpr ToolPanelButton kToolButtons[] = {
    {.page = 1, .category = 1, .xScaled = 150, .xPlain = 0},
    {.page = 1, .category = 2, .xScaled = 450, .xPlain = 0},
    {.page = 2, .category = 3, .xScaled = 768, .xPlain = 150},
};
// A step applies when both the tap and the value it leads to match. Next arriving at 1, or Prev
// arriving at 0, matches neither entry: the value changes and nothing moves.
constexpr ToolPageStep kToolSteps[] = {
    {.tap = ToolTap::Next, .value = 2, .movesPrev = true, .prevTo = {40, 150}, .movesNext = true, .nextTo = {7000, 150}},
    {.tap = ToolTap::Prev, .value = 1, .movesPrev = true, .prevTo = {-40, 150}, .movesNext = true, .nextTo = {720, 150}},
};
// clang-format on

constexpr SidePanelConfig kSide{
    .frame = "frame.png",
    .frameAt = {680, 650},
    .prevImage = "prev.png",
    .nextImage = "next.png",
    .arrowScale = 0.5f,
    .atBuild = {.next = {7150, 315}, .prev = {1500, 940}},
    .onCategory = {.next = {683.5f, 315}, .prev = {1500, 315}},
    .onNext = {.next = {1500, 315}, .prev = {683.5f, 986}},
    .onPrev = {.next = {683, 315}, .prev = {1500, 986}},
    .slots = {{{690, 900}, {690, 780}, {690, 660}, {690, 540}, {690, 420}}},
    .pageParking = {{{6900, 900}, {6900, 780}, {6900, 660}, {6900, 540}, {6900, 420}}},
    .otherParking = {6900, 900},
    .start = {2000, 2000},
    .glide = 0.8f,
};

constexpr PickerConfig kBase{
    .categories = kThree,
    .wornOrder = kWornOrder,
    .wornBuildOrder = kWornBuildOrder,
    .itemBuildOrder = kItemBuildOrder,
    .itemTapOrder = kItemTapOrder,
    .touchOrder = kBottomLast,
    .buttons = CategoryButtons::ToolPanel,
    .tool = {.widthScaled = 2,
             .at = {0, 10},
             .buttonFamily = "tool_button_%d.png",
             .buttonY = 100,
             .buttons = kToolButtons,
             .prevImage = "tool_prev.png",
             .nextImage = "tool_next.png",
             .prevAt = {-40, 150},
             .nextAt = {720, 150},
             .pages = 2,
             .steps = kToolSteps},
    .side = kSide,
    .visibility = {.hider = 3, .hidden = 2},
    .adThreshold = 15,
};
static_assert(isValid(kBase));

// Copies kBase, lets the caller change the copy and returns it, so a table states just what sets
// it apart. Fields given an array keep a view of it (kThree and kOnly differ in length), so those
// arrays must live as long as the table.
template <class F>
constexpr PickerConfig variant(F change) {
    PickerConfig c = kBase;
    change(c);
    return c;
}

constexpr PickerConfig kUniformPulse = variant([](PickerConfig& c) {
    c.pulseRule = PulseRule::Uniform;
    c.uniformPulse = 0.6f;
});
constexpr PickerConfig kNoVisibilityRule = variant([](PickerConfig& c) { c.visibility = {}; });
constexpr PickerConfig kBurstOnWorn =
    variant([](PickerConfig& c) { c.burst = BurstRule::WornLayer; });
constexpr PickerConfig kThresholdEight = variant([](PickerConfig& c) { c.adThreshold = 8; });
constexpr PickerConfig kButtonsOnScreen = variant([](PickerConfig& c) {
    c.buttons = CategoryButtons::OnScreen;
    // Without a tool panel there are no page arrows to hit, so this order leaves ToolNext and
    // ToolPrev out.
    c.touchOrder = kButtonsFirst;
    // With a glide of 0 icons are in place at once, which lets one touch choose a category and
    // then hit an icon it brought.
    c.side.glide = 0;
});
constexpr Category kOnly[] = {
    {.number = 1,
     .icon = "b_icon_%d.png",
     .iconScale = 0.8f,
     .pulse = 0.7f,
     .wornFamily = "b_worn_%d.png",
     .wornDefault = "b_worn_7.png",
     .wornAt = {384, 512},
     .wornName = "character"},
};
constexpr int kOne[] = {1};
constexpr PickerConfig kSingleCategory = variant([](PickerConfig& c) {
    c.categories = kOnly;
    // All four orders are replaced together, because those of kBase name categories 2 and 3, which
    // kOnly does not have.
    c.wornOrder = c.wornBuildOrder = c.itemBuildOrder = c.itemTapOrder = kOne;
    c.touchOrder = kNoButtons;
    c.buttons = CategoryButtons::None;
    // The y of 895 differs from slot 1's 900, so the halfway check sees y move as well as x.
    c.side.start = {2000, 895};
});
static_assert(isValid(kUniformPulse) && isValid(kBurstOnWorn) && isValid(kButtonsOnScreen) &&
              isValid(kSingleCategory));
// A tap order that names a category twice is refused at compile time.
constexpr int kTwice[] = {1, 1, 3};
// The length is still three; what makes the order invalid is the repeated 1, which leaves category
// 2 out.
static_assert(!isValid(variant([](PickerConfig& c) { c.itemTapOrder = kTwice; })));

// burstPosition is the point the ScreenPoint burst case expects, where the table does not send the
// burst to a worn layer.
constexpr ScreenValues kProbeValues{
    .name = "PickerProbe", .keys = Keys::AfterOneSecond, .burstPosition = {358, 560}};

// A screen that is nothing but a picker; the test picks its table before building it.
class PickerProbe : public Screen {
public:
    // createScene is given no argument for the screen, so the table is passed through this
    // pointer. The constructor reads it, so it must be set before createScene, as show() does.
    static inline const PickerConfig* next = &kBase;

    // The callbacks capture this and use members, so they may run only once those members exist.
    // chosen is declared after picker and is constructed later, so categoryChosen must not be
    // called from the picker's constructor.
    PickerProbe()
        : Screen(kProbeValues),
          picker(*this, *next,
                 {.inputOffFor = [this](float seconds) { inputOffFor(seconds); },
                  .burst = [this] { rewardBurst(picker.burstPoint()); },
                  .categoryChosen = [this](int c) { chosen.push_back(c); }}) {}

    ItemPicker picker;
    std::vector<int> chosen;  // what the picker told the screen

protected:
    bool build() override {
        exposeState("down_next_var", &picker.down_next_var);
        exposeState("selected_category", &picker.selected_category);
        picker.buildWorn(this);
        picker.buildCategoryButtons();
        // Page arrows belong to the ToolPanel kind alone; with the single-category table a test
        // expects no tool_next_button.
        if (picker.config().buttons == CategoryButtons::ToolPanel) picker.buildToolButtons();
        picker.buildSidePanel();
        picker.buildItems();
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override {
        picker.touchBegan(touch_point);
        return true;
    }
};

// Pictures of a known size, so that the icons and buttons can be hit.
void writePicture(const TempDir& dir, const std::string& name, int w, int h) {
    // Four bytes to a pixel, all 255, which is opaque white; the tests depend on the size, not the
    // look.
    engine::Image image{
        .width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w * h * 4), 255)};
    std::vector<uint8_t> png;
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves just this one, so
    // the caller goes on without the picture.
    ASSERT_TRUE(engine::encodePng(image, png));
    // The length goes with the pointer because PNG data contains zero bytes, which would end a
    // plain C string early.
    dir.write(name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

class ItemPickerTest : public ShellTest {
protected:
    // Writes the pictures before a screen is made, since node sizes come from them. An icon is at
    // most 100 high on the screen (scale 1.0) and the slots are 120 apart, so a tap on one icon
    // misses its neighbours.
    ItemPickerTest() {
        for (const char* family : {"a", "b", "c"}) {
            for (int k = 1; k <= kItems; ++k) {
                writePicture(assets, std::string(family) + "_icon_" + std::to_string(k) + ".png",
                             100, 100);
                writePicture(assets, std::string(family) + "_worn_" + std::to_string(k) + ".png",
                             60, 40);
            }
            writePicture(assets, std::string(family) + "_button.png", 80, 80);
        }
        for (int k = 1; k <= 3; ++k)
            writePicture(assets, "tool_button_" + std::to_string(k) + ".png", 120, 80);
        for (const char* name :
             {"frame.png", "prev.png", "next.png", "tool_prev.png", "tool_next.png"})
            writePicture(assets, name, 80, 80);
        addParticleFiles({"like.plist", "ToolCompleteParticle.plist", "dress.plist"});
    }
    // The director outlives the recorded events; a screen dropped with it may still log.
    ~ItemPickerTest() override { director.setEventSink({}); }

    // The returned picker belongs to the new scene's screen, so it must not be used after another
    // scene replaces it. The one frame run here also counts as the first frame of any glide or
    // pulse started while building, which is why some tests wait 1/60 s less.
    ItemPicker& show(const PickerConfig& config) {
        PickerProbe::next = &config;
        director.replaceScene(Screen::createScene<PickerProbe>());
        frames(1);
        probe = dynamic_cast<PickerProbe*>(director.runningScene()->findByName("PickerProbe"));
        return probe->picker;
    }
    void tap(Vec2 p) {
        director.handleTouchDesign(engine::TouchPhase::Began, p);
        director.handleTouchDesign(engine::TouchPhase::Ended, p);
    }
    void tapNode(const engine::Node* node) {
        // Converting through the parent hits a tool panel button where the slide has put it. A
        // point outside the view is sent just the same: category 3's button is at x 918 until the
        // panel slides.
        tap(node->parent()->convertToWorldSpace(node->position()));
    }
    // Taps category button `c` and lets the glide and the input pause run out.
    void chooseCategory(int c) {
        tapNode(probe->picker.categoryButton(c));
        // 1.0 s covers the longer of the two, the 0.8 s glide; the input pause is 0.7 s.
        advance(1.0);
    }
    int played(std::string_view sound) const {
        int n = 0;
        for (const auto& e : named("sound"))
            if (e.text("name") == sound) ++n;
        return n;
    }
    engine::Node* node(std::string_view name) const { return probe->findByName(name); }

    PickerProbe* probe = nullptr;
};

void expectAt(const engine::Node* node, Vec2 p) {
    // A failed ASSERT leaves this helper and not the calling test, but it does keep a null node
    // from being read below.
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->position().x, p.x, 1e-3) << node->name();
    EXPECT_NEAR(node->position().y, p.y, 1e-3) << node->name();
}

// --- the per-screen differences are configuration ----------------------------------------------

struct PulseCase {
    const char* name;
    const PickerConfig* config;
    int category;
    float bottom;  // scale at the bottom of the pulse
};
class PickerPulse : public ItemPickerTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PickerPulse, TappedIconPulsesToItsRuleThenBackToItsScale) {
    const PulseCase& c = GetParam();
    ItemPicker& p = show(*c.config);
    chooseCategory(c.category);
    tapNode(p.itemIcon(c.category, 2));
    advance(0.2);
    // The pulse value is a scale to reach, not a factor: category 3 has icon scale 0.6 and goes
    // down to 0.4, not to 0.6 · 0.4 = 0.24. Under the uniform rule its bottom is 0.6, where it
    // already stands.
    EXPECT_NEAR(p.itemIcon(c.category, 2)->scaleX(), c.bottom, 1e-4);
    EXPECT_NEAR(p.itemIcon(c.category, 2)->scaleY(), c.bottom, 1e-4);
    advance(0.2);
    // kThree lists categories 1 to 3 in order, hence the index one lower than the number.
    const float f = kThree[c.category - 1].iconScale;
    EXPECT_FLOAT_EQ(p.itemIcon(c.category, 2)->scaleX(), f);
}

INSTANTIATE_TEST_SUITE_P(Rules, PickerPulse,
                         ::testing::Values(PulseCase{"PerCategoryPulse", &kBase, 2, 0.8f},
                                           PulseCase{"PerCategoryPulseOfAnother", &kBase, 3, 0.4f},
                                           PulseCase{"UniformPulse", &kUniformPulse, 2, 0.6f},
                                           PulseCase{"UniformPulseOfAnother", &kUniformPulse, 3,
                                                     0.6f}),
                         ByName{});

struct VisibilityCase {
    const char* name;
    const PickerConfig* config;
    std::vector<int> chosen;  // categories whose item 1 is chosen, in turn
    bool visible;             // worn layer 2 afterwards
};
class PickerVisibility : public ItemPickerTest,
                         public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(PickerVisibility, HiderHidesTheHiddenLayerUntilItsOwnItem) {
    const VisibilityCase& c = GetParam();
    ItemPicker& p = show(*c.config);
    for (int category : c.chosen) {
        chooseCategory(category);
        tapNode(p.itemIcon(category, 1));
        // Lets the input pause of the item tap run out; otherwise the next category tap would be
        // dropped.
        advance(1.0);
    }
    EXPECT_EQ(p.wornLayer(2)->isVisible(), c.visible);
    EXPECT_TRUE(p.wornLayer(1)->isVisible());
    EXPECT_TRUE(p.wornLayer(3)->isVisible());
}

// {3, 1, 3} shows that neither another category's item nor the hider's own brings layer 2 back,
// and {3, 1, 2} that an item of category 2 does.
INSTANTIATE_TEST_SUITE_P(
    Rules, PickerVisibility,
    ::testing::Values(VisibilityCase{"HiderHides", &kBase, {3}, false},
                      VisibilityCase{"OthersLeaveItHidden", &kBase, {3, 1, 3}, false},
                      VisibilityCase{"HiddenOwnItemShows", &kBase, {3, 1, 2}, true},
                      VisibilityCase{"NoRuleNeverHides", &kNoVisibilityRule, {3}, true}),
    ByName{});

struct BurstCase {
    const char* name;
    const PickerConfig* config;
    int category;
    Vec2 at;
};
class PickerBurst : public ItemPickerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(PickerBurst, LandsWhereTheRuleSays) {
    const BurstCase& c = GetParam();
    ItemPicker& p = show(*c.config);
    chooseCategory(c.category);
    events.clear();
    tapNode(p.itemIcon(c.category, 4));
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0].number("x"), c.at.x);
    EXPECT_DOUBLE_EQ(bursts[0].number("y"), c.at.y);
    EXPECT_DOUBLE_EQ(bursts[0].number("z"), 5);
}

// Category 2's worn layer is at (-12.7, 300.2). Cutting towards zero gives -12 where rounding down
// would give -13, so the last case tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Rules, PickerBurst,
    ::testing::Values(BurstCase{"ScreenPoint", &kBase, 1, {358, 560}},
                      BurstCase{"WornLayerTruncated", &kBurstOnWorn, 1, {100, 200}},
                      BurstCase{"WornLayerTowardsZero", &kBurstOnWorn, 2, {-12, 300}}),
    ByName{});

struct ThresholdCase {
    const char* name;
    const PickerConfig* config;
    int before;
    int adverts;
    int after;
};
class PickerThreshold : public ItemPickerTest,
                        public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(PickerThreshold, AdvertisementOnTheTapThatFindsTheThreshold) {
    const ThresholdCase& c = GetParam();
    ItemPicker& p = show(*c.config);
    chooseCategory(1);
    // Set right before the tap, so a case needs no long run of taps to reach its count.
    FullScreen_ad = c.before;
    tapNode(p.itemIcon(1, 1));
    EXPECT_EQ(bridgeCalls("AppLovin_FullAd"), c.adverts);
    EXPECT_EQ(FullScreen_ad, c.after);
}

// The count is compared before it is raised, and by equality. 14 becomes 15 without an
// advertisement; 15 shows one and starts again, ending at 1 because this tap is counted too; 16 is
// already past and goes on to 17. A threshold of 8 in the same way lets 15 go on to 16.
INSTANTIATE_TEST_SUITE_P(Rules, PickerThreshold,
                         ::testing::Values(ThresholdCase{"FifteenBelow", &kBase, 14, 0, 15},
                                           ThresholdCase{"FifteenAt", &kBase, 15, 1, 1},
                                           ThresholdCase{"FifteenPast", &kBase, 16, 0, 17},
                                           ThresholdCase{"EightAt", &kThresholdEight, 8, 1, 1},
                                           ThresholdCase{"EightMissesFifteen", &kThresholdEight, 15,
                                                         0, 16}),
                         ByName{});

TEST_F(ItemPickerTest, SingleCategoryFillsTheSidePanelAsItOpens) {
    ItemPicker& p = show(kSingleCategory);
    EXPECT_EQ(p.selected_category, 1);
    EXPECT_EQ(node("panel_layer"), nullptr);
    EXPECT_EQ(node("tool_next_button"), nullptr);
    EXPECT_EQ(p.categoryButton(1), nullptr);
    // Icons 1 to 5 glide from where they are made; 6 to 10 wait there.
    advance(0.4 - 1.0 / 60);  // the glide began with the first frame
    // The glide is linear, so half the time is half the way: x 1345 and y 897.5. One frame moves x
    // by 1310 / 48, about 27, so a tolerance of 1 notices a glide that is a single frame off.
    const Vec2 halfway = p.itemIcon(1, 1)->position();
    EXPECT_NEAR(halfway.x, (2000 + 690) / 2.0, 1.0);
    EXPECT_NEAR(halfway.y, 895 + (900 - 895) / 2.0, 1.0);
    advance(0.4);
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(1, k), kSide.slots[k - 1]);
    for (int k = 6; k <= kItems; ++k) expectAt(p.itemIcon(1, k), {2000, 895});
    // The side arrows work without any category tap.
    p.sideNext();
    advance(0.8);
    for (int k = 6; k <= kItems; ++k) expectAt(p.itemIcon(1, k), kSide.slots[k - 6]);
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(1, k), kSide.pageParking[k - 1]);
}

TEST_F(ItemPickerTest, OnScreenButtonsPulseForeverAndAreHitOnTheScreen) {
    ItemPicker& p = show(kButtonsOnScreen);
    EXPECT_EQ(node("panel_layer"), nullptr);
    advance(0.5 - 1.0 / 60);  // the pulse began with the first frame
    EXPECT_NEAR(p.categoryButton(2)->scaleX(), 0.9f, 1e-4);
    advance(0.5);
    EXPECT_NEAR(p.categoryButton(2)->scaleX(), 1.0f, 1e-4);
    // The reading at 1.5 s shows that the pulse repeats: 0.9 at 0.5 s, 1.0 at 1.0 s, then 0.9
    // again.
    advance(0.5);
    EXPECT_NEAR(p.categoryButton(2)->scaleX(), 0.9f, 1e-4);
    tap({100, 430});
    EXPECT_EQ(p.selected_category, 2);
    EXPECT_EQ(probe->chosen, std::vector<int>{2});
    // Without a glide the icons are in their slots at once.
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(2, k), kSide.slots[k - 1]);
}

TEST_F(ItemPickerTest, OnScreenButtonsComeFirstInTheTouch) {
    // A button and an icon under one tap: the category is chosen first, so the icon it brings
    // into the slot is chosen by the same tap.
    ItemPicker& p = show(kButtonsOnScreen);
    // Category 1's icons are still at (2000, 2000) when the touch begins, so no icon is under the
    // finger until the category test has run.
    p.categoryButton(1)->setPosition(kSide.slots[0]);
    tap(kSide.slots[0]);
    EXPECT_EQ(p.selected_category, 1);
    EXPECT_EQ(p.wornLayer(1)->textureName(), "a_worn_1.png");
}

// --- orders ------------------------------------------------------------------------------------

std::vector<std::string> childNames(const engine::Node* parent, std::string_view prefix) {
    // Looks at direct children only, in the order the parent keeps them, which the order tests
    // take as the order of adding.
    std::vector<std::string> out;
    for (const auto& child : parent->children())
        if (child->name().starts_with(prefix)) out.push_back(child->name());
    return out;
}

TEST_F(ItemPickerTest, WornLayersAreAddedInTheirBuildOrder) {
    show(kBase);
    EXPECT_EQ(childNames(probe, "worn"),
              (std::vector<std::string>{"worn[3]", "worn[1]", "worn[2]"}));
}

TEST_F(ItemPickerTest, IconsAreMadeItemByItemInTheBuildOrderOfCategories) {
    show(kBase);
    const auto names = childNames(probe, "item");
    ASSERT_EQ(names.size(), 30u);
    // The item number is the outer loop and the category the inner one: item 1 of categories 2, 3
    // and 1, then item 2 of category 2.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"item[2][1]", "item[3][1]", "item[1][1]", "item[2][2]"}));
    for (const std::string& name : names) expectAt(node(name), {2000, 2000});
}

TEST_F(ItemPickerTest, OverlappingIconsGiveTheFirstInTapOrderForEachItemNumber) {
    // Category 1 selected: the icons of 2 and 3 all wait at one parking point. A tap there
    // looks at every item number and takes category 3 (first in the tap order) each time.
    ItemPicker& p = show(kBase);
    chooseCategory(1);
    events.clear();
    tap(kSide.otherParking);
    // Ten item numbers give ten changes in one touch, and the last, item 10, is what stays on
    // layer 3. Item 6 of category 1 waits at this point too, as its page parking place, and loses
    // to category 3 like the rest.
    EXPECT_EQ(played("texture_change.mp3"), kItems);
    EXPECT_EQ(p.wornLayer(3)->textureName(), "c_worn_10.png");
    EXPECT_EQ(p.wornLayer(2)->textureName(), "b_worn_2.png");
}

// --- side pages --------------------------------------------------------------------------------

TEST_F(ItemPickerTest, NothingOnTheSidePanelReactsBeforeTheFirstCategory) {
    show(kBase);
    events.clear();
    // These are the places that icons and arrows take once a category is chosen. Until then the
    // icons are at (2000, 2000) and the arrows at (7150, 315) and (1500, 940), so the taps meet
    // nothing.
    for (Vec2 slot : kSide.slots) tap(slot);
    tap({683.5f, 315});
    tap({683.5f, 986});
    EXPECT_EQ(played("click.mp3"), 0);
    EXPECT_EQ(FullScreen_ad, 0);
}

TEST_F(ItemPickerTest, FirstChoiceGlidesFromWhereIconsAreMadeLaterOnesFromParking) {
    ItemPicker& p = show(kBase);
    tapNode(p.categoryButton(1));
    frames(1);
    // moveTo starts from where the icon is: (2000, 2000) the first time.
    const Vec2 first = p.itemIcon(1, 1)->position();
    // One frame of the 0.8 s glide covers 1100 / 48, about 23, so y is still close to 2000. A
    // glide from a parking place would start at 900 or below.
    EXPECT_GT(first.y, 1900);
    advance(1.0);
    expectAt(p.itemIcon(1, 1), kSide.slots[0]);
    for (int k = 6; k <= kItems; ++k) expectAt(p.itemIcon(1, k), kSide.pageParking[k - 6]);
    for (int k = 1; k <= kItems; ++k) expectAt(p.itemIcon(2, k), kSide.otherParking);

    chooseCategory(2);
    for (int k = 1; k <= kItems; ++k) expectAt(p.itemIcon(1, k), kSide.otherParking);
    // Back in from the parking place.
    tapNode(p.categoryButton(1));
    frames(1);
    const Vec2 again = p.itemIcon(1, 3)->position();
    EXPECT_GT(again.x, 6000);
    // The icon must be on the straight line from (6900, 900) to slot 3 at (690, 660), so y has
    // fallen by the same share of 240 as x has of 6210. One frame's share, 1/48, is 5 down and
    // about 129 across. From slot 3's page parking place y would have been 660 all the way.
    EXPECT_NEAR(again.y, 900 - (900 - 660) * (again.x - 6900) / (690 - 6900), 1.0);
}

TEST_F(ItemPickerTest, ArrowsSwapPagesAndTheNextArrowStandsWhereTheTapPutIt) {
    ItemPicker& p = show(kBase);
    chooseCategory(1);
    expectAt(p.side_next_arrow, {683.5f, 315});
    expectAt(p.side_prev_arrow, {1500, 315});
    tapNode(p.side_next_arrow);
    advance(0.8);
    expectAt(p.side_next_arrow, {1500, 315});
    expectAt(p.side_prev_arrow, {683.5f, 986});
    for (int k = 6; k <= kItems; ++k) expectAt(p.itemIcon(1, k), kSide.slots[k - 6]);
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(1, k), kSide.pageParking[k - 1]);
    tapNode(p.side_prev_arrow);
    advance(0.8);
    // The arrow returns to x 683 here but stands at 683.5 after a category tap. expectAt allows
    // 0.001, so the half point shows which of the two placed it.
    expectAt(p.side_next_arrow, {683, 315});
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(1, k), kSide.slots[k - 1]);
    // The selected category's button again: side page 1 from page 2.
    tapNode(p.side_next_arrow);
    advance(0.8);
    chooseCategory(1);
    expectAt(p.side_next_arrow, {683.5f, 315});
    for (int k = 1; k <= kSlots; ++k) expectAt(p.itemIcon(1, k), kSide.slots[k - 1]);
    for (int k = 6; k <= kItems; ++k) expectAt(p.itemIcon(1, k), kSide.pageParking[k - 6]);
}

// A new place for an icon whose glide still runs replaces that glide; the rest of it would add
// to the new move and carry the icon off its slot.
enum class Control { Category1, SideNext, SidePrev };
struct CutShortCase {
    const char* name;
    std::vector<std::pair<Control, double>> taps;  // each followed by a wait of that long
    int page;                                      // side page shown at the end
};
class PickerCutShort : public ItemPickerTest, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(PickerCutShort, IconsEndInTheirSlotsOrParkingPlaces) {
    ItemPicker& p = show(kBase);
    chooseCategory(2);  // category 1 is parked now, so its next glide is a long one
    for (const auto& [control, wait] : GetParam().taps) {
        switch (control) {
            case Control::Category1:
                tapNode(p.categoryButton(1));
                break;
            case Control::SideNext:
                tapNode(p.side_next_arrow);
                break;
            case Control::SidePrev:
                tapNode(p.side_prev_arrow);
                break;
        }
        advance(wait);
    }
    // Longer than a whole glide, so the last move, and any rest of an earlier one, has run out
    // before the places are read.
    advance(1.0);
    // First item number of the page shown and of the page parked: 1 and 6 on page 1, 6 and 1 on
    // page 2.
    const int shown = GetParam().page == 1 ? 1 : 6, parked = GetParam().page == 1 ? 6 : 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        expectAt(p.itemIcon(1, shown + slot), kSide.slots[slot]);
        expectAt(p.itemIcon(1, parked + slot), kSide.pageParking[slot]);
    }
}

// The first case taps again at 0.7 s, when input is back and 0.1 s of the glide is left. From x
// 6900 to 690 that rest is about 776 points, so adding it to the new move would show clearly. The
// other cases cut in after 0.1 s and 0.3 s, with more of the glide still to run.
INSTANTIATE_TEST_SUITE_P(
    Glides, PickerCutShort,
    ::testing::Values(
        CutShortCase{
            "CategoryAgainAsInputReturns", {{Control::Category1, 0.7}, {Control::Category1, 0}}, 1},
        CutShortCase{"ArrowsInQuickSuccession",
                     {{Control::Category1, 1.0},
                      {Control::SideNext, 0.1},
                      {Control::SidePrev, 0.1},
                      {Control::SideNext, 0}},
                     2},
        CutShortCase{"PageTwoThenCategoryMidGlide",
                     {{Control::Category1, 1.0}, {Control::SideNext, 0.3}, {Control::Category1, 0}},
                     1}),
    ByName{});

// --- choosing ----------------------------------------------------------------------------------

TEST_F(ItemPickerTest, SameItemTwiceAppliesTwice) {
    ItemPicker& p = show(kBase);
    chooseCategory(1);
    events.clear();
    for (int i = 0; i < 2; ++i) {
        tapNode(p.itemIcon(1, 3));
        // Just as long as the input pause; with a shorter wait the second tap would be dropped.
        advance(0.7);
    }
    EXPECT_EQ(played("click.mp3"), 2);
    EXPECT_EQ(played("texture_change.mp3"), 2);
    EXPECT_EQ(named("particle").size(), 2u);
    // Item taps are counted and the category tap is not: one category and two items leave 2.
    EXPECT_EQ(FullScreen_ad, 2);
    EXPECT_EQ(p.wornLayer(1)->textureName(), "a_worn_3.png");
}

TEST_F(ItemPickerTest, WornLayerKeepsItsRectanglePositionAndScale) {
    // Item 7 gets a picture of 300 by 10 where the others are 60 by 40. A layer that took its size
    // from the new picture would change its rectangle, and the test would see it.
    writePicture(assets, "a_worn_7.png", 300, 10);
    ItemPicker& p = show(kBase);
    chooseCategory(1);
    engine::Sprite* worn = p.wornLayer(1);
    const engine::Rect rect = worn->textureRect();
    const Vec2 at = worn->position();
    tapNode(p.itemIcon(1, 7));
    EXPECT_EQ(worn->textureName(), "a_worn_7.png");
    EXPECT_EQ(worn->textureRect(), rect);
    EXPECT_EQ(worn->position(), at);
    EXPECT_FLOAT_EQ(worn->scaleX(), 1);
}

TEST_F(ItemPickerTest, CategoryAndItemTapsSwitchInputOffForSevenTenths) {
    ItemPicker& p = show(kBase);
    tapNode(p.categoryButton(1));
    EXPECT_FALSE(director.isInputEnabled());
    // 41 frames are 0.683 s, one frame short of the pause.
    frames(41);
    EXPECT_FALSE(director.isInputEnabled());
    frames(1);  // 0.7 s
    EXPECT_TRUE(director.isInputEnabled());
    // Brings the time since the category tap to 0.9 s, so the 0.8 s glide is over and the icons
    // rest in their slots.
    advance(0.2);
    tapNode(p.itemIcon(1, 2));
    EXPECT_FALSE(director.isInputEnabled());
    tapNode(p.itemIcon(1, 3));  // dropped
    EXPECT_EQ(p.wornLayer(1)->textureName(), "a_worn_2.png");
}

// --- tool pages --------------------------------------------------------------------------------

TEST_F(ItemPickerTest, ToolPagesSlideOnlyWhileTheValueNamesAPage) {
    ItemPicker& p = show(kBase);
    const Vec2 home = p.panel_layer->position();
    // Previous on page 1: its picture still reaches into the view.
    tapNode(p.tool_prev_button);
    tapNode(p.tool_prev_button);
    // The value starts at 1, so two taps give 0 and then -1; nothing stops it at the first page.
    // Both taps count without a wait between them, so this arrow leaves input on.
    EXPECT_EQ(p.down_next_var, -1);
    advance(1.0);
    expectAt(p.panel_layer, home);
    tapNode(p.tool_next_button);
    tapNode(p.tool_next_button);
    // Back through 0 to 1. No step pairs Next with 1, so the panel and both arrows stay where they
    // are.
    EXPECT_EQ(p.down_next_var, 1);
    advance(1.0);
    expectAt(p.panel_layer, home);
    // Page 2: the slide waits 0.1 s, then runs 0.5 s with an overshoot.
    tapNode(p.tool_next_button);
    EXPECT_EQ(p.down_next_var, 2);
    expectAt(p.tool_prev_button, {40, 150});
    expectAt(p.tool_next_button, {7000, 150});
    advance(0.1);
    expectAt(p.panel_layer, home);
    advance(0.5);
    expectAt(p.panel_layer, home + Vec2{-768, 0});
    // Category 3's button is on page 2, hit through the slid panel.
    tap({150, 110});
    EXPECT_EQ(p.selected_category, 3);
    // The category tap has switched input off, and the arrow tap has to wait until it is back.
    advance(1.0);
    tapNode(p.tool_prev_button);
    advance(0.6);
    EXPECT_EQ(p.down_next_var, 1);
    expectAt(p.panel_layer, home);
    expectAt(p.tool_prev_button, {-40, 150});
    expectAt(p.tool_next_button, {720, 150});
}

TEST_F(ItemPickerTest, StateIsExposedUnderTheMemberNames) {
    ItemPicker& p = show(kBase);
    chooseCategory(2);
    const auto& state = probe->state();
    ASSERT_TRUE(state.contains("selected_category"));
    EXPECT_EQ(*std::get<int*>(state.find("selected_category")->second), 2);
    // Compares addresses, not values: the state holds a pointer to the picker's own member, so it
    // follows later changes without being exposed again.
    EXPECT_EQ(std::get<int*>(state.find("down_next_var")->second), &p.down_next_var);
}

}  // namespace
