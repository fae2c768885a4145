// 8-bit colours.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    // Left unset, this is white, whereas a default Color4B is all zeros.
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    // Compares all four channels, so two colours with zero alpha but different red are unequal.
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
