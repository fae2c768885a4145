/*
 * Tests the photo screen from the camera tap to the written PNG, the popup that shows the picture,
 * and the ways back to the hub. A capture draws the scene without its buttons into a render
 * target; the picture goes to a file in the background and to the popup as a snapshot. PhotoTest
 * therefore waits for pending saves before it reads the file, and compares pixels of three
 * pictures: backdrop, screen and saved file. The last tests check that the render target is
 * released on each way out.
 */
#include "photo/photo_view_playarea.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeRenderDevice.h"
#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/RenderTarget.h"
#include "engine/Store.h"
#include "engine/Texture.h"
#include "shell/Globals.h"

using engine::Color4B;
using engine::Image;
using engine::Vec2;
using shelltest::ByName;

namespace {

// The software device, drawing the screen only when a test looks at it (it is slow) and the
// photo's render target always.
class PhotoDevice : public testing_support::FakeRenderDevice {
public:
    // Raised by drawnFrame() for a single frame; in between, screen drawing is skipped and the
    // device's screen picture is not up to date.
    bool drawScreen = false;
    // Target 0 is the screen. Other targets have to be drawn in full, since the saved picture is
    // read from one.
    void clear(Color4B c) override {
        if (target() != 0 || drawScreen) FakeRenderDevice::clear(c);
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* v, int count) override {
        if (target() != 0 || drawScreen) FakeRenderDevice::drawTriangles(texture, v, count);
    }
};

// The design canvas and the saved picture have the same size, so a design point maps to a pixel
// without scaling.
constexpr int kW = 768, kH = 1024;

// The pixel under a design point (origin bottom left) of a picture stored top row first.
Color4B at(const Image& img, Vec2 p) {
    const int x = std::clamp(int(std::floor(p.x)), 0, img.width - 1);
    // Turns the y axis over: in a picture 1024 high, y 0.5 gives row 1023, the bottom one, and y
    // 1023.5 gives row 0. The clamp catches y 0, which would give row 1024.
    const int y = std::clamp(int(std::floor(float(img.height) - p.y)), 0, img.height - 1);
    return testing_support::FakeRenderDevice::pixel(img, x, y);
}

// A box grown (or shrunk, for a negative margin) on every side.
engine::Rect grown(engine::Rect r, float margin) {
    return {r.minX() - margin, r.minY() - margin, r.size.width + 2 * margin,
            r.size.height + 2 * margin};
}

class PhotoTest : public shelltest::ShellTest {
protected:
    PhotoTest() {
        if (const char* built = std::getenv("QUILLANE_ASSETS"))
            director.files().addSearchPath(built);
        // Pictures are written below the test's own directory, so the file list of one test does
        // not contain another's picture.
        director.files().setWritablePath(data.file("writable"));
        director.store().open("");
        director.setRenderDevice(&device);
    }
    // Both steps must come before the members go. A save still running would write into the
    // directory of data, and the director, which belongs to the base class and outlives device,
    // would keep a pointer to a destroyed device.
    ~PhotoTest() override {
        engine::waitForPendingSaves();
        director.setRenderDevice(nullptr);
    }

