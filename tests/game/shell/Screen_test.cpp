/*
 * Exercises the Screen base class through Probe, a small subclass that opens up protected helpers
 * and records what its hooks receive. A test puts ScreenValues into Probe::next, show() builds a
 * scene from them and runs one frame, and then time, touches and keys are fed in through the
 * director. Results are read from the probe, the log, the recorded events and the counted bridge
 * calls. Besides the probe's statics, the tests share the global scale_view, where a factor of
 * exactly 1 means that the banner's size is still unknown.
 */
#include "shell/Screen.h"

#include <cmath>
#include <cstdio>

#include "ShellTestSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shell/Globals.h"

using namespace shelltest;

namespace {

// A screen of the frame whose values the test chooses before building it.
class Probe : public Screen {
public:
    // Static because the factories construct a Probe without arguments: the values must be in
    // place before create or createScene is called, and they stay there for later probes until
    // overwritten.
    static inline ScreenValues next{.name = "Probe"};
    // Makes build() return false. It is static and would outlast a test, so the constructor of
    // ScreenTest clears it.
    static inline bool buildFails = false;

    Probe() : Screen(next) {}

    // Holds touch_point as it stood when each hook ran, so a correction made by Screen before the
    // hook shows up here.
    std::vector<engine::Vec2> began, moved, ended;
    int backs = 0;
    int tool_needto_use = 1;

    using Screen::addButton;
    using Screen::addParticle;
    using Screen::inputOffFor;
    using Screen::isHit;
    using Screen::keep;
    using Screen::nameAt;
    using Screen::pointIn;
    using Screen::rewardBurst;
    using Screen::videoButtonTapped;

protected:
    bool build() override {
        // The state map gets the member's address, not a copy, so a write through the map changes
        // the member itself.
        exposeState("tool_needto_use", &tool_needto_use);
        return !buildFails;
    }
    bool onTouchBegan(const engine::Touch&) override {
        began.push_back(touch_point);
        return true;
    }
    void onTouchMoved(const engine::Touch&) override { moved.push_back(touch_point); }
    void onTouchEnded(const engine::Touch&) override { ended.push_back(touch_point); }
    void onBack() override { ++backs; }
};

class ScreenTest : public ShellTest {
protected:
    ScreenTest() { Probe::buildFails = false; }

