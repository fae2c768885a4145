/*
 * Checks how touches and key releases find their way from a Director to listeners on scene nodes.
 * A fixture runs a scene, and its tests hang listeners on nodes that write a line to one shared
 * list, feed raw events into the director and compare the list, so both who was called and in what
 * order are checked. Later events of a touch go by what its Began settled, so the order of the
 * calls matters. One parameterised suite replays step sequences around the input switch; the last
 * tests change the tree or listeners while a touch is under way.
 */
#include "engine/EventDispatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace {

using named::PrintTo;

using engine::Node;
using engine::TouchPhase;
using engine::Vec2;

class DispatchTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        // The scene is running before a test adds anything, so nodes and listeners always join a
        // live scene.
        director.runWithScene(scene);
    }
    // A listener that writes "<name>:<what>" for everything it gets.
    void listen(Node* n, const std::string& name, bool claims, bool swallows) {
        // The name and the answer are captured by value because the listener outlives this call.
        // The fixture is captured by pointer, as all callbacks write to its list.
        n->addTouchListener({
            .onBegan =
                [this, name, claims](const engine::Touch&) {
                    got.push_back(name + ":began");
                    return claims;
                },
            .onMoved = [this, name](const engine::Touch&) { got.push_back(name + ":moved"); },
            .onEnded = [this, name](const engine::Touch&) { got.push_back(name + ":ended"); },
            .onCancelled = [this,
                            name](const engine::Touch&) { got.push_back(name + ":cancelled"); },
            .swallow = swallows,
        });
    }
    // The parent keeps the new node alive, so the returned pointer is good only while the node
    // stays in the tree.
    Node* add(Node* parent, int z) { return parent->addChild(Node::create(), z); }
    // One whole touch at a single point: whoever claims it at Began should also see the move and
    // the end.
    void tap(Vec2 p = {10, 10}) {
        director.handleTouchDesign(TouchPhase::Began, p);
        director.handleTouchDesign(TouchPhase::Moved, p);
        director.handleTouchDesign(TouchPhase::Ended, p);
    }
    using Got = std::vector<std::string>;

    engine::Director director;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    // Lines in order of arrival from all listeners together, which is how a test can check order
    // between nodes.
    Got got;
};

// Drawing order here is low, scene, underFirst, first, overFirst, second, top: children with
// negative z come before their parent, and equal z goes by order of adding. The expected list is
// exactly that, backwards.
TEST_F(DispatchTest, AsksInReverseDrawingOrder) {
    Node* low = add(scene.get(), -1);
    Node* first = add(scene.get(), 0);
    Node* second = add(scene.get(), 0);
    Node* top = add(scene.get(), 3);
    Node* underFirst = add(first, -1);  // drawn before its parent
    Node* overFirst = add(first, 1);
    for (auto [n, name] : {std::pair{low, "low"},
                           {first, "first"},
                           {second, "second"},
                           {top, "top"},
                           {underFirst, "underFirst"},
                           {overFirst, "overFirst"}}) {
        // Nobody claims or swallows, so the touch is offered to every node and the full order
        // shows.
        listen(n, name, false, false);
    }
    listen(scene.get(), "scene", false, false);
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    EXPECT_EQ(got, (Got{"top:began", "second:began", "overFirst:began", "first:began",
                        "underFirst:began", "scene:began", "low:began"}));
}

// Asked from z 3 downwards: sharer claims but lets the touch go on, passer declines, swallower
// claims and stops it. So bottom is never asked, though it would claim, and passer gets no move or
// end.
TEST_F(DispatchTest, OnlyClaimersGetMovesAndEndsAndASwallowStopsTheTouch) {
    listen(add(scene.get(), 0), "bottom", true, false);
    listen(add(scene.get(), 1), "swallower", true, true);
    listen(add(scene.get(), 2), "passer", false, false);
    listen(add(scene.get(), 3), "sharer", true, false);
    tap();
    EXPECT_EQ(got, (Got{"sharer:began", "passer:began", "swallower:began", "sharer:moved",
                        "swallower:moved", "sharer:ended", "swallower:ended"}));
}

TEST_F(DispatchTest, MenuAboveSwallowsWhatItHitsAndTheLayerBelowGetsTheRest) {
    director.textureCache().addImage("b.png", {20, 20, std::vector<uint8_t>(20 * 20 * 4, 255)});
    listen(scene->addChild(engine::Layer::create()), "layer", true, false);
    auto* menu = scene->addChild(engine::Menu::create(), 1);
    // With the menu at the origin, the item's (50, 50) is also the scene point that the first tap
    // hits.
    menu->setPosition(0, 0);
    int fired = 0;
    menu->addItem(engine::MenuItemImage::create("b.png", "", [&](auto*) { ++fired; }))
        ->setPosition(50, 50);
    tap({50, 50});
    EXPECT_EQ(fired, 1);
    // The layer would claim any touch, so an empty list proves that the menu kept this one to
    // itself.
    EXPECT_TRUE(got.empty());
    tap({200, 200});
    EXPECT_EQ(got, (Got{"layer:began", "layer:moved", "layer:ended"}));
}

