/*
 * Checks the random player from two sides: the watch over a running game and the choice of what to
 * touch. The watch tests drive a stub game through a WatchedGame frame by frame, upset one rule
 * and read the violation text, which stays empty as long as the rules hold. The generator tests
 * ask MonkeyEvents for script lines and judge the text alone, without playing it. The remaining
 * tests build bare node trees and check which nodes count as targets, in which role and in which
 * box.
 */
#include "player/Monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Menu.h"

namespace player {
namespace {

using named::PrintTo;

// A scene of plain nodes whose class, frame loop and input switch the test controls.
class StubGame : public Game {
public:
    // The button lives only in this first scene, so tests that replace the scene lose it. A plain
    // node is placed by its lower left corner, which puts the button's centre at 100 + 50 / 2 =
    // 125 on both axes, the point the event test looks for.
    explicit StubGame(engine::Director& d) : director_(d) {
        scene_ = engine::Scene::create();
        auto button = engine::Node::create();
        button->setName("button");
        button->setContentSize({50, 50});
        button->setPosition(100, 100);
        scene_->addChild(std::move(button));
        director_.runWithScene(scene_);
    }
    void frame() override {
        // A stalled game returns from frame() without running the director, so the frame count
        // stands still, as it would in a hung loop.
        if (!stalled) director_.mainLoop(1.0f / 60);
    }
    void touch(engine::TouchPhase, engine::Vec2) override {}
    void keyReleased(int) override {}
    void background() override {
        background_ = true;
        // Stopping the director is what keeps later main loop calls from counting as frames. The
        // background tests depend on it: with the loop started again, the next frame is a
        // violation.
        director_.stopAnimation();
    }
    void foreground() override {
        background_ = false;
        director_.startAnimation();
    }
    bool inBackground() const override { return background_; }
    bool screenshot(const std::string&, std::string&) override { return false; }
    // Asks the director instead of returning scene_, because a test may have replaced the first
    // scene.
    engine::Node* runningScene() override { return director_.runningScene(); }
    // Plain nodes have no screen class of their own, so the test sets the answer. It must change
    // screen itself when it replaces a scene.
    std::string sceneClass() override { return screen; }
    std::vector<NamedValue> state() override { return {}; }
    std::vector<NamedValue> stateOf(engine::Node& node) override {
        if (node.name() == "button") return {{"pressed", true}};
        return {};
    }
    std::vector<NamedValue> globals() override { return {}; }

    std::string screen = "HelloWorld";
    bool stalled = false;

private:
    engine::Director& director_;
    std::shared_ptr<engine::Scene> scene_;
    bool background_ = false;
};

class WatchedGameTest : public testing::Test {
protected:
    // The order of these three matters: stub keeps a reference to director and starts a scene on
    // it while being built, and watched is built around stub.
    engine::Director director;
    StubGame stub{director};
    WatchedGame watched{stub, {.screens = {"HelloWorld", "level_screen"}}};

    // Goes through watched, not stub, since a frame run directly on the stub would escape the
    // checks.
    void seconds(double s) {
        for (int i = 0; i < framesFor(s); ++i) watched.frame();
    }
};

TEST_F(WatchedGameTest, QuietWhileTheInvariantsHold) {
    seconds(2);
    stub.screen = "level_screen";
    seconds(1);
    EXPECT_EQ(watched.violation(), "");
}

// A dump or an expectation on a panel inside the scene asks the game itself.
TEST_F(WatchedGameTest, StateOfALayerComesFromTheGame) {
    // The button is the one node for which the stub reports state, so a single "pressed" value
    // proves that the watch passed the question on to the game.
    engine::Node* button = stub.runningScene()->findByName("button");
    ASSERT_NE(button, nullptr);
    const auto state = watched.stateOf(*button);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].name, "pressed");
    EXPECT_EQ(state[0].value, Value(true));
}

TEST_F(WatchedGameTest, UnknownScreenBreaks) {
    stub.screen = "LanguageSelection";
    watched.frame();
    EXPECT_NE(watched.violation().find("no known screen (found 'LanguageSelection')"),
              std::string::npos)
        << watched.violation();
}

TEST_F(WatchedGameTest, StalledFrameLoopBreaks) {
    stub.stalled = true;
    watched.frame();
    EXPECT_NE(watched.violation().find("did not advance"), std::string::npos);
}

// The grace is five seconds: input that has been off for exactly that long is still quiet, and a
// tenth of a second more breaks the rule. A change to the limit must keep the boundary on the
// quiet side.
TEST_F(WatchedGameTest, InputMayBeOffForTheGraceButNoLonger) {
    director.setInputEnabled(false);
    seconds(5);
    EXPECT_EQ(watched.violation(), "");
    seconds(0.1);
    EXPECT_NE(watched.violation().find("input has stayed off"), std::string::npos);
}

