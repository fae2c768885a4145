/*
 * Turns a table of elements into sprites, giving each its motion and, where the row names frames,
 * a looping animation beside it. build() walks the rows once: it creates the sprite, starts its
 * actions, hands it over to keep() and stores the pointer in the member that the row names. From
 * then on the actions run by themselves, and what remains is a single timer that leads to the main
 * menu and the back key.
 */
#include "front/Loading_Screen.h"

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "shell/AdmobHelper.h"

using engine::director;

namespace {

// What an element does from the moment the screen is built.
enum class Motion {
    None,
    Drift,  // forever: move to `to`, hide, jump back to `back`, show
    Sway,   // forever: rotate to `angleA`, then to `angleB`
    Enter,  // once: wait, then move to `to`
    Grow,   // once: wait, then scale to 1
};

using One = engine::Sprite* Loading_Screen::*;
using Many = std::array<engine::Sprite*, 4> Loading_Screen::*;

// build() decides by `many`: when that is null, `one` has to be set, because it is used without a
// check. Fields that a motion does not need keep their defaults.
struct Element {
    One one = nullptr;  // the member that keeps the sprite, or `many` at `index`
    Many many = nullptr;
    int index = 0;
    const char* name;
    const char* picture;
    engine::Vec2 at;
    engine::Vec2 anchor = {0.5f, 0.5f};
    bool startsAtScaleZero = false;
    Motion motion = Motion::None;
    // Design points, multiplied by sx and sy when the action is made.
    engine::Vec2 to, back;
    // For Drift, `seconds` is the outward way alone; for Sway it is one turn, half of the full
    // swing. `wait` is read by Enter and Grow only.
    float seconds = 0, wait = 0;
    float angleA = 0, angleB = 0;
    const char* frames = nullptr;  // frame animation "%d" from 1 to frameCount, forever
    int frameCount = 0;
    float frameSeconds = 0;
};

constexpr float kJumpBack = 0.1f;  // the hidden return of a cloud or bird

// Created and added in this order, all at z 0, so later rows are drawn on top.
// clang-format off
constexpr Element kElements[] = {
    {.one = &Loading_Screen::background, .name = "background", .picture = "Loading_Background.png", .at = {384, 512}},
    {.many = &Loading_Screen::cloud, .index = 1, .name = "cloud", .picture = "Cloud-1.png", .at = {1000, 680}, .motion = Motion::Drift, .to = {-200, 680}, .back = {1000, 680}, .seconds = 12.0f},
    {.many = &Loading_Screen::cloud, .index = 2, .name = "cloud", .picture = "Cloud-2.png", .at = {-384, 830}, .motion = Motion::Drift, .to = {850, 830}, .back = {-384, 830}, .seconds = 12.0f},
    {.many = &Loading_Screen::cloud, .index = 3, .name = "cloud", .picture = "Cloud-3.png", .at = {1000, 950}, .motion = Motion::Drift, .to = {-200, 950}, .back = {1000, 950}, .seconds = 12.0f},
    {.many = &Loading_Screen::tree, .index = 1, .name = "tree", .picture = "Tree-1.png", .at = {252.216034f, 108.498505f}, .anchor = {0.5f, 0}, .motion = Motion::Sway, .seconds = 1.0f, .angleA = -2, .angleB = 2},
    {.many = &Loading_Screen::tree, .index = 2, .name = "tree", .picture = "Tree-2.png", .at = {396.978241f, 135.454239f}, .anchor = {0.5f, 0}, .motion = Motion::Sway, .seconds = 1.0f, .angleA = 2, .angleB = -2},
    {.many = &Loading_Screen::tree, .index = 3, .name = "tree", .picture = "Tree-3.png", .at = {528.761841f, 133.45752f}, .anchor = {0.5f, 0}, .motion = Motion::Sway, .seconds = 1.0f, .angleA = -2, .angleB = 2},
    {.many = &Loading_Screen::bird, .index = 1, .name = "bird", .picture = "Bird-1.png", .at = {-30, 650.772095f}, .motion = Motion::Drift, .to = {770, 940}, .back = {-210, 650}, .seconds = 5.0f, .frames = "Bird-%d.png", .frameCount = 5, .frameSeconds = 0.2f},
    {.many = &Loading_Screen::bird, .index = 2, .name = "bird", .picture = "Bird-1.png", .at = {-120, 700.772095f}, .motion = Motion::Drift, .to = {770, 740}, .back = {-30, 650}, .seconds = 5.5f, .frames = "Bird-%d.png", .frameCount = 5, .frameSeconds = 0.2f},
    {.many = &Loading_Screen::bird, .index = 3, .name = "bird", .picture = "Bird-1.png", .at = {-210, 500.772095f}, .motion = Motion::Drift, .to = {770, 840}, .back = {-120, 650}, .seconds = 6.0f, .frames = "Bird-%d.png", .frameCount = 5, .frameSeconds = 0.2f},
    // Far above the view: it swings but is never seen.
    {.one = &Loading_Screen::studio_title, .name = "studio_title", .picture = "Brambleway_Title.png", .at = {384, 15000000512.0f}, .motion = Motion::Sway, .seconds = 1.0f, .angleA = 5, .angleB = -5},
    {.one = &Loading_Screen::loading_sign, .name = "loading_sign", .picture = "Loading-1.png", .at = {384, 480}, .startsAtScaleZero = true, .motion = Motion::Grow, .seconds = 3.0f, .wait = 3.0f, .frames = "Loading-%d.png", .frameCount = 4, .frameSeconds = 0.5f},
    {.one = &Loading_Screen::boy, .name = "boy", .picture = "boy1.png", .at = {800, 175.552643f}, .motion = Motion::Enter, .to = {642.574829f, 225.552643f}, .seconds = 2.0f, .frames = "boy%d.png", .frameCount = 10, .frameSeconds = 0.5f},
    {.one = &Loading_Screen::girl, .name = "girl", .picture = "girl1.png", .at = {-200, 175.552643f}, .motion = Motion::Enter, .to = {135.414459f, 210.552643f}, .seconds = 2.0f, .wait = 2.0f, .frames = "girl%d.png", .frameCount = 10, .frameSeconds = 0.5f},
};
// clang-format on

constexpr float kMainMenuAfter = 10.0f;

// Counts from 1 up to and including frameCount: "Bird-%d.png" with 5 gives Bird-1.png to
// Bird-5.png, a round of one second at 0.2 s a picture.
std::vector<std::string> frameFiles(const Element& e) {
    std::vector<std::string> files;
    for (int n = 1; n <= e.frameCount; ++n) files.push_back(pictureName(e.frames, n));
    return files;
}

}  // namespace