    // Builds a probe with `values` and runs its scene.
    Probe* show(ScreenValues values) {
        // Rows taken from real screens may carry another name; it is replaced because probe()
        // finds the screen by "Probe".
        values.name = "Probe";
        Probe::next = values;
        director.replaceScene(Screen::createScene<Probe>());
        frames(1);
        return probe();
    }
    Probe* probe() const {
        auto* scene = director.runningScene();
        // Null when no scene runs or it holds no Probe of that name. The pointer is borrowed from
        // the scene and must not be used after the scene is gone.
        return scene != nullptr ? dynamic_cast<Probe*>(scene->findByName("Probe")) : nullptr;
    }
};

// --- factories and members ----------------------------------------------------------------------

TEST_F(ScreenTest, SceneHoldsTheScreenAloneAtZeroNamedByItsClass) {
    Probe::next = {.name = "Probe"};
    auto scene = Screen::createScene<Probe>();
    ASSERT_EQ(scene->children().size(), 1u);
    auto* screen = dynamic_cast<Probe*>(scene->children()[0].get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "Probe");
    EXPECT_EQ(std::string(screen->className()), "Probe");
    EXPECT_EQ(screen->localZOrder(), 0);
    EXPECT_EQ(screen->anchorPoint(), engine::Vec2(0.5f, 1.0f));
}

TEST_F(ScreenTest, FailedBuildGivesNoScreenAndAnEmptyScene) {
    Probe::buildFails = true;
    EXPECT_EQ(Screen::create<Probe>(), nullptr);
    EXPECT_TRUE(Screen::createScene<Probe>()->children().empty());
}

// A screen whose scene gives way builds no successor: building one would run its start (the
// hub asks for an advertisement) for a replace that is dropped.
TEST_F(ScreenTest, AScreenGivingWayBuildsNoSuccessor) {
    Probe* leaving = show({});
    std::shared_ptr<engine::Scene> late;
    bool asked = false;
    // Fires half a second into the one-second transition, while the old screen is on its way out.
    // The flag is needed because a callback that never ran would also leave late null.
    leaving->scheduleOnce(
        "late",
        [&](float) {
            asked = true;
            late = Screen::createScene<Probe>();
        },
        0.5f);
    director.replaceScene(Screen::createScene<Probe>(), engine::Transition::RadialClockwise, 1.0f);
    frames(60);
    EXPECT_TRUE(asked);
    EXPECT_EQ(late, nullptr);
    EXPECT_NE(probe(), leaving);
    EXPECT_NE(Screen::createScene<Probe>(), nullptr);  // outside any scene: built
}

struct WindowCase {
    const char* name;
    // The factors are the window divided by the 768x1024 design, each axis by itself: 1536x1024
    // gives sx = 1536/768 = 2 and sy = 1024/1024 = 1.
    float width, height, sx, sy;
};

class ScreenWindow : public ScreenTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ScreenWindow, ScaleFactorsFollowTheReportedWindowSize) {
    const WindowCase& c = GetParam();
    director.openGLView()->setDesignResolutionSize(c.width, c.height,
                                                   engine::ResolutionPolicy::ExactFit);
    auto screen = Screen::create<Probe>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->W, c.width);
    EXPECT_FLOAT_EQ(screen->H, c.height);
    EXPECT_FLOAT_EQ(screen->sx, c.sx);
    EXPECT_FLOAT_EQ(screen->sy, c.sy);
    // Exposed by name, for scripts.
    ASSERT_TRUE(screen->state().contains("sy"));
    // std::get throws if the member was exposed as another type, so this line checks the type as
    // well as the value.
    EXPECT_FLOAT_EQ(*std::get<float*>(screen->state().at("sy")), c.sy);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenWindow,
                         ::testing::Values(WindowCase{"design_canvas", 768, 1024, 1, 1},
                                           WindowCase{"half_canvas", 384, 512, 0.5f, 0.5f},
                                           WindowCase{"wide", 1536, 1024, 2, 1}),
                         ByName());

struct ButtonScaleCase {
    const char* name;
    ButtonScale scaling;
    // Expected for a row scale of 0.5 with sx 2 and sy 1. Axes multiplies each axis by its own
    // factor, giving 1.0 and 0.5; Base keeps the picture's proportions with 0.75 both ways, which
    // is 0.5 times 1.5, the mean of the two factors here.
    float scaleX, scaleY;
};

class ScreenButton : public ScreenTest, public ::testing::WithParamInterface<ButtonScaleCase> {};