TEST_F(WatchedGameTest, InputSwitchedOnAgainRestartsTheGrace) {
    director.setInputEnabled(false);
    seconds(4);
    director.setInputEnabled(true);
    // One frame with input on is needed here, because the watch looks at the switch when a frame
    // runs. The off time adds up to 8 seconds, but neither stretch of 4 reaches the limit of 5.
    watched.frame();
    director.setInputEnabled(false);
    seconds(4);
    EXPECT_EQ(watched.violation(), "");
}

TEST_F(WatchedGameTest, TimeInTheBackgroundDoesNotCount) {
    director.setInputEnabled(false);
    seconds(3);
    watched.background();
    // If these 30 seconds counted, input would have been off for 34. Only 3 + 1 = 4 seconds in the
    // foreground do, which is within the grace.
    seconds(30);
    watched.foreground();
    seconds(1);
    EXPECT_EQ(watched.violation(), "");
}

TEST_F(WatchedGameTest, TransitionsThatRunToTheirEndAreQuiet) {
    director.replaceScene(engine::Scene::create(), engine::Transition::RadialClockwise, 1.0f);
    // A tenth of a second longer than the transition, so that it has ended before the next scene
    // change begins.
    seconds(1.1);
    director.replaceScene(engine::Scene::create(), engine::Transition::PageTurnBackward, 1.0f);
    seconds(1.1);
    EXPECT_EQ(watched.violation(), "");
}

// One way to disturb a running transition, with the part of the violation text it must produce.
// The fault is a plain function pointer, so its lambda can't capture anything and gets the
// director as an argument.
struct TransitionFault {
    const char* name;
    void (*fault)(engine::Director&);
    const char* message;
};

// Test listings show the case by its name.
class TransitionFaults : public WatchedGameTest,
                         public testing::WithParamInterface<TransitionFault> {};

TEST_P(TransitionFaults, Break) {
    // Lets the watch see HelloWorld before the change. Without this frame it would have no earlier
    // screen to name in the message about the second change.
    watched.frame();
    stub.screen = "level_screen";
    director.replaceScene(engine::Scene::create(), engine::Transition::RadialClockwise, 1.0f);
    // Halfway through the one second transition. The quiet check that follows shows that the
    // violation found later comes from the fault and not from the transition itself.
    seconds(0.5);
    EXPECT_EQ(watched.violation(), "");
    GetParam().fault(director);
    seconds(0.1);
    EXPECT_NE(watched.violation().find(GetParam().message), std::string::npos)
        << watched.violation();
}

