/*
 * Tests the tools of a care screen from their constant rows up to a rack that is taken from,
 * dragged and released. Places are worked out from scale factors, and the rows are judged for
 * validity before a rack is built on them. The rack shares three integers with its owner: the next
 * tool, the tool held and the state of the looping sound. A tool is built first, then taken at its
 * panel sprite, dragged with its companion parts, and finally released or finished, which parks
 * the parts and brings the panel sprite back. The tests set the integers directly to reach a given
 * state.
 */
#include "care/CareTool.h"

#include <map>
#include <memory>
#include <string>

#include "FrontTestSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace fronttest;
using care::absolute;
using care::design;
using care::LoopFrom;
using care::PartDef;
using care::PartKind;
using care::Place;
using care::ToolDef;
using care::ToolRack;
using engine::Vec2;

namespace {

// --- placing -------------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    Place place;
    Vec2 at;  // with sx = 2, sy = 0.5
};
// clang-format off
const PlaceCase kPlaces[] = {
    {.name = "DesignPointIsScaled", .place = design(100, 300), .at = {200, 150}},
    {.name = "FarPointIsNot", .place = absolute(2000, 2000), .at = {2000, 2000}},
    {.name = "ScreenWidthsScaledPlusPlainStep", .place = {.scaled = {768, 180}, .plain = {384, 0}}, .at = {1920, 90}},
    {.name = "BelowTheView", .place = design(154.5f, -2000), .at = {309, -1000}},
};
// clang-format on

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, Places) {
    const PlaceCase& c = GetParam();
    // The scaled part is multiplied by the factors and the plain part is added unchanged. For the
    // third case this gives 768 * 2 + 384 = 1920 across and 180 * 0.5 + 0 = 90 up.
    EXPECT_EQ(c.place.at(2, 0.5f), c.at);
}
INSTANTIATE_TEST_SUITE_P(Points, PlaceTest, ::testing::ValuesIn(kPlaces), shelltest::ByName{});

// --- validity ------------------------------------------------------------------------------------

constexpr PartDef kHandOnly[] = {{.name = "h", .file = "h.png", .hand = true}};
// A part is a hand only when its row says so, so a tool with just this part has none.
constexpr PartDef kNoHand[] = {{.name = "tip", .file = "t.png"}};
constexpr PartDef kTwoHands[] = {{.name = "a", .file = "a.png", .hand = true},
                                 {.name = "b", .file = "b.png", .hand = true}};
// This part is marked as the hand, but it is a particle system, and a hand has to be a sprite.
constexpr PartDef kParticleHand[] = {
    {.name = "s", .file = "s.plist", .kind = PartKind::Particles, .hand = true}};

constexpr ToolDef kValid[] = {{.number = 1, .parts = kHandOnly}, {.number = 2, .parts = kHandOnly}};
// Numbers must run from 1 without a gap, so going from 1 to 3 is invalid even though each tool is
// fine on its own.
constexpr ToolDef kSkipsANumber[] = {{.number = 1, .parts = kHandOnly},
                                     {.number = 3, .parts = kHandOnly}};
constexpr ToolDef kWithoutHand[] = {{.number = 1, .parts = kNoHand}};
constexpr ToolDef kWithTwoHands[] = {{.number = 1, .parts = kTwoHands}};
constexpr ToolDef kWithParticleHand[] = {{.number = 1, .parts = kParticleHand}};
// A start moment is set but no file, so there would be nothing to play when it comes.
constexpr ToolDef kLoopWithoutFile[] = {
    {.number = 1, .parts = kHandOnly, .loop = {.from = LoopFrom::FirstMove}}};

struct ValidityCase {
    const char* name;
    // The span only refers to the rows. The arrays above have static storage, so they outlive the
    // tests that read them.
    std::span<const ToolDef> tools;
    bool valid;
};
const ValidityCase kValidity[] = {
    {.name = "NumberedInOrderWithOneHandEach", .tools = kValid, .valid = true},
    {.name = "NumberSkipped", .tools = kSkipsANumber, .valid = false},
    {.name = "NoHand", .tools = kWithoutHand, .valid = false},
    {.name = "TwoHands", .tools = kWithTwoHands, .valid = false},
    {.name = "ParticleHand", .tools = kWithParticleHand, .valid = false},
    {.name = "LoopThatStartsWithoutAFile", .tools = kLoopWithoutFile, .valid = false},
};

class ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityTest, Judges) {
    EXPECT_EQ(care::isValid(GetParam().tools), GetParam().valid);
}
INSTANTIATE_TEST_SUITE_P(Rows, ValidityTest, ::testing::ValuesIn(kValidity), shelltest::ByName{});

// --- the rack on a small panel of three tools ----------------------------------------------------

// clang-format off
constexpr PartDef kSprayerParts[] = {
    {.name = "sprayer_tip", .file = "1471709227_Star Red.png", .start = design(10, -2000), .scale = 0.5f, .z = 0, .visible = false, .takeOffset = {-65, 70}, .moveOffset = {-80, 15}, .park = design(20, -2000)},
    {.name = "sprayer_in_hand", .file = "HairSpa_Use_shower.png", .hand = true, .start = design(30, -1000), .park = design(40, -2000)},
    {.name = "sprayer_mist", .file = "no such mist.plist", .kind = PartKind::Particles, .start = design(10, -2000), .takeOffset = {-60, 60}, .moveOffset = {-10, 50}, .park = design(50, -2000)},
};
constexpr PartDef kBrushParts[] = {
    {.name = "brush_in_hand", .file = "Applier.png", .hand = true, .start = design(0, -1000), .park = design(60, -2000)},
};
constexpr PartDef kFanParts[] = {
    {.name = "fan_in_hand", .file = "Dryer-Use-1.png", .hand = true, .start = design(0, -1000), .park = design(70, -2000)},
};
// Tool 2 has different release and finish points, 310 and 300 across, so that a test can tell
// which one was used. The three loops cover a start on contact, a start on the first move, and a
// start on the first move that leaves other effects playing.
constexpr ToolDef kRackTools[] = {
    {.number = 1, .panelName = "brush_in_panel", .panelFile = "Applier.png", .home = design(100, 100), .parts = kBrushParts, .releaseAt = design(100, 100), .finishAt = design(90, 100), .loop = {.file = "brush.mp3", .from = LoopFrom::FirstContact}},
    {.number = 2, .panelName = "sprayer_in_panel", .panelFile = "HairSpa_Panal_shower.png", .home = design(300, 120), .panelScale = 0.9f, .parts = kSprayerParts, .releaseAt = design(310, 120), .finishAt = design(300, 120), .loop = {.file = "spray.mp3", .from = LoopFrom::FirstMove}},
    {.number = 3, .panelName = "fan_in_panel", .panelFile = "Dryer-penal.png", .home = {.scaled = {768, 100}, .plain = {100, 0}}, .parts = kFanParts, .releaseAt = {.scaled = {768, 100}, .plain = {100, 0}}, .finishAt = {.scaled = {768, 100}, .plain = {100, 0}}, .loop = {.file = "fan.mp3", .from = LoopFrom::FirstMove, .stopsOthers = false}},
};
// clang-format on
static_assert(care::isValid(kRackTools));

class RackTest : public FrontTest {
protected:
    // The members are all initialised before this body runs, so the rack and the screen can be
    // used here. Both scale factors are 1, which makes design points and expected positions equal.
    RackTest() {
        // The screen owns the panel; the member keeps a plain pointer that stays valid because the
        // screen lives as long as the fixture.
        panel = screen->addChild(engine::Node::create(), 100);
        panel->setPosition(0, 10);
        for (int n = 1; n <= rack.count(); ++n) {
            rack.buildPanelSprite(n, panel, 1, 1);
            rack.buildParts(n, screen.get(), 1, 1);
        }
        // Drops what building has logged, so that the sound counts start from zero.
        forget();
    }
    int stops() const { return static_cast<int>(named("stop_effects").size()); }

    int tool_needto_use = 1;
    int tool_using = 0;
    int loop_sound_state = 1;
    std::shared_ptr<engine::Node> screen = engine::Node::create();
    engine::Node* panel = nullptr;
    // The rack refers to the three integers above and does not copy them. They are declared before
    // it so that they are initialised first and destroyed last.
    ToolRack rack{kRackTools, {tool_needto_use, tool_using, loop_sound_state}};
};