TEST_F(DispatchTest, OnlyTheRunningSceneListensAndInvisibilityDoesNotMatter) {
    auto elsewhere = engine::Scene::create();
    listen(add(elsewhere.get(), 0), "elsewhere", true, false);
    // Has no parent at all, unlike the node above, which sits in a scene that is not running.
    // Neither may hear the tap.
    auto loose = Node::create();
    listen(loose.get(), "loose", true, false);
    Node* hidden = add(scene.get(), 0);
    hidden->setVisible(false);
    listen(hidden, "hidden", true, false);
    tap();
    EXPECT_EQ(got, (Got{"hidden:began", "hidden:moved", "hidden:ended"}));
}

// --- the global input switch -------------------------------------------------------------------

enum class Step { Began, Moved, Ended, Off, On, Key };

struct SwitchCase {
    // Becomes part of the test's name, so it must be unique in the suite and use only letters and
    // digits.
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> got;
};

// Test listings show the case by its name.
class InputSwitch : public DispatchTest, public testing::WithParamInterface<SwitchCase> {};

// Touch and key lines go to the same list, so a case can check both kinds of event with one
// comparison.
TEST_P(InputSwitch, DropsWhatArrivesWhileOff) {
    Node* n = add(scene.get(), 0);
    listen(n, "n", true, false);
    n->addKeyListener(
        {.onReleased = [this](int code) { got.push_back("key" + std::to_string(code)); }});
    for (Step s : GetParam().steps) {
        switch (s) {
            case Step::Began:
                director.handleTouchDesign(TouchPhase::Began, {5, 5});
                break;
            case Step::Moved:
                director.handleTouchDesign(TouchPhase::Moved, {6, 6});
                break;
            case Step::Ended:
                director.handleTouchDesign(TouchPhase::Ended, {6, 6});
                break;
            case Step::Off:
                director.setInputEnabled(false);
                break;
            case Step::On:
                director.setInputEnabled(true);
                break;
            case Step::Key:
                director.handleKeyReleased(engine::KeyBack);
                break;
        }
    }
    EXPECT_EQ(got, GetParam().got);
}

using S = Step;
// Two cases show how the switch treats a touch that crosses it. A Began that arrives while off is
// lost, so after switching on there is no claimer and Moved and Ended reach nobody. An Ended that
// arrives while off is not simply dropped: the claimer gets a cancel and its claim is over, so the
// later Moved adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputSwitch,
    testing::Values(
        SwitchCase{"OnDeliversEverything",
                   {S::Began, S::Moved, S::Ended, S::Key},
                   {"n:began", "n:moved", "n:ended", "key6"}},
        SwitchCase{"OffDropsTouchesAndKeys", {S::Off, S::Began, S::Moved, S::Ended, S::Key}, {}},
        SwitchCase{
            "BegunWhileOffIsNeverClaimed", {S::Off, S::Began, S::On, S::Moved, S::Ended}, {}},
        SwitchCase{"OnAgainServesLaterEvents",
                   {S::Off, S::Key, S::On, S::Began, S::Ended, S::Key},
                   {"n:began", "n:ended", "key6"}},
        SwitchCase{"MovesWhileOffAreDropped",
                   {S::Began, S::Off, S::Moved, S::On, S::Moved, S::Ended},
                   {"n:began", "n:moved", "n:ended"}},
        SwitchCase{"EndWhileOffReachesClaimersAsACancel",
                   {S::Began, S::Off, S::Ended, S::On, S::Moved},
                   {"n:began", "n:cancelled"}}),
    [](const auto& info) { return info.param.name; });

// --- listeners that change the scene -----------------------------------------------------------

TEST_F(DispatchTest, AListenerMayRemoveNodesWhileATouchIsRouted) {
    Node* victim = add(scene.get(), 0);
    listen(victim, "victim", true, false);
    Node* remover = add(scene.get(), 1);
    remover->addTouchListener(
        {.onBegan =
             [&](const engine::Touch&) {
                 got.push_back("remover:began");
                 // The callback drops its own listener and then still reads its captures, so the
                 // dispatcher must keep a running callback alive after its removal.
                 remover->removeAllListeners();
                 victim->removeFromParent();
                 return true;
             },
         .onEnded = [&](const engine::Touch&) { got.push_back("remover:ended"); }});
    tap();
    // Returning true does not help a listener that is gone: remover gets no end, and victim, next
    // in line, is no longer asked.
    EXPECT_EQ(got, (Got{"remover:began"}));
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST_F(DispatchTest, ClaimsGoWithTheNodeThatHeldThem) {
    Node* n = add(scene.get(), 0);
    listen(n, "n", true, false);
    director.handleTouchDesign(TouchPhase::Began, {1, 1});
    // Removed between Began and Ended, the node takes its claim with it. It gets neither the end
    // nor a cancel.
    n->removeFromParent();
    director.handleTouchDesign(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(got, (Got{"n:began"}));
}

// Both listeners get the release, the higher z first; unlike a swallowed touch, it does not stop
// at the first one.
TEST_F(DispatchTest, KeyListenersGetReleasesTopFirst) {
    add(scene.get(), 0)->addKeyListener({.onReleased = [&](int c) {
        got.push_back("low" + std::to_string(c));
    }});
    add(scene.get(), 1)->addKeyListener({.onReleased = [&](int c) {
        got.push_back("high" + std::to_string(c));
    }});
    director.handleKeyReleased(engine::KeyBack);
    EXPECT_EQ(got, (Got{"high6", "low6"}));
}

}  // namespace
