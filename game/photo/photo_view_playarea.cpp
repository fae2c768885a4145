#include "photo/photo_view_playarea.h"

#include <cstdint>
#include <memory>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderTarget.h"
#include "shell/AdmobHelper.h"
#include "shell/Globals.h"

using engine::director;
using Self = photo_view_playarea;

namespace {

// The couple's pictures, in drawing order (design points inside the couple's layer).
struct CouplePart {
    engine::Sprite* Self::*member;
    const char* name;
    const char* picture;
    engine::Vec2 at;
};
// clang-format off
constexpr CouplePart kCouple[] = {
    {.member = &Self::boy,        .name = "boy",        .picture = "Boy_Dressup_Dress_7.png",          .at = {312, 550.898132f}},
    {.member = &Self::girl,       .name = "girl",       .picture = "DressupView_Char.png",             .at = {512.118317f, 563.898132f}},
    {.member = &Self::eye_shadow, .name = "eye_shadow", .picture = "DressupView_Use_Shadow_01.png",    .at = {552.052582f, 957.250793f}},
    {.member = &Self::lashes,     .name = "lashes",     .picture = "DressupView_Use_Lash_01.png",      .at = {552.052582f, 957.250793f}},
    {.member = &Self::shoes,      .name = "shoes",      .picture = "DressupView_Use_shoes_02.png",     .at = {525.096954f, 157.566833f}},
    {.member = &Self::dress,      .name = "dress",      .picture = "DressupView_Use_dress_03.png",     .at = {580.006561f, 515.977051f}},
    {.member = &Self::necklace,   .name = "necklace",   .picture = "DressupView_Use_Neckless_07.png",  .at = {555.047668f, 842.439758f}},
    {.member = &Self::nose_ring,  .name = "nose_ring",  .picture = "DressupView_Use_Nosering_02.png",  .at = {577.011505f, 966.236023f}},
    {.member = &Self::bindi,      .name = "bindi",      .picture = "DressupView_Use_Bindi_09.png",     .at = {551.05423f, 978.216309f}},
    {.member = &Self::hair,       .name = "hair",       .picture = "DressupView_Use_hair_03.png",      .at = {553.050934f, 950.262268f}},
    {.member = &Self::earring,    .name = "earring",    .picture = "DressupView_Use_Earring_05.png",   .at = {554.049286f, 910.328064f}},
};
// clang-format on

struct CoupleLayer {
    engine::Size size;  // ·(sx, sy)
    engine::Vec2 at;    // ·(sx, sy)
    float scale;        // ·(sx, sy)
};
constexpr CoupleLayer kCoupleLayer{.size = {384, 512}, .at = {-15, 0}, .scale = 0.9f};

// The four on-screen buttons: sprites that the touch handler tests. A pulse of 0 s is none.
struct ScreenButton {
    engine::Sprite* Self::*member;
    const char* name;
    const char* picture;
    engine::Vec2 at;  // ·(sx, sy)
    float scale;      // ·(sx, sy)
    Pulse pulse;
};
// clang-format off
constexpr ScreenButton kButtons[] = {
    {.member = &Self::home_button,       .name = "home_button",       .picture = "Home-Button.png",      .at = {50.547272f, 978.227722f}, .scale = 1.0f, .pulse = {.first = 0.9f, .then = 1.0f, .seconds = 1.0f}},
    {.member = &Self::more_games_button, .name = "more_games_button", .picture = "btn_more_games.png",   .at = {715, 400},                .scale = 0.8f, .pulse = {.first = 0.9f, .then = 0.8f, .seconds = 1.0f}},
    {.member = &Self::camera_button,     .name = "camera_button",     .picture = "Camera-Button.png",    .at = {55, 400},                 .scale = 0.7f, .pulse = {}},
    {.member = &Self::video_button,      .name = "video_button",      .picture = "video_ads_button.png", .at = {715.4552f, 978.227722f},  .scale = 0.7f, .pulse = {.first = 0.7f, .then = 0.8f, .seconds = 1.0f}},
};
// clang-format on

struct Capture {
    int width, height;                     // render target, design points
    int popupZ;                            // popup_layer in the screen
    engine::Vec2 snapshotAt;               // not scaled
    float snapshotScaleX, snapshotScaleY;  // ·(sx, sy)
    engine::Vec2 frameAt;                  // not scaled
    float frameScale, frameScaleSqueezed;  // vertical ·sy; horizontal is always frameScale·sx
    int pictureZ;                          // snapshot and phone frame in the popup
};
constexpr Capture kCapture{.width = 768,
                           .height = 1024,
                           .popupZ = 10,
                           .snapshotAt = {384, 540},
                           .snapshotScaleX = 0.5f,
                           .snapshotScaleY = 0.68f,
                           .frameAt = {384, 550},
                           .frameScale = 0.55f,
                           .frameScaleSqueezed = 0.52f,
                           .pictureZ = 500};

// The popup opens and closes with the same bounce, ending at its last scale.
struct Bounce {
    float delay, step;  // seconds
    float up, down;     // the two overshoots
};
constexpr Bounce kBounce{.delay = 0, .step = 0.2f, .up = 1.1f, .down = 0.9f};
constexpr float kOpenScale = 1.0f, kClosedScale = 0.0f;
constexpr float kHubTransitionSeconds = 1.0f;

// The popup's buttons, scaled like the pictures, each under its member, with the opacity it
// gives its pictures too.
struct PopupButton {
    engine::MenuItemImage* Self::*member;
    ButtonDef button;
    void (Self::*callback)(engine::MenuItemImage*);
    uint8_t opacity;
};
constexpr ButtonScale kAxes = ButtonScale::Axes;
// clang-format off
constexpr PopupButton kPopupButtons[] = {
    {.member = &Self::dimmer_button,   .button = {.name = "dimmer_button",   .picture = "black_bg.png",         .at = {384, 512}, .scale = 10,   .menu = "dimmer_menu",   .z = 0,   .scaling = kAxes}, .callback = &Self::complete_bg,  .opacity = 150},
    {.member = &Self::menu_button,     .button = {.name = "menu_button",     .picture = "Menu-Button.png",      .at = {100, 900}, .scale = 0.8f, .menu = "menu_menu",     .z = 0,   .scaling = kAxes}, .callback = &Self::level,        .opacity = kFullOpacity},
    {.member = &Self::facebook_button, .button = {.name = "facebook_button", .picture = "FaceBook_sharing.png", .at = {260, 280}, .scale = 0.8f, .menu = "facebook_menu", .z = 500, .scaling = kAxes}, .callback = &Self::facebook,     .opacity = kFullOpacity},
    {.member = &Self::twitter_button,  .button = {.name = "twitter_button",  .picture = "Twitter_sharing.png",  .at = {510, 280}, .scale = 0.8f, .menu = "twitter_menu",  .z = 500, .scaling = kAxes}, .callback = &Self::Twitter,      .opacity = kFullOpacity},
    {.member = &Self::close_button,    .button = {.name = "close_button",    .picture = "Setting_close.png",    .at = {610, 950}, .scale = 0.5f, .menu = "close_menu",    .z = 0,   .scaling = kAxes}, .callback = &Self::Cancle_popup, .opacity = kFullOpacity},
};
// clang-format on

// A button's opacity is not inherited by its pictures, so they take it too.
void setButtonOpacity(engine::MenuItemImage* button, uint8_t opacity) {
    button->setOpacity(opacity);
    if (engine::Sprite* normal = button->normalImage()) normal->setOpacity(opacity);
    if (engine::Sprite* selected = button->selectedImage()) selected->setOpacity(opacity);
}

engine::ActionPtr bounceTo(float last) {
    using namespace engine::act;
    return seq(delay(kBounce.delay), scaleTo(kBounce.step, kBounce.up),
               scaleTo(kBounce.step, kBounce.down), scaleTo(kBounce.step, last));
}

}  // namespace

