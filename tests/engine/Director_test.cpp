/*
 * Checks how a Director runs scenes: when a replacement takes effect, what a transition allows,
 * who hears touches and keys, and what is reported as events. The platform is played by calling
 * handleTouch, handleTouchDesign and handleKeyReleased between frames, and time passes only
 * through mainLoop. A replace request is kept until the start of the next frame, so many tests
 * look at the state both before and after that frame. The Screen helper counts the ticks and
 * touches of one scene, which shows whether it was still running and listening. The last part
 * checks that a screen the render device drops is not drawn while its actions and callbacks go on.
 */
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "engine/Actions.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

using named::PrintTo;

using engine::Director;
using engine::Node;
using engine::TouchPhase;
using engine::Transition;
using engine::Vec2;
using testing_support::EventRecorder;

// A scene whose only child is a named screen with a per-frame callback and a touch listener.
struct Screen {
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    Node* layer = nullptr;
    int ticks = 0;
    int touches = 0;
    explicit Screen(const char* name) {
        auto l = engine::Layer::create();
        // The name is given to the layer and not to the scene; the "scene" events report it from
        // there.
        l->setName(name);
        layer = scene->addChild(l);
        layer->schedule("tick", [this](float) { ++ticks; });
        // ++touches > 0 counts the touch and claims it in one expression, as the result is true
        // each time.
        layer->addTouchListener(
            {.onBegan = [this](const engine::Touch&) { return ++touches > 0; }});
    }
};

class DirectorTest : public testing::Test {
protected:
    void SetUp() override { engine::setLogEcho(false); }
    // 0.125 s is exact in binary, so eight frames make exactly one second and a transition ends in
    // a known frame.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) director.mainLoop(dt);
    }
    Director director;
    EventRecorder events{director};
};

// Directors form a stack: a new one becomes current when it is built, and its destructor gives the
// place back to the one before. The three ways to ask for the current one have to agree.
TEST(DirectorStack, NewestIsCurrentUntilItGoes) {
    Director outer;
    EXPECT_EQ(&engine::director(), &outer);
    {
        Director inner;
        EXPECT_EQ(&Director::instance(), &inner);
    }
    EXPECT_EQ(Director::current(), &outer);
}

TEST_F(DirectorTest, ReplacingTakesEffectAtTheNextFrameAndDropsTheOldScene) {
    Screen first("first"), second("second");
    director.runWithScene(first.scene);
    // The first scene runs at once, without waiting for a frame, unlike a replacement.
    EXPECT_EQ(director.runningScene(), first.scene.get());
    frames(1);
    EXPECT_EQ(first.ticks, 1);

    director.replaceScene(second.scene);
    EXPECT_EQ(director.runningScene(), first.scene.get());
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    EXPECT_EQ(first.touches, 0);  // still running until the frame starts, but giving way
    EXPECT_EQ(first.ticks, 1);

    // The switch happens at the start of the first of these frames, before callbacks run. So the
    // new scene ticks in both and the old one gets no further tick.
    frames(2);
    EXPECT_EQ(director.runningScene(), second.scene.get());
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(second.ticks, 2);
    // The old layer still exists through first, but leaving the stage has removed its schedule and
    // stopped it.
    EXPECT_FALSE(first.layer->isScheduled("tick"));
    EXPECT_FALSE(first.layer->isRunning());
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    EXPECT_EQ(first.touches, 0);
    EXPECT_EQ(second.touches, 1);

    const auto started = events.named("scene");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].text("name"), "first");
    EXPECT_EQ(started[1].text("name"), "second");
    EXPECT_EQ(started[1].text("transition"), "None");
}

struct TransitionCase {
    const char* name;
    Transition kind;
};

// Test listings show the case by its name.
class Transitions : public DirectorTest, public testing::WithParamInterface<TransitionCase> {};

