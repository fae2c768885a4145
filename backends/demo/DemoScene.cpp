// The demo scene: pictures drawn in code and a scene built from the tables below.
#include "demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Particles.h"
#include "engine/RenderTarget.h"
#include "engine/Sprite.h"

namespace demo {

namespace {

using engine::Color4B;
using engine::Image;

// Every byte is zero, so pixels that are never put stay fully transparent. Widening w to size_t
// first keeps the product out of int arithmetic.
Image blank(int w, int h) {
    return Image{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0)};
}

// Pixels lie row by row at four bytes each: in a picture 64 wide, (3, 2) starts at byte (2 * 64 +
// 3) * 4 = 524. There is no bounds check, so x and y must be inside the picture.
void put(Image& img, int x, int y, Color4B c) {
    uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Two-colour checker with a one-pixel frame, so orientation and edges show.
Image checker(int size, int cell, Color4B a, Color4B b, Color4B frame) {
    Image img = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            // Cells whose column and row numbers add up to an odd number take `a`. With cells of
            // 8, pixel (8, 1) is in column 1, row 0 and gets `a`, while (1, 1) gets `b`.
            put(img, x, y, edge ? frame : ((x / cell + y / cell) % 2 ? a : b));
        }
    // A marker in the top-left corner shows which way up the picture is.
    for (int y = 2; y < cell; ++y)
        for (int x = 2; x < cell; ++x) put(img, x, y, frame);
    return img;
}

// A disc whose alpha falls off over `soft` pixels at its rim.
Image disc(int size, Color4B c, float soft) {
    Image img = blank(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, which keeps the disc symmetric. For size
            // 48 and soft 6, a distance of 21 gives (24 - 21) / 6 = 0.5; the clamp handles the
            // middle, where the quotient exceeds 1, and the corners, where it is negative.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp((r - d) / soft, 0.0f, 1.0f);
            // Only alpha fades; the colour stays at full strength even where the pixel is
            // transparent.
            put(img, x, y, {c.r, c.g, c.b, uint8_t(std::lround(c.a * a))});
        }
    return img;
}

// A rounded button face with a lighter top half.
Image button(int w, int h, Color4B c) {
    Image img = blank(w, h);
    const int radius = h / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // (cx, cy) is the nearest point of the face inset by the radius, so only pixels near a
            // corner are at risk of being cut. At 200 by 80 the radius is 20, and pixel (0, 0) is
            // about 28.3 away from (20, 20) and stays transparent. The width must exceed twice the
            // radius, or the clamp's bounds would cross.
            const int cx = std::clamp(x, radius, w - 1 - radius);
            const int cy = std::clamp(y, radius, h - 1 - radius);
            if (std::hypot(float(x - cx), float(y - cy)) > radius) continue;
            // The sum is made in int and capped before it is narrowed, so a bright channel stops
            // at 255 instead of wrapping round.
            const int lift = y < h / 2 ? 40 : 0;
            put(img, x, y,
                {uint8_t(std::min(255, c.r + lift)), uint8_t(std::min(255, c.g + lift)),
                 uint8_t(std::min(255, c.b + lift)), c.a});
        }
    return img;
}

// Keys in the texture cache, shared by addDemoPictures, which stores the drawn pictures, and the
// tables and functions that ask for them.
constexpr std::string_view kChecker = "demo_checker.png";
constexpr std::string_view kDisc = "demo_disc.png";
constexpr std::string_view kSpark = "demo_spark.png";
constexpr std::string_view kButton = "demo_button.png";
constexpr std::string_view kButtonSelected = "demo_button_selected.png";

struct LayerDef {
    Color4B color;
    float x, y, width, height;
    uint8_t opacity;
};
// The first row covers the whole 768 by 1024 design area that DemoApp sets; a change of that size
// has to be made here too.
constexpr LayerDef kLayers[] = {
    {.color = {28, 36, 64, 255}, .x = 0, .y = 0, .width = 768, .height = 1024, .opacity = 255},
    {.color = {250, 240, 200, 255}, .x = 60, .y = 80, .width = 648, .height = 150, .opacity = 96},
};

