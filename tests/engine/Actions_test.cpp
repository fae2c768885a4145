/*
 * Steps nodes and their actions through a real Director with fixed time steps and checks what the
 * node shows on the way and at the end. The fixture tests start actions on nodes of a running
 * scene and then call mainLoop, which is what moves the actions on. Steps of 0.125 s are exact in
 * binary, so positions can be compared with ==, while the end value table takes 1/60 s to get sums
 * that miss the duration. The easing curves are also checked as plain functions, without a node.
 */
#include "engine/Actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace {

using named::PrintTo;

using engine::Ease;
using engine::Node;
using engine::Vec2;
namespace act = engine::act;

// The director is declared before the scene, so it exists when the scene is created and is
// destroyed after it. node is a plain pointer into the scene's tree and owns nothing: it is good
// only while the scene keeps that child.
class ActionsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        director.runWithScene(scene);
        node = scene->addChild(Node::create());
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) director.mainLoop(dt);
    }

    engine::Director director;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    Node* node = nullptr;
};

// --- exact end values --------------------------------------------------------------------------

struct EndCase {
    const char* name;
    std::function<void(Node&)> setup;
    // A factory and not a ready action: the table is built before any fixture exists, so the
    // action is made in the test body, after setup has given the node its start values.
    std::function<engine::ActionPtr()> action;
    std::function<void(const Node&)> midway;  // after half the frames
    std::function<void(const Node&)> end;
};

// Test listings show the case by its name.
class EndValues : public ActionsTest, public testing::WithParamInterface<EndCase> {};

// 0.3 s in frames of 1/60 s: float sums that do not land exactly on the duration.
TEST_P(EndValues, LastStepSetsTheEndValueExactly) {
    const auto& c = GetParam();
    c.setup(*node);
    node->runAction(c.action());
    // Nine frames are 0.15 s, half of the 0.3 s. The midway check catches an action that stands
    // still and jumps to its target in the last step.
    frames(9, 1.0f / 60);
    c.midway(*node);
    frames(9, 1.0f / 60);
    c.end(*node);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// Halfway values follow from even progress: 1.3 to 0.7 gives 1.0, 30 turned by -90 gives -15, 200
// faded to 0 gives 100. They get a tolerance, the end values none, since the last step may leave
// no rounding error behind. From 350 to 10 the shorter way is +20, so halfway reads 360, yet the
// end has to read 10 and not 370.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    testing::Values(EndCase{"ScaleToFromItsStartValue", [](Node& n) { n.setScale(1.3f); },
                            [] { return act::scaleTo(0.3f, 0.7f); },
                            [](const Node& n) { EXPECT_NEAR(n.scaleX(), 1.0f, 1e-4f); },
                            [](const Node& n) {
                                EXPECT_EQ(n.scaleX(), 0.7f);
                                EXPECT_EQ(n.scaleY(), 0.7f);
                            }},
                    EndCase{"ScaleToSeparateTargets", [](Node&) {},
                            [] { return act::scaleTo(0.3f, 0.9f, 1.35f); }, [](const Node&) {},
                            [](const Node& n) {
                                EXPECT_EQ(n.scaleX(), 0.9f);
                                EXPECT_EQ(n.scaleY(), 1.35f);
                            }},
                    EndCase{"RotateToTurnsTheShorterWay", [](Node& n) { n.setRotation(350); },
                            [] { return act::rotateTo(0.3f, 10); },
                            [](const Node& n) { EXPECT_NEAR(n.rotation(), 360, 1e-3f); },
                            [](const Node& n) { EXPECT_EQ(n.rotation(), 10); }},
                    EndCase{"RotateByIsRelative", [](Node& n) { n.setRotation(30); },
                            [] { return act::rotateBy(0.3f, -90); },
                            [](const Node& n) { EXPECT_NEAR(n.rotation(), -15, 1e-3f); },
                            [](const Node& n) { EXPECT_EQ(n.rotation(), -60); }},
                    EndCase{"FadeOutFromItsStartOpacity", [](Node& n) { n.setOpacity(200); },
                            [] { return act::fadeOut(0.3f); },
                            [](const Node& n) { EXPECT_NEAR(n.opacity(), 100, 1); },
                            [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
                    EndCase{"MoveToLandsOnTheTarget", [](Node& n) { n.setPosition(0.1f, 0.7f); },
                            [] {
                                return act::moveTo(0.3f, {333.3f, -12.9f});
                            },
                            [](const Node&) {},
                            [](const Node& n) { EXPECT_EQ(n.position(), Vec2(333.3f, -12.9f)); }}),
    [](const auto& info) { return info.param.name; });

// --- relative moves ----------------------------------------------------------------------------

TEST_F(ActionsTest, MovesInFlightAddUp) {
    // Two moves of 768 overlap: the second starts 0.5 s into the first, and the 12 frames after
    // that (1.5 s) outlast both. The sum 1536 comes out only if each move adds its own share per
    // frame; a move that wrote start plus progress would wipe out the other one's share.
    node->runAction(act::moveBy(1, {768, 0}));
    frames(4, 0.125f);
    node->runAction(act::moveBy(1, {768, 0}));
    frames(12, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 1536);
}