bool photo_view_playarea::build() {
    background = addSprite({.name = "background", .image = "boy_dressup_bg.png", .at = {384, 512}});

    Charcter_Create();

    for (const ScreenButton& b : kButtons) {
        engine::Sprite* button = this->*b.member =
                                     keep(makeSprite(b.picture, b.at, b.scale), b.name);
        if (b.pulse.seconds != 0) pulseForever(*button, b.pulse);
    }

    auto popup = engine::Layer::create();
    popup->setScale(kClosedScale);
    popup_layer = keep(std::move(popup), "popup_layer", kCapture.popupZ);
    return true;
}

void photo_view_playarea::Charcter_Create() {
    const CoupleLayer& l = kCoupleLayer;
    auto layer = engine::LayerColor::create({0, 0, 0, 0}, {l.size.width * sx, l.size.height * sy});
    layer->setPosition(l.at.x * sx, l.at.y * sy);
    layer->setScale(l.scale * sx, l.scale * sy);
    couple_layer = keep(std::move(layer), "couple_layer");
    for (const CouplePart& part : kCouple) {
        this->*part.member = keep(couple_layer, makeSprite(part.picture, part.at), part.name);
    }
}

// --- touches and keys ----------------------------------------------------------------------------

bool photo_view_playarea::onTouchBegan(const engine::Touch& touch) {
    // Only the camera is matched on the frame's corrected touch_point; the rest on the touch.
    const engine::Vec2 point = touch.location;
    if (isHit(home_button, point)) {
        playSound("play_btn.mp3");
        director().replaceScene(sceneOf("level_screen"));
    }
    if (isHit(more_games_button, point)) {
        playSound("touch.mp3");
        AdmobHelper::moreGames();
    }
    if (isHit(video_button, point)) videoButtonTapped();
    if (isHit(camera_button)) {
        AdmobHelper::AppLovin_FullAd();
        playSound("camera_Click.wav");
        scheduleOnce(
            "complete_popup", [this](float dt) { complete_popup(dt); }, 0);
    }
    return true;
}

