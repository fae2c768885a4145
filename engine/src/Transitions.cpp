#include "Transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace engine::transitions {

namespace {

constexpr Color4B kOpaque{255, 255, 255, 255};

struct PageTurnLook {
    float rollRadius;    // of the design height
    float shadowHeight;  // of the design height
    Color4B rollShade;   // the back of the paper on the roll
    uint8_t shadowAlpha;
};
constexpr PageTurnLook kPage{.rollRadius = 0.06f,
                             .shadowHeight = 0.03f,
                             .rollShade = {170, 170, 170, 255},
                             .shadowAlpha = 90};

// A point of the canvas with the matching spot of a full-canvas picture.
Vertex at(Size d, float x, float y, Color4B c = kOpaque) {
    return {x, y, x / d.width, y / d.height, c};
}

template <size_t N>
struct Triangles {
    std::array<Vertex, N> v{};
    int count = 0;
    void add(Vertex a, Vertex b, Vertex c) {
        v[size_t(count)] = a;
        v[size_t(count) + 1] = b;
        v[size_t(count) + 2] = c;
        count += 3;
    }
    // bl, br, tr, tl
    void quad(Vertex bl, Vertex br, Vertex tr, Vertex tl) {
        add(bl, br, tr);
        add(bl, tr, tl);
    }
};

// Horizontal band y0..y1 of the picture, drawn where it belongs.
template <size_t N>
void band(Triangles<N>& t, Size d, float y0, float y1) {
    t.quad(at(d, 0, y0), at(d, d.width, y0), at(d, d.width, y1), at(d, 0, y1));
}

// Where the ray from the centre at `angle` (radians clockwise from 12 o'clock) leaves the canvas.
Vec2 edgeAt(Size d, float angle) {
    const float cx = d.width / 2, cy = d.height / 2;
    const float dx = std::sin(angle), dy = std::cos(angle);
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float tx = dx > 1e-7f ? cx / dx : dx < -1e-7f ? -cx / dx : inf;
    const float ty = dy > 1e-7f ? cy / dy : dy < -1e-7f ? -cy / dy : inf;
    const float t = std::min(tx, ty);
    return {cx + dx * t, cy + dy * t};
}

}  // namespace

void drawRadialClockwise(Renderer& r, Size d, uint32_t oldPicture, uint32_t newPicture,
                         float progress) {
    Triangles<6> revealed;
    band(revealed, d, 0, d.height);
    r.drawTriangles(newPicture, revealed.v.data(), revealed.count);
    if (progress >= 1) return;

    // The old picture keeps the sector from the hand clockwise round to 12 o'clock: a fan
    // from the centre through the canvas corners that the hand has not passed yet.
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    const float hand = std::clamp(progress, 0.0f, 1.0f) * twoPi;
    const Vec2 corners[4] = {{d.width, d.height}, {d.width, 0}, {0, 0}, {0, d.height}};
    std::array<Vec2, 6> rim{};
    size_t n = 0;
    rim[n++] = edgeAt(d, hand);
    for (const Vec2& c : corners) {
        float a = std::atan2(c.x - d.width / 2, c.y - d.height / 2);
        if (a < 0) a += twoPi;
        if (a > hand) rim[n++] = c;
    }
    rim[n++] = {d.width / 2, d.height};
    Triangles<15> remaining;
    const Vertex centre = at(d, d.width / 2, d.height / 2);
    for (size_t i = 0; i + 1 < n; ++i) {
        remaining.add(centre, at(d, rim[i].x, rim[i].y), at(d, rim[i + 1].x, rim[i + 1].y));
    }
    r.drawTriangles(oldPicture, remaining.v.data(), remaining.count);
}

void drawPageTurnBackward(Renderer& r, Size d, uint32_t oldPicture, uint32_t newPicture,
                          float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    Triangles<6> below;
    band(below, d, 0, d.height);
    r.drawTriangles(oldPicture, below.v.data(), below.count);

    // The page hangs from the top edge; its flat part reaches down to `edge`, under which
    // the rest of it is still rolled up (its back shows, mirrored and shaded), casting a
    // short shadow on the old picture.
    const float edge = d.height * (1 - p);
    Triangles<12> page;
    band(page, d, edge, d.height);
    const float roll = std::min(kPage.rollRadius * d.height, edge);
    if (roll > 0) {
        const float y0 = edge - roll;
        const Color4B c = kPage.rollShade;
        Vertex bl = at(d, 0, y0, c), br = at(d, d.width, y0, c);
        Vertex tr = at(d, d.width, edge, c), tl = at(d, 0, edge, c);
        std::swap(bl.v, tl.v);
        std::swap(br.v, tr.v);
        page.quad(bl, br, tr, tl);
    }
    r.drawTriangles(newPicture, page.v.data(), page.count);

    const float shadowTop = edge - roll;
    const float shadow = std::min(kPage.shadowHeight * d.height, shadowTop);
    if (p < 1 && shadow > 0) {
        const Color4B dark{0, 0, 0, kPage.shadowAlpha}, clear{0, 0, 0, 0};
        Triangles<6> s;
        s.quad(at(d, 0, shadowTop - shadow, clear), at(d, d.width, shadowTop - shadow, clear),
               at(d, d.width, shadowTop, dark), at(d, 0, shadowTop, dark));
        r.drawTriangles(0, s.v.data(), s.count);
    }
}

}  // namespace engine::transitions
