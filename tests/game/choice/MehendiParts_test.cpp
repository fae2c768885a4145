/*
 * Checks the decor and the two off-view buttons shared by the mehendi screens, using a probe
 * screen that holds nothing else. The probe's build() adds the pillow and the buttons and passes a
 * callback that counts home presses, so a press can be observed without leaving the scene. Each
 * test opens the probe through enter(), which fixes the design size first because the parts are
 * placed and scaled by factors derived from it.
 */
#include "choice/MehendiParts.h"

#include <cstdlib>

#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "shell/Screen.h"

using namespace shelltest;
using engine::Vec2;

namespace {

// Only the name is given, and the other values keep their defaults. enter() finds the probe by
// this name.
constexpr ScreenValues kProbeValues{.name = "MehendiProbe"};

// A screen with nothing but the shared parts.
class MehendiProbe : public Screen {
public:
    MehendiProbe() : Screen(kProbeValues) {}
    engine::Sprite* pillow = nullptr;
    mehendi::OffViewButtons buttons;
    int home_taps = 0;

protected:
    bool build() override {
        pillow = addSprite(mehendi::kPillow);
        buttons =
            mehendi::addOffViewButtons(*this, [this](engine::MenuItemImage*) { ++home_taps; });
        return true;
    }
};

class MehendiPartsTest : public ShellTest {
protected:
    MehendiPartsTest() {
        // Without the environment variable no search path is added here.
        if (const char* built = std::getenv("QUILLANE_ASSETS"))
            director.files().addSearchPath(built);
    }
    // Detaches the event sink before the base fixture is destroyed, so later events from the
    // director no longer reach it.
    ~MehendiPartsTest() override { director.setEventSink({}); }
    MehendiProbe* enter(float height = 1024) {
        // Must come before the scene is created, since build() uses the scale factors. The default
        // height of 1024 gives a vertical factor of 1, and 2048 gives 2.
        director.openGLView()->setDesignResolutionSize(768, height,
                                                       engine::ResolutionPolicy::ExactFit);
        director.replaceScene(Screen::createScene<MehendiProbe>());
        frames(1);
        return dynamic_cast<MehendiProbe*>(director.runningScene()->findByName("MehendiProbe"));
    }
};

TEST_F(MehendiPartsTest, DecorAndButtonsFollowTheScaleFactors) {
    MehendiProbe* s = enter(2048);  // sy = 2
    EXPECT_FLOAT_EQ(s->pillow->position().y, 360.259613f * 2);
    EXPECT_FLOAT_EQ(s->pillow->scaleY(), 2);
    EXPECT_FLOAT_EQ(s->buttons.video_button->position().y, 9580.25061f * 2);
    EXPECT_FLOAT_EQ(s->buttons.home_menu->position().y, 9400 * 2);
    EXPECT_EQ(s->buttons.home_menu->localZOrder(), 100);
    EXPECT_EQ(s->buttons.home_button->tag(), 1);
}

TEST_F(MehendiPartsTest, HomeButtonPulsesForeverAndCallsItsCallback) {
    MehendiProbe* s = enter();
    engine::MenuItemImage* home = s->buttons.home_button;
    advance(0.8 - 1.0 / 60);  // the pulse began with the first frame
    EXPECT_NEAR(home->scaleX(), 0.9f, 1e-4);
    // Each leg of the pulse lasts 0.8 s: down to 0.9, back to 1.0 at 1.6 s and down again at 2.4
    // s, which shows that it repeats.
    advance(0.8);
    EXPECT_NEAR(home->scaleX(), 1.0f, 1e-4);
    advance(0.8);
    EXPECT_NEAR(home->scaleX(), 0.9f, 1e-4);
    // Activated directly, because the button stands thousands of units above the view.
    home->activate();
    EXPECT_EQ(s->home_taps, 1);
    EXPECT_TRUE(logged("6_level"));
}

TEST_F(MehendiPartsTest, WayOutIsANewMainMenuWithoutTransition) {
    enter();
    // Drops the probe's own scene event, so the single one found below belongs to the main menu.
    events.clear();
    mehendi::toMainMenu();
    frames(1);
    const auto scenes = named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "HelloWorld");
    EXPECT_EQ(scenes[0].text("transition"), engine::transitionName(engine::Transition::None));
}

}  // namespace