TEST_F(RackTest, BuildsEveryElementUnderItsNameAtItsStart) {
    const care::CareTool& sprayer = rack.tool(2);
    ASSERT_NE(sprayer.panelSprite(), nullptr);
    EXPECT_EQ(sprayer.panelSprite()->name(), "sprayer_in_panel");
    EXPECT_EQ(sprayer.panelSprite()->parent(), panel);
    EXPECT_FLOAT_EQ(sprayer.panelSprite()->scaleX(), 0.9f);
    ASSERT_NE(sprayer.hand(), nullptr);
    EXPECT_EQ(sprayer.hand()->name(), "sprayer_in_hand");
    // The row gives no drawing order, so the hand gets the default of 500; the tip below asks for
    // 0 and keeps it.
    EXPECT_EQ(sprayer.hand()->localZOrder(), 500);
    EXPECT_EQ(sprayer.hand()->position(), (Vec2{30, -1000}));
    engine::Node* tip = sprayer.part("sprayer_tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->localZOrder(), 0);
    EXPECT_FLOAT_EQ(tip->scaleX(), 0.5f);
    // A particle file that gives no system leaves the part empty; the tool works without it.
    EXPECT_EQ(sprayer.part("sprayer_mist"), nullptr);
    // With factors of 1 the place is 768 + 100 = 868 across.
    EXPECT_EQ(rack.tool(3).panelSprite()->position(), (Vec2{868, 100}));
}

TEST_F(RackTest, OnlyTheNextToolIsTaken) {
    const Vec2 sprayerPoint = rack.tool(2).panelSprite()->position();
    // Tool 1 is next, so a touch on the sprayer must change nothing: no tool held, no click and no
    // sprite moved.
    EXPECT_EQ(rack.take(sprayerPoint), nullptr);
    EXPECT_EQ(tool_using, 0);
    EXPECT_EQ(played("click.mp3"), 0);
    EXPECT_EQ(rack.tool(2).panelSprite()->position(), sprayerPoint);
    EXPECT_EQ(rack.take({700, 700}), nullptr);

    // Writing the integer is enough to make tool 2 the next one, because the rack reads it through
    // its reference.
    tool_needto_use = 2;
    EXPECT_EQ(rack.take(sprayerPoint), &rack.tool(2));
    EXPECT_EQ(tool_using, 2);
    EXPECT_EQ(played("click.mp3"), 1);
}

TEST_F(RackTest, NothingIsTakenOnceEveryToolIsDone) {
    // There are three tools, so 4 is one past the last. The rack must treat it as no tool, even
    // when the held number below is also 4, and must not look up a row for it.
    tool_needto_use = 4;
    EXPECT_EQ(rack.take(rack.tool(3).panelSprite()->position()), nullptr);
    tool_using = 4;
    EXPECT_EQ(rack.acting(), nullptr);
    EXPECT_EQ(rack.drag({1, 1}), nullptr);
}

TEST_F(RackTest, TakingBringsThePartsToThePanelPointAndSendsThePanelSpriteAway) {
    tool_needto_use = 2;
    // Pretends that a loop has already started; taking a tool must set the state back to 1 so that
    // its own loop can start.
    loop_sound_state = 2;
    engine::Sprite* onPanel = rack.tool(2).panelSprite();
    // An endless action would go on changing the sprite while it is out of view, so taking has to
    // stop it.
    onPanel->runAction(engine::act::repeatForever(engine::act::scaleTo(0.5f, 0.9f)));
    ASSERT_NE(rack.take({300, 150}), nullptr);
    EXPECT_EQ(loop_sound_state, 1);
    EXPECT_EQ(onPanel->numberOfRunningActions(), 0);
    EXPECT_EQ(onPanel->position(), (Vec2{2000, 2000}));
    // The panel coordinates are used as the screen's.
    EXPECT_EQ(rack.tool(2).hand()->position(), (Vec2{300, 120}));
    // The tip stands at the hand plus its take offset: 300 - 65 = 235 and 120 + 70 = 190. The
    // height of the touch, 150, plays no part.
    EXPECT_EQ(rack.tool(2).part("sprayer_tip")->position(), (Vec2{235, 190}));
}

TEST_F(RackTest, ATakenToolActsAndFollowsTheFingerWithItsCompanions) {
    tool_needto_use = 2;
    // Being next is not enough; a tool acts only once it is also the one held.
    EXPECT_EQ(rack.acting(), nullptr);
    rack.take({300, 150});
    EXPECT_EQ(rack.acting(), &rack.tool(2));
    EXPECT_EQ(rack.drag({400, 500}), &rack.tool(2));
    EXPECT_EQ(rack.tool(2).hand()->position(), (Vec2{400, 500}));
    // A drag uses the move offset instead of the take offset: 400 - 80 = 320 and 500 + 15 = 515.
    EXPECT_EQ(rack.tool(2).part("sprayer_tip")->position(), (Vec2{320, 515}));
}

TEST_F(RackTest, AToolHeldButNotNextDoesNotAct) {
    tool_needto_use = 2;
    tool_using = 1;
    EXPECT_EQ(rack.drag({400, 500}), nullptr);
    // The hand of the held tool is still at its starting place, so the refused drag moved nothing.
    EXPECT_EQ(rack.tool(1).hand()->position(), (Vec2{0, -1000}));
}

// When each tool's looping sound starts, and what it stops first.
struct LoopCase {
    const char* name;
    int tool;
    const char* sound;
    int soundsAfterDrags;   // after three drags
    int soundsAfterReport;  // after the screen has reported contact twice more
    int stops;              // stop_effects in all
};
// clang-format off
const LoopCase kLoops[] = {
    {.name = "FirstContact",            .tool = 1, .sound = "brush.mp3", .soundsAfterDrags = 0, .soundsAfterReport = 1, .stops = 1},
    {.name = "FirstMoveStoppingOthers", .tool = 2, .sound = "spray.mp3", .soundsAfterDrags = 1, .soundsAfterReport = 1, .stops = 1},
    {.name = "FirstMoveOverOthers",     .tool = 3, .sound = "fan.mp3",   .soundsAfterDrags = 1, .soundsAfterReport = 1, .stops = 0},
};
// clang-format on

class LoopTest : public RackTest, public ::testing::WithParamInterface<LoopCase> {};

// The state of the loop makes the start happen once: the first start sets it to 2, and later drags
// or reports find it so and play nothing. The brush waits for the first report, while the other
// two start on the first drag.
TEST_P(LoopTest, StartsOncePerTake) {
    const LoopCase& c = GetParam();
    tool_needto_use = c.tool;
    ASSERT_NE(rack.take(rack.tool(c.tool).panelSprite()->position()), nullptr);
    for (int i = 0; i < 3; ++i) rack.drag({300.0f + i, 500});
    EXPECT_EQ(played(c.sound), c.soundsAfterDrags);
    rack.startLoop(rack.tool(c.tool));
    rack.startLoop(rack.tool(c.tool));
    EXPECT_EQ(played(c.sound), c.soundsAfterReport);
    EXPECT_EQ(loop_sound_state, 2);
    // Stopping the effects is part of starting the loop, so repeated reports add no further stops.
    // The fan asks not to stop others and gives 0.
    EXPECT_EQ(stops(), c.stops);
    const auto sounds = named("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_TRUE(sounds.back().flag("loop"));
    // The next take starts it again.
    rack.release(rack.tool(c.tool));
    // The release leaves the number of the next tool alone, so the same tool can be taken again.
    // Its position is read afresh because it now lies at the release point.
    rack.take(rack.tool(c.tool).panelSprite()->position());
    rack.drag({300, 500});
    rack.startLoop(rack.tool(c.tool));
    EXPECT_EQ(played(c.sound), c.soundsAfterReport + 1);
}
INSTANTIATE_TEST_SUITE_P(Sounds, LoopTest, ::testing::ValuesIn(kLoops), shelltest::ByName{});

// Letting go and finishing park alike but may put the panel sprite back at different points.
struct PutBackCase {
    const char* name;
    bool finish;
    Vec2 panelAt;
};
const PutBackCase kPutBacks[] = {
    {.name = "Release", .finish = false, .panelAt = {310, 120}},
    {.name = "Finish", .finish = true, .panelAt = {300, 120}},
};

class PutBackTest : public RackTest, public ::testing::WithParamInterface<PutBackCase> {};

// Both ways empty the hand and move the parts to their parking places; only the point of the panel
// sprite depends on which was called.
TEST_P(PutBackTest, ParksThePartsAndFreesTheHand) {
    tool_needto_use = 2;
    rack.take({300, 150});
    rack.drag({400, 500});
    care::CareTool& sprayer = rack.tool(2);
    if (GetParam().finish)
        rack.finish(sprayer);
    else
        rack.release(sprayer);
    EXPECT_EQ(tool_using, care::kNoTool);
    EXPECT_EQ(sprayer.panelSprite()->position(), GetParam().panelAt);
    EXPECT_EQ(sprayer.hand()->position(), (Vec2{40, -2000}));
    EXPECT_EQ(sprayer.part("sprayer_tip")->position(), (Vec2{20, -2000}));
    EXPECT_EQ(rack.acting(), nullptr);
    // The one click is from the take; neither way of putting the tool back adds another.
    EXPECT_EQ(played("click.mp3"), 1);
}
INSTANTIATE_TEST_SUITE_P(Ways, PutBackTest, ::testing::ValuesIn(kPutBacks), shelltest::ByName{});

// A release does not depend on the tool being held: the hand goes from its start at -1000 to its
// parking place at -2000.
TEST_F(RackTest, ReleasingWithNothingHeldStillParksAndPutsBack) {
    rack.release(rack.tool(1));
    EXPECT_EQ(tool_using, care::kNoTool);
    EXPECT_EQ(rack.tool(1).hand()->position(), (Vec2{60, -2000}));
    EXPECT_EQ(rack.tool(1).panelSprite()->position(), (Vec2{100, 100}));
}

TEST_F(RackTest, AnAdoptedCompanionFollowsAndParks) {
    auto mist = engine::Node::create();
    engine::Node* node = screen->addChild(std::move(mist), 0);
    // The index counts the parts of the row from 0, so 2 is the mist, whose file gave no system.
    // The adopted node takes over the offsets and parking place of that row, while the screen goes
    // on owning the node.
    rack.tool(2).adopt(2, node);
    tool_needto_use = 2;
    rack.take({300, 150});
    // On the take the node stands at 300 - 60 = 240 and 120 + 60 = 180; after the drag it uses the
    // move offset, giving 400 - 10 = 390 and 500 + 50 = 550.
    EXPECT_EQ(node->position(), (Vec2{240, 180}));
    rack.drag({400, 500});
    EXPECT_EQ(node->position(), (Vec2{390, 550}));
    rack.release(rack.tool(2));
    EXPECT_EQ(node->position(), (Vec2{50, -2000}));
}

// --- scale factors -------------------------------------------------------------------------------

TEST_F(FrontTest, PlacesAndScalesWithTheScreensFactors) {
    // These locals must outlive the rack, which keeps references to them. Tool 3 is next from the
    // start, so it can be taken without going through the others.
    int need = 3, holding = 0, loop = 1;
    ToolRack rack{kRackTools, {need, holding, loop}};
    auto screen = engine::Node::create();
    auto panel = engine::Node::create();
    rack.buildPanelSprite(3, panel.get(), 2, 0.5f);
    rack.buildParts(3, screen.get(), 2, 0.5f);
    rack.buildPanelSprite(2, panel.get(), 2, 0.5f);
    rack.buildParts(2, screen.get(), 2, 0.5f);
    // Only the scaled part grows: 768 * 2 + 100 = 1636 across and 100 * 0.5 = 50 up.
    EXPECT_EQ(rack.tool(3).panelSprite()->position(), (Vec2{1636, 50}));
    // The scale of the row is multiplied by the factor of each axis: 0.9 * 2 = 1.8 and 0.9 * 0.5 =
    // 0.45.
    EXPECT_FLOAT_EQ(rack.tool(2).panelSprite()->scaleX(), 1.8f);
    EXPECT_FLOAT_EQ(rack.tool(2).panelSprite()->scaleY(), 0.45f);
    EXPECT_FLOAT_EQ(rack.tool(2).part("sprayer_tip")->scaleX(), 1.0f);
    EXPECT_EQ(rack.tool(2).hand()->position(), (Vec2{60, -500}));
    // Offsets from the hand are points, not scaled.
    rack.take(rack.tool(3).panelSprite()->position());
    EXPECT_EQ(rack.tool(3).hand()->position(), (Vec2{1636, 50}));
    rack.release(rack.tool(3));
    // Parking places are scaled as well: 70 * 2 = 140 and -2000 * 0.5 = -1000.
    EXPECT_EQ(rack.tool(3).hand()->position(), (Vec2{140, -1000}));
    need = 2;
    rack.take(rack.tool(2).panelSprite()->position());
    rack.drag({400, 500});
    EXPECT_EQ(rack.tool(2).part("sprayer_tip")->position(), (Vec2{320, 515}));
}

TEST_F(FrontTest, ExposesTheScreensOwnMembersByTheirNames) {
    int need = 1, holding = 0, loop = 1;
    const ToolRack rack{kRackTools, {need, holding, loop}};
    std::map<std::string, int*> exposed;
    rack.exposeGate([&](const char* name, int* member) { exposed[name] = member; });
    // The map holds addresses, so this proves that the callback gets the owner's own integers and
    // not copies with equal values.
    EXPECT_EQ(exposed, (std::map<std::string, int*>{{"tool_needto_use", &need},
                                                    {"tool_using", &holding},
                                                    {"loop_sound_state", &loop}}));
}

// Building a part clears the name of a sibling that already has it. Without that, a lookup by name
// could still find the older node.
TEST_F(FrontTest, ABuiltPartTakesItsNameFromAnOlderSibling) {
    int need = 1, holding = 0, loop = 1;
    ToolRack rack{kRackTools, {need, holding, loop}};
    auto screen = engine::Node::create();
    auto older = engine::Node::create();
    older->setName("brush_in_hand");
    engine::Node* old = screen->addChild(std::move(older), 0);
    rack.buildParts(1, screen.get(), 1, 1);
    EXPECT_EQ(old->name(), "");
    EXPECT_EQ(rack.tool(1).hand()->name(), "brush_in_hand");
    EXPECT_EQ(screen->findByName("brush_in_hand"), rack.tool(1).hand());
}

}  // namespace

namespace {

// clang-format off
constexpr PartDef kRemoverParts[] = {
    {.name = "remover_tip", .file = "1471709227_Star Red.png", .start = design(5, -2000), .z = 0, .visible = false, .moveOffset = {-110, 15}, .park = design(6, -2000), .comesOnTake = false},
    {.name = "remover", .file = "Applier.png", .hand = true, .start = design(7, -2000), .park = design(8, -2000)},
};
// The tip in this tool's parts has comesOnTake switched off, and its start and parking places
// differ by one point, 5 and 6, so a test can tell an untouched tip from a parked one.
constexpr ToolDef kRemover[] = {
    {.number = 1, .panelName = "remover_in_panel", .panelFile = "Applier.png", .home = design(100, 100), .parts = kRemoverParts, .releaseAt = design(100, 100), .finishAt = design(100, 100)},
};
// clang-format on

TEST_F(FrontTest, ACompanionThatDoesNotComeOnTakeWaitsForTheFirstMove) {
    int need = 1, holding = 0, loop = 1;
    ToolRack rack{kRemover, {need, holding, loop}};
    auto screen = engine::Node::create();
    auto panel = engine::Node::create();
    rack.buildPanelSprite(1, panel.get(), 1, 1);
    rack.buildParts(1, screen.get(), 1, 1);
    ASSERT_NE(rack.take({100, 100}), nullptr);
    EXPECT_EQ(rack.tool(1).hand()->position(), (Vec2{100, 100}));
    // Taking the tool moves the hand only; the tip is still at its starting place.
    EXPECT_EQ(rack.tool(1).part("remover_tip")->position(), (Vec2{5, -2000}));
    rack.drag({400, 500});
    // The first drag brings the tip along at its move offset: 400 - 110 = 290 and 500 + 15 = 515.
    EXPECT_EQ(rack.tool(1).part("remover_tip")->position(), (Vec2{290, 515}));
    rack.release(rack.tool(1));
    EXPECT_EQ(rack.tool(1).part("remover_tip")->position(), (Vec2{6, -2000}));
}

}  // namespace
