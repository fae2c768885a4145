/*
 * Tests scene transitions by the pixels they leave on a small fake screen. The old scene is plain
 * red and the new one plain blue, so the colour at a point tells which scene shows there after a
 * given number of frames. Further tests follow the two pictures a transition draws its scenes
 * into: when they are made, that they are released at the end, and that leaving them undrawn while
 * the screen is dropped changes nothing in the final image. Without a device only the timing and
 * the input lock remain.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "FakeRenderDevice.h"
#include "NamedCases.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

using named::PrintTo;

using engine::Color4B;
using engine::Transition;
using testing_support::FakeRenderDevice;

constexpr Color4B kOld{255, 0, 0, 255};
constexpr Color4B kNew{0, 0, 255, 255};

struct Sample {
    int x, y;  // screen pixels of a 48 x 64 screen, origin top left
    Color4B color;
};

// The using-declaration of PrintTo above brings it into this namespace, where gtest's
// argument-dependent lookup finds it for this type.
struct WipeCase {
    const char* name;
    Transition kind;
    // At 0.25 s a frame, 1 frame is a quarter of the way and 4 frames are the end. 0.25 is exact
    // in binary, so the sum reaches 1 without rounding.
    int frames;  // of 0.25 s in a 1 s transition
    std::vector<Sample> samples;
};

// Test listings show the case by its name.
class TransitionPicture : public testing::TestWithParam<WipeCase> {};

std::shared_ptr<engine::Scene> filled(Color4B c) {
    auto scene = engine::Scene::create();
    // The layer covers the whole view: 768 by 1024 against 48 by 64 is 16 to 1 both ways.
    scene->addChild(engine::LayerColor::create(c, {768, 1024}));
    return scene;
}

TEST_P(TransitionPicture, ShowsTheOldSceneGivingWayToTheNew) {
    engine::setLogEcho(false);
    FakeRenderDevice device(48, 64);
    engine::Director director;
    director.setRenderDevice(&device);
    director.runWithScene(filled(kOld));
    director.replaceScene(filled(kNew), GetParam().kind, 1.0f);
    for (int i = 0; i < GetParam().frames; ++i) director.mainLoop(0.25f);
    // All points are checked even after a mismatch, so one run shows the full shape of a wrong
    // picture.
    for (const Sample& s : GetParam().samples) {
        const Color4B got = FakeRenderDevice::pixel(device.screen(), s.x, s.y);
        EXPECT_EQ(got, s.color) << "at " << s.x << "," << s.y << " got " << int(got.r) << ","
                                << int(got.g) << "," << int(got.b);
    }
    director.setRenderDevice(nullptr);
}

// The screen's centre is (24, 32), so the radial points lie one in each quarter. For the page, a
// quarter of 64 rows is 16: row 4 is already new, row 18 falls on the roll, where the blue is
// darkened from 255 to 170, and row 40 is still old.
INSTANTIATE_TEST_SUITE_P(
    Progress, TransitionPicture,
    testing::Values(
        // The hand has swept from 12 to 3 o'clock: only the top right quarter is new.
        WipeCase{"RadialQuarter",
                 Transition::RadialClockwise,
                 1,
                 {{36, 8, kNew}, {12, 8, kOld}, {36, 56, kOld}, {12, 56, kOld}}},
        WipeCase{"RadialHalf",
                 Transition::RadialClockwise,
                 2,
                 {{36, 8, kNew}, {36, 56, kNew}, {12, 56, kOld}, {12, 8, kOld}}},
        WipeCase{"RadialThreeQuarters",
                 Transition::RadialClockwise,
                 3,
                 {{36, 56, kNew}, {12, 56, kNew}, {12, 8, kOld}}},
        // The page has come a quarter of the way down, rolled up below its flat part.
        WipeCase{"PageQuarter",
                 Transition::PageTurnBackward,
                 1,
                 {{24, 4, kNew}, {24, 18, {0, 0, 170, 255}}, {24, 40, kOld}, {24, 60, kOld}}},
        WipeCase{"PageThreeQuarters",
                 Transition::PageTurnBackward,
                 3,
                 {{24, 4, kNew}, {24, 40, kNew}, {24, 63, kOld}}},
        WipeCase{"DoneShowsOnlyTheNewScene",
                 Transition::PageTurnBackward,
                 4,
                 {{0, 0, kNew}, {24, 32, kNew}, {47, 63, kNew}}}),
    [](const auto& info) { return info.param.name; });

TEST(TransitionPictures, AreMadeOnceAndReleasedAtTheEnd) {
    engine::setLogEcho(false);
    FakeRenderDevice device(48, 64);
    engine::Director director;
    director.setRenderDevice(&device);
    director.runWithScene(filled(kOld));
    director.replaceScene(filled(kNew), Transition::RadialClockwise, 1.0f);
    director.mainLoop(0.25f);
    director.mainLoop(0.25f);
    // Two after two frames means one picture for each scene, kept from frame to frame. Making them
    // anew would give four.
    ASSERT_EQ(device.textureCount(), 2u);
    EXPECT_TRUE(device.surface(1)->target && device.surface(1)->alive);
    // Brings the time to 0.25 + 0.25 + 0.5 = 1 s, the full length, so the transition ends inside
    // this frame.
    director.mainLoop(0.5f);
    EXPECT_FALSE(director.inTransition());
    EXPECT_FALSE(device.surface(1)->alive);
    EXPECT_FALSE(device.surface(2)->alive);
    director.setRenderDevice(nullptr);
}

// A headless run draws the screen only for a screenshot: the pictures wait for it, and then
// show what drawing them at every frame would have shown.
TEST(TransitionPictures, AreDrawnOnlyWithTheScreen) {
    engine::setLogEcho(false);
    auto run = [](bool dropped) {
        FakeRenderDevice device(48, 64);
        device.setScreenDropped(dropped);
        engine::Director director;
        director.setRenderDevice(&device);
        director.runWithScene(filled(kOld));
        director.replaceScene(filled(kNew), Transition::PageTurnBackward, 1.0f);
        // Stops at 0.75 s, in the middle of the transition, where both scenes still matter to the
        // image.
        for (int i = 0; i < 3; ++i) director.mainLoop(0.25f);
        // Counted before the screen is turned back on, because drawScene below makes the pictures
        // in the dropped run.
        const size_t madeBefore = device.textureCount();
        device.setScreenDropped(false);
        director.drawScene();
        director.setRenderDevice(nullptr);
        // Copies the pixels out, as the device ends with this call.
        return std::pair{madeBefore, device.screen().rgba};
    };
    const auto [skipped, shown] = run(true);
    const auto [drawn, expected] = run(false);
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(drawn, 2u);
    // Both runs end with the same drawScene at the same moment, so the whole screens must match
    // byte for byte.
    EXPECT_EQ(shown, expected);
}

TEST(TransitionWithoutDevice, OnlyKeepsTime) {
    engine::Director director;
    director.runWithScene(filled(kOld));
    director.replaceScene(filled(kNew), Transition::RadialClockwise, 0.5f);
    director.mainLoop(0.25f);
    EXPECT_TRUE(director.inTransition());
    // Input stays off while the transition runs and comes back in the frame that ends it, here the
    // second: 0.25 + 0.25 = 0.5 s.
    EXPECT_FALSE(director.isInputEnabled());
    director.mainLoop(0.25f);
    EXPECT_FALSE(director.inTransition());
    EXPECT_TRUE(director.isInputEnabled());
}

}  // namespace
