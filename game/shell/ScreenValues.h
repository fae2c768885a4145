// What sets one screen's frame apart from another's, one row a screen.
#pragma once

#include "engine/Geometry.h"

// When the back key starts to work: while the screen is built, through set_keypad_enable
// after 1.0 s, or never (no key listener).
enum class Keys { AtOnce, AfterOneSecond, None };
// Touch listener: capture the point and correct it for hit tests, only capture it, or none.
enum class Touches { HitTest, CaptureOnly, None };

struct ScreenValues {
    const char* name = "Screen";  // class name, also the screen layer's node name
    float bannerDelay = 0;        // delay_5_second after this many seconds; 0: next frame
    float bannerScaleTime = 0;    // duration of the squeeze; 0: at once
    Keys keys = Keys::AtOnce;
    Touches touches = Touches::HitTest;
    float touchThreshold = 512;  // touch begins at or below this height (·sy) are lowered
    bool inputOnWhenBuilt = false;
    const char* inputOn = "set_touch_enable";  // the screen's input switch-on callback
    engine::Vec2 burstPosition;                // where the reward burst lands by default
    bool bannerAdaptation = true;
};

namespace frame_values {
// clang-format off
inline constexpr ScreenValues Loading_Screen{.name = "Loading_Screen", .bannerDelay = 5.0f, .bannerScaleTime = 1.0f, .touches = Touches::CaptureOnly, .inputOnWhenBuilt = true};
inline constexpr ScreenValues HelloWorld{.name = "HelloWorld", .bannerScaleTime = 0.5f, .keys = Keys::AfterOneSecond};
inline constexpr ScreenValues LanguageSelection{.name = "LanguageSelection", .keys = Keys::None, .touches = Touches::None, .inputOnWhenBuilt = true};
inline constexpr ScreenValues level_screen{.name = "level_screen"};
inline constexpr ScreenValues Hair_Spa_Screen_Playarea{.name = "Hair_Spa_Screen_Playarea", .bannerScaleTime = 0.3f, .inputOnWhenBuilt = true, .inputOn = "settouchenable_true"};
inline constexpr ScreenValues spa_screen_playarea{.name = "spa_screen_playarea", .inputOnWhenBuilt = true, .inputOn = "settouchenable_true"};
inline constexpr ScreenValues makeup_screen_playarea{.name = "makeup_screen_playarea", .keys = Keys::AfterOneSecond, .burstPosition = {358, 560}};
inline constexpr ScreenValues dressup_screen_playarea{.name = "dressup_screen_playarea", .keys = Keys::AfterOneSecond};
inline constexpr ScreenValues boy_dressup_screen_playarea{.name = "boy_dressup_screen_playarea", .keys = Keys::AfterOneSecond, .burstPosition = {358, 560}};
inline constexpr ScreenValues Hand_Mahendi_playarea{.name = "Hand_Mahendi_playarea"};
inline constexpr ScreenValues Leg_Mahendi_Playarea{.name = "Leg_Mahendi_Playarea"};
inline constexpr ScreenValues photo_view_playarea{.name = "photo_view_playarea", .bannerScaleTime = 0.3f, .touchThreshold = 1024};
// The settings panels: layers laid over a screen; they only read touches (their menus take the
// taps), have no back key and are squeezed with the screen that holds them.
inline constexpr ScreenValues Setting_Playarea{.name = "Setting_Playarea", .keys = Keys::None, .touches = Touches::CaptureOnly, .bannerAdaptation = false};
inline constexpr ScreenValues Baby_setting_panel{.name = "Baby_setting_panel", .keys = Keys::None, .touches = Touches::CaptureOnly, .bannerAdaptation = false};
// clang-format on
}  // namespace frame_values
