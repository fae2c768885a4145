/*
 * Exercises the hub, a strip of pages 768 wide that holds one activity a page and then five
 * promotion tiles. HubTest builds the hub and pages it with real taps on Next; the tests then tap
 * a page and follow sounds, bursts, bridge calls and scene changes along the clock. Page numbers
 * come from the table of screens, so the expected positions move with that table. Most tests start
 * from hub(), which drops the events of building.
 */
#include "front/level_screen.h"

#include "FrontTestSupport.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Particles.h"
#include "shell/Screens.h"

using namespace fronttest;

namespace {

class HubTest : public FrontTest {
protected:
    // These are the three burst files that kActivities names; a burst can then be checked without
    // relying on the built assets.
    HubTest() {
        addParticleFiles(
            {"ExplodingRing.plist", "dress.plist", "Complete_Star_Blue_Particle.plist"});
        // The test's particle files come before the built ones.
        director.files().addSearchPath(assets.path(), true);
    }
    level_screen* hub() {
        level_screen* h = show<level_screen>();
        // Building asks for a full-screen advertisement, which would otherwise count as a stray
        // bridge call in the tile test.
        forget();
        return h;
    }
    // Pages forward with the Next button, waiting for each slide to end.
    void pageTo(level_screen* h, int page) {
        // The page has to exist on the strip, since reaching it is the one thing that ends the
        // loop. A page before the current one leaves the strip where it is.
        while (h->page_index < page) {
            tap(h->next_button);
            advance(0.6);
        }
    }
};

// The page of an activity, as its row of the table of screens gives it.
int pageOf(const char* screen) {
    const ScreenRow* row = findScreen(screen);
    // -1 stands for a screen without a row; callers must not use it as an index.
    return row != nullptr ? row->activity.page : -1;
}

// Every activity: its burst, its destination.
struct ActivityCase {
    const char* name;
    const char* burst;
    const char* screen;
};
// clang-format off
const ActivityCase kActivities[] = {
    {.name = "HairSpa", .burst = "ExplodingRing.plist", .screen = "Hair_Spa_Screen_Playarea"},
    {.name = "FaceSpa", .burst = "dress.plist", .screen = "spa_screen_playarea"},
    {.name = "Makeup", .burst = "Complete_Star_Blue_Particle.plist", .screen = "makeup_screen_playarea"},
    {.name = "HandMehendi", .burst = "dress.plist", .screen = "Hand_Mahendi_playarea"},
    {.name = "LegMehendi", .burst = "Complete_Star_Blue_Particle.plist", .screen = "Leg_Mahendi_Playarea"},
    {.name = "GirlDressUp", .burst = "Complete_Star_Blue_Particle.plist", .screen = "dressup_screen_playarea"},
    {.name = "BoyDressUp", .burst = "ExplodingRing.plist", .screen = "boy_dressup_screen_playarea"},
    {.name = "PhotoShoot", .burst = "ExplodingRing.plist", .screen = "photo_view_playarea"},
};
// clang-format on

class ActivityTapTest : public HubTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(ActivityTapTest, BurstAtTheTappedSpotThenTheActivityAfterOneSecond) {
    const ActivityCase& c = GetParam();
    const int page = pageOf(c.screen);
    ASSERT_GE(page, 0);
    level_screen* h = hub();
    pageTo(h, page);
    // The strip moves left by one page width a page: page 2 puts it at -1536.
    EXPECT_NEAR(h->page_strip->position().x, -768.0f * page, 1e-3);
    forget();
    // Off the button's centre on purpose, so that a burst placed at the centre instead of at the
    // touch would fail the position checks below.
    const engine::Vec2 spot = centreOf(h->activity_button[page]) + engine::Vec2{30, -40};
    tap(spot);
    EXPECT_EQ(played("level_viewtap.mp3"), 1);
    EXPECT_TRUE(director.isInputEnabled());
    // Running sum of the waits: nothing at 0.05 s, the burst by 0.12 s, still the hub at 0.92 s,
    // the activity by 1.02 s.
    advance(0.05);
    EXPECT_TRUE(named("particle").empty());
    advance(0.07);
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].text("file"), c.burst);
    ASSERT_NE(h->burst, nullptr);
    // The burst hangs on the hub itself and not on the moving strip, so its position can be
    // compared directly with the touched point.
    EXPECT_EQ(h->burst->parent(), h);
    EXPECT_EQ(h->burst->localZOrder(), 5000);
    EXPECT_NEAR(h->burst->position().x, spot.x, 1e-3);
    EXPECT_NEAR(h->burst->position().y, spot.y, 1e-3);
    advance(0.8);
    EXPECT_EQ(sceneName(), "level_screen");
    advance(0.1);
    EXPECT_EQ(sceneName(), c.screen);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("transition"), "None");
}