// On a window twice as wide as the design: the menu at the scaled point, the button scaled as
// its row says.
TEST_P(ScreenButton, ScalesAsItsRowSaysInItsOwnMenu) {
    const ButtonScaleCase& c = GetParam();
    director.openGLView()->setDesignResolutionSize(1536, 1024, engine::ResolutionPolicy::ExactFit);
    auto screen = Screen::create<Probe>();
    ASSERT_NE(screen, nullptr);
    const Button button = screen->addButton({.name = "ok_button",
                                             .picture = "Menu-Button.png",
                                             .at = {100, 200},
                                             .scale = 0.5f,
                                             .tag = 7,
                                             .menu = "ok_menu",
                                             .z = 3,
                                             .scaling = c.scaling},
                                            nullptr);
    ASSERT_NE(button.item, nullptr);
    ASSERT_NE(button.menu, nullptr);
    EXPECT_EQ(screen->findByName("ok_menu"), button.menu);
    EXPECT_EQ(button.menu->findByName("ok_button"), button.item);
    EXPECT_EQ(button.menu->localZOrder(), 3);
    // The design point (100, 200) becomes (100 * 2, 200 * 1), and it is the menu, not the item,
    // that is checked to stand there.
    EXPECT_EQ(button.menu->position(), engine::Vec2(200, 200));
    EXPECT_EQ(button.item->tag(), 7);
    EXPECT_FLOAT_EQ(button.item->scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(button.item->scaleY(), c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Scalings, ScreenButton,
                         ::testing::Values(ButtonScaleCase{"base", ButtonScale::Base, 0.75f, 0.75f},
                                           ButtonScaleCase{"axes", ButtonScale::Axes, 1.0f, 0.5f}),
                         ByName());

TEST_F(ScreenTest, ExposedStateReadsAndWritesTheMember) {
    auto screen = Screen::create<Probe>();
    int* tool = std::get<int*>(screen->state().at("tool_needto_use"));
    *tool = 4;
    EXPECT_EQ(screen->tool_needto_use, 4);
}

// --- banner adaptation ---------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    ScreenValues values;
};

class ScreenBanner : public ScreenTest, public ::testing::WithParamInterface<BannerCase> {};

// A factor of 1 counts as no answer yet, so the screen asks again each frame: 30 frames, 30
// questions. The count is a difference because the frames after the delay have already asked.
TEST_P(ScreenBanner, PollsEveryFrameWhileTheFactorIsExactlyOne) {
    Probe* screen = show(GetParam().values);
    advance(GetParam().values.bannerDelay);
    frames(3);
    const int before = bridgeCalls("getScale_View");
    frames(30);
    EXPECT_EQ(bridgeCalls("getScale_View") - before, 30);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
    EXPECT_TRUE(logged("continues call= 1.000000"));
    EXPECT_TRUE(screen->isScheduled("getscale_method"));
}

TEST_P(ScreenBanner, NoQuestionBeforeTheBannerDelay) {
    const float delay = GetParam().values.bannerDelay;
    show(GetParam().values);
    // Stops 50 ms short of the delay. With a delay of zero only the frame inside show() has run,
    // and even then no question may have gone out.
    if (delay > 0) advance(delay - 0.05);
    EXPECT_EQ(bridgeCalls("getScale_View"), 0);
}

TEST_P(ScreenBanner, AppliesTheReportedFactorOnceWithTheScreensScaleTime) {
    const ScreenValues& v = GetParam().values;
    Probe* screen = show(v);
    advance(v.bannerDelay);
    frames(3);
    // The answer takes its own path: one frame brings it into scale_view, and the screen acts on
    // the global in the frames after that.
    activity.setScaleLevel(0.75f);
    frames(1);  // the answer arrives
    ASSERT_FLOAT_EQ(scale_view, 0.75f);
    // Taken after the answer has arrived, so a single further question would break the comparison
    // below.
    const int calls = bridgeCalls("getScale_View");
    frames(2);  // polling stops, the squeeze starts
    EXPECT_TRUE(logged("not zero call= 0.750000"));
    // A screen with a scale time of zero jumps straight to the factor and has no midway size to
    // look at.
    if (v.bannerScaleTime > 0) {
        advance(v.bannerScaleTime / 2);
        EXPECT_GT(screen->scaleY(), 0.75f);
        EXPECT_LT(screen->scaleY(), 1.0f);
    }
    advance(v.bannerScaleTime + 0.05);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.75f);
    EXPECT_FLOAT_EQ(screen->scaleX(), 1.0f);
    // Done: no more questions, nothing left scheduled.
    frames(30);
    EXPECT_EQ(bridgeCalls("getScale_View"), calls);
    EXPECT_FALSE(screen->isScheduled("getscale_method"));
    EXPECT_FALSE(screen->isScheduled("view_scale"));
    // Still the plain factor after 30 more frames; a second multiplication would show as 0.75 *
    // 0.75 = 0.5625.
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.75f);
}