// Both scenes tick in each frame of the transition, the one that completes it included. That makes
// 8 ticks for the first scene at 1.0 s, and a ninth for the second one in the frame after.
TEST_P(Transitions, HoldInputOffWhileBothScenesRun) {
    Screen first("first"), second("second");
    director.runWithScene(first.scene);
    director.replaceScene(second.scene, GetParam().kind, 1.0f);
    // The transition starts with this frame and already counts its 0.125 s, so six more frames
    // lead to 0.875 s and the next one to 1.0 s.
    frames(1);
    EXPECT_TRUE(director.inTransition());
    EXPECT_FALSE(director.isInputEnabled());
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    director.handleKeyReleased(engine::KeyBack);
    frames(6);  // 0.875 s in
    EXPECT_TRUE(director.inTransition());
    EXPECT_EQ(first.ticks, 7);
    EXPECT_EQ(second.ticks, 7);

    frames(1);  // 1.0 s: done
    EXPECT_FALSE(director.inTransition());
    EXPECT_TRUE(director.isInputEnabled());
    EXPECT_FALSE(first.layer->isRunning());
    frames(1);
    EXPECT_EQ(first.ticks, 8);
    EXPECT_EQ(second.ticks, 9);
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    // The touch made during the transition was dropped, not kept for later: the first scene has
    // heard none and the second only the one made after the end.
    EXPECT_EQ(first.touches, 0);
    EXPECT_EQ(second.touches, 1);

    const auto inputs = events.named("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(std::get<bool>(*inputs[0].field("enabled")), false);
    EXPECT_EQ(std::get<bool>(*inputs[1].field("enabled")), true);
    const auto started = events.named("scene");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].text("transition"), engine::transitionName(GetParam().kind));
    EXPECT_EQ(std::get<double>(*started[1].field("duration")), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Transitions,
    testing::Values(TransitionCase{"RadialClockwise", Transition::RadialClockwise},
                    TransitionCase{"PageTurnBackward", Transition::PageTurnBackward}),
    [](const auto& info) { return info.param.name; });

// A stopped loop ignores mainLoop completely: the frame count stays at 2 and the mover at x = 20.
TEST_F(DirectorTest, StoppedLoopRunsNothingAndResumesWithADeltaOfZero) {
    Screen s("s");
    auto* mover = s.scene->addChild(Node::create());
    mover->runAction(engine::act::moveBy(1, {80, 0}));
    std::vector<float> deltas;
    mover->schedule("dt", [&](float dt) { deltas.push_back(dt); });
    director.runWithScene(s.scene);
    frames(2);
    director.stopAnimation();
    frames(3);
    EXPECT_EQ(director.frameCount(), 2u);
    EXPECT_EQ(mover->position(), Vec2(20, 0));
    director.startAnimation();
    // The first frame after the restart gets a delta of 0 whatever is passed in, so time spent
    // stopped never shows up as a jump. Only the second 0.5 s counts: 0.25 + 0.5 = 0.75 s, and x =
    // 80 * 0.75 = 60.
    frames(2, 0.5f);
    EXPECT_EQ(deltas, (std::vector<float>{0.125f, 0.125f, 0, 0.5f}));
    EXPECT_EQ(mover->position(), Vec2(60, 0));
    EXPECT_DOUBLE_EQ(director.time(), 0.75);
}

struct PixelCase {
    const char* name;
    Vec2 pixels;
    Vec2 design;
};

// Test listings show the case by its name.
class WindowTouch : public DirectorTest, public testing::WithParamInterface<PixelCase> {};

// A 384 x 256 window showing the 768 x 1024 canvas stretched in both directions.
TEST_P(WindowTouch, ArrivesInDesignPoints) {
    auto view = std::make_unique<engine::GLView>("test", engine::Size{384, 256});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(std::move(view));
    auto scene = engine::Scene::create();
    // No case expects (-1, -1), so a touch that never arrives fails the comparison.
    Vec2 seen{-1, -1};
    scene->addTouchListener({.onBegan = [&](const engine::Touch& t) {
        seen = t.location;
        // The listener does not claim the touch, yet the event below is sent all the same:
        // reporting does not depend on a claim.
        return false;
    }});
    director.runWithScene(scene);
    director.handleTouch(TouchPhase::Began, GetParam().pixels);
    EXPECT_EQ(seen, GetParam().design);
    const auto touches = events.named("touch");
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].text("phase"), "began");
    EXPECT_EQ(std::get<double>(*touches[0].field("x")), GetParam().design.x);
    EXPECT_EQ(std::get<double>(*touches[0].field("y")), GetParam().design.y);
}

