/*
 * Runs short scripts against a fake game and checks what reached the game, what the outcome says
 * and which files were written. A script is parsed, handed to a fresh Player and carried out line
 * by line until the first failure. Actions show up in the game's log, where touches and frames are
 * entries in one list, so their order can be compared exactly. Expectations read the game's state,
 * the director, the store and the recorder, which the fixture connects to the director's events
 * before a script runs.
 */
#include "player/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "NamedCases.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Store.h"
#include "player/Json.h"

namespace player {
namespace {

using named::PrintTo;

namespace fs = std::filesystem;

// A game made of plain engine nodes that writes down what the player does to it.
class FakeGame : public Game {
public:
    // The tree is scene, screen, then button and panel as siblings. The scene itself has no name,
    // which is why the names listing starts at screen. The button's centre is at 100 + 20 / 2 =
    // 110 on both axes.
    explicit FakeGame(engine::Director& d) : director_(d) {
        scene_ = engine::Scene::create();
        screen_ = scene_->addChild(engine::Layer::create());
        screen_->setName("screen");
        auto button = engine::Node::create();
        button->setName("button");
        button->setContentSize({20, 20});
        button->setPosition(100, 100);
        screen_->addChild(std::move(button));
        auto panel = engine::Node::create();
        panel->setName("panel");
        screen_->addChild(std::move(panel));
        director_.runWithScene(scene_);
    }

    void frame() override {
        director_.mainLoop(1.0f / 60);
        // Logged after the main loop has run, so an entry stands for a finished frame.
        log.push_back("frame");
    }
    void touch(engine::TouchPhase phase, engine::Vec2 p) override {
        const char* name = phase == engine::TouchPhase::Began   ? "down"
                           : phase == engine::TouchPhase::Moved ? "move"
                           : phase == engine::TouchPhase::Ended ? "up"
                                                                : "cancel";
        // Goes through formatNumber so that whole coordinates appear without decimals, as in "down
        // 110 110". The expected logs rely on that form.
        log.push_back(std::string(name) + " " + formatNumber(p.x) + " " + formatNumber(p.y));
    }
    void keyReleased(int code) override { log.push_back("key " + std::to_string(code)); }
    void background() override { background_ = true; }
    void foreground() override { background_ = false; }
    bool inBackground() const override { return background_; }
    bool screenshot(const std::string& path, std::string& error) override {
        // Refuses each time, which gives the screenshot test its failure without a renderer.
        error = "no renderer for " + path;
        return false;
    }
    engine::Node* runningScene() override { return scene_.get(); }
    std::string sceneClass() override { return "level_screen"; }
    // Here panel_open is true, while stateOf reports false for the panel. The opposite values let
    // a test tell which of the two was asked.
    std::vector<NamedValue> state() override { return {{"page_index", 2.0}, {"panel_open", true}}; }
    std::vector<NamedValue> stateOf(engine::Node& node) override {
        if (node.name() != "panel") return {};
        return {{"panel_open", false}};
    }
    std::vector<NamedValue> globals() override { return {{"scale_view", 1.0}}; }

    std::vector<std::string> log;

private:
    engine::Director& director_;
    std::shared_ptr<engine::Scene> scene_;
    engine::Node* screen_ = nullptr;
    bool background_ = false;
};

class PlayerTest : public testing::Test {
protected:
    // The body runs once all members exist, so the recorder is ready to hand out its sink.
    // Connecting it this early means that events a test emits before run() are counted as well.
    PlayerTest() {
        director.setEventSink(recorder.sink());
        director.files().setWritablePath(dataDir.path());
        director.store().open("");
    }

    Outcome run(const std::string& text) {
        const ParseResult parsed = parseScript(text);
        // An EXPECT and not an ASSERT, because the fatal form works only in functions that return
        // void.
        EXPECT_FALSE(parsed.error) << parsed.error->message;
        // Each call makes a new Player, while game, director and recorder carry on from the call
        // before. The script name is the one that failure messages put in front of the line
        // number.
        Player player(game, recorder, {.scriptName = "case.qs", .outputDir = outDir.path()});
        return player.run(parsed.script);
    }

