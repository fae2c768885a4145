/*
 * Runs one set of tests over both setting panels, then a few on what sets them apart.
 * PanelHost::factory chooses the panel, show() builds the host, and the host lays the panel over
 * itself as a real owner would. From there the tests tap the gear or a button, let time pass and
 * read menu places, volumes, sounds, bridge calls and scene changes. A tap blocks the buttons for
 * one second, so two taps meant to work are always more than a second apart. The panels also share
 * the globals is_music_on and setting_panel_open_mode.
 */
#include "shell/Setting_Playarea.h"

#include <cmath>
#include <memory>

#include "FrontTestSupport.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "shell/Globals.h"

using namespace fronttest;

namespace {

using PanelFactory = std::shared_ptr<SettingPanel> (*)();

// A screen that lays the panel under test over itself, as the owners do.
class PanelHost : public Screen {
public:
    // Must be set before the host is shown: the host is built without arguments and calls this
    // from build(), so a null here would crash.
    static inline PanelFactory factory = nullptr;
    PanelHost() : Screen(ScreenValues{.name = "PanelHost"}) {}
    SettingPanel* panel = nullptr;

protected:
    bool build() override {
        panel = keep(factory(), "panel", 5);
        return true;
    }
};

struct PanelCase {
    const char* name;
    PanelFactory create;
    engine::Vec2 stack;    // every menu while closed
    engine::Vec2 opening;  // unit step of the row
    float gearTurn;        // gear rotation once open
    const char* second;    // picture of button 2
    int shareTaps;         // "tap_sound.mp3" per share tap
};
// clang-format off
const PanelCase kPanels[] = {
    {.name = "Setting_Playarea", .create = &Setting_Playarea::create, .stack = {60, 960}, .opening = {1, 0}, .gearTurn = 180, .second = "Menu-Button.png", .shareTaps = 1},
    {.name = "Baby_setting_panel", .create = &Baby_setting_panel::create, .stack = {700, 150}, .opening = {-1, 0}, .gearTurn = 0, .second = "Rate-Us.png", .shareTaps = 2},
};
// clang-format on

class PanelTest : public FrontTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    SettingPanel* build() {
        PanelHost::factory = GetParam().create;
        return show<PanelHost>()->panel;
    }
    // Where menu i stands once the row is out.
    engine::Vec2 openPlace(int i) const {
        // Menu 1 stays where the stack is and each further one stands 120 away from the last. Menu
        // 5 thus ends at x = 60 + 480 = 540 on the playarea panel and at 700 - 480 = 220 on the
        // main menu's.
        return GetParam().stack + GetParam().opening * (120.0f * float(i - 1));
    }
    void expectAllAt(SettingPanel* panel, bool open) {
        // Menus and buttons are numbered from 1, up to and including button_count.
        for (int i = 1; i <= panel->button_count; ++i) {
            const engine::Vec2 want = open ? openPlace(i) : GetParam().stack;
            EXPECT_NEAR(panel->panel_menus[i]->position().x, want.x, 1e-3) << "menu " << i;
            EXPECT_NEAR(panel->panel_menus[i]->position().y, want.y, 1e-3) << "menu " << i;
        }
    }
    SettingPanel* opened() {
        SettingPanel* panel = build();
        tap(panel->gear_button);
        // Long enough for the row to come to rest and for the one-second block to run out, so the
        // caller may tap at once.
        advance(1.5);
        return panel;
    }
};

TEST_P(PanelTest, BuildsClosedWithEveryButtonUnderTheGear) {
    SettingPanel* panel = build();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "panel");
    EXPECT_EQ(std::string(panel->className()), GetParam().name);
    EXPECT_FALSE(panel->panel_open);
    EXPECT_EQ(panel->button_count, 5);
    expectAllAt(panel, false);
    EXPECT_FLOAT_EQ(panel->gear_button->scaleX(), 1.2f);
    EXPECT_EQ(panel->panel_buttons[2]->normalImage()->textureName(), GetParam().second);
    EXPECT_EQ(panel->panel_buttons[3]->normalImage()->textureName(), "Sound-On.png");
    for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(panel->panel_buttons[tag]->tag(), tag);
}

TEST_P(PanelTest, GearSlidesTheRowOutAndBack) {
    SettingPanel* panel = opened();
    EXPECT_TRUE(panel->panel_open);
    expectAllAt(panel, true);
    EXPECT_FLOAT_EQ(panel->gear_button->rotation(), GetParam().gearTurn);
    tap(panel->gear_button);
    advance(1.5);
    EXPECT_FALSE(panel->panel_open);
    expectAllAt(panel, false);
    EXPECT_FLOAT_EQ(panel->gear_button->rotation(), 0);
}

TEST_P(PanelTest, NoButtonReactsForOneSecondAfterATap) {
    SettingPanel* panel = build();
    tap(panel->gear_button);
    advance(0.5);
    // Comes half a second into the block and must do nothing: the panel stays open and one sound
    // is counted, not two.
    tap(panel->gear_button);
    advance(1.5);
    EXPECT_TRUE(panel->panel_open);
    expectAllAt(panel, true);
    EXPECT_EQ(played("tap_sound.mp3"), 1);
}

