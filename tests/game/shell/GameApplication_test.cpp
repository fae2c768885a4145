/*
 * Runs GameApplication's launch, background and foreground handlers against a test engine and
 * checks the state they leave behind. Launch sets up the view, the loading scene, the music and
 * two first-run markers in the key-value store; the tests then read the director, the recorded
 * events and the store file itself. The store is opened before launch, since the markers found
 * there decide what is written. The globals temp, temp_lang and set_language are set by launch, so
 * a test that imitates a new process has to reset them.
 */
#include "shell/GameApplication.h"

#include <sys/stat.h>

#include <algorithm>

#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "shell/Globals.h"

using namespace shelltest;

namespace {

class GameApplicationTest : public ShellTest {
protected:
    GameApplicationTest() { director.store().open(assets.file("store.dat")); }
    // The view factory is static and would outlive the fixture, so it is removed here to keep one
    // test's factory from reaching the next.
    ~GameApplicationTest() override { engine::GLView::setFactory(nullptr); }

    void writeStore(const std::map<std::string, int, std::less<>>& values) {
        const auto bytes = engine::KeyValueStore::serialize(values);
        assets.write("store.dat", std::string(bytes.begin(), bytes.end()));
        director.store().open(assets.file("store.dat"));
    }
    // Identifies the file on disk, so its replacement by a new file can be noticed even when the
    // contents are identical. Gives 0 when stat fails, for example because there is no file.
    ino_t storeInode() const {
        struct stat st {};
        return ::stat(assets.file("store.dat").c_str(), &st) == 0 ? st.st_ino : 0;
    }

