// The photo shoot: a dressed couple in front of a backdrop, with Home, more games, camera and
// video buttons. The camera takes a picture of backdrop and couple, saves it as "Image_Save.png"
// in the writable directory and shows it in a phone frame on a popup, whose buttons share it
// through the Java activity, lead back to the hub or close the popup.
#pragma once

#include <array>
#include <vector>

#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"

class photo_view_playarea : public Screen {
public:
    photo_view_playarea() : Screen(valuesOf("photo_view_playarea")) {}

    // The couple's layer and its eleven pictures.
    void Charcter_Create();
    // Takes the picture (the four buttons hidden meanwhile), saves it and opens the popup.
    void complete_popup(float dt);
    // The popup's buttons.
    void Cancle_popup(engine::MenuItemImage* sender);
    void facebook(engine::MenuItemImage* sender);
    void Twitter(engine::MenuItemImage* sender);
    void level(engine::MenuItemImage* sender);
    void complete_bg(engine::MenuItemImage* sender);
    // However the screen is left, its captures' pictures leave the texture cache with it.
    void onExit() override;

    static constexpr const char* kPictureFile = "Image_Save.png";

    engine::Sprite* background = nullptr;
    engine::LayerColor* couple_layer = nullptr;
    engine::Sprite* boy = nullptr;
    engine::Sprite* girl = nullptr;
    engine::Sprite* eye_shadow = nullptr;
    engine::Sprite* lashes = nullptr;
    engine::Sprite* shoes = nullptr;
    engine::Sprite* dress = nullptr;
    engine::Sprite* necklace = nullptr;
    engine::Sprite* nose_ring = nullptr;
    engine::Sprite* bindi = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* earring = nullptr;

    engine::Sprite* home_button = nullptr;
    engine::Sprite* more_games_button = nullptr;
    engine::Sprite* camera_button = nullptr;
    engine::Sprite* video_button = nullptr;

    engine::Layer* popup_layer = nullptr;
    engine::Sprite* snapshot = nullptr;     // none while the popup is closed
    engine::Sprite* phone_frame = nullptr;  // none while the popup is closed
    // The popup's buttons of the last capture, each in its own menu.
    engine::MenuItemImage* dimmer_button = nullptr;
    engine::MenuItemImage* menu_button = nullptr;
    engine::MenuItemImage* facebook_button = nullptr;
    engine::MenuItemImage* twitter_button = nullptr;
    engine::MenuItemImage* close_button = nullptr;

protected:
    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onBack() override;

private:
    void takePicture();
    void addPopupButtons();
    void releaseCapture(engine::Texture* picture);
    std::vector<engine::Texture*> captures_;  // render-target pictures still shown in the popup
};