TEST_P(PanelTest, ClosingWhileTheLastButtonsStillMoveEndsUnderTheGear) {
    SettingPanel* panel = build();
    tap(panel->gear_button);
    // Just past the block, yet before the last menu has arrived; the check on stillToGo proves
    // that the test really catches it moving.
    advance(1.05);
    const float stillToGo = (openPlace(5) - panel->panel_menus[5]->position()).x;
    EXPECT_GT(std::abs(stillToGo), 1.0f);
    tap(panel->gear_button);
    EXPECT_FALSE(panel->panel_open);
    advance(2.0);
    // An opening move still at work after the close would leave a menu away from the stack.
    expectAllAt(panel, false);
}

TEST_P(PanelTest, OwnerOpensItWithTheGearAsSender) {
    SettingPanel* panel = build();
    panel->panel_clicked(panel->gear_button);
    advance(1.5);
    EXPECT_TRUE(panel->panel_open);
    expectAllAt(panel, true);
}

TEST_P(PanelTest, SoundSwitchSetsTheVolumesAndIsHeardWhenTurnedOn) {
    SettingPanel* panel = opened();
    engine::MenuItemImage* sound = panel->panel_buttons[3];
    forget();
    tap(sound);
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(sound->normalImage()->textureName(), "Sound-Off.png");
    EXPECT_EQ(director.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(director.audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(played("tap_sound.mp3"), 1);
    advance(1.1);
    // Clears the record so that the counts belong to one tap each: one sound when switching off,
    // two when switching on.
    forget();
    tap(sound);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(sound->normalImage()->textureName(), "Sound-On.png");
    EXPECT_EQ(director.audio().effectsVolume(), 1.0f);
    EXPECT_EQ(director.audio().backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(played("tap_sound.mp3"), 2);
}

TEST_P(PanelTest, EnteredWithSoundOffShowsItAndIsSilentAtOnce) {
    is_music_on = false;
    // Both volumes are first set as if sound were on, so the zeros below can only come from
    // building the panel.
    director.audio().setEffectsVolume(1.0f);
    director.audio().setBackgroundMusicVolume(0.5f);
    SettingPanel* panel = build();
    EXPECT_EQ(panel->panel_buttons[3]->normalImage()->textureName(), "Sound-Off.png");
    EXPECT_EQ(director.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(director.audio().backgroundMusicVolume(), 0.0f);
}

TEST_P(PanelTest, ShareAndMoreGamesCallTheBridge) {
    SettingPanel* panel = opened();
    forget();
    tap(panel->panel_buttons[4]);
    EXPECT_EQ(bridgeCalls("shareApp"), 1);
    // The number differs between the panels: one sound per tap on the playarea's, two on the main
    // menu's.
    EXPECT_EQ(played("tap_sound.mp3"), GetParam().shareTaps);
    advance(1.1);
    tap(panel->panel_buttons[5]);
    EXPECT_EQ(bridgeCalls("moreGames"), 1);
    EXPECT_TRUE(logged("More_games"));
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTest, ::testing::ValuesIn(kPanels), shelltest::ByName{});

// --- what only one of the two does ----------------------------------------------------------

class PlayareaPanelTest : public FrontTest {
protected:
    SettingPanel* build(PanelFactory factory) {
        PanelHost::factory = factory;
        SettingPanel* panel = show<PanelHost>()->panel;
        tap(panel->gear_button);
        advance(1.5);
        return panel;
    }
};

TEST_F(PlayareaPanelTest, PlayareaTakesItsDirectionFromTheGlobal) {
    build(&Setting_Playarea::create);
    // The playarea panel leaves its direction in the global, whereas the main menu's panel keeps 4
    // in its own member and the global stays 0.
    EXPECT_EQ(setting_panel_open_mode, 3);
}

TEST_F(PlayareaPanelTest, MainMenuPanelKeepsItsOwnDirection) {
    SettingPanel* panel = build(&Baby_setting_panel::create);
    EXPECT_EQ(panel->open_direction, 4);
    EXPECT_EQ(setting_panel_open_mode, 0);
}

TEST_F(PlayareaPanelTest, MenuButtonTurnsThePageBackToTheHubAfterHalfASecond) {
    SettingPanel* panel = build(&Setting_Playarea::create);
    forget();
    tap(panel->panel_buttons[2]);
    // The checks at 0.4 and 0.6 seconds bracket the half-second wait before the scene changes.
    advance(0.4);
    EXPECT_TRUE(named("scene").empty());
    advance(0.2);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "level_screen");
    EXPECT_EQ(scenes[0].text("transition"), "PageTurnBackward");
    EXPECT_DOUBLE_EQ(scenes[0].number("duration"), 1.0);
}

TEST_F(PlayareaPanelTest, RateUsAsksForARatingAndStays) {
    SettingPanel* panel = build(&Baby_setting_panel::create);
    forget();
    tap(panel->panel_buttons[2]);
    // Well beyond the half second after which the other panel's second button leaves, so a change
    // of scene would have shown by now.
    advance(1.5);
    EXPECT_EQ(bridgeCalls("rateUs"), 1);
    EXPECT_TRUE(logged("RATE US"));
    EXPECT_TRUE(named("scene").empty());
    EXPECT_EQ(sceneName(), "PanelHost");
}

}  // namespace
