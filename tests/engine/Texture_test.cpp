#include "engine/Texture.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FakeRenderDevice.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

using engine::Image;
using engine::TextureCache;
using testing_support::EventRecorder;
using testing_support::FakeRenderDevice;
using testing_support::ScratchDir;

Image solid(int w, int h, uint8_t shade) {
    return {w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, shade)};
}

std::vector<uint8_t> png(const Image& image) {
    std::vector<uint8_t> out;
    engine::encodePng(image, out);
    return out;
}

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        assets.write("first/shared.png", png(solid(2, 3, 10)));
        assets.write("second/shared.png", png(solid(5, 5, 20)));
        assets.write("second/ui/button.png", png(solid(4, 1, 30)));
        assets.write("second/broken.png", std::string("\x89PNG\r\n\x1a\nnot really"));
        files.setSearchPaths({assets.file("first"), assets.file("second")});
    }
    engine::Director director;  // the cache logs through it
    EventRecorder events{director};
    ScratchDir assets;
    engine::FileUtils files;
    TextureCache cache{files};
};

TEST_F(TextureCacheTest, LoadsOnceAndKeepsTheNameAsAsked) {
    engine::Texture* t = cache.addImage("ui/button.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "ui/button.png");
    EXPECT_EQ(t->size(), engine::Size(4, 1));
    // A second ask finds it even when the file has gone.
    std::filesystem::remove(assets.file("second/ui/button.png"));
    EXPECT_EQ(cache.addImage("ui/button.png"), t);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("ui/button.png"), t);
}

TEST_F(TextureCacheTest, EarlierSearchPathWins) {
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
}

struct FailureCase {
    const char* name;
    const char* file;
    const char* logged;
};

class TextureCacheFailure : public TextureCacheTest,
                            public testing::WithParamInterface<FailureCase> {};

TEST_P(TextureCacheFailure, GivesNullAndIsLoggedOnce) {
    const auto& c = GetParam();
    EXPECT_EQ(cache.addImage(c.file), nullptr);
    EXPECT_EQ(cache.addImage(c.file), nullptr);
    EXPECT_EQ(events.logged(c.logged), 1);
    EXPECT_EQ(events.logged(c.file), 1);
    EXPECT_EQ(cache.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureCacheFailure,
    testing::Values(FailureCase{.name = "Missing", .file = "nowhere.png", .logged = "missing"},
                    FailureCase{.name = "Unreadable", .file = "broken.png", .logged = "decode"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, WithoutADeviceKeepsThePixelsForALaterUpload) {
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->handle(), 0u);
    ASSERT_NE(cache.pixelsOf(t), nullptr);
    EXPECT_EQ(cache.pixelsOf(t)->rgba, solid(2, 3, 10).rgba);

    FakeRenderDevice device;
    cache.setDevice(&device);
    ASSERT_NE(t->handle(), 0u);
    EXPECT_EQ(device.surface(t->handle())->image.rgba, solid(2, 3, 10).rgba);
    EXPECT_EQ(cache.pixelsOf(t), nullptr);  // the file can be read again if needed
}

TEST_F(TextureCacheTest, UploadsAtOnceWithADeviceAndAgainToANewOne) {
    FakeRenderDevice first, second;
    cache.setDevice(&first);
    engine::Texture* fromFile = cache.addImage("ui/button.png");
    engine::Texture* fromMemory = cache.addImage("generated", solid(3, 3, 77));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(first.textureCount(), 2u);

    cache.setDevice(&second);
    ASSERT_NE(second.surface(fromFile->handle()), nullptr);
    EXPECT_EQ(second.surface(fromFile->handle())->image.rgba, solid(4, 1, 30).rgba);
    EXPECT_EQ(second.surface(fromMemory->handle())->image.rgba, solid(3, 3, 77).rgba);
}

TEST_F(TextureCacheTest, PictureFromMemoryKeepsTheFirstOfAName) {
    engine::Texture* t = cache.addImage("made", solid(1, 1, 1));
    EXPECT_EQ(cache.addImage("made", solid(9, 9, 9)), t);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(cache.addImage("bad", Image{2, 2, {}}), nullptr);
}

TEST_F(TextureCacheTest, ReleaseDestroysTheDeviceTexture) {
    FakeRenderDevice device;
    cache.setDevice(&device);
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    const uint32_t handle = t->handle();
    cache.release(t);
    EXPECT_FALSE(device.surface(handle)->alive);
    EXPECT_EQ(cache.find("shared.png"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AdoptedTexturesAreOwnedButNotNamed) {
    auto owned = std::make_unique<engine::Texture>("target", 8, 8, 0);
    engine::Texture* t = cache.adopt(std::move(owned));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.find("target"), nullptr);
    cache.release(t);
}

}  // namespace
