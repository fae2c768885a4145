/*
 * Base behaviour of the game's screens, steered by the ScreenValues given to the constructor.
 * init() computes the scale factors, lets the subclass build its nodes, then adds the banner
 * timers and the touch and key listeners. Touches are stored in touch_point before the subclass's
 * handler runs. The banner adaptation is a chain of scheduled steps that waits for scale_view to
 * leave 1.0 and then squeezes the screen. Input is switched off for the whole director, so a
 * pending switch-on is tracked until it runs or the screen is cleaned up.
 */
#include "shell/Screen.h"

#include <cstdint>
#include <iterator>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"

using engine::director;

namespace {

struct FrameNumbers {
    float keypadDelay;     // set_keypad_enable after building
    float correctionStep;  // points (·sy) a low touch begin is lowered on a squeezed view
    float videoInputOff;   // after the video button
    float burstInputOff;   // after a reward burst
    int burstZ;
};
constexpr FrameNumbers kFrame{.keypadDelay = 1.0f,
                              .correctionStep = 40,
                              .videoInputOff = 0.8f,
                              .burstInputOff = 0.7f,
                              .burstZ = 5};

struct BurstCase {
    const char* logLine;
    const char* sound;
    const char* particle;
};
// rewardBurst draws from the table by its size, so a new row joins the choice without other
// changes.
constexpr BurstCase kBurstCases[] = {
    {.logLine = "case1", .sound = "pretty.mp3", .particle = "like.plist"},
    {.logLine = "case2", .sound = "ohwow.mp3", .particle = "ToolCompleteParticle.plist"},
    {.logLine = "case3", .sound = "Perfect.mp3", .particle = "dress.plist"},
};

}  // namespace

Screen::Screen(const ScreenValues& values) : values_(values) {}

bool Screen::successorWanted() {
    return director().mayReplaceScene();
}

bool Screen::init() {
    setName(className());
    if (values_.inputOnWhenBuilt) director().setInputEnabled(true);
    // With AfterOneSecond this starts false and set_keypad_enable turns it on later.
    keys_enabled_ = values_.keys == Keys::AtOnce;
    // Scaling works around the anchor, so at top centre the banner squeeze keeps the top edge in
    // place and frees room at the bottom.
    setAnchorPoint({0.5f, 1.0f});
    const engine::Size win = director().winSize();
    W = win.width;
    H = win.height;
    // Factors from design canvas to window. They must be set before build(), since makeSprite and
    // addButton multiply by them.
    sx = W / kDesignSize.width;
    sy = H / kDesignSize.height;
    exposeState("W", &W);
    exposeState("H", &H);
    exposeState("sx", &sx);
    exposeState("sy", &sy);
    exposeState("touch_point.x", &touch_point.x);
    exposeState("touch_point.y", &touch_point.y);

    // A failed build ends here, before a timer or listener is registered.
    if (!build()) return false;

    if (values_.bannerAdaptation)
        scheduleOnce(
            "delay_5_second", [this](float dt) { delay_5_second(dt); }, values_.bannerDelay);
    if (values_.touches != Touches::None) {
        engine::TouchListener listener;
        // Touches are not swallowed, so other listeners can still receive them.
        listener.swallow = false;
        listener.onBegan = [this](const engine::Touch& t) {
            takeTouch(t);
            // The correction applies to touch_point at touch begin; t.location keeps the raw
            // value, and moves and ends are not corrected. With sy 0.5 the step is 40 * 0.5 = 20,
            // so a begin at y 100 within the threshold becomes 80.
            if (values_.touches == Touches::HitTest &&
                touch_point.y <= values_.touchThreshold * sy && scale_view != 1.0f)
                touch_point.y -= kFrame.correctionStep * sy;
            return onTouchBegan(t);
        };
        listener.onMoved = [this](const engine::Touch& t) {
            takeTouch(t);
            onTouchMoved(t);
        };
        listener.onEnded = [this](const engine::Touch& t) {
            takeTouch(t);
            onTouchEnded(t);
            engine::log("x= %f  y = %f", t.location.x, t.location.y);
        };
        addTouchListener(std::move(listener));
    }
    if (values_.keys != Keys::None) {
        addKeyListener({.onReleased = [this](int key) {
            // The flag is tested on each release, so the listener can be registered at once and
            // still ignore the back key until it is enabled.
            if (key != engine::KeyBack || !keys_enabled_) return;
            engine::log("You pressed back button");
            onBack();
        }});
        if (values_.keys == Keys::AfterOneSecond)
            scheduleOnce(
                "set_keypad_enable", [this](float dt) { set_keypad_enable(dt); },
                kFrame.keypadDelay);
    }
    return true;
}

