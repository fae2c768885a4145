/*
 * Renders small node trees into off-screen targets on a fake device and checks the pixels read
 * back, the texture behind them and the PNG files saved from them. Scene coordinates have y up
 * while read-back pictures start with the top row, so in a target 6 high the pixel whose lower
 * edge is at y lands in row 5 - y. A save may still be running when saveToFile returns, so the
 * tests call waitForPendingSaves before they judge the file or the "file" event that reports it.
 */
#include "engine/RenderTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <thread>

#include "EventRecorder.h"
#include "FakeRenderDevice.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::RenderTarget;
using testing_support::EventRecorder;
using testing_support::FakeRenderDevice;
using testing_support::ScratchDir;

// The sides are unequal so that swapped axes show up; a whole picture is 8 * 6 * 4 = 192 bytes.
constexpr int kW = 8, kH = 6;
constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Four different colours, so a picture that is flipped or turned cannot pass for the right one.
Image quadrants() {
    // Top row red, green; bottom row blue, white.
    Image img{2, 2, {}};
    for (const Color4B c : {kRed, kGreen, kBlue, kWhite})
        img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return img;
}

class RenderTargetTest : public testing::Test {
protected:
    void SetUp() override {
        director.files().setWritablePath(dir.file("writable"));
        director.setRenderDevice(&device);
    }
    void TearDown() override {
        // Saves still running write into the scratch directory, so they are finished while it
        // exists. The device is detached next: declared last, it is destroyed before the director,
        // which must not keep a pointer to it.
        engine::waitForPendingSaves();
        director.setRenderDevice(nullptr);
    }

    // A red 4x2 colour layer in the bottom-left corner and a 2x2 picture of four colours
    // whose centre is at (6, 4).
    std::shared_ptr<engine::Node> picture() {
        // The sprite is centred on its position, so it covers x 5 to 7 and y 3 to 5, which is rows
        // 1 and 2 of the read-back picture. The returned root keeps both children alive.
        auto root = engine::Node::create();
        root->addChild(engine::LayerColor::create(kRed, {4, 2}));
        auto sprite = engine::Sprite::createWithTexture(
            director.textureCache().addImage("quadrants", quadrants()));
        sprite->setPosition(6, 4);
        root->addChild(sprite);
        return root;
    }

    // What picture() looks like, top row first.
    static Image expected() {
        Image img{kW, kH, std::vector<uint8_t>(kW * kH * 4, 0)};
        auto set = [&img](int x, int y, Color4B c) {
            uint8_t* p = &img.rgba[size_t(y * kW + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        };
        // The layer spans y 0 to 2, which is the two bottom rows, 4 and 5.
        for (int y = 4; y < 6; ++y)
            for (int x = 0; x < 4; ++x) set(x, y, kRed);
        set(5, 1, kRed);
        set(6, 1, kGreen);
        set(5, 2, kBlue);
        set(6, 2, kWhite);
        return img;
    }

    // A failed ASSERT leaves only this helper and not the calling test, but it keeps the loops
    // from reading pixels of a picture with the wrong size.
    static void expectSame(const Image& got, const Image& want) {
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                EXPECT_EQ(FakeRenderDevice::pixel(got, x, y), FakeRenderDevice::pixel(want, x, y))
                    << "at (" << x << ", " << y << ")";
    }

    // Empty both when the file is missing and when it does not decode.
    std::optional<Image> savedPicture(const std::string& name) const {
        const auto bytes = engine::readFile(dir.file("writable/" + name));
        if (!bytes) return std::nullopt;
        return engine::decodePng(bytes->data(), bytes->size());
    }

    // The order matters: the recorder is built from the director and has to come after it.
    engine::Director director;
    EventRecorder events{director};
    ScratchDir dir;
    FakeRenderDevice device;
};

TEST_F(RenderTargetTest, NeedsARenderDevice) {
    // Undoes what SetUp attached. As create can give null, the other tests check for it before
    // they use a target.
    director.setRenderDevice(nullptr);
    EXPECT_EQ(RenderTarget::create(kW, kH), nullptr);
}

TEST_F(RenderTargetTest, ReadsBackTheSubtreeTopRowFirst) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    expectSame(target->pixels(), expected());
    EXPECT_EQ(device.target(), 0u);  // the screen again
}

TEST_F(RenderTargetTest, AppliesTheNodesOwnTransform) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    // At (3, 1) the layer covers x 3 to 5 and y 1 to 3, so columns 3 and 4 in rows 3 and 4. The
    // two clear pixels checked lie just left of it and just below it.
    auto layer = engine::LayerColor::create(kBlue, {2, 2});
    layer->setPosition(3, 1);
    target->render(*layer);
    const Image& img = target->pixels();
    EXPECT_EQ(FakeRenderDevice::pixel(img, 3, 4), kBlue);
    EXPECT_EQ(FakeRenderDevice::pixel(img, 4, 3), kBlue);
    EXPECT_EQ(FakeRenderDevice::pixel(img, 2, 4), kClear);
    EXPECT_EQ(FakeRenderDevice::pixel(img, 3, 5), kClear);
}

