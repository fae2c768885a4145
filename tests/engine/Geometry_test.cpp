/*
 * Checks the affine transforms and rectangles that placement and hit testing rest on. Tables of
 * named cases feed shared test bodies for rotation direction, inversion, point containment and box
 * overlap. Results that pass through sines and roots are compared within a tolerance, while a
 * separate test demands exact quarter turns. The NaN cases make sure that bad numbers end in a
 * plain no.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "NamedCases.h"

namespace {

using named::PrintTo;

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RotationCase {
    const char* name;
    float degrees;
    Vec2 in;
    Vec2 out;
};

// Test listings show the case by its name.
class Rotation : public testing::TestWithParam<RotationCase> {};

// Positive degrees turn clockwise with y up: x' = x cos + y sin and y' = y cos - x sin, so 90
// takes (1, 0) to (0, -1).
TEST_P(Rotation, TurnsClockwiseOnScreenWithYUp) {
    const auto& c = GetParam();
    const Vec2 p = AffineTransform::rotation(c.degrees).apply(c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-5f);
    EXPECT_NEAR(p.y, c.out.y, 1e-5f);
}

// Sine and cosine of 45 degrees, about 0.7071.
const float kHalfRoot2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Degrees, Rotation,
    testing::Values(RotationCase{"QuarterTurnTakesRightToDown", 90, {1, 0}, {0, -1}},
                    RotationCase{"QuarterTurnTakesUpToRight", 90, {0, 1}, {1, 0}},
                    RotationCase{"NegativeTurnsCounterClockwise", -90, {1, 0}, {0, 1}},
                    RotationCase{"HalfTurn", 180, {1, 2}, {-1, -2}},
                    RotationCase{"FullTurnIsIdentity", 360, {3, 4}, {3, 4}},
                    RotationCase{"EighthTurn", 45, {1, 0}, {kHalfRoot2, -kHalfRoot2}},
                    RotationCase{"ManyTurnsReduce", 90 + 360 * 5, {1, 0}, {0, -1}}),
    [](const auto& info) { return info.param.name; });

TEST(RotationExactness, QuarterTurnsKeepBoxEdgesExact) {
    // The corners go to (0, 0), (0, -2), (1, 0) and (1, -2). Equality is asked for because a
    // cosine of 90 degrees worked out in radians comes out slightly off zero, which would shift
    // the edges.
    const Rect box = AffineTransform::rotation(90).applyToRect({0, 0, 2, 1});
    EXPECT_EQ(box, Rect(0, -2, 1, 2));
    EXPECT_EQ(AffineTransform::rotation(-270).apply({1, 0}), Vec2(0, -1));
}

struct InverseCase {
    const char* name;
    AffineTransform t;
    bool invertible;
};

// Test listings show the case by its name.
class Inversion : public testing::TestWithParam<InverseCase> {};

TEST_P(Inversion, UndoesTheTransformOrFailsWhenSingular) {
    const auto& c = GetParam();
    const auto inv = c.t.inverted();
    ASSERT_EQ(inv.has_value(), c.invertible);
    // Singular cases end here; there is nothing to apply.
    if (!inv) return;
    // The origin shows an error in the translation, the other points errors in the scale or turn.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{10, -3}, Vec2{-7.5f, 200}}) {
        const Vec2 back = inv->apply(c.t.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

// Scaling x by 0 gives a determinant of 0, so no inverse exists. The NaN case needs more than a
// test for zero, as a NaN determinant is not equal to zero either.
INSTANTIATE_TEST_SUITE_P(
    Transforms, Inversion,
    testing::Values(InverseCase{"Identity", AffineTransform::identity(), true},
                    InverseCase{"TranslateRotateScale",
                                AffineTransform::translation(30, -4) *
                                    AffineTransform::rotation(33) *
                                    AffineTransform::scaling(2, 0.5f),
                                true},
                    InverseCase{"Mirror", AffineTransform::scaling(-1, 1), true},
                    InverseCase{"ScaleZeroInX", AffineTransform::scaling(0, 1), false},
                    InverseCase{"ScaleZero", AffineTransform::scaling(0, 0), false},
                    InverseCase{"NotFinite", AffineTransform::scaling(kNaN, 1), false}),
    [](const auto& info) { return info.param.name; });

TEST(ApplyToRect, GivesTheAxisAlignedBoxOfTheTurnedCorners) {
    // The corners of this square lie sqrt(2) from the origin, so the turned square, still 2 on a
    // side, needs a box about 2.83 wide.
    const Rect box = AffineTransform::rotation(45).applyToRect({-1, -1, 2, 2});
    EXPECT_NEAR(box.minX(), -std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.maxY(), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-5f);
}

struct ContainsCase {
    const char* name;
    Vec2 point;
    bool inside;
};

// Test listings show the case by its name.
class RectContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, IncludesTheEdges) {
    // The rectangle spans x 10 to 40 and y 20 to 60, both ends included. Comparisons with NaN are
    // false, so the check has to ask for inside rather than rule out outside.
    EXPECT_EQ(Rect(10, 20, 30, 40).containsPoint(GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, RectContains,
                         testing::Values(ContainsCase{"BottomLeftCorner", {10, 20}, true},
                                         ContainsCase{"TopRightCorner", {40, 60}, true},
                                         ContainsCase{"LeftEdge", {10, 45}, true},
                                         ContainsCase{"JustLeft", {9.999f, 45}, false},
                                         ContainsCase{"JustAbove", {20, 60.001f}, false},
                                         ContainsCase{"NaN", {kNaN, kNaN}, false}),
                         [](const auto& info) { return info.param.name; });

struct IntersectCase {
    const char* name;
    Rect other;
    bool hits;
};

// Test listings show the case by its name.
class RectIntersects : public testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersects, CountsTouchingAndEmptyBoxes) {
    EXPECT_EQ(Rect(0, 0, 10, 10).intersectsRect(GetParam().other), GetParam().hits);
    // Asked both ways round, as overlap must not depend on the order.
    EXPECT_EQ(GetParam().other.intersectsRect(Rect(0, 0, 10, 10)), GetParam().hits);
}

// An empty box counts as a point: at (10, 10) it touches the corner, at x 10.5 it is half a unit
// past the edge.
INSTANTIATE_TEST_SUITE_P(Boxes, RectIntersects,
                         testing::Values(IntersectCase{"Overlapping", {5, 5, 10, 10}, true},
                                         IntersectCase{"SharingAnEdge", {10, 0, 5, 5}, true},
                                         IntersectCase{"EmptyInside", {3, 3, 0, 0}, true},
                                         IntersectCase{"EmptyOnTheEdge", {10, 10, 0, 0}, true},
                                         IntersectCase{"EmptyOutside", {10.5f, 3, 0, 0}, false},
                                         IntersectCase{"Apart", {20, 20, 5, 5}, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