INSTANTIATE_TEST_SUITE_P(Points, WindowTouch,
                         testing::Values(PixelCase{"TopLeft", {0, 0}, {0, 1024}},
                                         PixelCase{"BottomRight", {384, 256}, {768, 0}},
                                         PixelCase{"Middle", {192, 128}, {384, 512}},
                                         PixelCase{"Quarter", {96, 192}, {192, 256}}),
                         [](const auto& info) { return info.param.name; });

// Each touch carries where it began and where it was one step earlier. On the second move the
// start is still (1, 2), while the previous location is that of the first move, (3, 4).
TEST_F(DirectorTest, TouchesCarryTheirStartAndPreviousLocations) {
    auto scene = engine::Scene::create();
    std::vector<engine::Touch> seen;
    scene->addTouchListener({.onBegan =
                                 [&](const engine::Touch& t) {
                                     seen.push_back(t);
                                     // Claiming the touch is what makes its later moves come to
                                     // this listener.
                                     return true;
                                 },
                             .onMoved = [&](const engine::Touch& t) { seen.push_back(t); }});
    director.runWithScene(scene);
    director.handleTouchDesign(TouchPhase::Began, {1, 2}, 7);
    director.handleTouchDesign(TouchPhase::Moved, {3, 4}, 7);
    director.handleTouchDesign(TouchPhase::Moved, {5, 6}, 7);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].id, 7);
    EXPECT_EQ(seen[2].startLocation, Vec2(1, 2));
    EXPECT_EQ(seen[2].previousLocation, Vec2(3, 4));
    EXPECT_EQ(seen[2].location, Vec2(5, 6));
}

// No scene is running here, so the key is reported even when there is nobody to hear it.
TEST_F(DirectorTest, ReportsKeysAndWithoutASinkEmitsNothing) {
    director.handleKeyReleased(engine::KeyBack);
    const auto keys = events.named("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(*keys[0].field("code")), 6);
    director.setEventSink(nullptr);
    EXPECT_FALSE(director.hasEventSink());
    director.handleKeyReleased(engine::KeyBack);  // no sink: nothing to call
    EXPECT_EQ(events.named("key").size(), 1u);
}

// The layer has no name of its own, so the event falls back to its type name.
TEST_F(DirectorTest, SceneNameFallsBackToTheTypeName) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    director.runWithScene(scene);
    EXPECT_EQ(events.named("scene").at(0).text("name"), "Layer");
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneItRunsIn) {
    Screen first("first"), second("second");
    // A delay of 0 fires in the first frame. The request made there waits for the next frame, so
    // the scene is not taken away while one of its own callbacks is on the stack.
    first.layer->scheduleOnce(
        "go", [&](float) { director.replaceScene(second.scene); }, 0);
    director.runWithScene(first.scene);
    frames(1);
    EXPECT_EQ(director.runningScene(), first.scene.get());
    frames(1);
    EXPECT_EQ(director.runningScene(), second.scene.get());
    EXPECT_EQ(first.ticks, 1);
}