    photo_view_playarea* enter() {
        director.replaceScene(Screen::createScene<photo_view_playarea>());
        // The new scene takes over in a frame; without one, screen() would still look at the old
        // scene.
        frames(1);
        return screen();
    }
    // Gives null when no scene runs, when the scene is empty or when its first child is another
    // screen, so it also tells whether the photo screen has been left.
    photo_view_playarea* screen() const {
        engine::Scene* scene = director.runningScene();
        if (scene == nullptr || scene->children().empty()) return nullptr;
        return dynamic_cast<photo_view_playarea*>(scene->children().front().get());
    }
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size s = node->contentSize();
        const Vec2 a = node->convertToWorldSpace({0, 0});
        const Vec2 b = node->convertToWorldSpace({s.width, s.height});
        // A flipped or negatively scaled node can swap its corners, hence the minimum and the
        // absolute size. Two corners describe the box just as long as the node is not rotated.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The girl with what she wears: her dress covers her middle.
    static void hideGirl(photo_view_playarea* s) {
        // All her sprites go together, so that the backdrop shows at her centre and a later
        // picture can be told from an earlier one.
        for (engine::Sprite* n : {s->girl, s->eye_shadow, s->lashes, s->shoes, s->dress,
                                  s->necklace, s->nose_ring, s->bindi, s->hair, s->earring})
            n->setVisible(false);
    }
    // Goes through the parents' transforms, so the popup's scale counts: its buttons have to be
    // tapped after the popup has finished opening.
    static Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Runs no frame, which lets a test look at the state between the touch and the capture it
    // causes.
    void touchDown(Vec2 p) { director.handleTouchDesign(engine::TouchPhase::Began, p); }
    void touchUp(Vec2 p) { director.handleTouchDesign(engine::TouchPhase::Ended, p); }
    void tap(Vec2 p) {
        touchDown(p);
        touchUp(p);
        frames(1);
    }
    // One frame whose picture on the screen is kept.
    Image drawnFrame() {
        device.drawScreen = true;
        // The same frame also runs whatever is due, such as a capture asked for by a touch just
        // before.
        frames(1);
        device.drawScreen = false;
        return device.screen();
    }
    // Camera tap, the capture on the next frame, the picture written.
    void capture(photo_view_playarea* s) {
        tap(centreOf(s->camera_button));
        engine::waitForPendingSaves();
    }

    std::string picturePath() const { return data.file("writable/Image_Save.png"); }
    // Empty both for a missing file and for bytes that do not decode; a caller that must tell the
    // two apart has to read the file itself.
    std::optional<Image> savedPicture() const {
        const auto bytes = engine::readFile(picturePath());
        if (!bytes) return std::nullopt;
        return engine::decodePng(bytes->data(), bytes->size());
    }
    Image backdrop() {
        const auto bytes = director.files().readAsset("boy_dressup_bg.png");
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot stand
        // in a function that returns an Image. The caller gets an empty picture instead.
        EXPECT_TRUE(bytes) << "the placeholder assets are not on the search path";
        if (!bytes) return {};
        return engine::decodePng(bytes->data(), bytes->size()).value_or(Image{});
    }
    // Lists the whole directory and not just the picture, so a temporary file left over from
    // saving shows up as an extra name.
    std::vector<std::string> writableFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data.file("writable")))
            names.push_back(e.path().filename().string());
        return names;
    }
    // Looks at direct children and does not descend further.
    static int childrenNamed(const engine::Node* parent, const std::string& name) {
        int n = 0;
        for (const auto& c : parent->children()) n += c->name() == name;
        return n;
    }
    // The four buttons that belong on the screen but must be missing from the photo.
    static std::vector<engine::Sprite*> buttons(photo_view_playarea* s) {
        return {s->home_button, s->more_games_button, s->camera_button, s->video_button};
    }

    shelltest::TempDir data;
    PhotoDevice device;
};

// --- the picture
// -----------------------------------------------------------------------------------

