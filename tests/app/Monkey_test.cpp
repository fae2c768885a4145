#include "player/Monkey.h"

#include <gtest/gtest.h>

#include "engine/Director.h"

namespace player {
namespace {

// A scene of plain nodes whose class, frame loop and input switch the test controls.
class StubGame : public Game {
public:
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
        if (!stalled) director_.mainLoop(1.0f / 60);
    }
    void touch(engine::TouchPhase, engine::Vec2) override {}
    void keyReleased(int) override {}
    void background() override {
        background_ = true;
        director_.stopAnimation();
    }
    void foreground() override {
        background_ = false;
        director_.startAnimation();
    }
    bool inBackground() const override { return background_; }
    bool screenshot(const std::string&, std::string&) override { return false; }
    engine::Node* runningScene() override { return scene_.get(); }
    std::string sceneClass() override { return screen; }
    std::vector<NamedValue> state() override { return {}; }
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
    engine::Director director;
    StubGame stub{director};
    WatchedGame watched{stub, {.screens = {"HelloWorld", "level_screen"}}};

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
    watched.frame();
    director.setInputEnabled(false);
    seconds(4);
    EXPECT_EQ(watched.violation(), "");
}

TEST_F(WatchedGameTest, TimeInTheBackgroundDoesNotCount) {
    director.setInputEnabled(false);
    seconds(3);
    watched.background();
    seconds(30);
    watched.foreground();
    seconds(1);
    EXPECT_EQ(watched.violation(), "");
}

TEST_F(WatchedGameTest, AFrameInTheBackgroundBreaks) {
    watched.background();
    director.startAnimation();  // the app forgot to stop the loop
    watched.frame();
    EXPECT_NE(watched.violation().find("in the background"), std::string::npos);
}

TEST_F(WatchedGameTest, EventsRepeatForASeedAndAreValidScript) {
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
        EXPECT_TRUE(parseLine(line, 1, error)) << line << ": " << error->message;
        tappedButton |= line == "tap 125 125";
    }
    EXPECT_TRUE(tappedButton);
}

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

}  // namespace
}  // namespace player
