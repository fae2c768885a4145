// What sets one screen's frame apart from another's: one row a screen, in the table of
// screens (shell/Screens.h).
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
