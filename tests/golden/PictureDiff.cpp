/*
 * Compares two pictures pixel by pixel and sums up the result as counts, the largest channel
 * difference, a bounding box and a marked copy of the reference. compare fills a Difference in one
 * pass over the rows; describe turns it into a line of text. Whether the result passes is decided
 * later from the counts, against the share of the tolerance.
 */
#include "PictureDiff.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace golden {

namespace {
constexpr uint8_t kMarked[] = {255, 0, 0, 255};
constexpr int kDimmed = 4;  // the reference is shown at a quarter of its brightness
}  // namespace

Difference compare(const engine::Image& reference, const engine::Image& shot,
                   const Tolerance& tolerance) {
    Difference d;
    d.pixels = long(reference.width) * reference.height;
    // The byte counts are compared too, because the loop below reads both buffers with one index.
    // On a mismatch the diff picture stays empty.
    if (reference.width != shot.width || reference.height != shot.height ||
        reference.rgba.size() != shot.rgba.size()) {
        d.sameSize = false;
        return d;
    }
    d.picture = reference;
    // The box starts inside out, so the first differing pixel sets left and top through min.
    d.left = reference.width;
    d.top = reference.height;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const size_t at = (size_t(y) * reference.width + x) * 4;
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(reference.rgba[at + c]) - shot.rgba[at + c]));
            // Counts differences within the tolerance as well, so a matching picture can still
            // report a value above 0.
            d.largest = std::max(d.largest, worst);
            uint8_t* out = &d.picture.rgba[at];
            if (worst <= tolerance.channel) {
                for (int c = 0; c < 3; ++c) out[c] = uint8_t(out[c] / kDimmed);
                out[3] = 255;
                continue;
            }
            ++d.differing;
            std::copy(std::begin(kMarked), std::end(kMarked), out);
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            // Right and bottom lie one past the last differing pixel: x 90 gives 91.
            d.right = std::max(d.right, x + 1);
            d.bottom = std::max(d.bottom, y + 1);
        }
    }
    // Without a differing pixel the starting values would remain, so they go back to an empty box.
    if (d.differing == 0) d.left = d.top = 0;
    return d;
}

std::string Difference::describe() const {
    if (!sameSize) return "the sizes differ";
    std::string s = std::to_string(differing) + " of " + std::to_string(pixels) +
                    " pixels differ (largest channel difference " + std::to_string(largest) + ")";
    if (differing > 0)
        s += ", within x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
             std::to_string(top) + ".." + std::to_string(bottom) + " from the top left";
    return s;
}

}  // namespace golden
