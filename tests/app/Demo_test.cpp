/*
 * Holds the demo tour to its promise from two sides: the script's own commands are parsed to see
 * which scenes it expects, and the node lists its run left behind are compared with those in the
 * player docs. The first check plays no game. The comparison reads the file named by
 * QUILLANE_TOUR_NODE_NAMES, so a tour must have written it beforehand. sectionsOf splits both
 * texts, which holds them to the same heading and blank-line rules.
 */
#include "player/Demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "player/Script.h"
#include "player/Session.h"

namespace player {
namespace {

// A screen counts as reached when the script has an expect command naming it as the scene; passing
// through without such a check does not count.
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
    // With no known screens the loop below would pass without checking anything.
    ASSERT_FALSE(knownScreens().empty());
    for (const std::string& name : knownScreens())
        EXPECT_TRUE(reached.contains(name)) << "the demo tour never reaches " << name;
}

std::string textOf(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "### TITLE" sections of a node list, each its lines up to the next heading or the end of
// `text` (from `from` on), blank lines left out.
using Sections = std::map<std::string, std::vector<std::string>>;
Sections sectionsOf(const std::string& text, std::string_view from = "") {
    Sections out;
    // A `from` that is not in the text gives npos, and substr then throws, so a renamed docs
    // heading fails the test.
    std::istringstream in(text.substr(from.empty() ? 0 : text.find(from)));
    std::string line;
    std::vector<std::string>* section = nullptr;
    while (std::getline(in, line)) {
        // Ends the last node list at the next chapter. "### " does not match here, its third
        // character being '#'.
        if (line.starts_with("## ")) section = nullptr;
        if (line.starts_with("### ")) {
            // Map elements stay put when others are added, so the pointer remains good. The entry
            // exists even if no lines follow.
            section = &out[line.substr(4)];
        } else if (section != nullptr && !line.empty()) {
            section->push_back(line);
        }
    }
    return out;
}

TEST(DemoTour, ThePlayersDocsListTheNodesOfEveryScreen) {
    const Sections docs = sectionsOf(textOf(QUILLANE_PLAYER_DOCS), "\n## Node names\n");
    for (const std::string& name : knownScreens())
        EXPECT_TRUE(docs.contains(name)) << "docs/player.md has no node names for " << name;
}

// The docs' lists are what the tour's run found, line for line (ctest runs the tour first).
TEST(DemoTour, ThePlayersDocsNodeListsAreTheOnesTheTourFound) {
    const Sections tour = sectionsOf(textOf(QUILLANE_TOUR_NODE_NAMES));
    const Sections docs = sectionsOf(textOf(QUILLANE_PLAYER_DOCS), "\n## Node names\n");
    ASSERT_FALSE(tour.empty()) << QUILLANE_TOUR_NODE_NAMES;
    for (const auto& [title, lines] : tour) {
        const auto it = docs.find(title);
        if (it == docs.end()) {
            ADD_FAILURE() << "docs/player.md has no node list \"" << title << "\"";
            continue;
        }
        const std::vector<std::string>& documented = it->second;
        for (size_t i = 0; i < std::max(lines.size(), documented.size()); ++i) {
            const std::string found = i < lines.size() ? lines[i] : "(nothing)";
            const std::string said = i < documented.size() ? documented[i] : "(nothing)";
            if (found == said) continue;
            ADD_FAILURE() << title << ", line " << i + 1 << " of its list: the tour found\n  "
                          << found << "\nwhere docs/player.md says\n  " << said;
            // One missing line shifts the rest, so the first difference per list is enough.
            break;
        }
    }
    for (const auto& [title, lines] : docs)
        EXPECT_TRUE(tour.contains(title))
            << "docs/player.md lists \"" << title << "\", which the tour did not find";
}

}  // namespace
}  // namespace player