    testing_support::ScratchDir dataDir;
    testing_support::ScratchDir outDir;
    engine::Director director;
    Recorder recorder;
    FakeGame game{director};
};

// The frame between down and up lets the game react to the press before the release arrives.
TEST_F(PlayerTest, TapOnANameHitsTheCentreWithAFrameAfterEachHalf) {
    ASSERT_TRUE(run("tap @screen/button").ok());
    EXPECT_EQ(game.log, (std::vector<std::string>{"down 110 110", "frame", "up 110 110", "frame"}));
}

// Single touch commands leave time to the script: no frame runs unless a wait asks for it. Tap and
// drag bring their own frames.
TEST_F(PlayerTest, TouchesAreDispatchedWithoutAFrame) {
    ASSERT_TRUE(run("down 1 2\nmove 3 4\nup 5 6\ndown 7 8\ncancel 9 10").ok());
    EXPECT_EQ(game.log, (std::vector<std::string>{"down 1 2", "move 3 4", "up 5 6", "down 7 8",
                                                  "cancel 9 10"}));
}

TEST_F(PlayerTest, DragMovesOneFrameApartByDefault) {
    // Two steps split the way from (0, 0) to (10, 20) in halves, so the first move goes to (5, 10)
    // and the last one lands on the end point. The release repeats that point.
    ASSERT_TRUE(run("drag 0 0 10 20 steps 2").ok());
    EXPECT_EQ(game.log, (std::vector<std::string>{"down 0 0", "frame", "move 5 10", "frame",
                                                  "move 10 20", "frame", "up 10 20", "frame"}));
}

// One second is 60 frames, and four moves share it evenly: 60 / 4 = 15 frames before each. The
// count is taken at each move, so the last move comes at the full 60.
TEST_F(PlayerTest, DragSpreadsItsMovesOverTheGivenTime) {
    ASSERT_TRUE(run("drag 0 0 40 0 steps 4 over 1").ok());
    std::vector<int> framesBefore;
    int frames = 0;
    for (const auto& entry : game.log) {
        if (entry == "frame") {
            ++frames;
        } else if (entry.rfind("move", 0) == 0) {
            framesBefore.push_back(frames);
        }
    }
    EXPECT_EQ(framesBefore, (std::vector<int>{15, 30, 45, 60}));
    // The final entry is the frame after the release, so the release itself is second from the
    // end.
    EXPECT_EQ(game.log[game.log.size() - 2], "up 40 0");
}

// At 60 frames a second 0.26 s is 15.6 frames, which becomes 16. Ten seconds add 600, and the
// clock then reads 616 / 60 = 10.2667 s, the time that was played and not the 10.26 that was asked
// for.
TEST_F(PlayerTest, WaitRunsExactFramesOfGameTime) {
    ASSERT_TRUE(run("wait 0.26\nexpect frame == 16\nwait 10\nexpect time ~= 10.2667").ok());
    EXPECT_EQ(director.frameCount(), 616u);
}

TEST_F(PlayerTest, UnknownPointNameFailsNamingTheLine) {
    const Outcome o = run("wait 0\ntap @nope");
    EXPECT_EQ(o.exitCode, kExitFailed);
    EXPECT_NE(o.message.find("case.qs:2: tap @nope"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("a node named nope"), std::string::npos) << o.message;
    // Also shows that "wait 0" runs no frame and that an unknown name stops the tap before any
    // touch is sent.
    EXPECT_TRUE(game.log.empty());
}

TEST_F(PlayerTest, StopsAtTheFirstFailure) {
    const Outcome o = run("expect scene HelloWorld\nwait 1");
    EXPECT_EQ(o.exitCode, kExitFailed);
    // The wait on the second line would have logged 60 frames, so an empty log proves that it was
    // never reached.
    EXPECT_TRUE(game.log.empty());
}

// Exit code 0 means the expectation held, 1 that it didn't, and 2 that the line itself makes no
// sense for the value it names. The message parts are checked one by one, in no particular order.
struct ExpectCase {
    const char* name;
    const char* line;
    int exitCode;
    std::vector<const char*> message;  // parts of the message
};
class PlayerExpectTest : public PlayerTest, public testing::WithParamInterface<ExpectCase> {};

TEST_P(PlayerExpectTest, Outcome) {
    // Gives the store cases a known value under temp2. The key temp is left unwritten on purpose,
    // since an absent key must read as 0.
    director.store().setInteger("temp2", 1);
    const Outcome o = run(GetParam().line);
    EXPECT_EQ(o.exitCode, GetParam().exitCode) << o.message;
    for (const char* part : GetParam().message) {
        EXPECT_NE(o.message.find(part), std::string::npos) << part << " in\n" << o.message;
    }
}

// In a state path the last part is the field and what stands before it is a node path:
// screen/panel/panel_open asks the panel and finds false, although the game's own panel_open is
// true. A failed lookup has to list what was there instead, such as the known fields. Ordering a
// truth value is the script's mistake, so it ends with 2 and not 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerExpectTest,
    testing::Values(
        ExpectCase{"scene_holds", "expect scene level_screen", 0, {}},
        ExpectCase{"scene_differs",
                   "expect scene HelloWorld",
                   1,
                   {"case.qs:1: expect scene HelloWorld", "expected: scene HelloWorld",
                    "found:    level_screen"}},
        ExpectCase{"state_holds", "expect state page_index == 2", 0, {}},
        ExpectCase{"state_differs",
                   "expect state page_index > 5",
                   1,
                   {"expected: page_index > 5", "found:    2"}},
        ExpectCase{"state_unknown_lists_fields",
                   "expect state nothing == 1",
                   1,
                   {"a state field nothing", "page_index panel_open"}},
        ExpectCase{"state_bool_ordered_is_a_script_fault",
                   "expect state panel_open < 1",
                   2,
                   {"case.qs:1:", "needs a number"}},
        ExpectCase{"state_of_a_layer", "expect state screen/panel/panel_open == false", 0, {}},
        ExpectCase{"state_of_a_layer_differs",
                   "expect state panel/panel_open == true",
                   1,
                   {"expected: panel/panel_open == true", "found:    false"}},
        ExpectCase{"state_of_a_plain_node",
                   "expect state button/page_index == 2",
                   1,
                   {"none on button (none)"}},
        ExpectCase{
            "state_of_nothing", "expect state ghost/panel_open == true", 1, {"a node named ghost"}},
        ExpectCase{"global_holds", "expect global scale_view == 1", 0, {}},
        ExpectCase{"store_absent_reads_zero", "expect store temp == 0", 0, {}},
        ExpectCase{"store_holds", "expect store temp2 == 1", 0, {}},
        ExpectCase{"store_differs", "expect store temp2 != 1", 1, {"found:    1"}},
        ExpectCase{"node_position", "expect node screen/button x == 100", 0, {}},
        ExpectCase{"node_visible_differs",
                   "expect node button visible == false",
                   1,
                   {"expected: button visible == false", "found:    true"}},
        ExpectCase{"node_missing_holds", "expect node ghost missing", 0, {}},
        ExpectCase{"node_exists_differs", "expect node ghost exists", 1, {"no such node"}},
        ExpectCase{"node_property_of_nothing",
                   "expect node ghost x == 1",
                   1,
                   {"none in the running scene (level_screen)"}},
        ExpectCase{"file_missing", "expect file Image_Save.png missing", 0, {}},
        ExpectCase{"file_exists_differs",
                   "expect file Image_Save.png exists",
                   1,
                   {"no file", "Image_Save.png"}},
        ExpectCase{"input_on", "expect input on", 0, {}},
        ExpectCase{"input_off_differs", "expect input off", 1, {"found:    on"}},
        ExpectCase{"audio_volume", "expect audio music_volume == 1", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The events come before the script starts and still count, because counting begins at launch
// until a mark moves the starting point. After the mark both counts are zero, so the negative
// forms hold. The bridge event carries only the op, and the script may name it with or without a
// class in front.
TEST_F(PlayerTest, CountsSoundsAndCallsSinceTheLastMark) {
    director.emit("sound", {{"name", std::string("click.mp3")}});
    director.emit("sound", {{"name", std::string("click.mp3")}});
    director.emit("bridge", {{"op", std::string("showVideo")}});
    EXPECT_TRUE(run("expect played click.mp3 2\n"
                    "expect called AdmobHelper::showVideo 1\n"
                    "mark\n"
                    "expect not-played click.mp3\n"
                    "expect not-called showVideo")
                    .ok());
}

// Without a number, played means at least once. The message lists the sounds that did play, which
// helps to spot a misspelt name.
TEST_F(PlayerTest, CountMismatchListsWhatWasPlayed) {
    director.emit("sound", {{"name", std::string("click.mp3")}});
    const Outcome o = run("expect played tap_sound.mp3");
    EXPECT_EQ(o.exitCode, kExitFailed);
    EXPECT_NE(o.message.find("played tap_sound.mp3 at least once since launch"), std::string::npos)
        << o.message;
    EXPECT_NE(o.message.find("0 times (all: click.mp3)"), std::string::npos) << o.message;
}

// A script can hold several marks, so the message has to say by its line which one the count
// started from.
TEST_F(PlayerTest, MarkLineIsNamedInCountMessages) {
    const Outcome o = run("wait 0\nmark\nexpect played a.mp3 1");
    EXPECT_NE(o.message.find("since the mark at line 2"), std::string::npos) << o.message;
}

TEST_F(PlayerTest, ScreenshotFailureNamesTheFile) {
    const Outcome o = run("screenshot shots/a.png");
    EXPECT_EQ(o.exitCode, kExitFailed);
    // The path appears as the script wrote it, without the output folder in front.
    EXPECT_NE(o.message.find("a screenshot in shots/a.png"), std::string::npos) << o.message;
}

TEST_F(PlayerTest, DumpGoesIntoTheOutputFolder) {
    // With the whole output folder gone, the dump has to create it and the subfolder as well.
    fs::remove_all(outDir.path());
    ASSERT_TRUE(run("dump sub/scene.json").ok());
    std::ifstream in(outDir.file("sub/scene.json"));
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"scene\": \"level_screen\""), std::string::npos);
    EXPECT_NE(text.find("\"name\": \"button\""), std::string::npos);
    // The panel's own state is in the dump, not the game's, which would read true.
    EXPECT_NE(text.find("\"panel_open\": false"), std::string::npos);
}

TEST_F(PlayerTest, NamesListsTheNamedNodesAndAppendsWithinARun) {
    fs::remove_all(outDir.path());
    // The second line must add to the file that the first one wrote. Without a title the heading
    // is the scene's class; with one, the title takes its place.
    ASSERT_TRUE(run("names n.md\nnames n.md Again").ok());
    std::ifstream in(outDir.file("n.md"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "### level_screen\n\n- `screen` Layer\n  - `button` Node\n"
              "  - `panel` Node; state: panel_open\n\n"
              "### Again\n\n- `screen` Layer\n  - `button` Node\n"
              "  - `panel` Node; state: panel_open\n\n");
}

TEST_F(PlayerTest, KeysAndLifecycleReachTheGame) {
    ASSERT_TRUE(run("key back\nbackground\nforeground").ok());
    // The back key arrives as code 6. No frame follows it, and going to the background and
    // returning leaves no entry, so the key stands alone in the log.
    EXPECT_EQ(game.log, (std::vector<std::string>{"key 6"}));
    EXPECT_FALSE(game.inBackground());
}

}  // namespace
}  // namespace player
