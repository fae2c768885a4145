// Touch and key listener descriptions.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;  // design points, origin bottom left
    Vec2 startLocation;
    Vec2 previousLocation;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One-by-one listener. Asked in reverse drawing order; only the listeners that answered true to
// onBegan get the moves and the end. A claiming listener that swallows stops the touch there.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
};

inline constexpr int KeyBack = 6;

// Receives key releases.
struct KeyListener {
    std::function<void(int keyCode)> onReleased;
};

}  // namespace engine
