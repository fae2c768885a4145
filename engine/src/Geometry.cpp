/*
 * Builds, inverts and applies the affine transforms that nodes use for placement and hit testing.
 * Intermediate values are doubles and only the results are narrowed to float.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
    // Quarter turns get exact values so that rotated boxes keep their edges.
    double s = 0;
    double c = 1;
    const double turn = std::fmod(double(degrees), 360.0);
    if (std::fmod(turn, 90.0) == 0) {
        // The remainder keeps the sign of the angle, so -90 gives -1 and is shifted to 3, the row
        // with sine -1 and cosine 0.
        long turns = std::lround(turn / 90.0) % 4;
        if (turns < 0) turns += 4;
        constexpr double table[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        s = table[turns][0];
        c = table[turns][1];
    } else {
        const double rad = double(degrees) * std::numbers::pi / 180.0;
        s = std::sin(rad);
        c = std::cos(rad);
    }
    // Clockwise with y up: (x, y) -> (x·cos + y·sin, -x·sin + y·cos).
    return {float(c), float(-s), float(s), float(c), 0, 0};
}

std::optional<AffineTransform> AffineTransform::inverted() const {
    const double det = double(a) * d - double(b) * c;
    // A transform that flattens the plane, such as scale 0 on one axis, has no inverse, and
    // callers must handle the empty result.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = -(ia * tx + ic * ty);
    const double ity = -(ib * tx + id * ty);
    AffineTransform r{float(ia), float(ib), float(ic), float(id), float(itx), float(ity)};
    return r;
}

// Gives the upright box around the four mapped corners. A 2x1 box at the origin turned by 90
// degrees becomes x 0, y -2, width 1, height 2.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