    GameApplication app;
};

TEST_F(GameApplicationTest, AsksForAnRgba8ContextWithDepth24AndStencil8) {
    // All six values differ from the expected ones, so none can pass on a leftover setting.
    engine::GLView::setContextAttrs(
        {.red = 5, .green = 6, .blue = 5, .alpha = 0, .depth = 16, .stencil = 0});
    app.initGLContextAttrs();
    const engine::GLContextAttrs a = engine::GLView::contextAttrs();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

TEST_F(GameApplicationTest, LaunchShowsTheLoadingScreenWithMusicAndVolumes) {
    // Takes away the fixture's view so that launch has to create one through the factory. The
    // factory's 1080 x 1920 differs from 768 x 1024, so the design resolution can't simply be the
    // view's size.
    director.setOpenGLView(nullptr);
    engine::GLView::setFactory([](std::string_view name) {
        return std::make_unique<engine::GLView>(std::string(name), engine::Size{1080, 1920});
    });
    director.setAnimationInterval(1.0 / 30);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(1);

    ASSERT_NE(director.openGLView(), nullptr);
    EXPECT_EQ(director.openGLView()->name(), "quillane");
    EXPECT_EQ(director.openGLView()->designResolutionSize(), engine::Size(768, 1024));
    EXPECT_EQ(director.winSize(), engine::Size(768, 1024));
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);

    ASSERT_NE(director.runningScene(), nullptr);
    ASSERT_EQ(director.runningScene()->children().size(), 1u);
    EXPECT_EQ(director.runningScene()->children()[0]->name(), "Loading_Screen");

    EXPECT_EQ(director.audio().musicFile(), "indian.mp3");
    EXPECT_FALSE(director.audio().isMusicPaused());
    ASSERT_EQ(named("music").size(), 1u);
    EXPECT_TRUE(named("music")[0].flag("loop"));
    EXPECT_FLOAT_EQ(director.audio().backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(director.audio().effectsVolume(), 1.0f);
    EXPECT_EQ(set_language, &director.store());
    EXPECT_TRUE(director.isInputEnabled());
}

TEST_F(GameApplicationTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    engine::GLView* existing = director.openGLView();
    app.applicationDidFinishLaunching();
    EXPECT_EQ(director.openGLView(), existing);
    EXPECT_EQ(director.openGLView()->name(), "test");
}

TEST_F(GameApplicationTest, LoadingScreenBackKeyAsksForTheExitDialog) {
    bool asked = false;
    DesktopActivity withDialog{
        {.classPath = AppActivityClassName, .askYesNo = [&](const std::string&) {
             asked = true;
             return false;
         }}};
    // The bridge is set by address, so withDialog has to stay alive until the key has been
    // handled.
    engine::setJniBridge(&withDialog);
    app.applicationDidFinishLaunching();
    frames(1);
    director.handleKeyReleased(engine::KeyBack);
    EXPECT_TRUE(asked);
    EXPECT_EQ(bridgeCalls("exitDialog"), 1);
}

struct MarkerCase {
    const char* name;
    std::map<std::string, int, std::less<>> before;
    std::vector<std::string> written;  // keys, in order, each followed by a flush
};

class GameApplicationMarkers : public GameApplicationTest,
                               public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(GameApplicationMarkers, FirstRunMarkersAreWrittenAndFlushedOnlyWhenNotOne) {
    const MarkerCase& c = GetParam();
    if (!c.before.empty()) writeStore(c.before);
    const ino_t inodeBefore = storeInode();
    events.clear();
    app.applicationDidFinishLaunching();

    // Order matters: first_launch must give temp2=1, flush, temp=1, flush, so the first marker is
    // flushed before the second is stored.
    std::vector<std::string> sequence;
    for (const auto& e : events) {
        if (e.name == "store")
            sequence.push_back(e.text("key") + "=" + std::to_string(int(e.number("value"))));
        if (e.name == "flush") sequence.push_back("flush");
    }
    std::vector<std::string> expected;
    for (const auto& key : c.written) {
        expected.push_back(key + "=1");
        expected.push_back("flush");
    }
    EXPECT_EQ(sequence, expected);
    // The global temp_lang goes with the key temp2, and temp with the key temp; each is non-null
    // only if this launch wrote its marker.
    EXPECT_EQ(temp_lang != nullptr,
              std::find(c.written.begin(), c.written.end(), "temp2") != c.written.end());
    EXPECT_EQ(temp != nullptr,
              std::find(c.written.begin(), c.written.end(), "temp") != c.written.end());

    if (c.written.empty()) {
        EXPECT_EQ(storeInode(), inodeBefore) << "the store file was rewritten";
    } else {
        // A separate store reads the file from disk, which shows that the markers got there and
        // not just into the memory of the director's store.
        engine::KeyValueStore reread;
        reread.open(assets.file("store.dat"));
        EXPECT_EQ(reread.getInteger("temp2"), 1);
        EXPECT_EQ(reread.getInteger("temp"), 1);
    }
}

// The value 7 shows that a marker counts only when it equals 1, not when it merely exists. A saved
// set_language beside complete markers causes no write.
INSTANTIATE_TEST_SUITE_P(
    Stores, GameApplicationMarkers,
    ::testing::Values(MarkerCase{"first_launch", {}, {"temp2", "temp"}},
                      MarkerCase{"later_launch", {{"temp2", 1}, {"temp", 1}}, {}},
                      MarkerCase{"later_launch_with_language",
                                 {{"set_language", 4}, {"temp2", 1}, {"temp", 1}},
                                 {}},
                      MarkerCase{"second_marker_missing", {{"temp2", 1}}, {"temp"}},
                      MarkerCase{"first_marker_not_one", {{"temp2", 7}, {"temp", 1}}, {"temp2"}}),
    ByName());

TEST_F(GameApplicationTest, SecondLaunchOfTheGameWritesNothing) {
    app.applicationDidFinishLaunching();
    const ino_t inode = storeInode();
    // An inode of 0 would mean no file, and the final comparison could then pass as 0 == 0.
    ASSERT_NE(inode, 0u);
    {
        engine::Director next;  // a new process: a fresh engine on the same store file
        next.setOpenGLView(std::make_unique<engine::GLView>("next", engine::Size{768, 1024}));
        int writes = 0;
        next.setEventSink([&](std::string_view name, const engine::Fields&) {
            writes += name == "store" || name == "flush";
        });
        next.store().open(assets.file("store.dat"));
        // The first launch left temp_lang and temp non-null; a new process would start with null,
        // and the checks below depend on that.
        resetGlobals();
        GameApplication().applicationDidFinishLaunching();
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(temp_lang, nullptr);
        EXPECT_EQ(temp, nullptr);
    }
    // Compared after next is destroyed, so a late write during its shutdown would count too.
    EXPECT_EQ(storeInode(), inode);
}

TEST_F(GameApplicationTest, BackgroundAndForegroundOnlyStopAndStartTheFrameLoop) {
    app.applicationDidFinishLaunching();
    frames(2);
    // Removes the launch's music and volume events, which would otherwise fail the checks for
    // audio events below.
    events.clear();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    const uint64_t frozen = director.frameCount();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    frames(1);
    EXPECT_GT(director.frameCount(), frozen);

    for (const char* audio : {"music", "music_volume", "effects_volume", "sound", "stop_effects"})
        EXPECT_TRUE(named(audio).empty()) << audio;
    EXPECT_FALSE(director.audio().isMusicPaused());
    EXPECT_EQ(director.audio().musicFile(), "indian.mp3");
    EXPECT_FLOAT_EQ(director.audio().backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(director.audio().effectsVolume(), 1.0f);
}

TEST_F(GameApplicationTest, EntryPointMakesTheOneApplication) {
    // Equal addresses show that the second call returns the existing object instead of building
    // another.
    GameApplication& first = quillane_android_app_init();
    GameApplication& again = quillane_android_app_init();
    EXPECT_EQ(&first, &again);
}

}  // namespace
