/*
 * Tests the texture cache: how pictures are found, decoded, uploaded to a device, given up and
 * read again. The first group drives a cache of its own, with search paths and pictures written to
 * a scratch directory. The budget and idle groups use the director's cache instead, because there
 * the frames run by mainLoop decide what counts as old and drawing a sprite can bring a picture
 * back. A Texture object outlasts its pixels on the device, so isResident and the device's
 * surfaces are checked apart from the pointer.
 */
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FakeRenderDevice.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace {

using engine::Image;
using engine::TextureCache;
using testing_support::EventRecorder;
using testing_support::FakeRenderDevice;
using testing_support::ScratchDir;

// Fills all four channels, alpha included, with the shade. Pixel comparisons after a PNG round
// trip thus also catch a decoder that multiplies colour by alpha: shade 10 would come back as 10 *
// 10 / 255, which rounds to 0.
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
    // shared.png lies in both directories with different sizes, so the size tells which one was
    // read. The others lie only in the second, so finding them takes a search past the first.
    void SetUp() override {
        assets.write("first/shared.png", png(solid(2, 3, 10)));
        assets.write("second/shared.png", png(solid(5, 5, 20)));
        assets.write("second/ui/button.png", png(solid(4, 1, 30)));
        // Starts with the real PNG signature, so a check of the first eight bytes passes and the
        // failure comes from the decoding after it.
        assets.write("second/broken.png", std::string("\x89PNG\r\n\x1a\nnot really"));
        files.setSearchPaths({assets.file("first"), assets.file("second")});
    }
    // Declared first and so destroyed last, after the cache that logs through it. files likewise
    // has to come before cache, which is built from it.
    engine::Director director;  // the cache logs through it
    EventRecorder events{director};
    ScratchDir assets;
    engine::FileUtils files;
    TextureCache cache{files};
};

TEST_F(TextureCacheTest, LoadsOnceAndKeepsTheNameAsAsked) {
    engine::Texture* t = cache.addImage("ui/button.png");
    ASSERT_NE(t, nullptr);
    // The name is the one asked for, not the path it was found at, and it is also the key that
    // find takes.
    EXPECT_EQ(t->name(), "ui/button.png");
    EXPECT_EQ(t->size(), engine::Size(4, 1));
    // A second ask finds it even when the file has gone.
    std::filesystem::remove(assets.file("second/ui/button.png"));
    // The same pointer comes back, so callers may compare textures by address.
    EXPECT_EQ(cache.addImage("ui/button.png"), t);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("ui/button.png"), t);
}

TEST_F(TextureCacheTest, EarlierSearchPathWins) {
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    // The width is 2 in the first directory and 5 in the second.
    EXPECT_EQ(t->width(), 2);
}

// logged is a piece of text expected in the log, and deferred picks addImageDeferred over
// addImage. Both ways of loading must fail alike.
struct FailureCase {
    const char* name;
    const char* file;
    const char* logged;
    bool deferred = false;
};

class TextureCacheFailure : public TextureCacheTest,
                            public testing::WithParamInterface<FailureCase> {};