INSTANTIATE_TEST_SUITE_P(Pages, ActivityTapTest, ::testing::ValuesIn(kActivities),
                         shelltest::ByName{});

struct TileCase {
    const char* name;
    // Counted from 1, as is the promotion_tile array.
    int tile;
    const char* link;
};
const TileCase kTiles[] = {
    {"First", 1, "game1_link"}, {"Third", 3, "game3_link"}, {"Last", 5, "game5_link"}};

class PromotionTileTest : public HubTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(PromotionTileTest, SoundAndLinkOnly) {
    level_screen* h = hub();
    // Tiles follow the activities: with eight activities, tile 3 is on page 8 + 3 - 1 = 10.
    pageTo(h, int(activityRows().size()) + GetParam().tile - 1);
    forget();
    tap(h->promotion_tile[GetParam().tile]);
    // Longer than the second after which an activity would have replaced the scene, so the last
    // check can tell that none is on its way.
    advance(1.5);
    EXPECT_EQ(played("level_viewtap.mp3"), 1);
    EXPECT_EQ(bridgeCalls(GetParam().link), 1);
    int others = 0;  // besides the banner polling
    for (const auto& e : named("bridge")) others += e.text("op") != "getScale_View";
    // The one call left is the link itself.
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(named("particle").empty());
    EXPECT_EQ(sceneName(), "level_screen");
}

INSTANTIATE_TEST_SUITE_P(Tiles, PromotionTileTest, ::testing::ValuesIn(kTiles),
                         shelltest::ByName{});

// Family after family, 0.2 s a frame, then over again.
struct CycleCase {
    const char* name;
    const char* screen;
    const char* first;
    // The ninth frame is the first picture of the second family, which puts eight pictures in a
    // family and six families in the 48 frames.
    const char* ninth;
    const char* last;
};
// clang-format off
const CycleCase kCycles[] = {
    {.name = "BoyDressUp", .screen = "boy_dressup_screen_playarea", .first = "LevelScreen_Boy1_Dress_Btn1.png", .ninth = "LevelScreen_Boy2_Dress_Btn1.png", .last = "LevelScreen_Boy10_Dress_Btn8.png"},
    {.name = "PhotoShoot", .screen = "photo_view_playarea", .first = "LevelScreen_Couple_Photo1_Dress_Btn1.png", .ninth = "LevelScreen_Couple_Photo2_Dress_Btn1.png", .last = "LevelScreen_Couple_Photo7_Dress_Btn8.png"},
};
// clang-format on

class ButtonCycleTest : public HubTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ButtonCycleTest, FortyEightFramesInTurnAndOver) {
    const CycleCase& c = GetParam();
    level_screen* h = hub();
    engine::Sprite* button = h->activity_button.at(pageOf(c.screen));
    // Each look falls in the middle of a 0.2 s frame, away from its edges. At 1.7 s eight frames
    // have passed, at 9.5 s 47, and the full turn takes 48 x 0.2 = 9.6 s.
    advance(0.1);
    EXPECT_EQ(button->textureName(), c.first);
    advance(1.6);  // 1.7 s: frame 9
    EXPECT_EQ(button->textureName(), c.ninth);
    advance(7.8);  // 9.5 s: frame 48
    EXPECT_EQ(button->textureName(), c.last);
    advance(0.2);  // 9.7 s: the first again
    EXPECT_EQ(button->textureName(), c.first);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonCycleTest, ::testing::ValuesIn(kCycles),
                         shelltest::ByName{});

// The scheduled callbacks, called as the scheduler would.
struct ReplaceCase {
    const char* name;
    // A pointer to the member function itself, so a row fails to compile if its callback is
    // renamed or changes its parameter.
    void (level_screen::*replace)(float);
    const char* screen;
};
// clang-format off
const ReplaceCase kReplaces[] = {
    {.name = "hairspa_replace", .replace = &level_screen::hairspa_replace, .screen = "Hair_Spa_Screen_Playarea"},
    {.name = "spa_replace", .replace = &level_screen::spa_replace, .screen = "spa_screen_playarea"},
    {.name = "makeup_replace", .replace = &level_screen::makeup_replace, .screen = "makeup_screen_playarea"},
    {.name = "handmahendi_replace", .replace = &level_screen::handmahendi_replace, .screen = "Hand_Mahendi_playarea"},
    {.name = "legmahendi_replace", .replace = &level_screen::legmahendi_replace, .screen = "Leg_Mahendi_Playarea"},
    {.name = "girl_dress_replace", .replace = &level_screen::girl_dress_replace, .screen = "dressup_screen_playarea"},
    {.name = "boy_dress_replace", .replace = &level_screen::boy_dress_replace, .screen = "boy_dressup_screen_playarea"},
    {.name = "photoview_replace", .replace = &level_screen::photoview_replace, .screen = "photo_view_playarea"},
};
// clang-format on

