#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoScene.h"
#include "engine/Files.h"
#include "engine/Node.h"

namespace {

// Files of this process in the temporary folder: runs from other build trees do not collide.
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "quillane-backends-" + std::to_string(getpid()) + "-" + name;
}

using backends::HeadlessBackend;
using backends::HeadlessOptions;
using engine::Color4B;
using engine::Image;

constexpr engine::Vec2 kDemoButton{384, 420};  // where the demo puts its image button
constexpr Color4B kDemoBackground{28, 36, 64, 255};

Color4B at(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Image capture(HeadlessBackend& b) {
    Image img;
    EXPECT_TRUE(b.capture(img));
    return img;
}

Image demoFrames(uint32_t seed, int frames) {
    HeadlessBackend b({.seed = seed});
    demo::DemoApp app;
    EXPECT_TRUE(b.launch(app));
    b.runFrames(frames);
    return capture(b);
}

struct SurfaceSize {
    std::string name;
    int width, height;
};
class HeadlessSurface : public ::testing::TestWithParam<SurfaceSize> {};

// The view is the surface; the design canvas is stretched over it whatever its size.
TEST_P(HeadlessSurface, ViewFrameIsTheSurfaceAndTheCanvasFillsIt) {
    const SurfaceSize& s = GetParam();
    HeadlessBackend b({.width = s.width, .height = s.height});
    ASSERT_TRUE(b.ok());
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    b.step();
    ASSERT_NE(b.director().openGLView(), nullptr);
    EXPECT_EQ(b.director().openGLView()->frameSize(), engine::Size(s.width, s.height));
    EXPECT_EQ(b.director().winSize(), engine::Size(768, 1024));
    const Image img = capture(b);
    ASSERT_EQ(img.width, s.width);
    ASSERT_EQ(img.height, s.height);
    EXPECT_EQ(at(img, 0, 0), kDemoBackground);
    EXPECT_EQ(at(img, s.width - 1, s.height - 1), kDemoBackground);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeadlessSurface,
                         ::testing::Values(SurfaceSize{"Design", 768, 1024},
                                           SurfaceSize{"Half", 384, 512},
                                           SurfaceSize{"Wide", 1024, 600}),
                         [](const auto& info) { return info.param.name; });

TEST(HeadlessBackend, SameSeedGivesTheSameFrames) {
    const Image a = demoFrames(7, 45);
    const Image b = demoFrames(7, 45);
    EXPECT_TRUE(a.rgba == b.rgba);
}

TEST(HeadlessBackend, OtherSeedScattersTheParticlesOtherwise) {
    EXPECT_FALSE(demoFrames(7, 45).rgba == demoFrames(8, 45).rgba);
}

TEST(HeadlessBackend, CaptureBeforeAnyFrameDrawsTheScene) {
    HeadlessBackend b;
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    EXPECT_EQ(at(capture(b), 5, 5), kDemoBackground);
}

TEST(HeadlessBackend, RunForStepsWholeFrames) {
    HeadlessBackend b;
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    const uint64_t before = b.director().frameCount();
    b.runFor(1.0);
    EXPECT_EQ(b.director().frameCount() - before, 60u);
    EXPECT_NEAR(b.director().time(), 1.0, 1e-4);
}

// In the background nothing advances or draws; back in the foreground the first frame has a delta
// of 0 and then the scene moves on.
TEST(HeadlessBackend, BackgroundFreezesTheScreenAndForegroundResumes) {
    HeadlessBackend b;
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    b.runFrames(10);
    const Image before = capture(b);
    const double time = b.director().time();
    b.background();
    b.runFrames(30);
    EXPECT_TRUE(capture(b).rgba == before.rgba);
    EXPECT_EQ(b.director().time(), time);
    b.foreground();
    b.step();
    EXPECT_EQ(b.director().time(), time);
    b.runFrames(5);
    EXPECT_GT(b.director().time(), time);
    EXPECT_FALSE(capture(b).rgba == before.rgba);
}

TEST(HeadlessBackend, ScreenshotWritesThePictureAsPng) {
    HeadlessBackend b({.width = 96, .height = 128});
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    b.step();
    const std::string path = scratch("headless_shot.png");
    ASSERT_TRUE(b.screenshot(path));
    const auto bytes = engine::readFile(path);
    ASSERT_TRUE(bytes.has_value());
    const auto png = engine::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 96);
    EXPECT_EQ(png->height, 128);
    EXPECT_TRUE(png->rgba == capture(b).rgba);
    std::remove(path.c_str());
}