// Halfway the node is at (60, 30), and the jump puts it at (1060, 30). The rest of the move, (50,
// 20), is added to wherever the node is by then, which gives (1110, 50).
TEST_F(ActionsTest, AJumpDuringAMoveKeepsTheRestOnTop) {
    node->setPosition(10, 10);
    node->runAction(act::moveBy(1, {100, 40}));
    frames(4, 0.125f);
    node->setPosition(node->position() + Vec2(1000, 0));
    frames(4, 0.125f);
    EXPECT_EQ(node->position(), Vec2(1110, 50));
}

// The delay and the move take 0.75 s, which is the 1 + 5 frames. The node is put at x = 60 during
// the delay, so the move has to cover 40; a delta taken when the sequence was started would be 100
// and end at 160.
TEST_F(ActionsTest, MoveToTakesItsDeltaWhenItStarts) {
    node->runAction(act::seq(act::delay(0.25f), act::moveTo(0.5f, {100, 0})));
    frames(1, 0.125f);
    node->setPosition(60, 0);  // before the move starts: the move still ends on its target
    frames(5, 0.125f);
    EXPECT_EQ(node->position(), Vec2(100, 0));
}

// Stopped at 0.5 s of 1 s, the node keeps its halfway state: x = 50 and an opacity near 127.5. The
// four frames afterwards show that a stopped action neither goes on nor jumps to its target.
TEST_F(ActionsTest, StopAllActionsTakesNoLastStep) {
    node->runAction(act::moveTo(1, {100, 0}));
    node->runAction(act::fadeOut(1));
    frames(4, 0.125f);
    node->stopAllActions();
    frames(4, 0.125f);
    EXPECT_EQ(node->position(), Vec2(50, 0));
    EXPECT_NEAR(node->opacity(), 128, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// --- easing ------------------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;  // from the curve's formula
};

// Test listings show the case by its name.
class Easing : public testing::TestWithParam<EaseCase> {};

TEST_P(Easing, FollowsTheCurve) {
    EXPECT_NEAR(engine::applyEase(GetParam().ease, GetParam().t), GetParam().expected, 1e-6f);
}

// Back curves leave the range 0 to 1 on purpose, so a result must not be clamped: BackOut is above
// 1 at 0.5 and BackInOut below 0 at 0.25. BackInOut is symmetric about its middle, so its values
// at 0.25 and 0.75 add up to 1. Start and end still have to be 0 and 1, or an eased move would
// miss its target.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    testing::Values(EaseCase{"LinearHalf", Ease::Linear, 0.5f, 0.5f},
                    EaseCase{"BackOutStart", Ease::BackOut, 0, 0},
                    EaseCase{"BackOutQuarter", Ease::BackOut, 0.25f, 0.8174096875f},
                    EaseCase{"BackOutOvershootsAtHalf", Ease::BackOut, 0.5f, 1.0876975f},
                    EaseCase{"BackOutThreeQuarters", Ease::BackOut, 0.75f, 1.0641365625f},
                    EaseCase{"BackOutEnd", Ease::BackOut, 1, 1},
                    EaseCase{"BackInOutDipsFirst", Ease::BackInOut, 0.25f, -0.09968184375f},
                    EaseCase{"BackInOutHalf", Ease::BackInOut, 0.5f, 0.5f},
                    EaseCase{"BackInOutOvershoots", Ease::BackInOut, 0.75f, 1.09968184375f},
                    EaseCase{"BackInOutEnd", Ease::BackInOut, 1, 1}),
    [](const auto& info) { return info.param.name; });