TEST_P(ScreenBanner, KnownFactorSqueezesANewScreenWithoutAsking) {
    const ScreenValues& v = GetParam().values;
    // The factor is global and outlives the screen that asked for it, so setting it before show()
    // stands for an earlier screen's answer.
    scale_view = 0.8f;
    Probe* screen = show(v);
    advance(v.bannerDelay);
    frames(3);
    advance(v.bannerScaleTime + 0.05);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.8f);
    EXPECT_EQ(bridgeCalls("getScale_View"), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenBanner,
                         ::testing::Values(BannerCase{"loading_screen", valuesOf("Loading_Screen")},
                                           BannerCase{"main_menu", valuesOf("HelloWorld")},
                                           BannerCase{"hub", valuesOf("level_screen")},
                                           BannerCase{"hair_spa",
                                                      valuesOf("Hair_Spa_Screen_Playarea")}),
                         ByName());

TEST_F(ScreenTest, AFactorOfExactlyOneIsNeverApplied) {
    Probe* screen = show(valuesOf("level_screen"));
    frames(3);
    const int before = bridgeCalls("getScale_View");
    frames(120);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
    EXPECT_EQ(bridgeCalls("getScale_View") - before, 120);
    // A poll that kept its class reference would leave one more open each time, and this count
    // would be far from zero after 120 frames.
    EXPECT_EQ(activity.openClassRefs(), 0);
}

TEST_F(ScreenTest, MissingActivityMethodKeepsPolling) {
    // The activity holds a factor of 0.5 but lacks the method that would report it, so each lookup
    // fails. scale_view then stays at 1, the very value that keeps the polling going, and the
    // screen recovers by itself if an answer ever comes.
    DesktopActivity bare{
        {.classPath = AppActivityClassName, .scaleLevel = 0.5f, .removed = {"getScaleLevel"}}};
    engine::setJniBridge(&bare);
    Probe* screen = show(valuesOf("level_screen"));
    frames(3);
    const int before = bridgeCalls("getScale_View");
    frames(10);
    EXPECT_FLOAT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(screen->isScheduled("getscale_method"));
    EXPECT_EQ(bridgeCalls("getScale_View") - before, 10);
    EXPECT_FALSE(logged("Get Scale Height 0.500000"));
}

// --- touch capture and correction ----------------------------------------------------------------

struct TouchCase {
    const char* name;
    ScreenValues values;
    float scaleView;
    float y;
    float beganY;  // after the correction
};

class ScreenTouch : public ScreenTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ScreenTouch, OnlyTheBeginOfALowTouchOnASqueezedScreenIsLowered) {
    const TouchCase& c = GetParam();
    scale_view = c.scaleView;
    Probe* screen = show(c.values);
    // All three phases get the same point, so a difference in what the probe recorded can come
    // from the phase alone.
    director.handleTouchDesign(engine::TouchPhase::Began, {100, c.y});
    director.handleTouchDesign(engine::TouchPhase::Moved, {100, c.y});
    director.handleTouchDesign(engine::TouchPhase::Ended, {100, c.y});
    ASSERT_EQ(screen->began.size(), 1u);
    EXPECT_FLOAT_EQ(screen->began[0].y, c.beganY);
    EXPECT_FLOAT_EQ(screen->began[0].x, 100);
    ASSERT_EQ(screen->moved.size(), 1u);
    EXPECT_FLOAT_EQ(screen->moved[0].y, c.y);
    ASSERT_EQ(screen->ended.size(), 1u);
    EXPECT_FLOAT_EQ(screen->ended[0].y, c.y);
    char line[64];
    // The logged line carries the y that was sent in, not the lowered one.
    std::snprintf(line, sizeof line, "x= %f  y = %f", 100.0, double(c.y));
    EXPECT_TRUE(logged(line));
}

constexpr ScreenValues kCaptureOnly{.touches = Touches::CaptureOnly};