TEST_F(PhotoTest, PictureShowsBackdropAndCoupleButNoneOfTheButtons) {
    photo_view_playarea* s = enter();
    ASSERT_NE(s, nullptr);
    const Image bg = backdrop();
    ASSERT_EQ(bg.width, kW);
    const Image before = drawnFrame();

    // Where a button stands, the inner half of its box, on a grid.
    auto insideButton = [](const engine::Sprite* b, auto&& check) {
        const engine::Rect box = b->boundingBox();
        // Five steps a side, 25 points a button: the fractions run from 0.25 + 0.5 / 6 = 0.33 to
        // 0.67 of the box, well inside its edges.
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                check(Vec2{box.minX() + box.size.width * (0.25f + 0.5f * float(i) / 6),
                           box.minY() + box.size.height * (0.25f + 0.5f * float(j) / 6)});
    };
    // First shows that the buttons do differ from the backdrop at these points; otherwise finding
    // the backdrop there in the picture would prove nothing.
    for (const engine::Sprite* b : buttons(s))
        insideButton(b, [&](Vec2 p) {
            EXPECT_NE(at(before, p), at(bg, p))
                << b->name() << " not on the screen at " << p.x << ", " << p.y;
        });

    tap(centreOf(s->camera_button));
    engine::waitForPendingSaves();
    const auto picture = savedPicture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kW);
    ASSERT_EQ(picture->height, kH);

    for (const engine::Sprite* b : buttons(s))
        insideButton(b, [&](Vec2 p) {
            EXPECT_EQ(at(*picture, p), at(bg, p))
                << b->name() << " in the picture at " << p.x << ", " << p.y;
        });
    // Everywhere else the picture is the screen as it was: backdrop and couple.
    std::vector<engine::Rect> boxes;
    // The margin of 8 takes in the rims of the buttons, whose size can change by pulsing between
    // the drawn frame and this reading of the box.
    for (const engine::Sprite* b : buttons(s)) boxes.push_back(grown(b->boundingBox(), 8));
    int differences = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The centre of the pixel, with y turned to count from the bottom: column 0 of row 0
            // is the point (0.5, 1023.5), which at() maps back to row 0.
            const Vec2 p{float(x) + 0.5f, float(kH - y) - 0.5f};
            bool onButton = false;
            for (const auto& box : boxes) onButton = onButton || box.containsPoint(p);
            if (!onButton && at(*picture, p) != at(before, p)) ++differences;
        }
    EXPECT_EQ(differences, 0);
    // With the buttons excluded, this makes sure that the couple was really drawn and that the
    // picture is not a bare backdrop.
    EXPECT_NE(at(*picture, centreOf(s->girl)), at(bg, centreOf(s->girl)));
    EXPECT_NE(at(*picture, centreOf(s->boy)), at(bg, centreOf(s->boy)));
    EXPECT_EQ(at(*picture, {384, 512}).a, 255);  // alpha kept, backdrop opaque
}

TEST_F(PhotoTest, ButtonsAreShownAgainInTheFrameOfTheCapture) {
    photo_view_playarea* s = enter();
    const Image bg = backdrop();
    // A touch without its end and without a frame: the snapshot must still be missing here, so
    // that the capture falls into the one frame that is drawn and inspected.
    touchDown(centreOf(s->camera_button));
    ASSERT_EQ(s->snapshot, nullptr);
    const Image shown = drawnFrame();  // the capture runs in this frame
    ASSERT_NE(s->snapshot, nullptr);
    for (const engine::Sprite* b : buttons(s)) {
        EXPECT_TRUE(b->isVisible()) << b->name();
        EXPECT_NE(at(shown, centreOf(b)), at(bg, centreOf(b))) << b->name();
    }
    touchUp(centreOf(s->camera_button));
}