void Screen::takeTouch(const engine::Touch& touch) {
    touch_point = touch.location;
}

bool Screen::onTouchBegan(const engine::Touch&) {
    return true;
}
void Screen::onTouchMoved(const engine::Touch&) {}
void Screen::onTouchEnded(const engine::Touch&) {}

// --- banner adaptation: polling, applying, done ------------------------------------------------

void Screen::delay_5_second(float) {
    // The wait before this step is values_.bannerDelay, whatever the name says. From here the
    // polling has no interval of its own.
    schedule("getscale_method", [this](float dt) { getscale_method(dt); });
}

void Screen::getscale_method(float) {
    // 1.0 means no answer yet. A new answer is not used in the same run: the method returns, and
    // the next run sees the changed value and moves on to view_scale.
    if (scale_view == 1.0f) {
        AdmobHelper::getScale_View();
        engine::log("continues call= %f", scale_view);
        return;
    }
    unschedule("getscale_method");
    engine::log("not zero call= %f", scale_view);
    schedule("view_scale", [this](float dt) { view_scale(dt); });
}

void Screen::view_scale(float) {
    // Waits, still scheduled, while the screen's vertical scale is something other than 1.
    if (scaleY() != 1.0f) return;
    if (values_.bannerScaleTime > 0)
        runAction(engine::act::scaleTo(values_.bannerScaleTime, sx, sy * scale_view));
    else
        setScale(sx, sy * scale_view);
    // Ends the step once the scale is set or its action started, so a second action is not begun.
    unschedule("view_scale");
    engine::log("%f", scale_view);
}

// --- input -------------------------------------------------------------------------------------

void Screen::set_touch_enable(float) {
    // Cleared first, so a later onCleanup leaves the input alone.
    input_on_pending_ = false;
    director().setInputEnabled(true);
}
void Screen::settouchenable_true(float dt) {
    set_touch_enable(dt);
}

// A screen dropped while its switch-on is pending takes the callback with it; most screens
// never switch input on themselves, so without this the next screen would stay deaf for good.
void Screen::onCleanup() {
    if (!input_on_pending_) return;
    input_on_pending_ = false;
    engine::log("input back on: the screen that switched it off has left");
    director().setInputEnabled(true);
}
void Screen::set_keypad_enable(float) {
    keys_enabled_ = true;
}

// A null callback means the name in values_.inputOn. The pending flag lets onCleanup switch input
// back on if the screen goes before the timer fires.
void Screen::inputOffFor(float seconds, const char* callback) {
    director().setInputEnabled(false);
    input_on_pending_ = true;
    // Both switch-on callbacks do the same; only the name they are scheduled under differs.
    scheduleOnce(
        callback != nullptr ? callback : values_.inputOn,
        [this](float dt) { set_touch_enable(dt); }, seconds);
}

void Screen::videoButtonTapped() {
    playSound("click.mp3");
    AdmobHelper::showVideo();
    inputOffFor(kFrame.videoInputOff);
}

// --- helpers -----------------------------------------------------------------------------------

std::string Screen::nameAt(std::string_view name, int k) {
    // nameAt("hair", 3) gives "hair[3]".
    return std::string(name) + "[" + std::to_string(k) + "]";
}

