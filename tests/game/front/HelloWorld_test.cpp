/*
 * Checks how the main menu picks and builds its title picture, and what one touch on it can set
 * off. The table cases run the rule twice: as a bare call to titleNumber, and through a built menu
 * fed from the store and the device language. A stored number from 1 to 11 wins; 0, -1 or 12
 * leaves the choice to the device, and an unknown or empty language gives 3.
 */
#include "front/HelloWorld.h"

#include "FrontTestSupport.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "front/LanguageSelection.h"

using namespace fronttest;

namespace {

struct TitleCase {
    const char* name;
    int stored;
    const char* device;
    int title;
};
// clang-format off
const TitleCase kTitleCases[] = {
    {.name = "NothingStoredEnglish", .stored = 0, .device = "en", .title = 3},
    {.name = "NothingStoredArabic", .stored = 0, .device = "ar", .title = 1},
    {.name = "NothingStoredSpanish", .stored = 0, .device = "es", .title = 11},
    {.name = "NothingStoredUnknownLanguage", .stored = 0, .device = "xx", .title = 3},
    {.name = "NothingStoredNoLanguage", .stored = 0, .device = "", .title = 3},
    {.name = "StoredSixOnArabic", .stored = 6, .device = "ar", .title = 6},
    {.name = "StoredSevenOnKorean", .stored = 7, .device = "ko", .title = 7},
    {.name = "StoredFirst", .stored = 1, .device = "ru", .title = 1},
    {.name = "StoredLast", .stored = 11, .device = "en", .title = 11},
    {.name = "StoredTwelveFollowsTheDevice", .stored = 12, .device = "ja", .title = 8},
    {.name = "StoredNegativeFollowsTheDevice", .stored = -1, .device = "de", .title = 5},
};
// clang-format on

class TitleRuleTest : public FrontTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    // The device language is set through a free function and would outlast the test, so it goes
    // back to "en"; title 3, expected elsewhere with nothing stored, depends on it.
    ~TitleRuleTest() override { engine::setDeviceLanguage("en"); }
};

TEST_P(TitleRuleTest, BuiltMenuShowsTheTitleOfTheRule) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(HelloWorld::titleNumber(c.stored, c.device), c.title);
    // Both inputs have to be in place before show() builds the menu, since the title is chosen
    // then.
    director.store().setInteger("set_language", c.stored);
    engine::setDeviceLanguage(c.device);
    HelloWorld* menu = show<HelloWorld>();
    ASSERT_NE(menu->title, nullptr);
    EXPECT_EQ(menu->title->textureName(), "Language_title_" + std::to_string(c.title) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleRuleTest, ::testing::ValuesIn(kTitleCases),
                         shelltest::ByName{});

class MainMenuTest : public FrontTest {};

// 11 is a valid number, so a missing title here comes from the missing picture and not from the
// rule.
TEST_F(MainMenuTest, AMissingTitlePictureLeavesNoTitle) {
    director.store().setInteger("set_language", 11);
    director.files().setSearchPaths({assets.path()});  // no pictures at all
    HelloWorld* menu = show<HelloWorld>();
    EXPECT_EQ(menu->title, nullptr);
    EXPECT_EQ(menu->findByName("title"), nullptr);
}

TEST_F(MainMenuTest, StoredTitleIsOpenedByLockopen) {
    director.store().setInteger("set_language", 4);
    LanguageID = 3;
    show<HelloWorld>();
    EXPECT_TRUE(logged("lockopen"));
    EXPECT_TRUE(logged("ID3"));
}

TEST_F(MainMenuTest, LanguageAndPlayOverlapSoOneTapDoesBoth) {
    HelloWorld* menu = show<HelloWorld>();
    // The language button stands higher, so the shared band runs from its lower edge to the upper
    // edge of play, and the touch goes to the middle of it. A single Began is enough to make both
    // buttons react.
    const engine::Rect language = menu->language_button->boundingBox();
    const engine::Rect play = menu->play_button->boundingBox();
    ASSERT_GT(language.minY(), play.minY());
    ASSERT_LE(language.minY(), play.maxY()) << "the pictures no longer overlap";
    const engine::Vec2 both{680, (language.minY() + play.maxY()) / 2};
    director.handleTouchDesign(engine::TouchPhase::Began, both);
    EXPECT_NE(menu->findByName("LanguageSelection"), nullptr);
    EXPECT_EQ(played("click.mp3"), 1);
    EXPECT_EQ(played("play_btn.mp3"), 1);
    frames(1);
    EXPECT_EQ(sceneName(), "level_screen");
}

}  // namespace