// At a factor of 0.9 a low touch is lowered by 40, so 300 becomes 260. The threshold belongs to
// the low side: 512 is lowered to 472, while 512.5 is left alone. The photo screen's values put
// the threshold higher, since 1000 still becomes 960 there. A factor of 1 or capture without
// correction leaves y as it is.
INSTANTIATE_TEST_SUITE_P(
    Touches, ScreenTouch,
    ::testing::Values(
        TouchCase{"low_on_squeezed", valuesOf("level_screen"), 0.9f, 300, 260},
        TouchCase{"at_threshold", valuesOf("level_screen"), 0.9f, 512, 472},
        TouchCase{"just_above_threshold", valuesOf("level_screen"), 0.9f, 512.5f, 512.5f},
        TouchCase{"unsqueezed", valuesOf("level_screen"), 1.0f, 300, 300},
        TouchCase{"photo_threshold", valuesOf("photo_view_playarea"), 0.9f, 1000, 960},
        TouchCase{"capture_only", kCaptureOnly, 0.9f, 300, 300}),
    ByName());

TEST_F(ScreenTest, ScreenListenerDoesNotSwallow) {
    Probe* screen = show(valuesOf("level_screen"));
    int behind = 0;
    auto other = engine::Layer::create();
    // This layer stands at z -1, behind the screen at 0; if the screen's listener swallowed the
    // touch, the count would stay 0.
    other->addTouchListener({.onBegan = [&](const engine::Touch&) {
        ++behind;
        return true;
    }});
    director.runningScene()->addChild(std::move(other), -1);
    director.handleTouchDesign(engine::TouchPhase::Began, {10, 10});
    EXPECT_EQ(screen->began.size(), 1u);
    EXPECT_EQ(behind, 1);
}

// --- keys ---------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    Keys keys;
    // Seconds from show() to the press.
    double pressAt;
    int backs;
};

class ScreenKeys : public ScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScreenKeys, BackWorksOnlyOnceKeysAreEnabled) {
    const KeyCase& c = GetParam();
    Probe* screen = show({.keys = c.keys});
    advance(c.pressAt);
    director.handleKeyReleased(engine::KeyBack);
    // If this key were acted upon as well, the count would be one too high.
    director.handleKeyReleased(engine::KeyBack + 1);  // other keys are not acted upon
    EXPECT_EQ(screen->backs, c.backs);
    EXPECT_EQ(logged("You pressed back button"), c.backs > 0);
}

// The presses at 0.9 and 1.05 seconds bracket the moment keys come on, and the one at 2.0 shows
// that None is not merely late.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenKeys,
    ::testing::Values(KeyCase{"at_once", Keys::AtOnce, 0, 1},
                      KeyCase{"late_in_first_second", Keys::AfterOneSecond, 0.9, 0},
                      KeyCase{"late_after_one_second", Keys::AfterOneSecond, 1.05, 1},
                      KeyCase{"none", Keys::None, 2.0, 0}),
    ByName());

TEST_F(ScreenTest, BackIsSilencedWhileInputIsOff) {
    Probe* screen = show(valuesOf("level_screen"));
    screen->inputOffFor(0.7f);
    director.handleKeyReleased(engine::KeyBack);
    EXPECT_EQ(screen->backs, 0);
    advance(0.75);
    // The count becomes 1, not 2: the press made while input was off is dropped and not kept for
    // later.
    director.handleKeyReleased(engine::KeyBack);
    EXPECT_EQ(screen->backs, 1);
}

// --- input off and on ---------------------------------------------------------------------------

struct SwitchOnCase {
    const char* name;
    const char* callback;  // null: the screen's own
    ScreenValues values;
    // The name the switch-on is scheduled under. It depends on the screen's values when no
    // callback is given, so code that cancels or looks for it must use the right one.
    const char* scheduled;
};

class ScreenInputOff : public ScreenTest, public ::testing::WithParamInterface<SwitchOnCase> {};

TEST_P(ScreenInputOff, InputComesBackThroughTheNamedCallback) {
    const SwitchOnCase& c = GetParam();
    Probe* screen = show(c.values);
    screen->inputOffFor(0.7f, c.callback);
    EXPECT_FALSE(director.isInputEnabled());
    EXPECT_TRUE(screen->isScheduled(c.scheduled));
    // The checks fall at 0.65 and 0.75 seconds, on either side of the 0.7 asked for.
    advance(0.65);
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.1);
    EXPECT_TRUE(director.isInputEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ScreenInputOff,
    ::testing::Values(SwitchOnCase{"default", nullptr, valuesOf("level_screen"),
                                   "set_touch_enable"},
                      SwitchOnCase{"care_default", nullptr, valuesOf("Hair_Spa_Screen_Playarea"),
                                   "settouchenable_true"},
                      SwitchOnCase{"explicit", "set_touch_enable", valuesOf("spa_screen_playarea"),
                                   "set_touch_enable"}),
    ByName());

