#include "demo/DemoScene.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "headless/HeadlessBackend.h"
#include "sdl/SdlRenderDevice.h"

namespace {

// Files of this process in the temporary folder: runs from other build trees do not collide.
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "quillane-backends-" + std::to_string(getpid()) + "-" + name;
}

using engine::Image;

// The reference is the demo after this many frames with this seed, shrunk by kShrink.
constexpr int kFrames = 60;
constexpr uint32_t kSeed = 1;
constexpr int kShrink = 4;
// Allowed difference: a channel may be off by kChannelTolerance on all but kOutliers of the
// pixels (edges of turning shapes), and the mean difference stays below kMeanTolerance.
constexpr int kChannelTolerance = 24;
constexpr double kOutliers = 0.002;
constexpr double kMeanTolerance = 0.5;

const std::string kReference = std::string(QUILLANE_BACKEND_TEST_DATA) + "/demo_reference.png";

// Box-filtered copy, `factor` times smaller in both directions.
Image shrink(const Image& img, int factor) {
    Image out{img.width / factor, img.height / factor, {}};
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum +=
                            img.rgba[(size_t(y * factor + dy) * img.width + x * factor + dx) * 4 +
                                     c];
                out.rgba[(size_t(y) * out.width + x) * 4 + c] =
                    uint8_t((sum + factor * factor / 2) / (factor * factor));
            }
    return out;
}

Image renderDemo() {
    backends::HeadlessBackend b({.seed = kSeed});
    demo::DemoApp app;
    EXPECT_TRUE(b.launch(app));
    b.runFrames(kFrames);
    Image img;
    EXPECT_TRUE(b.capture(img));
    return img;
}

// Regenerate with QUILLANE_UPDATE_REFERENCE=1 after a deliberate change to the drawing.
TEST(DemoScene, HeadlessRenderMatchesTheReference) {
    const Image actual = shrink(renderDemo(), kShrink);
    if (std::getenv("QUILLANE_UPDATE_REFERENCE")) {
        ASSERT_TRUE(backends::writePng(kReference, actual));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    const auto bytes = engine::readFile(kReference);
    ASSERT_TRUE(bytes.has_value()) << "missing " << kReference;
    const auto reference = engine::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(reference.has_value());
    ASSERT_EQ(reference->width, actual.width);
    ASSERT_EQ(reference->height, actual.height);
    size_t outliers = 0;
    double total = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int d = std::abs(actual.rgba[i + c] - reference->rgba[i + c]);
            worst = std::max(worst, d);
            total += d;
        }
        outliers += worst > kChannelTolerance;
    }
    const size_t pixels = actual.rgba.size() / 4;
    const double outlierShare = double(outliers) / pixels;
    const double mean = total / actual.rgba.size();
    if (outlierShare > kOutliers || mean > kMeanTolerance) {
        const std::string saved = scratch("demo_actual.png");
        backends::writePng(saved, actual);
        ADD_FAILURE() << "differs from the reference: " << outlierShare * 100
                      << "% of the pixels off, mean difference " << mean << "; see " << saved;
    }
}

// The executable's headless mode writes the same picture as a run in this process.
TEST(DemoScene, CommandLineRendersHeadlessToPng) {
    const std::string out = scratch("demo_cli.png");
    std::remove(out.c_str());
    const std::string command = std::string(ENGINE_DEMO_PATH) + " --headless --out " + out +
                                " --frames " + std::to_string(kFrames) + " --seed " +
                                std::to_string(kSeed);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = engine::readFile(out);
    ASSERT_TRUE(bytes.has_value());
    const auto png = engine::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(png->rgba == renderDemo().rgba);
    std::remove(out.c_str());
}

struct Usage {
    std::string name;
    std::string args;
};
class DemoCommandLine : public ::testing::TestWithParam<Usage> {};

TEST_P(DemoCommandLine, RefusesBadArguments) {
    const std::string command =
        std::string(ENGINE_DEMO_PATH) + " " + GetParam().args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

INSTANTIATE_TEST_SUITE_P(Arguments, DemoCommandLine,
                         ::testing::Values(Usage{"HeadlessWithoutOut", "--headless"},
                                           Usage{"ZeroFrames", "--headless --out x.png --frames 0"},
                                           Usage{"BadSize", "--size big"},
                                           Usage{"Unknown", "--fullscreen"}),
                         [](const auto& info) { return info.param.name; });

TEST(DemoScene, ParticlesAreEmitting) {
    backends::HeadlessBackend b;
    demo::DemoApp app;
    ASSERT_TRUE(b.launch(app));
    b.runFrames(30);
    engine::Node* sparks = b.director().runningScene()->findByName("demo_sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(static_cast<engine::ParticleSystem*>(sparks)->particleCount(), 0);
}

}  // namespace