// Both scene names in the first message come from stub.screen. It is still level_screen when the
// second change starts, so that change is reported as going to level_screen too. The last argument
// turns a case name into part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, TransitionFaults,
    testing::Values(
        TransitionFault{
            .name = "SecondReplace",
            .fault =
                [](engine::Director& d) {
                    d.replaceScene(engine::Scene::create(), engine::Transition::PageTurnBackward,
                                   1.0f);
                },
            .message = "a second scene change (to level_screen) while HelloWorld was still "
                       "giving way to level_screen"},
        TransitionFault{.name = "InputOn",
                        .fault = [](engine::Director& d) { d.setInputEnabled(true); },
                        .message = "input is on while a transition to level_screen runs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchedGameTest, AFrameInTheBackgroundBreaks) {
    watched.background();
    director.startAnimation();  // the app forgot to stop the loop
    watched.frame();
    EXPECT_NE(watched.violation().find("in the background"), std::string::npos);
}

TEST_F(WatchedGameTest, EventsRepeatForASeedAndAreValidScript) {
    // Two generators share a seed and must agree line for line, while the third must differ
    // somewhere. The stub is never played, so the three see the same scene throughout.
    MonkeyEvents a(42), b(42), c(43);
    std::vector<std::string> linesA, linesB, linesC;
    for (int i = 0; i < 200; ++i) {
        for (auto& l : a.next(stub)) linesA.push_back(l);
        for (auto& l : b.next(stub)) linesB.push_back(l);
        for (auto& l : c.next(stub)) linesC.push_back(l);
    }
    EXPECT_EQ(linesA, linesB);
    EXPECT_NE(linesA, linesC);
    bool tappedButton = false;
    for (const auto& line : linesA) {
        std::optional<ParseError> error;
        // The error text is read only when the expectation fails, which is when parseLine has
        // filled it.
        EXPECT_TRUE(parseLine(line, 1, error)) << line << ": " << error->message;
        tappedButton |= line == "tap 125 125";
    }
    EXPECT_TRUE(tappedButton);
}

// The run gets the bare stub and its own list of screens, in which Nowhere is absent. The message
// has to carry the seed and the event count as options, so that the failing run can be repeated
// from the report alone.
TEST_F(WatchedGameTest, RunReportsTheBrokenInvariantWithTheEvents) {
    Recorder recorder;
    stub.screen = "Nowhere";
    const Outcome o =
        runMonkey(stub, recorder, {.events = 50, .seed = 9, .screens = {"HelloWorld"}});
    EXPECT_EQ(o.exitCode, kExitFailed);
    EXPECT_NE(o.message.find("monkey (seed 9): event "), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("no known screen"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("--monkey 50 --seed 9"), std::string::npos) << o.message;
}

struct RoleCase {
    const char* name;
    const char* node;
    TargetRole role;
};

class RoleTest : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleTest, NameGivesTheRole) {
    auto node = engine::Node::create();
    node->setName(GetParam().node);
    EXPECT_EQ(roleOf(*node), GetParam().role);
}

// The end of the name decides for controls, once index suffixes are set aside: activity_button[3]
// is a control, but button_glow is plain. In the same way character_layer isn't taken for the
// character.
INSTANTIATE_TEST_SUITE_P(
    Names, RoleTest,
    testing::Values(RoleCase{"Button", "next_button", TargetRole::Control},
                    RoleCase{"IndexedButton", "activity_button[3]", TargetRole::Control},
                    RoleCase{"Item", "item[2][7]", TargetRole::Control},
                    RoleCase{"PickerItem", "design_item[4]", TargetRole::Control},
                    RoleCase{"Arrow", "side_next_arrow", TargetRole::Control},
                    RoleCase{"Tool", "shower1_in_panel", TargetRole::Tool},
                    RoleCase{"Character", "character", TargetRole::Character},
                    RoleCase{"Hand", "hand", TargetRole::Character},
                    RoleCase{"ButtonWordInside", "button_glow", TargetRole::Plain},
                    RoleCase{"CharacterLayer", "character_layer", TargetRole::Plain}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoleOfMenuItem, IsAControlWhateverItsName) {
    auto item = engine::MenuItemImage::create("a.png", "b.png", nullptr);
    item->setName("dimmer");
    EXPECT_EQ(roleOf(*item), TargetRole::Control);
}

// Boxes in design points of the 768 by 1024 view.
class NamedTargetsTest : public testing::Test {
protected:
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    // Takes the box in the parent's coordinates, with the scene as the default parent. The raw
    // pointer is read before the move and stays valid because the parent keeps the node.
    engine::Node* add(const std::string& name, engine::Rect box, engine::Node* parent = nullptr) {
        auto n = engine::Node::create();
        n->setName(name);
        n->setContentSize(box.size);
        n->setPosition(box.origin.x, box.origin.y);
        engine::Node* raw = n.get();
        (parent ? parent : scene.get())->addChild(std::move(n));
        return raw;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& t : namedTargets(*scene)) out.push_back(t.node->name());
        return out;
    }
};

// Each node but the first fails for one reason: no name, covering the whole view, starting at x
// 800 beyond the width of 768, being hidden, or having a hidden parent.
TEST_F(NamedTargetsTest, OnlyVisibleNamedNodesInTheViewThatDoNotCoverIt) {
    add("shown", {10, 10, 50, 50});
    add("", {100, 100, 50, 50});
    add("backdrop", {0, 0, 768, 1024});
    add("next_page", {800, 10, 50, 50});
    add("hidden", {10, 200, 50, 50})->setVisible(false);
    engine::Node* off = add("panel", {10, 300, 50, 50});
    off->setVisible(false);
    add("inside_hidden", {0, 0, 10, 10}, off);
    EXPECT_EQ(names(), (std::vector<std::string>{"shown"}));
}

TEST_F(NamedTargetsTest, APartlyShownNodeIsTappedInItsShownPart) {
    // The box runs from x 738 to 798 and the view ends at 768, so 30 of its 60 points remain to be
    // tapped.
    add("edge_button", {738, 100, 60, 40});
    const auto targets = namedTargets(*scene);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].role, TargetRole::Control);
    EXPECT_EQ(targets[0].shown, engine::Rect(738, 100, 30, 40));
}

TEST_F(WatchedGameTest, ToolDragsGoFromTheToolOverTheCharacter) {
    auto& scene = *stub.runningScene();
    auto tool = engine::Node::create();
    tool->setName("towel_in_panel");
    tool->setContentSize({20, 20});
    tool->setPosition(600, 20);
    scene.addChild(std::move(tool));
    auto character = engine::Node::create();
    character->setName("character");
    character->setContentSize({100, 200});
    character->setPosition(300, 400);
    scene.addChild(std::move(character));
    MonkeyEvents events(7);
    int scrubs = 0;
    for (int i = 0; i < 300; ++i) {
        const auto lines = events.next(stub);
        // Picks out the drags that start at the tool's centre, 600 + 10 and 20 + 10. Other events
        // are passed over, as is an empty answer.
        if (lines.empty() || lines[0] != "down 610 30") continue;
        ++scrubs;
        for (const auto& line : lines) {
            if (!line.starts_with("move ")) continue;
            float x = 0, y = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "move %f %f", &x, &y), 2) << line;
            EXPECT_TRUE(engine::Rect(300, 400, 100, 200).containsPoint({x, y})) << line;
        }
    }
    // Without this the test would pass even if no drag ever started on the tool, since the checks
    // on the moves would never run.
    EXPECT_GT(scrubs, 0);
}

}  // namespace
}  // namespace player