// The eighth frame ends the move, and the fourth is at t = 0.5, where BackOut gives 1.0877, so x
// is about 108.8 there. That is why the largest x seen passes 105 although the node ends at 100.
TEST_F(ActionsTest, EasedMoveGoesPastAndComesBack) {
    node->runAction(act::ease(Ease::BackOut, act::moveBy(1, {100, 0})));
    float furthest = 0;
    for (int i = 0; i < 8; ++i) {
        director.mainLoop(0.125f);
        furthest = std::max(furthest, node->position().x);
    }
    EXPECT_GT(furthest, 105);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

// --- composition -------------------------------------------------------------------------------

TEST_F(ActionsTest, SequenceStepsStartWhenTheOneBeforeEnds) {
    std::vector<float> calledAt;
    node->runAction(act::seq(act::moveBy(0.5f, {10, 0}), act::hide(),
                             act::call([&] { calledAt.push_back(float(director.frameCount())); }),
                             act::moveBy(0.5f, {0, 10})));
    // At 0.4 s the first move is still under way, so the steps behind it must not have run yet.
    frames(2, 0.2f);
    EXPECT_TRUE(node->isVisible());
    frames(1, 0.2f);  // 0.6 s: the first move ended at 0.5, the rest runs on with 0.1 s
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calledAt, (std::vector<float>{2}));  // during the third frame (0-based count)
    EXPECT_FLOAT_EQ(node->position().x, 10);
    // The 0.1 s left over from the first move goes to the second one in the same frame: 10 * 0.1 /
    // 0.5 = 2. Without this carry each step would lose part of a frame and the sequence would not
    // end at 1.0 s.
    EXPECT_FLOAT_EQ(node->position().y, 2);
    frames(2, 0.2f);
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// The 0.25 s delay ends in every second frame, so the count goes up in frames 2, 4, 6 and 8. The
// action never finishes, hence the one still running at the end.
TEST_F(ActionsTest, RepeatForeverGoesRoundEachTimeItsInnerActionEnds) {
    int calls = 0;
    node->runAction(act::repeatForever(act::seq(act::delay(0.25f), act::call([&] { ++calls; }))));
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        director.mainLoop(0.125f);
        seen.push_back(calls);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

// An inner action without a duration uses up no time, so going round again for the rest of the
// frame would never come to an end. One round per frame is the rule that keeps mainLoop returning.
TEST_F(ActionsTest, RepeatForeverOfInstantStepsRunsOncePerFrame) {
    int calls = 0;
    node->runAction(act::repeatForever(act::call([&] { ++calls; })));
    frames(3, 0.125f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, ShowAndHideAreInstant) {
    node->runAction(act::seq(act::hide(), act::delay(0.25f), act::show()));
    frames(1, 0.125f);
    EXPECT_FALSE(node->isVisible());
    // The delay is used up at 0.25 s, and show runs in that same frame, not in the one after.
    frames(1, 0.125f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, FrameAnimationLoopsAndStaysOnItsLastFrame) {
    std::vector<engine::SpriteFrame> frameList;
    // The textures are 1, 2 and 3 pixels wide, with four bytes per pixel, so the content size also
    // tells which frame the sprite shows.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "step" + std::to_string(i);
        engine::Texture* t = director.textureCache().addImage(
            name, {i + 1, 1, std::vector<uint8_t>(size_t(i + 1) * 4)});
        frameList.push_back({t, {0, 0, float(i + 1), 1}});
    }
    auto* sprite = scene->addChild(engine::Sprite::createWithTexture(frameList[0].texture));
    // Two rounds of three frames at 0.25 s take 1.5 s, or 12 steps. A frame changes on its
    // boundary: step1 shows from 0.25 s on. At 1.5 s the index would wrap to step0, but the
    // animation has ended and step2 stays.
    sprite->runAction(act::animate(frameList, 0.25f, 2));
    std::vector<std::string> shown;
    for (int i = 0; i < 14; ++i) {
        director.mainLoop(0.125f);
        shown.push_back(sprite->textureName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"step0", "step1", "step1", "step2", "step2", "step0",
                                               "step0", "step1", "step1", "step2", "step2", "step2",
                                               "step2", "step2"}));
    EXPECT_EQ(sprite->contentSize(), engine::Size(3, 1));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST(FrameAnimationFromFiles, DecodesAFrameWhenItIsFirstDrawn) {
    engine::setLogEcho(false);
    testing_support::ScratchDir assets;
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back("frame" + std::to_string(i) + ".png");
        std::vector<uint8_t> png;
        // Every byte of an image has the same value, 5, 55 or 105, so the pixels on the device
        // tell which file was uploaded.
        engine::encodePng({2, 2, std::vector<uint8_t>(16, uint8_t(50 * i + 5))}, png);
        assets.write(files.back(), png);
    }
    testing_support::FakeRenderDevice device(64, 64);
    engine::Director director;
    director.files().setSearchPaths({assets.path()});
    director.setRenderDevice(&device);
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    auto* sprite = scene->addChild(engine::Sprite::create(files[0]));
    sprite->setPosition(32, 32);
    sprite->runAction(act::animateFiles(files, 0.25f));
    std::vector<size_t> uploaded;
    for (int i = 0; i < 6; ++i) {
        director.mainLoop(0.125f);
        uploaded.push_back(device.textureCount());
    }
    // The sprite's own file is uploaded in the first frame, the second file at 0.25 s (frame 2)
    // and the third at 0.5 s (frame 4). Loading all files up front would give 3 from the start.
    EXPECT_EQ(uploaded, (std::vector<size_t>{1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(sprite->textureName(), files[2]);
    EXPECT_EQ(device.surface(sprite->texture()->handle())->image.rgba,
              std::vector<uint8_t>(16, 105));
    director.setRenderDevice(nullptr);
}

// --- actions that change their own node --------------------------------------------------------

TEST_F(ActionsTest, AnActionMayStopOrRemoveItsOwnNode) {
    int after = 0;
    node->runAction(act::repeatForever(act::call([&] { ++after; })));
    node->runAction(act::seq(act::delay(0.125f), act::call([&] { node->stopAllActions(); })));
    auto* other = scene->addChild(Node::create());
    other->runAction(
        act::seq(act::call([&] { other->removeFromParent(); }), act::moveBy(1, {5, 0})));
    frames(3, 0.125f);
    EXPECT_EQ(after, 1);  // stopped along with the sequence in the first frame
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // Only node is left. The check asks the scene and not other, because the test holds no owning
    // pointer to the removed node.
    EXPECT_EQ(scene->children().size(), 1u);
}

}  // namespace
