/*
 * Drives the language popup of the main menu through its timeline: opening, choosing, closing.
 * PopupTest opens it by a real tap on the language button, and the tests then move the clock
 * before tapping, because language buttons count after one second and the close button after two.
 * A choice stores its number and replaces the menu with a new one, while closing keeps the menu
 * and moves the popup far out of view.
 */
#include "front/LanguageSelection.h"

#include "FrontTestSupport.h"
#include "engine/Director.h"
#include "front/HelloWorld.h"

using namespace fronttest;

namespace {

class PopupTest : public FrontTest {
protected:
    // The main menu with a popup opened by its language button.
    LanguageSelection* open() {
        menu = show<HelloWorld>();
        tap(menu->language_button);
        // Opening plays click.mp3 itself; without this the sound counts of the tests would start
        // at 1.
        forget();
        return dynamic_cast<LanguageSelection*>(menu->findByName("LanguageSelection"));
    }
    // Set by open(). After a choice it is compared by address to tell the rebuilt menu from the
    // old one.
    HelloWorld* menu = nullptr;
};

struct ChoiceCase {
    const char* name;
    int n;
};
const ChoiceCase kChoices[] = {{"First", 1}, {"Sixth", 6}, {"Last", 11}};

class ChoiceTest : public PopupTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Buttons are numbered from 1 and LanguageID from 0: button 6 stores 6, sets LanguageID to 5 and
// brings Language_title_6.png.
TEST_P(ChoiceTest, ButtonNStoresNAndRebuildsTheMenuWithTitleN) {
    const int n = GetParam().n;
    LanguageSelection* popup = open();
    advance(1.0);
    tap(popup->choice_button[n]);
    EXPECT_EQ(LanguageID, n - 1);
    EXPECT_EQ(director.store().getInteger("set_language"), n);
    EXPECT_FALSE(named("flush").empty());
    EXPECT_EQ(played("click.mp3"), 0);
    auto* rebuilt = screen<HelloWorld>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, menu);
    EXPECT_EQ(rebuilt->title->textureName(), "Language_title_" + std::to_string(n) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, ChoiceTest, ::testing::ValuesIn(kChoices), shelltest::ByName{});

TEST_F(PopupTest, ButtonsOfTheGridAreTaggedByTheirNumber) {
    LanguageSelection* popup = open();
    for (int n = 1; n <= LanguageSelection::kLanguages; ++n)
        EXPECT_EQ(popup->choice_button[n]->tag(), n - 1) << n;
    EXPECT_EQ(popup->close_button->tag(), 420);
    EXPECT_EQ(popup->dimmer->tag(), 1000);
    EXPECT_EQ(popup->choice_menu[5]->position(), engine::Vec2(380, 570));
    EXPECT_EQ(popup->choice_menu[10]->position(), engine::Vec2(180, 235));
}

// When a tap on a language button or the close button first counts.
struct ReachCase {
    const char* name;
    // Seconds between the opening of the popup and the first tap.
    double at;
    bool languageReacts, closeReacts;
};
const ReachCase kReach[] = {
    {.name = "HalfASecond", .at = 0.5, .languageReacts = false, .closeReacts = false},
    {.name = "OneAndAHalfSeconds", .at = 1.5, .languageReacts = true, .closeReacts = false},
    {.name = "TwoAndAHalfSeconds", .at = 2.5, .languageReacts = true, .closeReacts = true},
};

class ReachTest : public PopupTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, LanguageButtonsAfterOneSecondCloseAfterTwo) {
    const ReachCase& c = GetParam();
    LanguageSelection* popup = open();
    // Where the buttons will be: the close menu still slides in during the first second.
    const engine::Vec2 language = centreOf(popup->choice_button[2]);
    advance(c.at);
    const engine::Vec2 close = centreOf(popup->close_button);
    // Close is tried first. If it reacts, the popup is parked away and the language button is no
    // longer under its point, so the test ends there.
    tap(close);
    EXPECT_EQ(popup->position() != engine::Vec2(0, 0), c.closeReacts);
    EXPECT_EQ(played("click.mp3"), c.closeReacts ? 1 : 0);
    if (c.closeReacts) return;
    tap(language);
    EXPECT_EQ(director.store().getInteger("set_language"), c.languageReacts ? 2 : 0);
    frames(1);
    EXPECT_EQ(screen<HelloWorld>() != menu, c.languageReacts);
}

INSTANTIATE_TEST_SUITE_P(Timeline, ReachTest, ::testing::ValuesIn(kReach), shelltest::ByName{});

TEST_F(PopupTest, DimmerKeepsTheMenuBehindFromReacting) {
    LanguageSelection* popup = open();
    // Late enough for the popup's own buttons to count, so the silence is not due to an early tap.
    advance(2.5);
    tap(menu->play_button);
    tap(menu->video_button);
    EXPECT_EQ(screen<HelloWorld>(), menu);
    EXPECT_EQ(bridgeCalls("showVideo"), 0);
    EXPECT_TRUE(named("sound").empty());
    EXPECT_EQ(popup->position(), engine::Vec2(0, 0));
}

TEST_F(PopupTest, CloseParksThePopupAndTheMenuReactsAgain) {
    LanguageSelection* popup = open();
    advance(2.5);
    tap(popup->close_button);
    // Closing moves the popup but leaves it a child of the menu, so the position is what tells a
    // closed popup from an open one.
    EXPECT_EQ(popup->position(), engine::Vec2(564654592.0f, 56456456.0f));
    EXPECT_EQ(popup->parent(), menu);
    EXPECT_EQ(menu->title->textureName(), "Language_title_3.png");
    tap(menu->play_button);
    EXPECT_EQ(sceneName(), "level_screen");
}

}  // namespace