TEST_F(PhotoTest, SnapshotShowsThePictureUprightInsideThePhoneFrame) {
    photo_view_playarea* s = enter();
    capture(s);
    // Lets the popup grow to its full scale; the positions computed below hold for scale 1 and no
    // other.
    advance(0.7);
    ASSERT_EQ(s->popup_layer->scaleX(), 1.0f);
    const auto picture = savedPicture();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(s->snapshot->isFlippedY());
    EXPECT_EQ(s->snapshot->localZOrder(), 500);
    EXPECT_EQ(s->phone_frame->localZOrder(), 500);
    const Image shown = drawnFrame();

    // A design point of the picture and where the snapshot shows it.
    auto onScreen = [](Vec2 p) {
        // The snapshot is centred at (384, 540), half as wide as the picture and 0.68 as high. The
        // picture's point (60, 60) appears at x 384 - 162 = 222 and y 540 - 307.36 = 232.64.
        return Vec2{384 + 0.5f * (p.x - 384), 540 + 0.68f * (p.y - 512)};
    };
    // The snapshot is shrunk, so a screen pixel near an edge may mix colours. Points whose
    // neighbours 3 pixels away share their colour can be compared exactly.
    auto uniformAround = [&](Vec2 p) {
        for (float dx : {-3.f, 0.f, 3.f})
            for (float dy : {-3.f, 0.f, 3.f})
                if (at(*picture, {p.x + dx, p.y + dy}) != at(*picture, p)) return false;
        return true;
    };
    // The share buttons lie over the snapshot.
    auto underShareButton = [&](Vec2 q) {
        for (const engine::Node* b : {s->facebook_button, s->twitter_button})
            if (grown(worldBox(b), 2).containsPoint(q)) return true;
        return false;
    };
    // The grid has 14 x 19 = 266 points and many may be skipped; the two lower bounds at the end
    // keep the test from passing with next to nothing compared.
    int checked = 0, telling = 0;
    for (float y = 60; y < kH - 60; y += 48)
        for (float x = 60; x < kW - 60; x += 48) {
            const Vec2 p{x, y};
            if (!uniformAround(p) || underShareButton(onScreen(p))) continue;
            ++checked;
            // Counts points whose mirror image across the middle has another colour, as those are
            // the ones that would expose a picture shown upside down.
            if (at(*picture, p) != at(*picture, {x, kH - y})) ++telling;
            EXPECT_EQ(at(shown, onScreen(p)), at(*picture, p)) << "at " << x << ", " << y;
        }
    EXPECT_GT(checked, 40);
    EXPECT_GT(telling, 10);  // upside down would not pass
}

TEST_F(PhotoTest, TwoCapturesInARowLeaveOneFileWithTheSecondPicture) {
    photo_view_playarea* s = enter();
    const Image bg = backdrop();
    const Vec2 girl = centreOf(s->girl);
    // Called directly and without a frame between, so the two saves follow each other as closely
    // as they can. The later capture has to win, whatever the order in which the writing ends.
    s->complete_popup(0);
    hideGirl(s);           // the second picture differs from the first
    s->complete_popup(0);  // while the first may still be being written
    engine::waitForPendingSaves();
    EXPECT_EQ(writableFiles(), std::vector<std::string>{"Image_Save.png"});
    const auto picture = savedPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(at(*picture, girl), at(bg, girl));
    // One event for each capture: the second save is neither dropped nor merged with the first.
    EXPECT_EQ(named("file").size(), 2u);
}

// The share buttons read the file from another process at any moment: what is there must always
// be a whole picture, old or new, never part of one.
TEST_F(PhotoTest, AReaderNeverFindsHalfAPicture) {
    photo_view_playarea* s = enter();
    // Shared between the two threads, hence atomic. The reader only counts, and the checks run on
    // the test's thread after the join.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, broken{0};
    std::thread reader([&] {
        while (!stop) {
            const auto bytes = engine::readFile(picturePath());
            // Before the first save has finished there is no file; that is allowed and does not
            // count as broken.
            if (!bytes) continue;
            ++reads;
            const auto image = engine::decodePng(bytes->data(), bytes->size());
            if (!image || image->width != kW || image->height != kH) ++broken;
        }
    });
    for (int k = 0; k < 4; ++k) {
        // The girl is there for k 0 and 2 and gone for 1 and 3, so each save replaces the file
        // with a different picture.
        s->girl->setVisible(k % 2 == 0);
        s->complete_popup(0);
        frames(1);
    }
    engine::waitForPendingSaves();
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(writableFiles(), std::vector<std::string>{"Image_Save.png"});
}

