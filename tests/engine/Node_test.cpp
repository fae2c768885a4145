/*
 * Exercises the node tree through a running scene: placement and hit testing, drawing order,
 * lookup by path, timers, actions, and what removal drops. Timed tests add nodes to the fixture's
 * scene, step the director frame by frame and compare when callbacks ran or what they saw. Within
 * a frame actions are applied before scheduled callbacks, and a callback scheduled during a frame
 * waits for the next one. Nodes take part only while they are in the running scene; removal clears
 * their actions, timers and touch listeners for good.
 */
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

using named::PrintTo;

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Writes its name when drawn.
class Probe : public Node {
public:
    // Probes of a test share one list by reference, so the list must outlive the tree.
    explicit Probe(std::vector<std::string>& drawn) : drawn_(drawn) {}
    void draw(engine::Renderer&, const engine::AffineTransform&) override {
        drawn_.push_back(name());
    }

private:
    std::vector<std::string>& drawn_;
};

class NodeTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        director.runWithScene(scene);
    }
    // 0.125 is exact in binary, so eight frames add up to exactly 1 second and timers fall due on
    // predictable frames.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) director.mainLoop(dt);
    }
    // A tag of -1 means untagged; the lookup tests read it as not found, so a node they expect to
    // find needs another tag.
    std::shared_ptr<Node> named(const char* name, int tag = -1) {
        auto n = Node::create();
        n->setName(name);
        n->setTag(tag);
        return n;
    }

    engine::Director director;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

// --- transform and bounding box ----------------------------------------------------------------

struct TransformCase {
    const char* name;
    bool ignoreAnchor;
    // A fraction of the content size: {0.5, 1} is the middle of the top edge.
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect box;  // content 100 x 50 at position (200, 300)
};

// Test listings show the case by its name.
class NodeTransform : public NodeTest, public testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, BoundingBoxInParentCoordinates) {
    const auto& c = GetParam();
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition(200, 300);
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorForPosition(c.ignoreAnchor);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3f);
    EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3f);
    EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f);
}