bool Loading_Screen::build() {
    using namespace engine::act;
    // makeSprite takes design points, but move actions need final positions, so their targets are
    // scaled here: with sx at 0.5, an x of 850 becomes 425.
    const auto place = [this](engine::Vec2 p) { return engine::Vec2{p.x * sx, p.y * sy}; };
    for (const Element& e : kElements) {
        auto sprite = makeSprite(e.picture, e.at, e.startsAtScaleZero ? 0.0f : 1.0f);
        // The trees use {0.5, 0}, the middle of the lower edge, so that Sway turns them about
        // their foot and not about their centre.
        sprite->setAnchorPoint(e.anchor);

        switch (e.motion) {
            case Motion::None:
                break;
            case Motion::Drift:
                // The sprite is hidden before the jump so that its quick return is not seen. The
                // first pass starts at `at` and later ones at `back`, which differ for the birds:
                // bird 1 sets out from x -30 once and from -210 afterwards.
                sprite->runAction(repeatForever(seq(moveTo(e.seconds, place(e.to)), hide(),
                                                    moveTo(kJumpBack, place(e.back)), show())));
                break;
            case Motion::Sway:
                // Both turns take the same time, so a tree needs two seconds for a full swing.
                // Trees 1 and 3 turn to -2 first and tree 2 to 2, so neighbours lean opposite
                // ways.
                sprite->runAction(repeatForever(
                    seq(rotateTo(e.seconds, e.angleA), rotateTo(e.seconds, e.angleB))));
                break;
            case Motion::Enter:
                // The boy has no wait and arrives after 2 s; the girl waits 2 s and arrives after
                // 4 s.
                sprite->runAction(seq(delay(e.wait), moveTo(e.seconds, place(e.to))));
                break;
            case Motion::Grow:
                // The sign stays at scale 0 for 3 s and is full size after 6 s, well before the
                // scene changes. The end scale is 1 as it stands, without sx or sy.
                sprite->runAction(seq(delay(e.wait), scaleTo(e.seconds, 1.0f)));
                break;
        }
        // This is a second action running beside the motion, so the pictures keep changing after
        // Enter or Grow has ended.
        if (e.frames != nullptr)
            sprite->runAction(repeatForever(animateFiles(frameFiles(e), e.frameSeconds)));

        // Rows of one array share a name, such as "cloud", so the index goes into the name to tell
        // the kept sprites apart.
        const std::string name = e.many != nullptr ? nameAt(e.name, e.index) : e.name;
        // keep() takes the sprite by move, so anything to be set on it comes before this line. The
        // members hold plain pointers and own nothing.
        engine::Sprite* kept = keep(std::move(sprite), name);
        if (e.many != nullptr)
            (this->*e.many)[e.index] = kept;
        else
            this->*e.one = kept;
    }
    // The looping actions have no end of their own; this timer is what leads on to the main menu.
    scheduleOnce(
        "Replace_scene", [this](float dt) { Replace_scene(dt); }, kMainMenuAfter);
    return true;
}

void Loading_Screen::Replace_scene(float) {
    director().replaceScene(sceneOf("HelloWorld"));
}

// As the first scene it has none to return to, so the back key asks about leaving instead.
void Loading_Screen::onBack() {
    AdmobHelper::exitDialog();
}