std::string Screen::nameAt(std::string_view name, int c, int k) {
    // Builds on the one-index form: ("dress", 1, 2) gives "dress[1]" and then "dress[1][2]".
    return nameAt(name, c) + "[" + std::to_string(k) + "]";
}

void Screen::exposeState(std::string name, StateRef member) {
    // Exposing a name again replaces the earlier entry. The member must live as long as the entry.
    state_.insert_or_assign(std::move(name), member);
}

bool Screen::isHit(const engine::Node* node, engine::Vec2 point) {
    // A null node counts as not hit, so callers may pass a sprite that is not there at the moment.
    return node != nullptr && node->boundingBox().containsPoint(point);
}

engine::Vec2 Screen::pointIn(const engine::Node* layer) const {
    // Starts from touch_point, so it includes the correction made at touch begin.
    return layer->convertToNodeSpace(touch_point);
}

int Screen::playSound(std::string_view file, bool loop) {
    return playEffect(file, loop);
}

std::shared_ptr<engine::Sprite> Screen::makeSprite(std::string_view image, engine::Vec2 at,
                                                   float scale) const {
    auto sprite = engine::Sprite::create(image);
    // Design coordinates and scale are both stretched per axis: with sx 0.5 and sy 0.75, (100,
    // 200) lands at (50, 150) and scale 2 becomes 1 by 1.5.
    sprite->setPosition(at.x * sx, at.y * sy);
    sprite->setScale(scale * sx, scale * sy);
    return sprite;
}

engine::Sprite* Screen::addSprite(const SpriteDef& def, engine::Node* parent) {
    auto sprite = makeSprite(def.image, def.at, def.scale);
    sprite->setAnchorPoint(def.anchor);
    // Without a parent the sprite goes on the screen itself. The shared pointer is moved into keep
    // and the caller gets a plain pointer.
    return keep(parent != nullptr ? parent : this, std::move(sprite), def.name, def.z);
}

engine::ParticleSystem* Screen::addParticle(std::string_view file, engine::Vec2 at, int z,
                                            std::string name, engine::Node* parent) {
    // The leading :: picks the free function; without it the name would find this member.
    return ::addParticle(parent != nullptr ? *parent : *this, file, at, {sx, sy}, z,
                         std::move(name));
}

Button Screen::addButton(const ButtonDef& def, engine::MenuItemImage::Callback clicked,
                         engine::Node* parent) {
    auto item = engine::MenuItemImage::create(def.picture, def.picture, std::move(clicked));
    // Axes stretches the button with the window; otherwise one factor serves both axes and the
    // picture keeps its proportions.
    if (def.scaling == ButtonScale::Axes) {
        item->setScale(def.scale * sx, def.scale * sy);
    } else {
        item->setScale(def.scale * baseScale());
    }
    item->setTag(def.tag);
    item->setName(def.name);
    // The plain pointer is taken before the item is moved into the menu, after which item is
    // empty.
    Button button{.item = item.get()};
    auto menu = engine::Menu::createWithItem(std::move(item));
    // The menu carries the position, so moving a button later means moving its menu.
    menu->setPosition(def.at.x * sx, def.at.y * sy);
    button.menu = keep(parent != nullptr ? parent : this, std::move(menu),
                       def.menu != nullptr ? def.menu : "", def.z);
    return button;
}

void Screen::rewardBurst(engine::Vec2 at) {
    inputOffFor(kFrame.burstInputOff, "set_touch_enable");
    // The remainder is a row index from 0 to 2: a draw of 7 gives 1, the "case2" row with
    // ohwow.mp3.
    const BurstCase& c = kBurstCases[director().random().next() % std::size(kBurstCases)];
    engine::log("%s", c.logLine);
    playSound(c.sound);
    burst_particle = addParticle(c.particle, at, kFrame.burstZ, "burst_particle");
}
