// How far a screenshot stands from its reference picture, and whether that is within tolerance.
#pragma once

#include <string>

#include "engine/Texture.h"

namespace golden {

// A pixel differs when one of its channels is off by more than `channel` (of 255); a picture
// matches when at most `share` of its pixels differ. Room for rounding in the drawing, small
// enough that an element moved, missing or recoloured fails.
struct Tolerance {
    int channel = 8;
    double share = 0.001;
};

struct Difference {
    bool sameSize = true;
    long differing = 0;  // pixels beyond the channel tolerance
    long pixels = 0;
    int largest = 0;  // largest channel difference seen
    // The box around the differing pixels, in pixels from the top left; empty when none.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Differing pixels in red over a dimmed copy of the reference (only when sizes agree).
    engine::Image picture;

    bool within(const Tolerance& t) const {
        return sameSize && double(differing) <= t.share * double(pixels);
    }
    std::string describe() const;
};

Difference compare(const engine::Image& reference, const engine::Image& shot,
                   const Tolerance& tolerance);

}  // namespace golden
