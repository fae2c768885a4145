/*
 * Checks the table of screens first as plain data and then against the running scenes. The table
 * tests look rows up by name, walk the activity rows in page order, and expect the process to die
 * with a message when a scene or values are asked for and cannot be given. The parameterised suite
 * takes its names from the table itself, puts each named scene into the director, and compares the
 * values of the live screen with those of its row.
 */
#include "shell/Screens.h"

#include <set>
#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "shell/Screen.h"

using namespace fronttest;

namespace {

TEST(ScreenTable, EveryNameIsFoundAtItsOwnRowOnce) {
    std::set<std::string> names;
    // The row must be bound by reference, because the checks below compare addresses; a copy would
    // never match.
    for (const ScreenRow& row : screenTable()) {
        // The insert reports false for a name already seen, so two rows sharing a name fail here.
        EXPECT_TRUE(names.insert(row.values.name).second) << row.values.name;
        EXPECT_EQ(findScreen(row.values.name), &row);
        EXPECT_EQ(&valuesOf(row.values.name), &row.values);
    }
    EXPECT_EQ(findScreen("no_such_screen"), nullptr);
    EXPECT_EQ(findScreen(""), nullptr);
}

// The hub lays the activities out by page and the guided player plays them by kind, so every
// activity row needs all of it.
TEST(ScreenTable, ActivitiesFillTheHubPagesFromZeroEachWithAllTheHubNeeds) {
    const std::vector<const ScreenRow*> rows = activityRows();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> replaces;
    for (int k = 0; k < int(rows.size()); ++k) {
        const ScreenRow& row = *rows[k];
        // The page must equal the index, so three activities need pages 0, 1 and 2 in that order;
        // a gap, a duplicate or an unsorted result fails.
        EXPECT_EQ(row.activity.page, k) << row.values.name;
        EXPECT_NE(row.createScene, nullptr) << row.values.name;
        EXPECT_NE(row.activity.title, nullptr) << row.values.name;
        EXPECT_NE(row.activity.frames, nullptr) << row.values.name;
        // This check must end the test, since the next line builds a string from the pointer and a
        // null would be undefined behaviour.
        ASSERT_NE(row.activity.replace, nullptr) << row.values.name;
        EXPECT_TRUE(replaces.insert(row.activity.replace).second) << row.activity.replace;
    }
}

TEST(ScreenTableDeath, ANameWithoutARowIsAFault) {
    EXPECT_DEATH(valuesOf("no_such_screen"), "no screen named no_such_screen");
    EXPECT_DEATH(sceneOf("Setting_Playarea"), "has no scene: Setting_Playarea");
}

class ScreenScenes : public FrontTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenScenes, HoldTheScreenOfTheirRow) {
    const ScreenRow* row = findScreen(GetParam());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->createScene, nullptr);
    director.replaceScene(sceneOf(GetParam()));
    frames(1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(sceneName(), GetParam());
    const ScreenValues& v = screen()->values();
    EXPECT_EQ(v.keys, row->values.keys);
    EXPECT_EQ(v.touches, row->values.touches);
    EXPECT_EQ(v.bannerDelay, row->values.bannerDelay);
    EXPECT_EQ(v.bannerScaleTime, row->values.bannerScaleTime);
    EXPECT_EQ(v.burstPosition, row->values.burstPosition);
}
// Rows without a scene factory are left out, because the suite asserts that its row has one.
std::vector<const char*> sceneNames() {
    std::vector<const char*> names;
    for (const ScreenRow& row : screenTable())
        if (row.createScene != nullptr) names.push_back(row.values.name);
    return names;
}
INSTANTIATE_TEST_SUITE_P(Table, ScreenScenes, ::testing::ValuesIn(sceneNames()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
