#include "player/Demo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "player/Script.h"
#include "player/Session.h"

namespace player {
namespace {

std::set<std::string> screensTheTourReaches() {
    const ParseResult parsed = parseScript(demoTourScript());
    EXPECT_FALSE(parsed.error.has_value());
    std::set<std::string> reached;
    for (const Command& c : parsed.script.commands)
        if (c.kind == CommandKind::Expect && c.expect.subject == Subject::Scene)
            reached.insert(c.expect.name);
    return reached;
}

TEST(DemoTour, ReachesEveryScreenOfTheGame) {
    const std::set<std::string> reached = screensTheTourReaches();
    ASSERT_FALSE(knownScreens().empty());
    for (const std::string& name : knownScreens())
        EXPECT_TRUE(reached.contains(name)) << "the demo tour never reaches " << name;
}

TEST(DemoTour, ThePlayersDocsListTheNodesOfEveryScreen) {
    std::ifstream in(QUILLANE_PLAYER_DOCS);
    ASSERT_TRUE(in) << QUILLANE_PLAYER_DOCS;
    std::stringstream docs;
    docs << in.rdbuf();
    for (const std::string& name : knownScreens())
        EXPECT_NE(docs.str().find("\n### " + name + "\n"), std::string::npos)
            << "docs/player.md has no node names for " << name;
}

}  // namespace
}  // namespace player
