#include "front/level_screen.h"

#include "FrontTestSupport.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Particles.h"

using namespace fronttest;

namespace {

class HubTest : public FrontTest {
protected:
    HubTest() {
        addParticleFiles(
            {"ExplodingRing.plist", "dress.plist", "Complete_Star_Blue_Particle.plist"});
        // The test's particle files come before the built ones.
        director.files().addSearchPath(assets.path().string(), true);
    }
    level_screen* hub() {
        level_screen* h = show<level_screen>();
        forget();
        return h;
    }
    // Pages forward with the Next button, waiting for each slide to end.
    void pageTo(level_screen* h, int page) {
        while (h->page_index < page) {
            tap(h->next_button);
            advance(0.6);
        }
    }
};

// Every activity page: its burst, its destination.
struct ActivityCase {
    const char* name;
    int page;
    const char* burst;
    const char* screen;
};
// clang-format off
const ActivityCase kActivities[] = {
    {.name = "HairSpa", .page = 0, .burst = "ExplodingRing.plist", .screen = "Hair_Spa_Screen_Playarea"},
    {.name = "FaceSpa", .page = 1, .burst = "dress.plist", .screen = "spa_screen_playarea"},
    {.name = "Makeup", .page = 2, .burst = "Complete_Star_Blue_Particle.plist", .screen = "makeup_screen_playarea"},
    {.name = "HandMehendi", .page = 3, .burst = "dress.plist", .screen = "Hand_Mahendi_playarea"},
    {.name = "LegMehendi", .page = 4, .burst = "Complete_Star_Blue_Particle.plist", .screen = "Leg_Mahendi_Playarea"},
    {.name = "GirlDressUp", .page = 5, .burst = "Complete_Star_Blue_Particle.plist", .screen = "dressup_screen_playarea"},
    {.name = "BoyDressUp", .page = 6, .burst = "ExplodingRing.plist", .screen = "boy_dressup_screen_playarea"},
    {.name = "PhotoShoot", .page = 7, .burst = "ExplodingRing.plist", .screen = "photo_view_playarea"},
};
// clang-format on

class ActivityTapTest : public HubTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(ActivityTapTest, BurstAtTheTappedSpotThenTheActivityAfterOneSecond) {
    const ActivityCase& c = GetParam();
    level_screen* h = hub();
    pageTo(h, c.page);
    EXPECT_NEAR(h->page_strip->position().x, -768.0f * c.page, 1e-3);
    forget();
    const engine::Vec2 spot = centreOf(h->activity_button[c.page]) + engine::Vec2{30, -40};
    tap(spot);
    EXPECT_EQ(played("level_viewtap.mp3"), 1);
    EXPECT_TRUE(director.isInputEnabled());
    advance(0.05);
    EXPECT_TRUE(named("particle").empty());
    advance(0.07);
    const auto bursts = named("particle");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].text("file"), c.burst);
    ASSERT_NE(h->burst, nullptr);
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
    int tile;
    const char* link;
};
const TileCase kTiles[] = {
    {"First", 1, "game1_link"}, {"Third", 3, "game3_link"}, {"Last", 5, "game5_link"}};

class PromotionTileTest : public HubTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(PromotionTileTest, SoundAndLinkOnly) {
    level_screen* h = hub();
    pageTo(h, 7 + GetParam().tile);
    forget();
    tap(h->promotion_tile[GetParam().tile]);
    advance(1.5);
    EXPECT_EQ(played("level_viewtap.mp3"), 1);
    EXPECT_EQ(bridgeCalls(GetParam().link), 1);
    int others = 0;  // besides the banner polling
    for (const auto& e : named("bridge")) others += e.text("op") != "getScale_View";
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(named("particle").empty());
    EXPECT_EQ(sceneName(), "level_screen");
}

INSTANTIATE_TEST_SUITE_P(Tiles, PromotionTileTest, ::testing::ValuesIn(kTiles),
                         shelltest::ByName{});

// Family after family, 0.2 s a frame, then over again.
struct CycleCase {
    const char* name;
    int page;
    const char* first;
    const char* ninth;
    const char* last;
};
// clang-format off
const CycleCase kCycles[] = {
    {.name = "BoyDressUp", .page = 6, .first = "LevelScreen_Boy1_Dress_Btn1.png", .ninth = "LevelScreen_Boy2_Dress_Btn1.png", .last = "LevelScreen_Boy10_Dress_Btn8.png"},
    {.name = "PhotoShoot", .page = 7, .first = "LevelScreen_Couple_Photo1_Dress_Btn1.png", .ninth = "LevelScreen_Couple_Photo2_Dress_Btn1.png", .last = "LevelScreen_Couple_Photo7_Dress_Btn8.png"},
};
// clang-format on

class ButtonCycleTest : public HubTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ButtonCycleTest, FortyEightFramesInTurnAndOver) {
    const CycleCase& c = GetParam();
    level_screen* h = hub();
    engine::Sprite* button = h->activity_button[c.page];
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

TEST_F(HubTest, NextAndPreviousMoveOffTheEdgesAtTheEnds) {
    level_screen* h = hub();
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(-70, 220));
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(700, 220));
    pageTo(h, 12);
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(1200, 220));
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(70, 220));
    EXPECT_NEAR(h->page_strip->position().x, -768.0f * 12, 1e-2);
    tap(h->previous_button);
    advance(0.6);
    EXPECT_EQ(h->page_index, 11);
    EXPECT_EQ(h->next_menu->position(), engine::Vec2(700, 220));
    EXPECT_EQ(h->previous_menu->position(), engine::Vec2(70, 220));
}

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

TEST_F(HubTest, EveryBuildAsksForAFullScreenAdvertisement) {
    show<level_screen>();
    show<level_screen>();
    EXPECT_EQ(bridgeCalls("showAdFullScreen"), 2);
}

}  // namespace