TEST_F(PhotoTest, ShareCallsFindTheLastPictureInPlace) {
    photo_view_playarea* s = enter();
    const Image bg = backdrop();
    const Vec2 girl = centreOf(s->girl);
    std::vector<std::optional<Image>> atShare;
    // The sink runs inside the share call, so savedPicture() sees the file exactly as it is when
    // the bridge is called, not after the test has moved on.
    director.setEventSink([&](std::string_view name, const engine::Fields& fields) {
        if (name != "bridge") return;
        for (const auto& f : fields) {
            const auto* op = std::get_if<std::string>(&f.value);
            if (std::string_view(f.key) == "op" && op != nullptr &&
                (*op == "ShareFb" || *op == "shareTwitter"))
                atShare.push_back(savedPicture());
        }
    });
    // Puts a complete first picture, with the girl, in place. A share call that did not wait for
    // the second save would find this one, and the comparison at her centre would fail.
    capture(s);
    hideGirl(s);
    s->complete_popup(0);  // not waited for
    s->facebook(s->facebook_button);
    s->Twitter(s->twitter_button);
    ASSERT_EQ(atShare.size(), 2u);
    for (const auto& picture : atShare) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(at(*picture, girl), at(bg, girl));  // the second picture
    }
}

// --- the popup
// -------------------------------------------------------------------------------------

TEST_F(PhotoTest, ClosingRemovesSnapshotAndFrameAndReopeningShowsOnlyTheNewOne) {
    photo_view_playarea* s = enter();
    capture(s);
    advance(0.7);
    engine::Texture* first = s->snapshot->texture();
    tap(centreOf(s->close_button));
    // Snapshot, frame and dimming go at once with the tap, while the layer itself needs up to 0.7
    // s to shrink to 0.
    EXPECT_EQ(s->snapshot, nullptr);
    EXPECT_EQ(s->phone_frame, nullptr);
    EXPECT_EQ(childrenNamed(s->popup_layer, "snapshot"), 0);
    EXPECT_EQ(childrenNamed(s->popup_layer, "phone_frame"), 0);
    EXPECT_EQ(s->dimmer_button->opacity(), 0);
    EXPECT_EQ(s->dimmer_button->normalImage()->opacity(), 0);
    advance(0.7);
    EXPECT_EQ(s->popup_layer->scaleX(), 0.0f);

    capture(s);
    advance(0.7);
    ASSERT_NE(s->snapshot, nullptr);
    EXPECT_NE(s->snapshot->texture(), first);
    // Counted by what the sprites show and not by their names: a texture stored bottom up is a
    // snapshot. A leftover from the first capture would be found even under another name.
    int snapshots = 0, frames = 0;
    for (const auto& c : s->popup_layer->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(c.get());
        if (sprite == nullptr) continue;
        snapshots += sprite->texture() != nullptr && sprite->texture()->storedBottomUp();
        frames += sprite->textureName() == "IPhone_6S_Rose_Gold.png";
    }
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(s->dimmer_button->opacity(), 150);
}

TEST_F(PhotoTest, DimmerKeepsTheScreensButtonsFromReacting) {
    photo_view_playarea* s = enter();
    capture(s);
    advance(0.7);
    // The capture itself made a sound and bridge calls; what follows must come from the four taps
    // alone.
    events.clear();
    for (const engine::Sprite* b : buttons(s)) tap(centreOf(b));
    EXPECT_TRUE(named("sound").empty());
    for (const auto& call : named("bridge"))
        EXPECT_EQ(call.text("op"), "getScale_View");  // the banner's polling goes on
    EXPECT_EQ(screen(), s);
    // A reaction of the camera could also show later, so neither an animation of the button nor a
    // scheduled capture may be waiting.
    EXPECT_EQ(s->camera_button->numberOfRunningActions(), 0);
    EXPECT_FALSE(s->isScheduled("complete_popup"));
}

// --- touches
// ---------------------------------------------------------------------------------------

