/*
 * Samples the loading screen's animation at chosen moments and checks when it gives way to the
 * main menu. Each table row pairs a time with a predicate over the screen's sprites; most times
 * sit a little beside a turning point, such as 1.95 and 2.05 around second 2, so that frame
 * rounding cannot tip the result. The last test leaves the replacement in place and follows it on
 * the director's clock.
 */
#include "front/Loading_Screen.h"

#include <cmath>
#include <functional>

#include "FrontTestSupport.h"
#include "engine/Director.h"

using namespace fronttest;

namespace {

// Allows 0.01 on each axis, as an animated position need not end on the exact float.
bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// What the loading screen shows at a moment of its timeline.
struct MomentCase {
    const char* name;
    double at;
    std::function<bool(const Loading_Screen&)> holds;
};
// clang-format off
const MomentCase kMoments[] = {
    {"SignInvisibleAtFirst", 0.0, [](const Loading_Screen& s) { return s.loading_sign->scaleX() == 0; }},
    {"SignStillInvisibleAtThree", 2.95, [](const Loading_Screen& s) { return s.loading_sign->scaleX() == 0; }},
    {"SignGrowingAtFour", 4.0, [](const Loading_Screen& s) { return s.loading_sign->scaleX() > 0.2f && s.loading_sign->scaleX() < 0.5f; }},
    {"SignFullAtSix", 6.05, [](const Loading_Screen& s) { return s.loading_sign->scaleX() == 1; }},
    {"BoyInAtTwo", 2.05, [](const Loading_Screen& s) { return near(s.boy->position(), {642.574829f, 225.552643f}); }},
    {"GirlWaitsUntilTwo", 1.95, [](const Loading_Screen& s) { return near(s.girl->position(), {-200, 175.552643f}); }},
    {"GirlInAtFour", 4.05, [](const Loading_Screen& s) { return near(s.girl->position(), {135.414459f, 210.552643f}); }},
    {"CloudHiddenWhileJumpingBack", 12.05, [](const Loading_Screen& s) { return !s.cloud[2]->isVisible(); }},
    {"CloudShownAgainFromItsStart", 12.2, [](const Loading_Screen& s) { const engine::Vec2 p = s.cloud[2]->position(); return s.cloud[2]->isVisible() && p.x > -384 && p.x < -370 && p.y == 830; }},
    {"BirdRestartsElsewhere", 5.2, [](const Loading_Screen& s) { const engine::Vec2 p = s.bird[1]->position(); return s.bird[1]->isVisible() && p.x > -210 && p.x < -170 && p.y > 650 && p.y < 665; }},
    {"StudioTitleFarAboveTheView", 1.0, [](const Loading_Screen& s) { return s.studio_title->boundingBox().minY() > 1024 && s.studio_title->rotation() != 0; }},
};
// clang-format on

class LoadingTimelineTest : public FrontTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(LoadingTimelineTest, Holds) {
    // A screen kept off the director's replacement, so that the timeline can run past 10 s.
    auto scene = Screen::createScene<Loading_Screen>();
    auto* loading = dynamic_cast<Loading_Screen*>(scene->children().front().get());
    // Without this the main menu would take over at 10 s and the cloud cases at 12.05 and 12.2
    // would look at a screen that had been left.
    loading->unschedule("Replace_scene");
    director.runWithScene(scene);
    frames(1);
    advance(GetParam().at);
    EXPECT_TRUE(GetParam().holds(*loading));
}

INSTANTIATE_TEST_SUITE_P(Moments, LoadingTimelineTest, ::testing::ValuesIn(kMoments),
                         shelltest::ByName{});

class LoadingTest : public FrontTest {};

TEST_F(LoadingTest, MainMenuAfterTenSecondsWhateverIsTappedAndBackAsksToExit) {
    show<Loading_Screen>();
    // t runs from 0 to 9.0, which makes 19 rounds of half a second, 9.5 s in all; hence at least
    // 19 exit dialogs. The 0.6 s afterwards carry the clock past 10 s.
    for (double t = 0; t < 9.5; t += 0.5) {
        tap({384, 480});
        back();
        // The tap and the back key take a frame of 1/60 s each, so the rest of the round is
        // shorter by two frames.
        advance(0.5 - 2.0 / 60);
    }
    EXPECT_EQ(sceneName(), "Loading_Screen");
    EXPECT_GE(bridgeCalls("exitDialog"), 19);
    advance(0.6);
    EXPECT_EQ(sceneName(), "HelloWorld");
}

}  // namespace
