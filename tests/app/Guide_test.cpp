#include "player/Guide.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScratchDir.h"
#include "engine/Log.h"
#include "player/Monkey.h"
#include "player/Player.h"
#include "player/Session.h"
#include "shell/Screens.h"

namespace player {
namespace {

// The real game, headless, played by the guide alone.
class GuideTest : public testing::Test {
protected:
    SessionOptions freshOptions() const {
        SessionOptions o;
        o.dataDir = dataDir.path();
        o.searchPaths = assetSearchPaths("");
        return o;
    }

    // Runs guide steps until `enough` holds or `steps` ran; false when a line failed.
    template <class Enough>
    bool play(int steps, Enough enough) {
        Player player(game, recorder, {.scriptName = "guide"});
        int lineNumber = 0;
        for (int i = 0; i < steps && !enough(); ++i) {
            for (const std::string& line : guide.next(game)) {
                std::optional<ParseError> error;
                const auto command = parseLine(line, ++lineNumber, error);
                if (!command) {
                    ADD_FAILURE() << line << ": " << error->message;
                    return false;
                }
                const Outcome o = player.execute(*command);
                if (!o.ok()) {
                    ADD_FAILURE() << o.message;
                    return false;
                }
            }
            guide.stepped(game);
        }
        return true;
    }

    testing_support::ScratchDir dataDir;
    SessionOptions options = freshOptions();
    Recorder recorder;
    HeadlessGame game{options, recorder};
    Guide guide;
};

// Without random play in between, the guide plays every activity to its end, takes a photo and
// leaves every screen by each of its ways out.
TEST_F(GuideTest, ReachesEverythingOnItsOwn) {
    engine::setLogEcho(false);
    std::string error;
    ASSERT_TRUE(game.launch(error)) << error;
    ASSERT_TRUE(play(3000, [&] { return guide.missing().empty(); }));
    EXPECT_EQ(guide.missing(), "") << guide.summary();
    EXPECT_GE(guide.photos(), 1);
}

// Every activity of the game's table, a new one too, is played to its end: none is left out of
// the guide's plan.
TEST_F(GuideTest, PlaysEveryActivityOfTheTableToItsEnd) {
    engine::setLogEcho(false);
    std::string error;
    ASSERT_TRUE(game.launch(error)) << error;
    const std::vector<const ScreenRow*> activities = activityRows();
    ASSERT_FALSE(activities.empty());
    const auto allPlayed = [&] {
        for (const ScreenRow* row : activities)
            if (!guide.finished().contains(row->values.name)) return false;
        return true;
    };
    ASSERT_TRUE(play(3000, allPlayed));
    for (const ScreenRow* row : activities)
        EXPECT_TRUE(guide.finished().contains(row->values.name))
            << row->values.name << " never played to its end; " << guide.summary();
    EXPECT_EQ(guide.finished().size(), activities.size()) << guide.summary();
}

// A guided run repeats exactly from its seed, so the command a failure prints finds it again.
TEST(GuidedMonkeyTest, RepeatsItsRunFromTheSeed) {
    engine::setLogEcho(false);
    const auto run = [] {
        const testing_support::ScratchDir dataDir;
        SessionOptions options;
        options.dataDir = dataDir.path();
        options.searchPaths = assetSearchPaths("");
        options.seed = 5;
        Recorder recorder;
        HeadlessGame game(options, recorder);
        std::string error;
        EXPECT_TRUE(game.launch(error)) << error;
        return runMonkey(game, recorder,
                         {.events = 200, .seed = 5, .screens = knownScreens(), .guided = true});
    };
    const Outcome first = run();
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_NE(first.message.find("\nguided: "), std::string::npos) << first.message;
    EXPECT_EQ(run().message, first.message);
}

}  // namespace
}  // namespace player