// The outgoing scene keeps running during a transition, but what it asks for then is dropped:
// its late "go elsewhere" neither cuts the transition short nor switches input on early.
TEST_F(DirectorTest, ASceneGivingWayNoLongerReplacesOrSwitchesInputOn) {
    // The first scene's clock is one frame ahead of the transition. late_go is due at 0.5 s, in
    // its fourth frame, and late_input at 0.75 s, in its sixth, so both fire while the transition
    // is under way.
    Screen first("first"), second("second"), third("third");
    bool mayReplace = true;
    first.layer->scheduleOnce(
        "late_go",
        [&](float) {
            mayReplace = director.mayReplaceScene();
            director.replaceScene(third.scene, Transition::PageTurnBackward, 1.0f);
        },
        0.5f);
    first.layer->scheduleOnce(
        "late_input", [&](float) { director.setInputEnabled(true); }, 0.75f);
    first.layer->addKeyListener({.onReleased = [&](int) {
        director.replaceScene(second.scene, Transition::RadialClockwise, 1.0f);
    }});
    director.runWithScene(first.scene);
    frames(1);
    director.handleKeyReleased(engine::KeyBack);
    // The scene counts as giving way from the request on, before the next frame starts the
    // transition.
    EXPECT_TRUE(director.isGivingWay(first.scene.get()));
    frames(6);  // both of the first scene's callbacks have fired
    EXPECT_FALSE(mayReplace);
    EXPECT_EQ(first.ticks, 7);  // its callbacks still run
    EXPECT_EQ(director.runningScene(), second.scene.get());
    EXPECT_TRUE(director.inTransition());
    EXPECT_FALSE(director.isInputEnabled());
    // The frame so far in the transition is the sixth; two more make 1.0 s, so it ends on time in
    // spite of the late request.
    frames(2);
    EXPECT_FALSE(director.inTransition());
    EXPECT_TRUE(director.isInputEnabled());
    EXPECT_FALSE(director.isGivingWay(first.scene.get()));
    // Ten more frames give a request that was merely postponed the time to show up. The third
    // scene never ticks, so it was dropped.
    frames(10);
    EXPECT_EQ(director.runningScene(), second.scene.get());
    EXPECT_EQ(third.ticks, 0);
    EXPECT_EQ(events.named("scene").size(), 2u);
    EXPECT_EQ(events.named("input").size(), 2u);  // off at the start, on at the end
}