// TurnsAboutCornerAnchorClockwise: the content's corner is at (200, 300); a clockwise quarter turn
// sends its width downwards, giving x 200 to 250 and y 200 to 300.
// IgnoringAnchorStillScalesAboutIt: the corner sits at (200, 300) and the anchor at (250, 350), so
// halving y keeps the top at 350 and lifts the bottom to 325.
INSTANTIATE_TEST_SUITE_P(
    Placement, NodeTransform,
    testing::Values(
        TransformCase{"AnchorLandsOnPosition", false, {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        TransformCase{"BottomLeftAnchor", false, {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        TransformCase{"ScalesAboutAnchor", false, {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        TransformCase{"TurnsAboutAnchor", false, {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        TransformCase{
            "TurnsAboutCornerAnchorClockwise", false, {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        TransformCase{"ScaleZeroIsEmptyAtPosition", false, {0.5f, 0.5f}, 0, 0, 0, {200, 300, 0, 0}},
        TransformCase{
            "IgnoringAnchorPutsCornerOnPosition", true, {0.5f, 0.5f}, 1, 1, 0, {200, 300, 100, 50}},
        TransformCase{"IgnoringAnchorStillScalesAboutIt",
                      true,
                      {0.5f, 1.0f},
                      1,
                      0.5f,
                      0,
                      {200, 325, 100, 25}},
        TransformCase{
            "IgnoringAnchorStillTurnsAboutIt", true, {0.5f, 0.5f}, 1, 1, 90, {225, 275, 50, 100}}),
    [](const auto& info) { return info.param.name; });

struct SpaceCase {
    const char* name;
    float parentScale, nodeScale;
    Vec2 world;
    bool inside;  // in the content rect, edges included
};

// Test listings show the case by its name.
class NodeSpace : public NodeTest, public testing::WithParamInterface<SpaceCase> {};

TEST_P(NodeSpace, HitTestsInTheNodesOwnCoordinates) {
    const auto& c = GetParam();
    auto* parent = scene->addChild(Node::create());
    parent->setPosition(10, 20);
    parent->setScale(c.parentScale);
    auto* n = parent->addChild(Node::create());
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    // With both scales 1 the centre lands on (210, 320) and the content covers x 160 to 260 and y
    // 295 to 345.
    n->setPosition(200, 300);
    n->setScale(c.nodeScale);
    const Vec2 local = n->convertToNodeSpace(c.world);
    EXPECT_EQ(Rect(0, 0, 100, 50).containsPoint(local), c.inside);
    // A scale of zero has no inverse, so such cases expect NaN, which no rectangle contains,
    // instead of a trip back.
    if (c.parentScale != 0 && c.nodeScale != 0) {
        const Vec2 back = n->convertToWorldSpace(local);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    } else {
        EXPECT_TRUE(std::isnan(local.x) && std::isnan(local.y));
    }
}

// In ScaledParent the node's corner is (150, 275) for the parent; doubled and moved by (10, 20) it
// becomes (310, 570).
INSTANTIATE_TEST_SUITE_P(
    Points, NodeSpace,
    testing::Values(SpaceCase{"BottomLeftCornerIsInside", 1, 1, {160, 295}, true},
                    SpaceCase{"TopRightCornerIsInside", 1, 1, {260, 345}, true},
                    SpaceCase{"JustPastTheRightEdge", 1, 1, {260.01f, 320}, false},
                    SpaceCase{"ScaledParent", 2, 1, {10 + 2 * 150, 20 + 2 * 275}, true},
                    SpaceCase{"ScaleZeroOnTheNode", 1, 0, {210, 320}, false},
                    SpaceCase{"ScaleZeroOnAnAncestor", 0, 1, {10, 20}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(NodeTest, ChildrenFollowTheParentsClockwiseTurn) {
    auto* parent = scene->addChild(Node::create());
    parent->setPosition(100, 100);
    parent->setRotation(90);
    auto* child = parent->addChild(Node::create());
    // Right becomes down after the parent's quarter turn: (10, 0) ends 10 below (100, 100).
    child->setPosition(10, 0);
    const Vec2 p = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-4f);
    EXPECT_NEAR(p.y, 90, 1e-4f);
}

TEST_F(NodeTest, ScenesAndLayersFillTheWindowAndIgnoreTheirAnchor) {
    auto layer = engine::Layer::create();
    for (Node* n : {static_cast<Node*>(scene.get()), static_cast<Node*>(layer.get())}) {
        EXPECT_TRUE(n->ignoresAnchorForPosition());
        EXPECT_EQ(n->anchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(n->contentSize(), Size(768, 1024));
    }
    layer->setPosition(10, 20);
    // The anchor of (0.5, 0.5) is ignored, so the corner and not the middle sits on the position.
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 768, 1024));
    auto color = engine::LayerColor::create({1, 2, 3, 40}, {50, 60});
    EXPECT_EQ(color->contentSize(), Size(50, 60));
    EXPECT_EQ(color->color(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(color->opacity(), 40);
}

// --- drawing order -----------------------------------------------------------------------------

TEST_F(NodeTest, DrawsNegativeZThenItselfThenTheRestInOrderOfAdding) {
    std::vector<std::string> drawn;
    auto root = std::make_shared<Probe>(drawn);
    root->setName("root");
    // b and e share a z, as do a and d, so the result shows whether ties keep the order of adding.
    const std::pair<const char*, int> kids[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (const auto& [name, z] : kids) {
        auto p = std::make_shared<Probe>(drawn);
        p->setName(name);
        root->addChild(p, z);
    }
    engine::Renderer renderer(nullptr);
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "e", "root", "a", "d", "c"}));

    // A reordered child goes after the others of its new z.
    root->findByName("b")->setLocalZOrder(0);
    drawn.clear();
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"e", "root", "a", "d", "b", "c"}));
}

TEST_F(NodeTest, InvisibleNodeHidesItsSubtree) {
    std::vector<std::string> drawn;
    auto root = std::make_shared<Probe>(drawn);
    root->setName("root");
    auto* hidden = root->addChild(std::make_shared<Probe>(drawn));
    hidden->setName("hidden");
    // This child's own flag stays visible; it is skipped because the visit does not go past its
    // hidden parent.
    hidden->addChild(std::make_shared<Probe>(drawn))->setName("under");
    hidden->setVisible(false);
    engine::Renderer renderer(nullptr);
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"root"}));
}

TEST_F(NodeTest, ColourLayerOpacityIsItsOwn) {
    testing_support::FakeRenderDevice device(8, 8);
    director.setRenderDevice(&device);
    // The red parent has opacity 0 and the blue child 255, so the child must still show. The 8 x 8
    // screen gives 96 design units a pixel across: 384 covers columns 0 to 3, so column 1 is blue
    // and column 6 keeps the black background.
    auto* clearLayer = scene->addChild(engine::LayerColor::create({255, 0, 0, 0}, {768, 1024}));
    clearLayer->addChild(engine::LayerColor::create({0, 0, 255, 255}, {384, 1024}));
    director.drawScene();
    EXPECT_EQ(testing_support::FakeRenderDevice::pixel(device.screen(), 1, 4),
              (engine::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(testing_support::FakeRenderDevice::pixel(device.screen(), 6, 4),
              (engine::Color4B{0, 0, 0, 255}));
    // The device is a local while the director belongs to the fixture, so it is taken out before
    // the test ends.
    director.setRenderDevice(nullptr);
}

// --- find by name ------------------------------------------------------------------------------

struct FindCase {
    const char* name;
    // Names separated by slashes; a part may lie at any depth below the one before.
    const char* path;
    int tag;  // -1: nothing found
};

// Test listings show the case by its name.
class FindByName : public NodeTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindByName, SearchesDepthFirstInDrawingOrder) {
    // root
    //   panel (z 0): a(1) -> x(2)
    //   back (z -1): deep -> a(3) -> b(4) -> c(5)
    auto* panel = scene->addChild(named("panel"), 0);
    // addChild returns the new child, so each chained call goes one level deeper.
    panel->addChild(named("a", 1))->addChild(named("x", 2));
    auto* back = scene->addChild(named("back"), -1);
    back->addChild(named("deep"))
        ->addChild(named("a", 3))
        ->addChild(named("b", 4))
        ->addChild(named("c", 5));
    Node* found = scene->findByName(GetParam().path);
    EXPECT_EQ(found ? found->tag() : -1, GetParam().tag);
}

// The z of -1 puts back before panel, so a finds tag 3 although tag 1 is higher in the tree. For
// a/x the first a has no x below it, and the search moves on to the other a and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Paths, FindByName,
    testing::Values(FindCase{"DrawnFirstWinsOverShallower", "a", 3},
                    FindCase{"PartsAreDescendantsNotOnlyChildren", "back/c", 5},
                    FindCase{"ThreeParts", "deep/a/c", 5},
                    FindCase{"FallsBackToTheNextMatch", "a/x", 2},
                    FindCase{"NoMatch", "a/nothing", -1}, FindCase{"EmptyPath", "", -1}),
    [](const auto& info) { return info.param.name; });

// --- scheduler ---------------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    bool once;
    float interval;              // or delay
    std::vector<int> firesAt;    // frame numbers, 1-based, within 8 frames of 0.125 s
    std::vector<float> elapsed;  // what the callback receives
};

// Test listings show the case by its name.
class Scheduling : public NodeTest, public testing::WithParamInterface<ScheduleCase> {};

TEST_P(Scheduling, FiresOnTheFramesItsTimeIsReached) {
    const auto& c = GetParam();
    auto* n = scene->addChild(Node::create());
    // Shared with the callback by reference; the loop below assigns it rather than declaring its
    // own, so a firing records the current frame.
    int frame = 0;
    std::vector<int> fired;
    std::vector<float> got;
    auto record = [&](float e) {
        fired.push_back(frame);
        got.push_back(e);
    };
    if (c.once) {
        n->scheduleOnce("k", record, c.interval);
    } else {
        n->schedule("k", record, c.interval);
    }
    for (frame = 1; frame <= 8; ++frame) director.mainLoop(0.125f);
    EXPECT_EQ(fired, c.firesAt);
    ASSERT_EQ(got.size(), c.elapsed.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.elapsed[i]);
    // A one-time callback drops its key once it has run; a repeating one stays.
    EXPECT_EQ(n->isScheduled("k"), !c.once);
}

// A 0.25 s interval needs two frames, and its callback gets the time since its last firing, 0.25,
// not the frame's 0.125. A zero delay still gets the 0.125 of the frame it fires in.
INSTANTIATE_TEST_SUITE_P(
    Timers, Scheduling,
    testing::Values(
        ScheduleCase{"EveryFrameGetsTheDelta",
                     false,
                     0,
                     {1, 2, 3, 4, 5, 6, 7, 8},
                     {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f}},
        ScheduleCase{
            "EveryQuarterSecond", false, 0.25f, {2, 4, 6, 8}, {0.25f, 0.25f, 0.25f, 0.25f}},
        ScheduleCase{"OnceAfterHalfASecond", true, 0.5f, {4}, {0.5f}},
        ScheduleCase{"OnceWithZeroDelayFiresInTheNextFrame", true, 0, {1}, {0.125f}}),
    [](const auto& info) { return info.param.name; });

enum class From { OwnCallback, EarlierNodesCallback, Action };

struct ZeroDelayCase {
    const char* name;
    From from;
};

// Test listings show the case by its name.
class ZeroDelay : public NodeTest, public testing::WithParamInterface<ZeroDelayCase> {};

TEST_P(ZeroDelay, ScheduledDuringAFrameWaitsForTheNextOne) {
    auto* early = scene->addChild(Node::create());
    auto* late = scene->addChild(Node::create());
    int frame = 0;
    std::vector<int> fired;
    auto scheduleOnLate = [&] {
        late->scheduleOnce(
            "later", [&](float) { fired.push_back(frame); }, 0);
    };
    switch (GetParam().from) {
        case From::OwnCallback:
            late->scheduleOnce(
                "first", [&](float) { scheduleOnLate(); }, 0.25f);
            break;
        // early was added first, so its callback runs while the turn of late in the same frame is
        // still to come; the new entry must not slip into it.
        case From::EarlierNodesCallback:
            early->scheduleOnce(
                "first", [&](float) { scheduleOnLate(); }, 0.25f);
            break;
        // Actions are applied before callbacks, so this too schedules ahead of the turn of late.
        case From::Action:
            late->runAction(
                engine::act::seq(engine::act::delay(0.25f), engine::act::call(scheduleOnLate)));
            break;
    }
    for (frame = 1; frame <= 4; ++frame) director.mainLoop(0.125f);
    // 0.25 s is reached in frame 2, so the zero-delay callback belongs to frame 3 in all three
    // cases.
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

INSTANTIATE_TEST_SUITE_P(Sources, ZeroDelay,
                         testing::Values(ZeroDelayCase{"FromItsOwnCallback", From::OwnCallback},
                                         ZeroDelayCase{"FromAnEarlierNodesCallback",
                                                       From::EarlierNodesCallback},
                                         ZeroDelayCase{"FromAnAction", From::Action}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NodeTest, SchedulingAgainKeepsTheElapsedTime) {
    auto* n = scene->addChild(Node::create());
    int frame = 0;
    std::vector<int> fired;
    n->scheduleOnce(
        "k", [&](float) { fired.push_back(frame); }, 0.5f);
    for (frame = 1; frame <= 8; ++frame) {
        director.mainLoop(0.125f);
        // Half-way through, the same key again: it still fires at its first time.
        if (frame == 2)
            n->scheduleOnce(
                "k", [&](float) { fired.push_back(-frame); }, 0.5f);
    }
    // The second call changes neither the time nor the callback: a restart after frame 2 would
    // fire in frame 6, and a swapped callback would record -4.
    EXPECT_EQ(fired, (std::vector<int>{4}));

    std::vector<int> ticks;
    n->schedule(
        "every", [&](float) { ticks.push_back(frame); }, 0.5f);
    for (frame = 1; frame <= 8; ++frame) {
        director.mainLoop(0.125f);
        if (frame == 3)
            n->schedule(
                "every", [&](float) {}, 0.25f);  // only the interval changes
    }
    // Three frames have gathered 0.375 s when the interval drops to 0.25, so frame 4 is already
    // due, then every second frame. The old callback is kept, since the empty one records nothing.
    EXPECT_EQ(ticks, (std::vector<int>{4, 6, 8}));
}

TEST_F(NodeTest, CallbacksSeeTheFramesActionsAlreadyApplied) {
    auto* n = scene->addChild(Node::create());
    // Eight units in one second is 1 unit a frame; callbacks run ahead of the actions would see 0
    // and 1.
    n->runAction(engine::act::moveBy(1, {8, 0}));
    std::vector<float> seen;
    n->schedule("watch", [&](float) { seen.push_back(n->position().x); });
    frames(2);
    EXPECT_EQ(seen, (std::vector<float>{1, 2}));
}

TEST_F(NodeTest, CallbacksRunOnlyInTheRunningSceneAndGoWithTheNode) {
    auto loose = Node::create();
    int calls = 0;
    // Scheduling is accepted outside a scene; the callback only starts to run on entry.
    loose->schedule("k", [&](float) { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 0);  // not in the running scene yet

    Node* n = scene->addChild(loose);
    frames(2);
    EXPECT_EQ(calls, 2);

    // An owning pointer keeps the node alive past its removal, so its state can be checked and it
    // can be added again.
    std::shared_ptr<Node> kept = n->shared_from_this();
    n->removeFromParent();
    EXPECT_FALSE(kept->isScheduled("k"));
    scene->addChild(kept);
    frames(2);
    EXPECT_EQ(calls, 2);  // dropped with the removal, not paused
}

TEST_F(NodeTest, RemovalDropsActionsCallbacksAndListeners) {
    auto* n = scene->addChild(Node::create());
    n->setContentSize({768, 1024});
    n->runAction(engine::act::moveBy(1, {100, 0}));
    n->scheduleOnce(
        "k", [](float) {}, 1);
    int touches = 0;
    n->addTouchListener({.onBegan = [&](const engine::Touch&) { return ++touches > 0; }});
    std::shared_ptr<Node> kept = n->shared_from_this();
    n->removeFromParent();
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->isRunning());
    EXPECT_EQ(kept->numberOfRunningActions(), 0);
    EXPECT_FALSE(kept->isScheduled("k"));
    // Back in the running scene, a listener that had survived the removal would get the touch
    // below.
    scene->addChild(kept);
    director.handleTouchDesign(engine::TouchPhase::Began, {10, 10});
    EXPECT_EQ(touches, 0);
}

TEST_F(NodeTest, CallbacksMayRemoveNodesAndUnscheduleThemselves) {
    auto* a = scene->addChild(named("a"));
    auto* b = scene->addChild(named("b"));
    auto* c = scene->addChild(named("c"));
    std::vector<std::string> ran;
    // Captured variables are still read after a has unscheduled and removed itself, so the
    // callback has to stay alive until it returns.
    a->schedule("k", [&](float) {
        ran.push_back("a");
        a->unschedule("k");
        a->removeFromParent();  // itself, while its callback runs
        c->removeFromParent();  // a node later in this frame
        b->schedule("added", [&](float) { ran.push_back("b-added"); });
    });
    b->schedule("k", [&](float) { ran.push_back("b"); });
    c->schedule("k", [&](float) { ran.push_back("c"); });
    frames(2);
    // Frame 1 runs a and b; c is gone before its turn, and the callback added to b waits. Frame 2
    // runs b and then b-added.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "b", "b-added"}));
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST_F(NodeTest, ActionsWaitUntilTheNodeEntersTheScene) {
    auto loose = Node::create();
    // The 0.5 s start on entry: two frames outside the scene move nothing, and four frames inside
    // cover the full 40.
    loose->runAction(engine::act::moveBy(0.5f, {40, 0}));
    frames(2);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose);
    frames(4);
    EXPECT_EQ(loose->position(), Vec2(40, 0));
}

}  // namespace