// Sprites; `parent` indexes an earlier row (-1: the scene), so rows nest.
struct SpriteDef {
    std::string_view picture;
    int parent;
    // Relative to the parent, so a nested row moves along with the row above it.
    float x, y;
    float rotation, scaleX, scaleY;
    uint8_t opacity;
    int z;
};
// Rows 0, 1 and 2 form a chain. Row 1 is rotated inside a parent scaled 2 by 1, so the combined
// transform shears, which a single rotation and scale cannot express.
constexpr SpriteDef kSprites[] = {
    {.picture = kChecker,
     .parent = -1,
     .x = 220,
     .y = 760,
     .rotation = 30,
     .scaleX = 2.0f,
     .scaleY = 1.0f,
     .opacity = 255,
     .z = 1},
    {.picture = kDisc,
     .parent = 0,
     .x = 64,
     .y = 64,
     .rotation = 45,
     .scaleX = 0.5f,
     .scaleY = 1.5f,
     .opacity = 255,
     .z = 1},
    {.picture = kChecker,
     .parent = 1,
     .x = 32,
     .y = 0,
     .rotation = -60,
     .scaleX = 0.5f,
     .scaleY = 0.5f,
     .opacity = 255,
     .z = -1},
    {.picture = kDisc,
     .parent = -1,
     .x = 560,
     .y = 780,
     .rotation = 0,
     .scaleX = 2.5f,
     .scaleY = 2.5f,
     .opacity = 255,
     .z = 1},
    {.picture = kChecker,
     .parent = -1,
     .x = 600,
     .y = 720,
     .rotation = -15,
     .scaleX = 1.5f,
     .scaleY = 1.5f,
     .opacity = 128,
     .z = 2},
    {.picture = kChecker,
     .parent = -1,
     .x = 384,
     .y = 155,
     .rotation = 0,
     .scaleX = 1.0f,
     .scaleY = 1.0f,
     .opacity = 255,
     .z = 3},
};

// Actions on sprite rows.
enum class Motion { Spin, Sway };
// `sprite` is a row number of kSprites, used without a check. `amount` is degrees for Spin and a
// distance along y for Sway. `seconds` covers the whole Spin but only one direction of Sway, so
// 1.5 gives a cycle of 3 seconds.
struct MotionDef {
    int sprite;
    Motion motion;
    float seconds, amount;
};
constexpr MotionDef kMotions[] = {
    {.sprite = 1, .motion = Motion::Spin, .seconds = 2.0f, .amount = 360},
    {.sprite = 3, .motion = Motion::Sway, .seconds = 1.5f, .amount = 60},
};

struct ButtonDef {
    float x, y;
};
constexpr ButtonDef kButtonAt{.x = 384, .y = 420};

// A picture drawn once through a render target and shown by a sprite.
struct BadgeDef {
    // Side of the square target in pixels. The disc and checker positions are inside that square,
    // while x and y place the finished badge in the scene.
    int side;
    float x, y;
    float discX, discY, discScale;
    uint8_t discOpacity;
    float checkerX, checkerY;
};
constexpr BadgeDef kBadge{.side = 128,
                          .x = 640,
                          .y = 440,
                          .discX = 76,
                          .discY = 52,
                          .discScale = 2.0f,
                          .discOpacity = 170,
                          .checkerX = 40,
                          .checkerY = 88};

struct EmitterDef {
    float x, y;
};
constexpr EmitterDef kEmitterAt{.x = 200, .y = 360};

engine::ParticleConfig sparks() {
    engine::ParticleConfig c;
    c.emitter = engine::ParticleConfig::Emitter::Gravity;
    c.maxParticles = 120;
    c.lifespan = 1.4f;
    c.lifespanVariance = 0.3f;
    c.angle = 90;
    c.angleVariance = 25;
    c.speed = 260;
    c.speedVariance = 60;
    // Pulls against the launch at 90 degrees: at speed 260 a spark peaks after 260 / 300, about
    // 0.87 seconds, and is falling again when its 1.4 seconds run out.
    c.gravity = {0, -300};
    c.startSize = 24;
    c.startSizeVariance = 8;
    c.endSize = 6;
    c.startColor = {1.0f, 0.75f, 0.2f, 1.0f};
    // Alpha reaches zero at the end of life, so sparks fade out instead of vanishing at once.
    c.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
    c.sourcePositionVariance = {20, 4};
    c.textureFileName = std::string(kSpark);
    return c;
}

// Needs a render device; without one the scene has no badge.
void addBadge(engine::Scene& scene) {
    auto target = engine::RenderTarget::create(kBadge.side, kBadge.side);
    if (!target) return;
    // A temporary root for the two sprites. It is rendered once below and never joins the scene,
    // so the badge is a still picture.
    auto content = engine::Node::create();
    auto checker = engine::Sprite::create(kChecker);
    checker->setPosition(kBadge.checkerX, kBadge.checkerY);
    content->addChild(std::move(checker));
    auto disc = engine::Sprite::create(kDisc);
    disc->setPosition(kBadge.discX, kBadge.discY);
    disc->setScale(kBadge.discScale);
    disc->setOpacity(kBadge.discOpacity);
    content->addChild(std::move(disc));
    target->render(*content);
    // The target holds its rows bottom first.
    auto badge = engine::Sprite::createWithTexture(target->texture());
    badge->setFlippedY(true);
    badge->setPosition(kBadge.x, kBadge.y);
    scene.addChild(std::move(badge), 3);
}

}  // namespace