TEST_F(RenderTargetTest, TextureIsStoredBottomRowFirstAndShowsUprightFlipped) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    engine::Texture* texture = target->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->storedBottomUp());
    EXPECT_EQ(texture->size(), engine::Size(kW, kH));

    // The stored rows, read upwards, are the picture.
    Image stored = device.surface(texture->handle())->image;
    Image upright = stored;
    const size_t stride = kW * 4;
    // Row 0 of the upright picture comes from stored row 5, which starts at byte 5 * 32 = 160.
    for (int y = 0; y < kH; ++y)
        std::copy_n(stored.rgba.begin() + std::ptrdiff_t(stride * size_t(kH - 1 - y)), stride,
                    upright.rgba.begin() + std::ptrdiff_t(stride * size_t(y)));
    expectSame(upright, expected());

    // A flipped sprite of it, drawn into another target, gives the picture again.
    auto shown = engine::Sprite::createWithTexture(texture);
    shown->setFlippedY(true);
    // Centred at (4, 3), the 8 x 6 sprite fills the second target exactly, so each texel falls on
    // one pixel.
    shown->setPosition(kW / 2.0f, kH / 2.0f);
    auto second = RenderTarget::create(kW, kH);
    ASSERT_NE(second, nullptr);
    second->render(*shown);
    expectSame(second->pixels(), expected());
}

TEST_F(RenderTargetTest, SavesAPngWithAlphaAndReportsIt) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    target.reset();  // the save does not need the target any more
    engine::waitForPendingSaves();

    const auto saved = savedPicture("Image_Save.png");
    ASSERT_TRUE(saved);
    expectSame(*saved, expected());
    ASSERT_EQ(events.named("file").size(), 1u);
    // The event carries the name as it was given to saveToFile, not the full path.
    EXPECT_EQ(events.named("file")[0].text("name"), "Image_Save.png");
}

TEST_F(RenderTargetTest, TwoSavesInARowLeaveOneFileWithTheSecondPicture) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    auto other = engine::LayerColor::create(kGreen, {kW, kH});
    target->render(*other);
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    engine::waitForPendingSaves();

    const auto saved = savedPicture("Image_Save.png");
    ASSERT_TRUE(saved);
    // Nothing was rendered after the second save, so the target still holds the picture that must
    // have won.
    expectSame(*saved, target->pixels());
    EXPECT_EQ(FakeRenderDevice::pixel(*saved, 0, 0), kGreen);
    // Counts the directory entries: the second save replaces the first and no other file stays
    // behind, yet both saves are reported.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("writable")),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(events.named("file").size(), 2u);
}

TEST_F(RenderTargetTest, ARunThatWaitsBetweenFramesHearsOfSavesOnlyFromTheWait) {
    engine::setSavesReportedByWaitOnly(true);
    // The setting outlives the fixture, so a destructor resets it even when an ASSERT returns
    // early; later tests would otherwise miss their events.
    struct Restore {
        ~Restore() { engine::setSavesReportedByWaitOnly(false); }
    } restore;
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    // Give the save every chance to finish first, as a fast thread would within a frame.
    const auto path = std::filesystem::path(dir.file("writable")) / "Image_Save.png";
    // Waits at most 200 * 5 ms = 1 s for the file. The 20 ms after the loop give the save time to
    // finish, since a file can exist before its writer is done.
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::dispatchFinishedSaves();  // what the frame loop does
    EXPECT_TRUE(events.named("file").empty());
    engine::waitForPendingSaves();
    EXPECT_EQ(events.named("file").size(), 1u);
}

TEST_F(RenderTargetTest, NothingRenderedIsNothingToSave) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    // Creating a target does not count as rendering. The save is refused at once, so there is
    // nothing to wait for.
    EXPECT_FALSE(target->saveToFile("Image_Save.png"));
    EXPECT_EQ(events.logged("nothing to save"), 1);
}

TEST_F(RenderTargetTest, AFailedWriteIsLoggedAndNotReported) {
    auto target = RenderTarget::create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->render(*picture());
    // With the folder gone the save is still accepted, since the result of the write is known only
    // later; the failure shows in the log after the wait.
    std::filesystem::remove_all(dir.file("writable"));
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    engine::waitForPendingSaves();
    EXPECT_EQ(events.logged("cannot write"), 1);
    EXPECT_TRUE(events.named("file").empty());
}

}  // namespace