// The dropped screen's switch-on never fires on the next screen, yet input does not stay off
// for good: it comes back as the next screen starts.
TEST_F(ScreenTest, PendingSwitchOnIsDroppedWithTheScreenAndInputComesBack) {
    Probe* first = show(valuesOf("level_screen"));
    // Had this switch-on survived the change of screens, it would fire at 0.7 s and cut the second
    // pause short. The check 0.8 s into that pause catches this, and the one at 1.05 s shows that
    // the second screen's own switch-on still works.
    first->inputOffFor(0.7f);
    Probe* next = show(valuesOf("makeup_screen_playarea"));
    EXPECT_TRUE(director.isInputEnabled());
    next->inputOffFor(1.0f);
    advance(0.8);  // past the first screen's 0.7 s
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.25);
    EXPECT_TRUE(director.isInputEnabled());
}

TEST_F(ScreenTest, VideoButtonClicksAsksForAVideoAndPausesInput) {
    Probe* screen = show(valuesOf("Hair_Spa_Screen_Playarea"));
    events.clear();
    screen->videoButtonTapped();
    ASSERT_EQ(named("sound").size(), 1u);
    EXPECT_EQ(named("sound")[0].text("name"), "click.mp3");
    EXPECT_EQ(bridgeCalls("showVideo"), 1);
    EXPECT_FALSE(director.isInputEnabled());
    EXPECT_TRUE(screen->isScheduled("settouchenable_true"));
    // The pause after a video tap ends between 0.75 and 0.85 seconds, a little later than that of
    // a reward burst.
    advance(0.75);
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.1);
    EXPECT_TRUE(director.isInputEnabled());
}

// --- reward burst -------------------------------------------------------------------------------

// A seed whose first draw gives burst case `c` (1 to 3).
uint32_t seedFor(int c) {
    // Tries seeds from 1 upwards, each on a fresh generator. The mapping has to match the one in
    // rewardBurst: case 2, for example, needs a first draw that leaves remainder 1. A case outside
    // 1 to 3 would never be found and the loop would not end.
    for (uint32_t seed = 1;; ++seed)
        if (engine::Random(seed).next() % 3 + 1 == uint32_t(c)) return seed;
}

struct BurstCase {
    const char* name;
    int c;
    const char* logLine;
    const char* sound;
    const char* file;
};

class ScreenBurst : public ScreenTest, public ::testing::WithParamInterface<BurstCase> {
protected:
    // Makes the three effect files loadable; without them burst_particle would stay null.
    ScreenBurst() { addParticleFiles({"like.plist", "ToolCompleteParticle.plist", "dress.plist"}); }
};