TEST_P(TextureCacheFailure, GivesNullAndIsLoggedOnce) {
    const auto& c = GetParam();
    auto add = [&] { return c.deferred ? cache.addImageDeferred(c.file) : cache.addImage(c.file); };
    EXPECT_EQ(add(), nullptr);
    // Asked again on purpose: the result is null once more, but the counts below must stay at 1.
    EXPECT_EQ(add(), nullptr);
    EXPECT_EQ(events.logged(c.logged), 1);
    // The log has to name the file as well as the reason.
    EXPECT_EQ(events.logged(c.file), 1);
    // A failed name leaves no entry behind that would count as a texture.
    EXPECT_EQ(cache.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureCacheFailure,
    testing::Values(FailureCase{.name = "Missing", .file = "nowhere.png", .logged = "missing"},
                    FailureCase{.name = "Unreadable", .file = "broken.png", .logged = "decode"},
                    FailureCase{.name = "DeferredMissing",
                                .file = "nowhere.png",
                                .logged = "missing",
                                .deferred = true},
                    FailureCase{.name = "DeferredUnreadable",
                                .file = "broken.png",
                                .logged = "decode",
                                .deferred = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, WithoutADeviceKeepsThePixelsForALaterUpload) {
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    // Handle 0 stands for no texture on a device.
    EXPECT_EQ(t->handle(), 0u);
    ASSERT_NE(cache.pixelsOf(t), nullptr);
    EXPECT_EQ(cache.pixelsOf(t)->rgba, solid(2, 3, 10).rgba);

    FakeRenderDevice device;
    // Uploads what was waiting, within this call: the handle is valid on the next line with no new
    // request for the picture.
    cache.setDevice(&device);
    ASSERT_NE(t->handle(), 0u);
    EXPECT_EQ(device.surface(t->handle())->image.rgba, solid(2, 3, 10).rgba);
    EXPECT_EQ(cache.pixelsOf(t), nullptr);  // the file can be read again if needed
}

TEST_F(TextureCacheTest, UploadsAtOnceWithADeviceAndAgainToANewOne) {
    // Two devices stand for a device that is replaced while the textures live on.
    FakeRenderDevice first, second;
    cache.setDevice(&first);
    engine::Texture* fromFile = cache.addImage("ui/button.png");
    // This picture has no file behind it, so the cache must keep its pixels even after the first
    // upload. The second device could not be filled otherwise.
    engine::Texture* fromMemory = cache.addImage("generated", solid(3, 3, 77));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(first.textureCount(), 2u);

    // The Texture pointers stay valid, while their handles now belong to the second device and
    // must be read afresh.
    cache.setDevice(&second);
    ASSERT_NE(second.surface(fromFile->handle()), nullptr);
    EXPECT_EQ(second.surface(fromFile->handle())->image.rgba, solid(4, 1, 30).rgba);
    EXPECT_EQ(second.surface(fromMemory->handle())->image.rgba, solid(3, 3, 77).rgba);
}

TEST_F(TextureCacheTest, PictureFromMemoryKeepsTheFirstOfAName) {
    engine::Texture* t = cache.addImage("made", solid(1, 1, 1));
    EXPECT_EQ(cache.addImage("made", solid(9, 9, 9)), t);
    EXPECT_EQ(t->width(), 1);
    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes and this one has none, so it is refused rather
    // than read past its end.
    EXPECT_EQ(cache.addImage("bad", Image{2, 2, {}}), nullptr);
}

TEST_F(TextureCacheTest, ReleaseDestroysTheDeviceTexture) {
    FakeRenderDevice device;
    cache.setDevice(&device);
    engine::Texture* t = cache.addImage("shared.png");
    ASSERT_NE(t, nullptr);
    // Saved first, because t must not be used after release.
    const uint32_t handle = t->handle();
    cache.release(t);
    // The fake device still answers for a destroyed handle and marks it as no longer alive, so
    // this pointer is not null.
    EXPECT_FALSE(device.surface(handle)->alive);
    EXPECT_EQ(cache.find("shared.png"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AdoptedTexturesAreOwnedButNotNamed) {
    auto owned = std::make_unique<engine::Texture>("target", 8, 8, 0);
    engine::Texture* t = cache.adopt(std::move(owned));
    ASSERT_NE(t, nullptr);
    // Adopting does not enter the texture under its own name, so callers have to keep the pointer
    // to reach it or release it.
    EXPECT_EQ(cache.find("target"), nullptr);
    cache.release(t);
}

// --- the budget ---------------------------------------------------------------------------------

// Pictures of 4 by 4 pixels (64 bytes) in the director's cache, a budget of two of them, and a
// frame per step so that "least recently used" has an order.
class TextureBudgetTest : public testing::Test {
protected:
    static constexpr size_t kPicture = 4 * 4 * 4;
    void SetUp() override {
        // The shades are 10, 50, 90, 130 and 170 for i from 0 to 4, so a picture's pixels tell
        // which file they came from.
        for (int i = 0; i < 5; ++i) assets.write(name(i), png(solid(4, 4, uint8_t(40 * i + 10))));
        director.files().setSearchPaths({assets.path()});
        director.setRenderDevice(&device);
        // The budget is 128 + 32 = 160 bytes: two pictures at 128 fit, and a third makes 192 and
        // forces one out. The spare half keeps the tests off the exact boundary.
        cache().setBudget(2 * kPicture + kPicture / 2);
        director.runWithScene(scene);
    }
    // device is declared after director and so destroyed before it. The director must let go of it
    // while it still exists.
    void TearDown() override { director.setRenderDevice(nullptr); }
    static std::string name(int i) { return "p" + std::to_string(i) + ".png"; }
    TextureCache& cache() { return director.textureCache(); }
    engine::Texture* load(int i) {
        // Starts a new frame before loading, so that pictures loaded in turn have different ages
        // and the earlier ones no longer count as used in this frame.
        director.mainLoop(0);
        return cache().addImage(name(i));
    }
    // A handle that the device does not know counts as not alive, so the caller needs no null
    // check.
    bool alive(uint32_t handle) const {
        return device.surface(handle) != nullptr && device.surface(handle)->alive;
    }

    engine::Director director;
    FakeRenderDevice device{64, 64};
    EventRecorder events{director};
    ScratchDir assets;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

TEST_F(TextureBudgetTest, ReleasesTheOldestUnusedPictureAndReadsItAgainWhenDrawn) {
    engine::Texture* first = load(0);
    const uint32_t firstHandle = first->handle();
    load(1);
    // The third picture brings the total to 192 bytes, over 160, and picture 0 is the one unused
    // for longest.
    load(2);
    EXPECT_LE(cache().bytesHeld(), cache().budget());
    EXPECT_FALSE(cache().isResident(first));
    EXPECT_FALSE(alive(firstHandle));
    EXPECT_EQ(first->size(), engine::Size(4, 4));  // the texture itself stays
    EXPECT_EQ(cache().find(name(0)), first);

    director.mainLoop(0);
    // Asking for the handle reads the file again and counts as a use. The total reaches 192 once
    // more, so picture 1, now the oldest, goes.
    const uint32_t again = cache().handleFor(first);
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, firstHandle);
    EXPECT_EQ(device.surface(again)->image.rgba, solid(4, 4, 10).rgba);
    EXPECT_FALSE(cache().isResident(cache().find(name(1))));  // now the oldest
    // Releasing and reading again is routine and must leave no log line about a texture.
    EXPECT_EQ(events.logged("texture"), 0);
}

TEST_F(TextureBudgetTest, KeepsWhatLiveNodesShowAndWhatThisFrameUsed) {
    // The sprite, not a recent use, protects picture 0: it is the oldest throughout and stays
    // while its node is in the scene.
    auto* shown = scene->addChild(engine::Sprite::create(name(0)));
    director.mainLoop(0);
    // With picture 0 held, there is room for one more: loading 2 drives out 1, loading 3 drives
    // out 2, and loading 4 drives out 3.
    for (int i = 1; i < 5; ++i) load(i);
    EXPECT_TRUE(cache().isResident(shown->texture()));
    EXPECT_TRUE(cache().isResident(cache().find(name(4))));
    EXPECT_FALSE(cache().isResident(cache().find(name(1))));

    // Within one frame nothing it used goes, whatever the budget says.
    cache().setBudget(0);
    EXPECT_TRUE(cache().isResident(cache().find(name(4))));
    // A new frame takes away the protection of picture 4, which trim can then release.
    director.mainLoop(0);
    cache().trim();
    EXPECT_FALSE(cache().isResident(cache().find(name(4))));
    // The live node outranks even a budget of 0, so the cache may hold more than its budget.
    EXPECT_TRUE(cache().isResident(shown->texture()));

    // With the node gone nothing protects the picture. shown must not be used from here on.
    shown->removeFromParent();
    director.mainLoop(0);
    cache().trim();
    EXPECT_EQ(cache().bytesHeld(), 0u);
}

TEST_F(TextureBudgetTest, PicturesFromMemoryStay) {
    // It has no file to be read from again, so releasing its pixels would lose it for good.
    engine::Texture* made = cache().addImage("made", solid(4, 4, 99));
    cache().setBudget(0);
    for (int i = 0; i < 3; ++i) load(i);
    director.mainLoop(0);
    cache().trim();
    EXPECT_TRUE(cache().isResident(made));
    // What remains is the 64 bytes of the made picture. The three from files are all gone.
    EXPECT_EQ(cache().bytesHeld(), kPicture);
}

TEST_F(TextureBudgetTest, DeferredPictureIsDecodedWhenAQuadShowsIt) {
    engine::Texture* t = cache().addImageDeferred(name(3));
    ASSERT_NE(t, nullptr);
    // The size is known before any decoding, so a sprite can be laid out with a picture that is
    // not resident.
    EXPECT_EQ(t->size(), engine::Size(4, 4));
    EXPECT_FALSE(cache().isResident(t));
    EXPECT_EQ(device.textureCount(), 0u);

    auto* sprite = scene->addChild(engine::Sprite::createWithTexture(t));
    sprite->setPosition(-100, -100);  // off the screen: not worth decoding
    director.mainLoop(0);
    EXPECT_EQ(device.textureCount(), 0u);

    sprite->setPosition(32, 32);
    // Decoding, upload and drawing all happen within this one frame.
    director.mainLoop(0);
    ASSERT_TRUE(cache().isResident(t));
    EXPECT_EQ(device.surface(t->handle())->image.rgba, solid(4, 4, 130).rgba);
    const auto& calls = device.drawCalls();
    // The handle did not exist before this frame, so a call that carries it must have drawn the
    // decoded picture and not a placeholder.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [t](const auto& call) { return call.texture == t->handle(); }));
}

TEST_F(TextureBudgetTest, DecodingWhenDrawnLoadsOnlyTheSizeAndLogsFailuresAtOnce) {
    // Makes plain addImage behave as addImageDeferred does in the test above.
    cache().setDecodeWhenDrawn(true);
    engine::Texture* t = cache().addImage(name(2));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), engine::Size(4, 4));
    EXPECT_FALSE(cache().isResident(t));
    // A missing file is still reported when it is asked for. Waiting for the first draw would let
    // the caller go on with a texture that can never be shown.
    EXPECT_EQ(cache().addImage("nowhere.png"), nullptr);
    EXPECT_EQ(events.logged("missing"), 1);

    scene->addChild(engine::Sprite::createWithTexture(t))->setPosition(32, 32);
    director.mainLoop(0);
    ASSERT_TRUE(cache().isResident(t));
    EXPECT_EQ(device.surface(t->handle())->image.rgba, solid(4, 4, 90).rgba);
}

// --- pictures that frames stop drawing ----------------------------------------------------------

struct IdleCase {
    std::string name;
    bool live;        // a sprite still shows it
    bool onScreen;    // that sprite is drawn every frame
    int framesAfter;  // frames run after its last use
    bool resident;
};

class TextureIdleTest : public TextureBudgetTest, public testing::WithParamInterface<IdleCase> {};

// Converted to int to match the loop counters and framesAfter. Frames are what ages a picture
// here: the tests pass 0 as the elapsed time, so a limit kept in seconds of game time would never
// be reached.
constexpr int kIdle = int(TextureCache::kIdleFrames);
constexpr int kForget = int(TextureCache::kForgetFrames);
constexpr int kSweep = int(TextureCache::kSweepFrames);

// Whatever the budget: the budget is far above the one picture here.
TEST_P(TextureIdleTest, GoesWhenFramesStopDrawingIt) {
    const IdleCase& c = GetParam();
    // 2^20 bytes is room for 16384 of these pictures, so a release in this test can come only from
    // age.
    cache().setBudget(size_t{1} << 20);
    auto* sprite = scene->addChild(engine::Sprite::create(name(0)));
    engine::Texture* t = sprite->texture();
    ASSERT_NE(t, nullptr);
    // A removed sprite is first drawn in one frame, while a live one kept off the screen is never
    // drawn. That sets the limit: a picture once drawn and no longer shown lasts kForget frames,
    // one that waits undrawn lasts kIdle.
    const bool drawnOnce = c.onScreen || !c.live;
    sprite->setPosition(drawnOnce ? 32 : -100, drawnOnce ? 32 : -100);
    director.mainLoop(0);
    // Read before the frames run, as it is needed to ask the device about this very upload
    // afterwards.
    const uint32_t handle = t->handle();
    if (!c.live)
        sprite->removeFromParent();
    else if (!c.onScreen)
        sprite->setPosition(-100, -100);
    const size_t uploads = device.textureCount();
    // Cases that expect a release run kSweep frames past the limit. Those that expect the picture
    // to stay stop at the limit itself.
    for (int i = 0; i < c.framesAfter; ++i) director.mainLoop(0);
    EXPECT_EQ(cache().isResident(t), c.resident);
    EXPECT_EQ(alive(handle), c.resident);
    if (c.onScreen) {
        EXPECT_EQ(device.textureCount(), uploads);  // never read again meanwhile
    }
}

// clang-format off
const IdleCase kIdleCases[] = {
    {.name = "drawn_every_frame_stays",             .live = true,  .onScreen = true,  .framesAfter = 2 * kForget,      .resident = true},
    {.name = "live_undrawn_kept_two_seconds",       .live = true,  .onScreen = false, .framesAfter = kIdle,            .resident = true},
    {.name = "live_undrawn_goes_after_two_seconds", .live = true,  .onScreen = false, .framesAfter = kIdle + kSweep,   .resident = false},
    {.name = "unshown_kept_ten_seconds",            .live = false, .onScreen = false, .framesAfter = kForget,          .resident = true},
    {.name = "unshown_goes_after_ten_seconds",      .live = false, .onScreen = false, .framesAfter = kForget + kSweep, .resident = false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, TextureIdleTest, testing::ValuesIn(kIdleCases),
                         [](const auto& info) { return info.param.name; });

// A picture loaded for a node that frames never drew, and one loaded that nothing shows.
TEST_F(TextureBudgetTest, NeverDrawnPicturesGoAfterTwoSeconds) {
    cache().setBudget(size_t{1} << 20);
    auto* parked = scene->addChild(engine::Sprite::create(name(0)));
    parked->setPosition(-100, -100);
    // load runs a frame first, so parked is one frame older than loose and has to outlast kIdle +
    // 1 frames in the checks below.
    engine::Texture* loose = load(1);
    for (int i = 0; i < kIdle; ++i) director.mainLoop(0);
    EXPECT_TRUE(cache().isResident(parked->texture()));
    EXPECT_TRUE(cache().isResident(loose));
    // These extra frames give the cache time to notice the age, and both pictures must be gone by
    // their end.
    for (int i = 0; i < kSweep; ++i) director.mainLoop(0);
    EXPECT_FALSE(cache().isResident(parked->texture()));
    EXPECT_FALSE(cache().isResident(loose));
    EXPECT_EQ(cache().bytesHeld(), 0u);
}

// A page turned back to: its picture, released while undrawn, is read again as it was.
TEST_F(TextureBudgetTest, ReleasedLivePictureComesBackTheSameWhenDrawn) {
    auto* sprite = scene->addChild(engine::Sprite::create(name(3)));
    sprite->setPosition(-100, -100);
    // The sprite stays in the scene all the while: against age, unlike against the budget, a live
    // node does not protect a picture that is not drawn.
    for (int i = 0; i < kIdle + kSweep; ++i) director.mainLoop(0);
    ASSERT_FALSE(cache().isResident(sprite->texture()));

    sprite->setPosition(32, 32);
    director.mainLoop(0);
    // The sprite still holds a texture after the release, so only its pixels have to be restored.
    engine::Texture* t = sprite->texture();
    ASSERT_TRUE(cache().isResident(t));
    // 130 is 40 * 3 + 10, the shade of picture 3.
    EXPECT_EQ(device.surface(t->handle())->image.rgba, solid(4, 4, 130).rgba);
    const auto& calls = device.drawCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [t](const auto& call) { return call.texture == t->handle(); }));
    EXPECT_EQ(events.logged("texture"), 0);
}

}  // namespace