// Input as two listeners of one screen hear it. Steps: "down", "move", "up" (one touch),
// "key", "replace" (the platform asks), "arm" (the first listener asks for a replace at its
// next touch end or key), "frame"; each listener writes what it hears as "a:began" and so on.
struct GivingWayCase {
    // steps is a list of words separated by spaces, and heard is the expected record in the same
    // form; it is empty when no listener may hear a thing.
    const char* name;
    const char* steps;
    const char* heard;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GivingWayCase.
void PrintTo(const GivingWayCase& c, std::ostream* os) {
    *os << c.name;
}

class GivingWay : public DirectorTest, public testing::WithParamInterface<GivingWayCase> {};

TEST_P(GivingWay, AScreenHearsNoInputFromItsReplaceRequestUntilItHasLeft) {
    Screen first("first"), second("second");
    std::string heard;
    bool armed = false;
    auto hear = [&](const std::string& what) {
        heard += (heard.empty() ? "" : " ") + what;
        // Only the first listener's end, cancel or key makes the request, so the second listener,
        // still to be told about the same input, shows what becomes of the rest.
        if (what.starts_with("a:") && what != "a:began" && what != "a:moved" && armed) {
            // Cleared before the request, so one "arm" leads to one replace even if more input is
            // heard afterwards.
            armed = false;
            director.replaceScene(second.scene);
        }
    };
    // The order matters: "a" is added first and hears each input first, which the expected texts
    // rely on.
    for (const char* who : {"a", "b"}) {
        const std::string w = who;
        first.layer->addTouchListener(
            {.onBegan =
                 [=](const engine::Touch&) {
                     hear(w + ":began");
                     return true;
                 },
             .onMoved = [=](const engine::Touch&) { hear(w + ":moved"); },
             .onEnded = [=](const engine::Touch&) { hear(w + ":ended"); },
             .onCancelled = [=](const engine::Touch&) { hear(w + ":cancelled"); }});
        first.layer->addKeyListener({.onReleased = [=](int) { hear(w + ":key"); }});
    }
    second.layer->addKeyListener({.onReleased = [&](int) { hear("second:key"); }});
    director.runWithScene(first.scene);
    std::istringstream steps(GetParam().steps);
    // Words that match none of the steps do nothing. A "replace" only asks: the scene changes with
    // the next "frame".
    for (std::string step; steps >> step;) {
        if (step == "down") director.handleTouchDesign(TouchPhase::Began, {1, 1});
        if (step == "move") director.handleTouchDesign(TouchPhase::Moved, {2, 2});
        if (step == "up") director.handleTouchDesign(TouchPhase::Ended, {2, 2});
        if (step == "key") director.handleKeyReleased(engine::KeyBack);
        if (step == "replace") director.replaceScene(second.scene);
        if (step == "arm") armed = true;
        if (step == "frame") frames(1);
    }
    EXPECT_EQ(heard, GetParam().heard);
}

// In "arm down up frame" both listeners claim the touch, and its end goes to "a" first. "a" asks
// for the replace, so "b" gets a cancel in place of the end and is not left with an open touch. A
// key has no such claim, so there "b" hears nothing. In "replace key frame key frame" the first
// key is lost and the second reaches the new scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, GivingWay,
    testing::Values(
        GivingWayCase{.name = "WithoutAReplaceBothHearAll",
                      .steps = "down move up key frame",
                      .heard = "a:began b:began a:moved b:moved a:ended b:ended a:key b:key"},
        GivingWayCase{
            .name = "ATouchBegunAfterIsNotClaimed", .steps = "replace down up frame", .heard = ""},
        GivingWayCase{.name = "ATouchBegunBeforeEndsAsACancel",
                      .steps = "down replace move up frame",
                      .heard = "a:began b:began a:cancelled b:cancelled"},
        GivingWayCase{.name = "AKeyAfterGoesNowhere", .steps = "replace key frame", .heard = ""},
        GivingWayCase{.name = "TheOtherClaimerOfTheEndThatAskedHearsACancel",
                      .steps = "arm down up frame",
                      .heard = "a:began b:began a:ended b:cancelled"},
        GivingWayCase{
            .name = "TheOtherKeyListenerHearsNothing", .steps = "arm key frame", .heard = "a:key"},
        GivingWayCase{.name = "ASecondTapInTheSameFrameIsNotHeard",
                      .steps = "arm down up down up frame",
                      .heard = "a:began b:began a:ended b:cancelled"},
        GivingWayCase{.name = "TheNextSceneHearsOnceItRuns",
                      .steps = "replace key frame key frame",
                      .heard = "second:key"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both callbacks fire in the same frame. The first request makes the scene give way, so the second
// one from the same scene is ignored.
TEST_F(DirectorTest, TheFirstReplaceAScenesCodeAsksForStands) {
    Screen first("first"), second("second"), third("third"), fourth("fourth");
    first.layer->scheduleOnce(
        "go", [&](float) { director.replaceScene(second.scene); }, 0);
    first.layer->scheduleOnce(
        "go_too", [&](float) { director.replaceScene(third.scene); }, 0);
    director.runWithScene(first.scene);
    frames(2);
    EXPECT_EQ(director.runningScene(), second.scene.get());
    // Code outside the scenes (the platform, a test) is not bound by it.
    director.replaceScene(fourth.scene);
    // Two requests from outside in a row: here the later one wins, the opposite of what holds for
    // a scene's own code.
    director.replaceScene(third.scene);
    frames(1);
    EXPECT_EQ(director.runningScene(), third.scene.get());
}

// Without a transition nothing else would switch input on, so the leaving scene's switch-on
// stands; the incoming scene of a transition may still move on by itself.
TEST_F(DirectorTest, PlainReplacesKeepInputAndTheIncomingSceneActs) {
    Screen first("first"), second("second"), third("third");
    first.layer->scheduleOnce(
        "go",
        [&](float) {
            // Input goes off and on again around the request. The last call comes from a scene
            // that is already giving way, and is still obeyed because no transition follows.
            director.setInputEnabled(false);
            director.replaceScene(second.scene);
            director.setInputEnabled(true);
        },
        0);
    second.layer->scheduleOnce(
        "go_on",
        [&](float) { director.replaceScene(third.scene, Transition::RadialClockwise, 1.0f); }, 0);
    third.layer->scheduleOnce(
        "early_input", [&](float) { director.setInputEnabled(true); }, 0);
    director.runWithScene(first.scene);
    frames(1);
    EXPECT_TRUE(director.isInputEnabled());
    // The second scene runs in the first of these frames and asks for the third, whose transition
    // starts in the next one. After the last frame it is 0.25 s into its 1.0 s, with early_input
    // already fired and ignored.
    frames(3);
    EXPECT_EQ(director.runningScene(), third.scene.get());
    EXPECT_TRUE(director.inTransition());
    EXPECT_FALSE(director.isInputEnabled());  // not even the incoming scene switches it on
}

// Without a view the size is 768 x 1024. With one, the design size counts and not the 100 x 100
// window, and a new layer takes its size from the current director.
TEST(GLViewDefaults, WindowSizeIsTheDesignSizeOrTheDefault) {
    Director d;
    EXPECT_EQ(d.winSize(), engine::Size(768, 1024));
    auto view = std::make_unique<engine::GLView>("v", engine::Size{100, 100});
    view->setDesignResolutionSize(300, 400, engine::ResolutionPolicy::ExactFit);
    d.setOpenGLView(std::move(view));
    EXPECT_EQ(d.winSize(), engine::Size(300, 400));
    EXPECT_EQ(engine::Layer::create()->contentSize(), engine::Size(300, 400));
}

// --- a screen the device drops ------------------------------------------------------------------

// A node that notes each time it is drawn.
class DrawnNode : public Node {
public:
    int draws = 0;
    void draw(engine::Renderer&, const engine::AffineTransform&) override { ++draws; }
};

// drawsPerFrame is a factor: the tests multiply it by the number of frames, so 0 stands for no
// draw at all.
struct DropCase {
    std::string name;
    bool dropped;
    int drawsPerFrame;
};
const DropCase kDropCases[] = {
    {"drawn", false, 1},
    {"dropped", true, 0},
};

class DroppedScreen : public DirectorTest, public testing::WithParamInterface<DropCase> {};

// Nothing is walked for a screen thrown away unseen, while the frame's work goes on.
TEST_P(DroppedScreen, IsNotWalkedWhileActionsAndCallbacksRun) {
    const DropCase& c = GetParam();
    testing_support::FakeRenderDevice device(64, 64);
    // The flag is set before the first frame, so no draw from an earlier frame can slip into the
    // counts.
    device.setScreenDropped(c.dropped);
    director.setRenderDevice(&device);
    Screen screen("screen");
    auto drawn = std::make_shared<DrawnNode>();
    DrawnNode* node = screen.layer->addChild(drawn);
    node->runAction(engine::act::moveBy(1.0f, {80, 0}));
    auto overlay = std::make_shared<DrawnNode>();
    director.setOverlay(overlay);
    director.runWithScene(screen.scene);
    frames(4);
    // The overlay hangs on the director and not on the scene, so it is counted separately: a
    // dropped screen has to skip both.
    EXPECT_EQ(node->draws, 4 * c.drawsPerFrame);
    EXPECT_EQ(overlay->draws, 4 * c.drawsPerFrame);
    // Time goes on either way: four ticks, and a move of 80 per second that has reached 40 after
    // 0.5 s.
    EXPECT_EQ(screen.ticks, 4);
    EXPECT_FLOAT_EQ(node->position().x, 40);
    director.setOverlay(nullptr);
    // The device is a local and dies before the fixture's director, so the director has to let go
    // of it here.
    director.setRenderDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, DroppedScreen, testing::ValuesIn(kDropCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