TEST_P(ScreenBurst, DrawsOneOfThreeEffectsAndPausesInput) {
    const BurstCase& c = GetParam();
    Probe* screen = show(valuesOf("makeup_screen_playarea"));
    // Seeded after show(), so that a draw made while the screen is built cannot use up the first
    // number.
    director.random().seed(seedFor(c.c));
    events.clear();
    screen->rewardBurst();

    EXPECT_TRUE(logged(c.logLine));
    ASSERT_EQ(named("sound").size(), 1u);
    EXPECT_EQ(named("sound")[0].text("name"), c.sound);
    ASSERT_EQ(named("particle").size(), 1u);
    const Event particle = named("particle")[0];
    EXPECT_EQ(particle.text("file"), c.file);
    // The place used when rewardBurst is called without a point.
    EXPECT_EQ(particle.number("x"), 358);
    EXPECT_EQ(particle.number("y"), 560);
    EXPECT_EQ(particle.number("z"), 5);

    ASSERT_NE(screen->burst_particle, nullptr);
    EXPECT_EQ(screen->burst_particle->fileName(), c.file);
    EXPECT_EQ(screen->burst_particle->parent(), screen);
    EXPECT_EQ(screen->burst_particle->localZOrder(), 5);
    EXPECT_EQ(screen->burst_particle->position(), engine::Vec2(358, 560));
    EXPECT_FLOAT_EQ(screen->burst_particle->scaleX(), screen->sx);
    EXPECT_FLOAT_EQ(screen->burst_particle->scaleY(), screen->sy);
    EXPECT_EQ(screen->findByName("burst_particle"), screen->burst_particle);

    EXPECT_FALSE(director.isInputEnabled());
    advance(0.65);
    EXPECT_FALSE(director.isInputEnabled());
    advance(0.1);
    EXPECT_TRUE(director.isInputEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenBurst,
    ::testing::Values(BurstCase{"case1", 1, "case1", "pretty.mp3", "like.plist"},
                      BurstCase{"case2", 2, "case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
                      BurstCase{"case3", 3, "case3", "Perfect.mp3", "dress.plist"}),
    ByName());

TEST_F(ScreenTest, BurstCasesAreEachAboutAThird) {
    Probe* screen = show(valuesOf("makeup_screen_playarea"));
    director.random().seed(20240601);
    constexpr int kDraws = 900;
    for (int i = 0; i < kDraws; ++i) screen->rewardBurst();
    for (const char* c : {"case1", "case2", "case3"}) {
        int n = 0;
        for (const auto& line : logs()) n += line == c;
        // Each case is expected 300 times, give or take 300 * 0.15 = 45, so 255 to 345 pass. The
        // spread of such a count is about 14, which leaves ample room, and the fixed seed makes
        // the result repeatable.
        EXPECT_NEAR(n, kDraws / 3, kDraws / 3 * 0.15) << c;
    }
}

TEST_F(ScreenTest, NewBurstTakesTheMemberAndTheNameTheOldOneStays) {
    addParticleFiles({"like.plist", "ToolCompleteParticle.plist", "dress.plist"});
    Probe* screen = show(valuesOf("makeup_screen_playarea"));
    screen->rewardBurst();
    // The second burst does not remove the first, which remains a child of the screen; that is why
    // this pointer can still be read below. Only the member and the name move on to the new
    // effect.
    engine::ParticleSystem* first = screen->burst_particle;
    screen->rewardBurst({325, 167});
    ASSERT_NE(screen->burst_particle, first);
    EXPECT_EQ(first->parent(), screen);
    EXPECT_EQ(screen->burst_particle->position(), engine::Vec2(325, 167));
    EXPECT_EQ(screen->findByName("burst_particle"), screen->burst_particle);
}

TEST_F(ScreenTest, MissingParticleFileLeavesNoBurstButStillReportsIt) {
    Probe* screen = show(valuesOf("makeup_screen_playarea"));
    screen->rewardBurst();
    EXPECT_EQ(screen->burst_particle, nullptr);
    ASSERT_EQ(named("particle").size(), 1u);
    // The event is sent even though the load failed, and the pause runs as usual, so a missing
    // effect does not change the flow of play.
    EXPECT_FALSE(named("particle")[0].flag("loaded"));
    EXPECT_FALSE(director.isInputEnabled());
}

// --- node names and hit tests ------------------------------------------------------------------

TEST_F(ScreenTest, KeptNodesCarryTheirMembersNames) {
    Probe* screen = show(valuesOf("level_screen"));
    EXPECT_EQ(Probe::nameAt("water_drop", 25), "water_drop[25]");
    EXPECT_EQ(Probe::nameAt("item", 3, 10), "item[3][10]");
    auto* panel = screen->keep(engine::Layer::create(), "panel_layer", 100);
    // With a parent given first, the node goes under that parent and is found by a path with a
    // slash. The returned pointer is borrowed; the tree owns the node.
    auto* tool = screen->keep(panel, engine::Sprite::create("Applier.png"), "applier_in_panel");
    EXPECT_EQ(panel->localZOrder(), 100);
    EXPECT_EQ(screen->findByName("panel_layer"), panel);
    EXPECT_EQ(screen->findByName("panel_layer/applier_in_panel"), tool);
    EXPECT_EQ(screen->keep(std::shared_ptr<engine::Sprite>(), "nothing"), nullptr);
}

TEST_F(ScreenTest, AddedSpritesStandAtScaledDesignPointsUnderTheirParent) {
    director.openGLView()->setDesignResolutionSize(1536, 2048, engine::ResolutionPolicy::ExactFit);
    auto screen = Screen::create<Probe>();  // sx 2, sy 2
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->keep(engine::Layer::create(), "panel_layer");
    auto* tool = screen->addSprite({.name = "applier",
                                    .image = "Applier.png",
                                    .at = {100, 50},
                                    .scale = 1.5f,
                                    .z = 7,
                                    .anchor = {0.5f, 0}},
                                   panel);
    EXPECT_EQ(screen->findByName("panel_layer/applier"), tool);
    // The point is scaled to (100 * 2, 50 * 2), and the sprite's own scale to 1.5 * 2 = 3.
    EXPECT_EQ(tool->position(), (engine::Vec2{200, 100}));
    EXPECT_FLOAT_EQ(tool->scaleX(), 3);
    EXPECT_FLOAT_EQ(tool->scaleY(), 3);
    EXPECT_EQ(tool->anchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(tool->localZOrder(), 7);
    // Defaults: unit scale, centre anchor, z 0, in the screen itself.
    auto* plain =
        screen->addSprite({.name = "background", .image = "Applier.png", .at = {384, 512}});
    EXPECT_EQ(plain->parent(), screen.get());
    EXPECT_FLOAT_EQ(plain->scaleX(), 2);
    EXPECT_EQ(plain->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(plain->localZOrder(), 0);
}

struct HitCase {
    const char* name;
    engine::Vec2 touch;
    // The box spans 150 to 250 on both axes. The point (250, 150) is its corner and counts as a
    // hit, while x = 251 is just outside.
    bool onSprite;       // the 100x100 box centred at (200, 200)
    bool onPanelSprite;  // the same box on a panel slid by (-768, 0)
};

class ScreenHit : public ScreenTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ScreenHit, BoundingBoxesIncludeTheirEdgesAndPanelsAreTestedInTheirOwnSpace) {
    const HitCase& c = GetParam();
    Probe* screen = show(valuesOf("level_screen"));
    // Builds a new node each time, since the screen and the panel each need one of their own.
    auto box = [] {
        auto n = engine::Node::create();
        n->setContentSize({100, 100});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(200, 200);
        return n;
    };
    auto* sprite = screen->keep(box(), "sprite");
    auto* panel = screen->keep(engine::Layer::create(), "panel_layer");
    // The panel's content now appears 768 further left. A touch at x = -568 is x = 200 in the
    // panel's space and hits its sprite, while a touch at 200 becomes 968 there and misses.
    panel->setPosition(-768, 0);
    auto* onPanel = screen->keep(panel, box(), "panel_sprite");
    // Has to come before the checks: isHit(sprite) and pointIn both work from the point this touch
    // leaves in the screen.
    director.handleTouchDesign(engine::TouchPhase::Began, c.touch);
    EXPECT_EQ(screen->isHit(sprite), c.onSprite);
    EXPECT_EQ(Probe::isHit(onPanel, screen->pointIn(panel)), c.onPanelSprite);
    EXPECT_FALSE(screen->isHit(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenHit,
                         ::testing::Values(HitCase{"inside", {200, 200}, true, false},
                                           HitCase{"on_edge", {250, 150}, true, false},
                                           HitCase{"outside", {251, 200}, false, false},
                                           HitCase{"on_slid_panel", {-568, 200}, false, true}),
                         ByName());

}  // namespace