void photo_view_playarea::onBack() {
    director().replaceScene(sceneOf("level_screen"), engine::Transition::RadialClockwise,
                            kHubTransitionSeconds);
}

// --- the picture and the popup -------------------------------------------------------------------

void photo_view_playarea::complete_popup(float) {
    takePicture();

    const float frameScaleY =
        scale_view != 1.0f ? kCapture.frameScaleSqueezed : kCapture.frameScale;
    auto frame = engine::Sprite::create("IPhone_6S_Rose_Gold.png");
    frame->setPosition(kCapture.frameAt);
    frame->setScale(kCapture.frameScale * sx, frameScaleY * sy);
    phone_frame = keep(popup_layer, std::move(frame), "phone_frame", kCapture.pictureZ);

    popup_layer->stopAllActions();
    popup_layer->runAction(bounceTo(kOpenScale));
    addPopupButtons();
}

// The screen as it stands, without its four buttons, into the picture file and the snapshot.
void photo_view_playarea::takePicture() {
    engine::Texture* picture = nullptr;
    if (auto target = engine::RenderTarget::create(kCapture.width, kCapture.height)) {
        for (const ScreenButton& b : kButtons) (this->*b.member)->setVisible(false);
        target->render(*this);
        for (const ScreenButton& b : kButtons) (this->*b.member)->setVisible(true);
        // Written aside and renamed into place off the frame: a reader sees a whole picture.
        target->saveToFile(kPictureFile);
        picture = target->texture();  // stays in the texture cache after the target
        if (picture != nullptr) captures_.push_back(picture);
    } else {
        engine::log("photo: no render target, no picture");
    }
    auto shot = engine::Sprite::createWithTexture(picture);
    shot->setFlippedY(true);
    shot->setPosition(kCapture.snapshotAt);
    shot->setScale(kCapture.snapshotScaleX * sx, kCapture.snapshotScaleY * sy);
    snapshot = keep(popup_layer, std::move(shot), "snapshot", kCapture.pictureZ);
}

void photo_view_playarea::addPopupButtons() {
    for (const PopupButton& b : kPopupButtons) {
        // The earlier set stays in the popup, under this one, without its names.
        if (engine::MenuItemImage* earlier = this->*b.member) earlier->setName("");
        const Button button = addButton(
            b.button,
            [this, callback = b.callback](engine::MenuItemImage* sender) {
                (this->*callback)(sender);
            },
            popup_layer);
        setButtonOpacity(button.item, b.opacity);
        this->*b.member = button.item;
    }
}

void photo_view_playarea::Cancle_popup(engine::MenuItemImage*) {
    popup_layer->stopAllActions();
    popup_layer->runAction(bounceTo(kClosedScale));
    if (phone_frame != nullptr) {
        phone_frame->removeFromParent();
        phone_frame = nullptr;
    }
    if (snapshot != nullptr) {
        // Nothing else shows this capture's picture: give its texture back.
        engine::Texture* picture = snapshot->texture();
        snapshot->removeFromParent();
        snapshot = nullptr;
        releaseCapture(picture);
    }
    if (dimmer_button != nullptr) setButtonOpacity(dimmer_button, 0);
}

void photo_view_playarea::onExit() {
    Screen::onExit();
    while (!captures_.empty()) releaseCapture(captures_.back());
}

// Sprites still showing the picture (earlier snapshots) show nothing from now on.
void photo_view_playarea::releaseCapture(engine::Texture* picture) {
    if (picture == nullptr) return;
    if (popup_layer != nullptr) {
        for (const auto& child : popup_layer->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite != nullptr && sprite->texture() == picture) sprite->setTexture(nullptr);
        }
    }
    std::erase(captures_, picture);
    director().textureCache().release(picture);
}

void photo_view_playarea::facebook(engine::MenuItemImage*) {
    playSound("click.mp3");
    // A picture still being written is put in place first, so the share finds the last one.
    engine::waitForPendingSaves();
    AdmobHelper::ShareFb();
}

void photo_view_playarea::Twitter(engine::MenuItemImage*) {
    playSound("click.mp3");
    engine::waitForPendingSaves();
    AdmobHelper::shareTwitter();
}

void photo_view_playarea::level(engine::MenuItemImage*) {
    playSound("click.mp3");
    director().replaceScene(sceneOf("level_screen"));
}

void photo_view_playarea::complete_bg(engine::MenuItemImage*) {}