struct TapCase {
    std::string name;
    // Goes into the global scale_view before the screen is entered; 1.0 leaves the view as it is,
    // 0.9 squeezes it.
    float scaleView;
    Vec2 at;
    const char* sound;  // the reaction of the button that must react
    int times;          // 0: it must not react
};
// Boxes on the design canvas: camera 6..104 x 351..449; more games (pulsing 0.8..0.9) at least
// 667..763 x 352..448; video (0.7..0.8) at least 680..750 x 943..1013; Home (0.9..1.0) at least
// 5..96 x 933..1023.
const TapCase kTaps[] = {
    {"camera_where_touched", 1.0f, {55, 400}, "camera_Click.wav", 1},
    {"camera_above_its_box", 1.0f, {55, 480}, "camera_Click.wav", 0},
    {"camera_squeezed_lowered_into_its_box", 0.9f, {55, 480}, "camera_Click.wav", 1},
    {"camera_squeezed_lowered_out_of_its_box", 0.9f, {55, 370}, "camera_Click.wav", 0},
    {"more_games_squeezed_where_touched", 0.9f, {715, 380}, "touch.mp3", 1},
    {"more_games_squeezed_not_lowered", 0.9f, {715, 480}, "touch.mp3", 0},
    {"video_squeezed_where_touched", 0.9f, {715, 950}, "click.mp3", 1},
    {"home_squeezed_where_touched", 0.9f, {50, 950}, "play_btn.mp3", 1},
};

class PhotoTapTest : public PhotoTest, public ::testing::WithParamInterface<TapCase> {
protected:
    // Matches the whole name, so another button's sound does not count; the camera cases with 0
    // expect silence from the camera and nothing more.
    int played(std::string_view sound) const {
        int n = 0;
        for (const auto& e : named("sound")) n += e.text("name") == sound;
        return n;
    }
};

// When the view is squeezed, the camera's touch point is matched lower than it was made. A touch
// at 480 then falls into the box that ends at 449, which takes at least 31, and one at 370 drops
// below its lower edge at 351. For more games, 480 stays above the box and is not matched.
TEST_P(PhotoTapTest, ButtonReactsWhereItsPointIsMatched) {
    const TapCase& c = GetParam();
    scale_view = c.scaleView;
    enter();
    advance(0.5);  // squeezed by now, when it is
    events.clear();
    tap(c.at);
    EXPECT_EQ(played(c.sound), c.times);
}

INSTANTIATE_TEST_SUITE_P(Taps, PhotoTapTest, ::testing::ValuesIn(kTaps), ByName{});

TEST_F(PhotoTest, SqueezedViewFlattensThePhoneFrame) {
    scale_view = 0.9f;
    photo_view_playarea* s = enter();
    advance(0.5);
    ASSERT_NEAR(s->scaleY(), 0.9f, 1e-6);
    // The frame is made by the capture, so the view must have reached 0.9 by then. The frame's
    // height scale gives way, and the snapshot keeps its 0.68.
    capture(s);
    EXPECT_FLOAT_EQ(s->phone_frame->scaleX(), 0.55f);
    EXPECT_FLOAT_EQ(s->phone_frame->scaleY(), 0.52f);
    EXPECT_FLOAT_EQ(s->snapshot->scaleY(), 0.68f);
}

// --- ways back
// -------------------------------------------------------------------------------------

struct WayBack {
    std::string name;
    // Picks the branch of the switch in the test; the two fields after it are the expected change
    // of scene.
    enum { Home, MenuButton, BackKey } how;
    engine::Transition transition;
    double duration;
};
const WayBack kWaysBack[] = {
    {"home_button", WayBack::Home, engine::Transition::None, 0},
    {"popup_menu_button", WayBack::MenuButton, engine::Transition::None, 0},
    {"back_key", WayBack::BackKey, engine::Transition::RadialClockwise, 1.0},
};

class PhotoWayBackTest : public PhotoTest, public ::testing::WithParamInterface<WayBack> {};