class ReplaceTest : public HubTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Goes round the tap, the burst and the one-second wait: the callback is called directly, and the
// following frame brings the new scene.
TEST_P(ReplaceTest, LeadsToItsActivityWithoutATransition) {
    level_screen* h = hub();
    (h->*GetParam().replace)(0);
    frames(1);
    EXPECT_EQ(sceneName(), GetParam().screen);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("transition"), "None");
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ReplaceTest, ::testing::ValuesIn(kReplaces),
                         shelltest::ByName{});

// The strip lays out whatever the table holds: an activity a page, then the promotions.
TEST_F(HubTest, EveryActivityOfTheTableHasItsPageAndThePromotionsFollow) {
    level_screen* h = hub();
    const auto rows = activityRows();
    // The 5 are the promotion tiles, which take a page each.
    EXPECT_EQ(h->page_count, int(rows.size()) + 5);
    // Has to hold before the loop indexes the buttons by page.
    ASSERT_EQ(h->activity_button.size(), rows.size());
    for (const ScreenRow* row : rows) {
        const int page = row->activity.page;
        ASSERT_NE(h->activity_button[page], nullptr) << row->values.name;
        EXPECT_EQ(h->activity_button[page]->name(),
                  "activity_button[" + std::to_string(page) + "]");
        EXPECT_EQ(h->activity_button[page]->position().x, 384 + 768.0f * page);
        EXPECT_NE(h->title[page], nullptr) << row->values.name;
    }
    ASSERT_NE(h->promotion_tile[1], nullptr);
    // The first tile takes the page after the last activity: with eight rows its x is 384 + 768 x
    // 8 = 6528.
    EXPECT_EQ(h->promotion_tile[1]->position().x, 384 + 768.0f * rows.size());
}

// A menu that has nothing to lead to stands outside the 768 wide view: Previous at -70 on the
// first page, Next at 1200 on the last. One step back from the end must bring Next in again while
// Previous stays.
TEST_F(HubTest, NextAndPreviousMoveOffTheEdgesAtTheEnds) {
    level_screen* h = hub();
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(-70, 220));
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(700, 220));
    const int last = h->page_count - 1;
    pageTo(h, last);
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(1200, 220));
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(70, 220));
    EXPECT_NEAR(h->page_strip->position().x, -768.0f * last, 1e-2);
    tap(h->previous_button);
    advance(0.6);
    EXPECT_EQ(h->page_index, last - 1);
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(700, 220));
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(70, 220));
}

// The second and third taps come 0.2 s and 0.1 s after the one before, while the strip still
// moves. A slide cut short must not lose the distance it had left: three taps end at -2304,
// exactly page 3.
TEST_F(HubTest, TapsDuringASlideAddUp) {
    level_screen* h = hub();
    tap(h->next_button);
    advance(0.2);
    tap(h->next_button);
    advance(0.1);
    tap(h->next_button);
    advance(0.8);
    EXPECT_EQ(h->page_index, 3);
    EXPECT_NEAR(h->page_strip->position().x, -768.0f * 3, 1e-2);
}

// Two sounds from one tap show that the video button does not swallow the touch. Input is still
// off after 0.75 s and on again by 0.85 s, before the tapped activity's second has run out.
TEST_F(HubTest, VideoButtonSwitchesInputOffAndTheTouchGoesOnToThePages) {
    level_screen* h = hub();
    // Lay the hair spa button under the video button, so that one touch lands on both.
    h->activity_button[0]->setPosition(h->video_button->position());
    tap(h->video_button);
    EXPECT_EQ(bridgeCalls("showVideo"), 1);
    EXPECT_EQ(played("click.mp3"), 1);
    EXPECT_EQ(played("level_viewtap.mp3"), 1);
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.75);
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.1);
    EXPECT_TRUE(director.isInputEnabled());
}

// Uses show() and not hub(), because hub() would drop the very calls counted here.
TEST_F(HubTest, EveryBuildAsksForAFullScreenAdvertisement) {
    show<level_screen>();
    show<level_screen>();
    EXPECT_EQ(bridgeCalls("showAdFullScreen"), 2);
}

}  // namespace