// Has to run before createDemoScene, which refers to these pictures by name only.
void addDemoPictures(engine::TextureCache& cache) {
    cache.addImage(std::string(kChecker),
                   checker(64, 8, {230, 80, 60, 255}, {245, 245, 235, 255}, {20, 20, 20, 255}));
    cache.addImage(std::string(kDisc), disc(48, {80, 200, 255, 255}, 6));
    // With a radius of 8 and a soft rim of 6, only the inner 2 pixels are fully opaque, which
    // makes a glow rather than a dot.
    cache.addImage(std::string(kSpark), disc(16, {255, 255, 255, 255}, 6));
    cache.addImage(std::string(kButton), button(200, 80, {40, 160, 90, 255}));
    // Same size as the normal face, so the button keeps its outline when pressed.
    cache.addImage(std::string(kButtonSelected), button(200, 80, {20, 100, 60, 255}));
}

// Builds the tree from the tables: layers, sprites, their motions, then badge, button and sparks
// at z 3, 4 and 5. An empty onButton is allowed; a press is then only logged.
std::shared_ptr<engine::Scene> createDemoScene(std::function<void()> onButton) {
    auto scene = engine::Scene::create();
    for (const LayerDef& l : kLayers) {
        auto layer = engine::LayerColor::create(l.color, {l.width, l.height});
        layer->setPosition(l.x, l.y);
        layer->setOpacity(l.opacity);
        scene->addChild(layer);
    }
    // Borrowed pointers; the sprites themselves are handed to their parents. One is pushed per
    // row, so the index here equals the row number that `parent` and MotionDef use.
    std::vector<engine::Sprite*> sprites;
    for (const SpriteDef& s : kSprites) {
        auto sprite = engine::Sprite::create(s.picture);
        sprite->setPosition(s.x, s.y);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.scaleX, s.scaleY);
        sprite->setOpacity(s.opacity);
        // Only rows already built can be looked up, which is why a parent must come earlier in the
        // table. The casts give both branches one type.
        engine::Node* parent = s.parent < 0 ? static_cast<engine::Node*>(scene.get())
                                            : static_cast<engine::Node*>(sprites[s.parent]);
        sprites.push_back(parent->addChild(std::move(sprite), s.z));
    }
    for (const MotionDef& m : kMotions) {
        engine::Sprite* sprite = sprites[m.sprite];
        if (m.motion == Motion::Spin) {
            sprite->runAction(
                engine::act::repeatForever(engine::act::rotateBy(m.seconds, m.amount)));
        } else {
            // The two moves are equal and opposite, so each cycle ends where it began and the
            // sprite does not drift however long it repeats.
            sprite->runAction(engine::act::repeatForever(engine::act::seq(
                engine::act::ease(engine::Ease::BackInOut,
                                  engine::act::moveBy(m.seconds, {0, m.amount})),
                engine::act::ease(engine::Ease::BackInOut,
                                  engine::act::moveBy(m.seconds, {0, -m.amount})))));
        }
    }
    addBadge(*scene);
    auto item = engine::MenuItemImage::create(kButton, kButtonSelected,
                                              [onButton = std::move(onButton)](auto*) {
                                                  engine::log("demo: button");
                                                  if (onButton) onButton();
                                              });
    item->setPosition(kButtonAt.x, kButtonAt.y);
    auto menu = engine::Menu::createWithItem(std::move(item));
    // With the menu at the origin, the item's position reads as scene coordinates.
    menu->setPosition(0, 0);
    scene->addChild(std::move(menu), 4);
    // The scene is still complete without the sparks if the system cannot be created.
    if (auto particles = engine::ParticleSystem::createWithConfig(sparks(), "demo_sparks")) {
        particles->setName("demo_sparks");
        particles->setPosition(kEmitterAt.x, kEmitterAt.y);
        scene->addChild(std::move(particles), 5);
    }
    return scene;
}

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director& d = engine::director();
    // A view that is already set is kept; one is created only when there is none. The second check
    // catches a failed creation before the view is used.
    if (!d.openGLView()) d.setOpenGLView(engine::GLView::create("engine demo"));
    if (!d.openGLView()) return false;
    d.openGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d.setDisplayStats(false);
    d.setAnimationInterval(1.0 / 60);
    // The pictures go into the cache first, because building the scene looks them up.
    addDemoPictures(d.textureCache());
    d.runWithScene(createDemoScene(onButton_));
    return true;
}

// Paired with applicationWillEnterForeground, which starts the animation again; the scene itself
// is left in place.
void DemoApp::applicationDidEnterBackground() {
    engine::director().stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    engine::director().startAnimation();
}

}  // namespace demo