TEST_P(PhotoWayBackTest, LeadsToANewHub) {
    const WayBack& w = GetParam();
    photo_view_playarea* s = enter();
    switch (w.how) {
        case WayBack::Home:
            tap(centreOf(s->home_button));
            break;
        case WayBack::MenuButton:
            capture(s);
            // The menu button lies in the popup, which has to be fully open before its centre can
            // be tapped.
            advance(0.7);
            tap(centreOf(s->menu_button));
            break;
        case WayBack::BackKey:
            director.handleKeyReleased(engine::KeyBack);
            frames(1);
            break;
    }
    const auto scenes = named("scene");
    ASSERT_FALSE(scenes.empty());
    // The last event, because entering the photo screen may have recorded one too. It names the
    // destination and the transition without the test waiting for that transition to end.
    EXPECT_EQ(scenes.back().text("name"), "level_screen");
    EXPECT_EQ(scenes.back().text("transition"), engine::transitionName(w.transition));
    EXPECT_DOUBLE_EQ(scenes.back().number("duration"), w.duration);
}

INSTANTIATE_TEST_SUITE_P(Photo, PhotoWayBackTest, ::testing::ValuesIn(kWaysBack), ByName{});

// --- the capture's picture
// ----------------------------------------------------------------------------

struct PictureWayOut {
    std::string name;
    // With 2, the second capture is made while the popup still holds the first, so two render
    // targets have to be released on leaving.
    int captures;
    enum { Close, MenuButton, BackKey } how;
};
const PictureWayOut kPictureWaysOut[] = {
    {"close_button", 1, PictureWayOut::Close},
    {"popup_menu_button", 1, PictureWayOut::MenuButton},
    {"back_key_with_the_popup_open", 1, PictureWayOut::BackKey},
    {"two_captures_then_the_menu_button", 2, PictureWayOut::MenuButton},
    {"two_captures_then_the_back_key", 2, PictureWayOut::BackKey},
};

class PhotoPictureTest : public PhotoTest, public ::testing::WithParamInterface<PictureWayOut> {};

TEST_P(PhotoPictureTest, RenderTargetLeavesTheTextureCache) {
    const PictureWayOut& w = GetParam();
    photo_view_playarea* s = enter();
    const size_t before = director.textureCache().adoptedCount();
    // Calls the capture directly, since with the popup open the dimmer would keep a second camera
    // tap from counting.
    for (int i = 0; i < w.captures; ++i) s->complete_popup(0);
    engine::waitForPendingSaves();
    advance(0.7);
    ASSERT_EQ(director.textureCache().adoptedCount(), before + size_t(w.captures));
    // The number is copied now, because the snapshot and perhaps the whole screen are gone by the
    // time the surface is looked up.
    const uint32_t shown = s->snapshot->texture()->handle();
    switch (w.how) {
        case PictureWayOut::Close:
            tap(centreOf(s->close_button));
            break;
        case PictureWayOut::MenuButton:
            tap(centreOf(s->menu_button));
            frames(1);
            break;
        case PictureWayOut::BackKey:
            device.setScreenDropped(true);  // the transition's pictures are not drawn
            director.handleKeyReleased(engine::KeyBack);
            // Outlasts the transition of 1.0 s that the back key starts, so the photo screen has
            // been given up when the textures are counted.
            advance(1.5);
            break;
    }
    if (w.how != PictureWayOut::Close) {
        // screen() gives null without any scene as well, so a running scene has to be confirmed
        // before null can mean the hub.
        ASSERT_NE(director.runningScene(), nullptr);
        EXPECT_EQ(screen(), nullptr);  // the hub runs now
    }
    // Two separate checks: the cache must have let go of every target adopted since the start, and
    // the device must have destroyed the surface behind the last snapshot.
    EXPECT_EQ(director.textureCache().adoptedCount(), before);
    EXPECT_FALSE(device.surface(shown)->alive);
}

INSTANTIATE_TEST_SUITE_P(Photo, PhotoPictureTest, ::testing::ValuesIn(kPictureWaysOut), ByName{});

}  // namespace