TEST(HeadlessBackend, ScreenshotIntoAMissingDirectoryFails) {
    HeadlessBackend b({.width = 8, .height = 8});
    b.step();
    EXPECT_FALSE(b.screenshot(::testing::TempDir() + "no/such/dir/shot.png"));
}

struct TouchCase {
    std::string name;
    std::vector<engine::Vec2> path;  // began, moves..., ended
    int callbacks;
};
class HeadlessTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(HeadlessTouch, ButtonFiresOnlyWhenReleasedOnIt) {
    HeadlessBackend b;
    int pressed = 0;
    demo::DemoApp app([&pressed] { ++pressed; });
    ASSERT_TRUE(b.launch(app));
    b.step();
    const auto& path = GetParam().path;
    b.touchBegan(path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i) b.touchMoved(path[i]);
    b.touchEnded(path.back());
    b.step();
    EXPECT_EQ(pressed, GetParam().callbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HeadlessTouch,
    ::testing::Values(TouchCase{"TapOnButton", {kDemoButton, kDemoButton}, 1},
                      TouchCase{"TapBesideButton", {{50, 950}, {50, 950}}, 0},
                      TouchCase{"DragOff", {kDemoButton, {50, 950}, {50, 950}}, 0},
                      TouchCase{
                          "DragOffAndBack", {kDemoButton, {50, 950}, kDemoButton, kDemoButton}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(HeadlessBackend, TapHelperIsBeganThenEnded) {
    HeadlessBackend b;
    int pressed = 0;
    demo::DemoApp app([&pressed] { ++pressed; });
    ASSERT_TRUE(b.launch(app));
    b.step();
    b.tap(kDemoButton);
    EXPECT_EQ(pressed, 1);
}

TEST(HeadlessBackend, BackKeyReachesKeyListeners) {
    HeadlessBackend b;
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    b.step();
    std::vector<int> keys;
    auto layer = engine::Layer::create();
    layer->addKeyListener({.onReleased = [&keys](int code) { keys.push_back(code); }});
    b.director().runningScene()->addChild(layer);
    b.step();
    b.backKey();
    EXPECT_EQ(keys, std::vector<int>{engine::KeyBack});
}

// Transitions draw both scenes through render targets; midway both show, at the end only the new
// one.
struct TransitionCase {
    std::string name;
    engine::Transition transition;
};
class HeadlessTransition : public ::testing::TestWithParam<TransitionCase> {};

std::shared_ptr<engine::Scene> filled(Color4B c) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(c, {768, 1024}));
    return scene;
}

TEST_P(HeadlessTransition, ShowsBothScenesMidwayAndTheNewOneAtTheEnd) {
    constexpr Color4B kOld{220, 40, 40, 255}, kNew{40, 40, 220, 255};
    HeadlessBackend b({.width = 192, .height = 256});
    b.ensureView();
    b.director().runWithScene(filled(kOld));
    b.step();
    b.director().replaceScene(filled(kNew), GetParam().transition, 1.0f);
    b.runFor(0.5);
    auto share = [](const Image& img, Color4B c) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += at(img, x, y) == c;
        return double(n) / (img.width * img.height);
    };
    const Image mid = capture(b);
    EXPECT_GT(share(mid, kOld), 0.1);
    EXPECT_GT(share(mid, kNew), 0.1);
    b.runFor(0.6);
    EXPECT_FALSE(b.director().inTransition());
    EXPECT_DOUBLE_EQ(share(capture(b), kNew), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadlessTransition,
    ::testing::Values(TransitionCase{"RadialClockwise", engine::Transition::RadialClockwise},
                      TransitionCase{"PageTurnBackward", engine::Transition::PageTurnBackward}),
    [](const auto& info) { return info.param.name; });

}  // namespace
