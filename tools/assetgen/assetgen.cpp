// assetgen: writes the placeholder asset files of a manifest into an output directory.
//   assetgen [--labels] MANIFEST OUTDIR
// Pictures are illustrations drawn with cairo (Art.cpp). With --labels they are the layout
// placeholders instead: signed distance fields (a filled shape in the family colour, an outline,
// the file name and size in a built-in 5x7 font). Sounds are 16-bit 22050 Hz mono WAV tones;
// particle files are XML property lists. Output depends only on the manifest (and, for the
// illustrations, on the font files named in ArtText.cpp).
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Art.h"
#include "ArtText.h"
#include "Manifest.h"
#include "Sounds.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
constexpr float kPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------------------------
// Colour

struct Colour {
    // Channels run from 0 to 1 and are straight, not multiplied by alpha; Canvas::rgba8() clamps
    // and rounds them to bytes at the very end.
    float r = 0, g = 0, b = 0;
};

Colour toColour(Rgb c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f};
}

// Linear blend: t = 0 gives a, t = 1 gives b. t is not clamped here, so callers keep it between 0
// and 1.
Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighten(Colour c, float t) {
    return mix(c, {1, 1, 1}, t);
}
Colour darken(Colour c, float t) {
    return mix(c, {0, 0, 0}, t);
}

// Rotates the hue by `degrees`, keeping saturation and value.
Colour hueShift(Colour c, float degrees) {
    // Goes through HSV: finds the hue as a sector number, turns it, and rebuilds the colour from
    // the same saturation and value. Red (1, 0, 0) turned by 120 has h = 0, becomes fmod(840, 360)
    // / 60 = 2, and case 2 returns (0, 1, 0), green.
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    // A grey has no hue to turn. Leaving here also keeps d out of the divisions below, and mx too
    // when the colour is black.
    if (d <= 1e-6f) return c;
    float h = 0;
    if (mx == c.r) {
        h = std::fmod((c.g - c.b) / d, 6.f);
    } else if (mx == c.g) {
        h = (c.b - c.r) / d + 2;
    } else {
        h = (c.r - c.g) / d + 4;
    }
    // The red branch can give a negative sector: (1, 0, 0.5) yields -0.5, which is -30 degrees.
    // fmod keeps the sign of its dividend, so 720 is added first to get a result from 0 up to 360.
    h = std::fmod(h * 60 + degrees + 720, 360.f) / 60;
    float s = d / mx, v = mx;
    float f = h - std::floor(h);
    // p is the lowest channel, q falls and t rises across the sector; the switch hands them to the
    // channels that play those parts in that sixth of the colour wheel.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(h) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// The weights add up to 1, so black gives 0 and white gives 1. paintLabel() uses this to choose
// between dark and light text.
float luminance(Colour c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// 32-bit FNV-1a: xor the byte in, then multiply, letting the product wrap. Bytes are read as
// unsigned char so that the result does not depend on whether plain char is signed. Seeds come
// from here, so changing it moves the scattered specks and backdrop circles of existing pictures.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Deterministic value in [0, 1) from a seed and an index.
float hashUnit(uint32_t seed, uint32_t i) {
    // Multiplying the index spreads neighbouring values over the whole word before the xor and
    // shift rounds mix it further, so indices 0, 1, 2 give unrelated results.
    uint32_t x = seed ^ (i * 0x9e3779b9u);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The largest result is
    // therefore 16777215 / 16777216, still below 1; converting all 32 bits could round up to 1.
    return static_cast<float>(x >> 8) / 16777216.f;
}

// ---------------------------------------------------------------------------------------------
// Canvas: straight-alpha float RGBA, composited with "over".

class Canvas {
public:
    // Starts fully transparent. The width is widened to size_t before multiplying so that the
    // product is not computed in int.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.f) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Positions outside the picture are dropped without complaint, which lets drawText() run its
    // halo past the edges.
    void blend(int x, int y, Colour c, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
        a = std::min(a, 1.f);
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float da = p[3];
        // The "over" rule for straight alpha: the sums are weighted by alpha and divided by the
        // resulting alpha. White at 0.5 on opaque black gives oa = 1 and 0.5 per channel. On an
        // empty pixel da is 0, so the new colour is stored unchanged and soft edges pick up no
        // dark fringe.
        float oa = a + da * (1 - a);
        if (oa <= 0) return;
        p[0] = (c.r * a + p[0] * da * (1 - a)) / oa;
        p[1] = (c.g * a + p[1] * da * (1 - a)) / oa;
        p[2] = (c.b * a + p[2] * da * (1 - a)) / oa;
        p[3] = oa;
    }

    // Unlike blend(), the next three accessors do not check their position: x and y must lie
    // inside the picture.
    float alpha(int x, int y) const { return px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3]; }
    // Replaces the pixel instead of compositing, for illustrate(), which copies a finished drawing
    // into an empty canvas.
    void set(int x, int y, Colour c, float a) {
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = a;
    }
    // Because the colour is not premultiplied, thinning a pixel needs no change to its red, green
    // and blue.
    void scaleAlpha(int x, int y, float f) { px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3] *= f; }

    std::vector<uint8_t> rgba8() const {
        std::vector<uint8_t> out(px_.size());
        for (size_t i = 0; i < px_.size(); i += 4) {
            float a = std::clamp(px_[i + 3], 0.f, 1.f);
            uint8_t a8 = static_cast<uint8_t>(std::lround(a * 255));
            for (int k = 0; k < 3; ++k) {
                // A pixel whose alpha rounds to 0 is written as black, so the colour left behind
                // under a cut hole does not reach the file and see-through areas stay uniform.
                float v = a8 == 0 ? 0.f : std::clamp(px_[i + k], 0.f, 1.f);
                out[i + k] = static_cast<uint8_t>(std::lround(v * 255));
            }
            out[i + 3] = a8;
        }
        return out;
    }

private:
    int w_, h_;
    // Rows from the top, four floats per pixel in the order red, green, blue, alpha.
    std::vector<float> px_;
};

// ---------------------------------------------------------------------------------------------
// Signed distances in pixel coordinates (y down); negative inside.

struct V2 {
    float x, y;
};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float sdBox(V2 p, V2 c, V2 half, float radius) {
    // A corner radius larger than half a side would turn the box inside out, so it is limited to
    // the shorter half; a box that hits the limit gets fully round ends.
    radius = std::min({radius, half.x, half.y});
    float qx = std::fabs(p.x - c.x) - half.x + radius;
    float qy = std::fabs(p.y - c.y) - half.y + radius;
    // The first term measures from outside the inner rectangle, the second from inside it, and one
    // of the two is zero. With half = {10, 5}, radius 2 and p at the centre, qx = -8 and qy = -3,
    // giving 0 - 3 - 2 = -5: five pixels to the nearest side.
    return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

float sdCircle(V2 p, V2 c, float r) {
    return length(p.x - c.x, p.y - c.y) - r;
}

// An estimate rather than the true distance, close enough near the edge where coverage() looks.
// For equal radii it reduces to the exact circle distance.
float sdEllipse(V2 p, V2 c, V2 r) {
    // Ring, arch and cup subtract from a radius to get their inner ellipse, and on a tiny picture
    // that reaches zero or less: a ring 8 pixels wide has 8 / 2 - 1.5 - 3 = -0.5. The floor keeps
    // the divisions below defined.
    r.x = std::max(r.x, 0.5f);
    r.y = std::max(r.y, 0.5f);
    float px = p.x - c.x, py = p.y - c.y;
    float k0 = length(px / r.x, py / r.y);
    float k1 = length(px / (r.x * r.x), py / (r.y * r.y));
    // At the centre k1 is zero and the formula would be 0 / 0. The nearest edge there is the
    // shorter radius away.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

float sdCapsule(V2 p, V2 a, V2 b, float r) {
    float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
    float len2 = bax * bax + bay * bay;
    // h is where p projects onto the segment, clamped to its ends, which makes the ends round.
    // When a and b coincide the capsule becomes a circle around a.
    float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.f, 1.f) : 0.f;
    return length(pax - bax * h, pay - bay * h) - r;
}

// Expects the corners in order around the outline, in either direction, with neighbours that
// differ, because each edge is divided by its squared length. The distance stays squared until the
// end, so one square root serves the whole polygon.
float sdPolygon(V2 p, const std::vector<V2>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = p.x - v[i].x, wy = p.y - v[i].y;
        float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // Winding: flip the sign each time the edge crosses the horizontal through p.
        const bool above = p.y >= v[i].y;
        // One end is tested with >= and the other with <, so a corner exactly level with p, where
        // the outline passes through that level, belongs to one of its two edges and is not
        // counted twice.
        const bool below = p.y < v[j].y;
        const bool left = (ex * wy) > (ey * wx);
        // Takes edges crossing the horizontal on one side of p, in both directions. An odd number
        // of flips leaves s at -1, which means inside.
        if ((above && below && left) || (!above && !below && !left)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<V2> starPoints(V2 c, float outer, float inner, int points) {
    std::vector<V2> v;
    // Alternates outer and inner corners in even steps, 36 degrees for five points. It starts at
    // -90 degrees, which is straight up because y grows downward, so corner 0 lies at (c.x, c.y -
    // outer).
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = -kPi / 2 + i * kPi / points;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

// Turns a distance in pixels into a one-pixel soft edge: -0.5 or less is fully covered, 0 is half,
// 0.5 or more is nothing.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.f, 1.f);
}

using Field = std::function<float(V2)>;

// What makeField() needs to know about a picture. ordinal and count matter to the bird's wings,
// seed to the scattered dots; the other shapes depend on size and inset.
struct ShapeInput {
    std::string shape;
    float w, h;
    float inset;  // keeps the outline inside the picture
    int ordinal, count;
    uint32_t seed;
};

// The distance field of a named shape; an empty function for an unknown name.
Field makeField(const ShapeInput& in) {
    // The sizes become local values because the lambdas below capture by copy: the returned field
    // holds nothing of `in` and may outlive it.
    const float w = in.w, h = in.h, m = in.inset, mn = std::min(w, h);
    const V2 mid{w / 2, h / 2};
    const V2 full{w / 2 - m, h / 2 - m};
    const std::string& s = in.shape;
    if (s == "rect") {
        return [=](V2 p) { return sdBox(p, mid, full, mn * 0.16f); };
    }
    if (s == "ellipse") {
        return [=](V2 p) { return sdEllipse(p, mid, full); };
    }
    if (s == "circle") {
        return [=](V2 p) { return sdCircle(p, mid, mn / 2 - m); };
    }
    if (s == "ring") {
        float t = std::max(3.f, mn * 0.22f);
        return [=](V2 p) {
            // Fields combine by simple rules that the shapes below share: min() joins two shapes,
            // max() keeps their overlap, and max() with a negated field cuts that shape out.
            return std::max(sdEllipse(p, mid, full), -sdEllipse(p, mid, {full.x - t, full.y - t}));
        };
    }
    if (s == "pair") {
        V2 r{w * 0.22f, h / 2 - m};
        return [=](V2 p) {
            return std::min(sdEllipse(p, {w * 0.27f, h / 2}, r),
                            sdEllipse(p, {w * 0.73f, h / 2}, r));
        };
    }
    if (s == "arch") {  // hair around a see-through face
        return [=](V2 p) {
            return std::max(sdEllipse(p, mid, full),
                            -sdEllipse(p, {w / 2, h * 0.68f}, {w * 0.3f, h * 0.42f}));
        };
    }
    if (s == "cup") {  // lower half of a ring: a necklace
        V2 c{w / 2, h * 0.05f};
        V2 outer{w / 2 - m, h * 0.95f - m};
        float t = std::max(3.f, h * 0.28f);
        return [=](V2 p) {
            float ring =
                std::max(sdEllipse(p, c, outer), -sdEllipse(p, c, {outer.x - t, outer.y - t}));
            // c.y - p.y is positive above the ellipse centre, so the max() removes the upper half
            // of the ring.
            return std::max(ring, c.y - p.y);
        };
    }
    if (s == "star" || s == "softstar") {
        auto pts = starPoints(mid, mn / 2 - m, (mn / 2 - m) * 0.45f, 5);
        return [=](V2 p) { return sdPolygon(p, pts); };
    }
    if (s == "drop") {
        float r = std::min(w / 2 - m, h * 0.34f);
        V2 c{w / 2, h - m - r};
        // The triangle's lower corners sit 0.92 r sideways and 0.4 r above the circle's centre.
        // Since 0.92² + 0.4² is about 1, they lie on the circle and the straight sides run into it
        // without a gap.
        std::vector<V2> tri{
            {w / 2, m}, {w / 2 + 0.92f * r, c.y - 0.4f * r}, {w / 2 - 0.92f * r, c.y - 0.4f * r}};
        return [=](V2 p) { return std::min(sdCircle(p, c, r), sdPolygon(p, tri)); };
    }
    if (s == "cloud") {
        float r = mn * 0.15f;
        std::vector<V2> bumps;
        for (int i = 0; i <= 6; ++i) {
            // Seven bumps from 180 to 360 degrees. The sine is negative there and y grows
            // downward, so they sit along the upper rim of the oval.
            float a = kPi + i * kPi / 6;
            bumps.push_back({w / 2 + w * 0.32f * std::cos(a), h * 0.5f + h * 0.3f * std::sin(a)});
        }
        return [=](V2 p) {
            float d = sdEllipse(p, {w / 2, h * 0.58f}, {w * 0.44f, h * 0.36f});
            for (V2 b : bumps) d = std::min(d, sdCircle(p, b, r));
            return d;
        };
    }
    if (s == "dots") {  // specks scattered over an oval
        // One speck per 2500 square pixels within limits: 300x200 gives 24, while 200x100 would
        // give 8 and is raised to 12.
        int n = std::clamp(static_cast<int>(w * h / 2500), 12, 90);
        std::vector<std::array<float, 3>> dots;
        for (int i = 0; i < n; ++i) {
            float a = hashUnit(in.seed, i * 3) * 2 * kPi;
            // The square root spreads the specks evenly over the area; a plain random radius would
            // crowd them at the centre. Three hash indices per speck keep its angle, radius and
            // size independent.
            float rr = std::sqrt(hashUnit(in.seed, i * 3 + 1));
            float size = mn * (0.018f + 0.03f * hashUnit(in.seed, i * 3 + 2));
            // The speck's own size comes off the reach, so those at the rim stay within the oval.
            dots.push_back({w / 2 + std::cos(a) * rr * (w * 0.42f - size),
                            h / 2 + std::sin(a) * rr * (h * 0.42f - size), size});
        }
        return [=](V2 p) {
            // A starting value far beyond any distance in a picture, so the first speck replaces
            // it.
            float d = 1e9f;
            for (const auto& dot : dots) d = std::min(d, sdCircle(p, {dot[0], dot[1]}, dot[2]));
            return d;
        };
    }
    if (s == "capsule") {
        float r = h / 2 - m;
        return [=](V2 p) { return sdCapsule(p, {m + r, h / 2}, {w - m - r, h / 2}, r); };
    }
    if (s == "tree") {
        return [=](V2 p) {
            float crown = sdEllipse(p, {w / 2, h * 0.38f}, {w / 2 - m, h * 0.36f});
            float trunk = sdBox(p, {w / 2, h * 0.86f}, {w * 0.1f, h * 0.14f - m}, 2);
            return std::min(crown, trunk);
        };
    }
    if (s == "bird") {  // wings flap over the frames of the family
        // Dividing by count and not count - 1 leaves the last frame one step short of the first,
        // so the flap repeats smoothly. Four frames with ordinals 0 to 3 put the wing tip at 0.08,
        // 0.5, 0.92 and 0.5 of the height.
        float phase = in.count > 1 ? static_cast<float>(in.ordinal) / in.count : 0.f;
        float tipY = h * 0.5f - h * 0.42f * std::cos(2 * kPi * phase);
        std::vector<V2> wing{{w * 0.38f, h * 0.58f}, {w * 0.64f, h * 0.58f}, {w * 0.3f, tipY}};
        return [=](V2 p) {
            float body = sdEllipse(p, {w * 0.48f, h * 0.62f}, {w * 0.3f, h * 0.18f});
            float head = sdCircle(p, {w * 0.8f, h * 0.54f}, h * 0.13f);
            return std::min({body, head, sdPolygon(p, wing)});
        };
    }
    if (s == "figure") {  // whole person: head over a widening body
        float r = std::min(h * 0.09f, w * 0.3f);
        V2 head{w / 2, m + r};
        float top = m + 2 * r + h * 0.01f;
        std::vector<V2> body{{w / 2 - w * 0.22f, top},
                             {w / 2 + w * 0.22f, top},
                             {w / 2 + w * 0.44f, h - m},
                             {w / 2 - w * 0.44f, h - m}};
        return [=](V2 p) {
            float neck = sdBox(p, {w / 2, top - r * 0.2f}, {r * 0.35f, r * 0.35f}, 1);
            return std::min({sdCircle(p, head, r), sdPolygon(p, body), neck});
        };
    }
    if (s == "bust") {  // head and shoulders
        V2 head{w / 2, h * 0.36f};
        V2 hr{w * 0.34f, h * 0.2f};
        std::vector<V2> torso{{w / 2 - w * 0.3f, h * 0.62f},
                              {w / 2 + w * 0.3f, h * 0.62f},
                              {w - m, h - m},
                              {m, h - m}};
        return [=](V2 p) {
            float neck = sdBox(p, {w / 2, h * 0.58f}, {w * 0.12f, h * 0.06f}, 2);
            return std::min({sdEllipse(p, head, hr), neck, sdPolygon(p, torso)});
        };
    }
    if (s == "hand") {  // fingers up, wrist at the bottom
        std::array<float, 4> fx{0.21f, 0.36f, 0.51f, 0.66f};
        return [=](V2 p) {
            float d = sdEllipse(p, {w * 0.5f, h * 0.62f}, {w * 0.3f, h * 0.26f});
            for (float x : fx) {
                d = std::min(d, sdCapsule(p, {w * x, h * 0.55f}, {w * x, h * 0.1f}, w * 0.05f));
            }
            d = std::min(d,
                         sdCapsule(p, {w * 0.74f, h * 0.68f}, {w * 0.9f, h * 0.42f}, w * 0.055f));
            return std::min(d, sdCapsule(p, {w * 0.5f, h * 0.8f}, {w * 0.5f, h - m}, w * 0.14f));
        };
    }
    if (s == "leg") {  // leg from the top down to a foot at the bottom left
        float r = w * 0.13f, rf = w * 0.1f;
        return [=](V2 p) {
            float leg = sdCapsule(p, {w * 0.6f, m + r}, {w * 0.3f, h * 0.68f}, r);
            float foot = sdCapsule(p, {w * 0.3f, h * 0.68f}, {w * 0.12f, h - m - rf}, rf);
            return std::min(leg, foot);
        };
    }
    if (s == "dress") {
        std::vector<V2> v{{w * 0.3f, m},  {w * 0.7f, m}, {w * 0.6f, h * 0.4f},
                          {w - m, h - m}, {m, h - m},    {w * 0.4f, h * 0.4f}};
        return [=](V2 p) { return sdPolygon(p, v); };
    }
    // "fill", "gradient" and "dot" end up here too. drawPicture() paints those before it would ask
    // for a field, because calling an empty function throws.
    return {};
}

// resolveStyle() checks rows against this list, for illustrations as well as placeholders. A new
// name needs an entry here and either a branch in makeField() or its own painter in drawPicture();
// with the entry alone paintShape() would call an empty field.
const std::set<std::string>& knownShapes() {
    static const std::set<std::string> shapes{
        "rect", "ellipse", "circle", "ring",    "pair",     "arch", "cup",     "star",
        "drop", "cloud",   "dots",   "capsule", "tree",     "bird", "figure",  "bust",
        "hand", "leg",     "dress",  "fill",    "gradient", "dot",  "softstar"};
    return shapes;
}

// ---------------------------------------------------------------------------------------------
// Tiny bitmap font: printable ASCII, 5 columns x 7 rows, bit 4 is the leftmost column.

constexpr std::array<std::array<uint8_t, 7>, 95> kFont{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // ' '
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
}};

// Measured in font dots: a glyph is 5x7, followed by 1 empty column and 2 empty rows. The last
// letter and last line need no gap, which is why the size sums below subtract s and 2 * s.
constexpr int kGlyphW = 5, kGlyphH = 7, kAdvance = 6, kLineAdvance = 9;

const std::array<uint8_t, 7>& glyph(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The table starts at the space, code 32. Bytes outside printable ASCII become '?', one for
    // each byte, so a two-byte UTF-8 letter shows as two question marks.
    return kFont[(u < 32 || u > 126) ? '?' - 32 : u - 32];
}

bool breaksAfter(char c) {
    return c == '_' || c == '-' || c == ' ' || c == '.';
}

// Greedy wrap, preferring breaks after '_', '-', ' ' and '.'.
std::vector<std::string> wrap(std::string_view text, size_t perLine) {
    // perLine must be at least 1: with 0 nothing would be removed per turn and the loop would not
    // end. layoutText() skips such scales. An empty text gives no lines.
    std::vector<std::string> lines;
    while (!text.empty()) {
        if (text.size() <= perLine) {
            lines.emplace_back(text);
            break;
        }
        // Cuts at the width unless a break is found by searching backward from it. The break
        // character stays on the earlier line: "star_gold.png" at 8 per line becomes "star_" and
        // "gold.png".
        size_t cut = perLine;
        for (size_t i = perLine; i > 0; --i) {
            if (breaksAfter(text[i - 1])) {
                cut = i;
                break;
            }
        }
        std::string line(text.substr(0, cut));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return lines;
}

// Lines already wrapped for one particular scale, where scale is the number of canvas pixels per
// font dot. The two belong together; another scale needs another layout.
struct TextLayout {
    std::vector<std::string> lines;
    int scale = 0;  // 0: does not fit
};

// The first paragraph (the name) may wrap; the others must fit on one line each. The scale is
// capped so that the text names the picture without hiding it.
TextLayout layoutText(const std::vector<std::string>& paragraphs, int availW, int availH,
                      int textCap) {
    // One step of scale per 60 pixels of the shorter side, but at least 2: a 300x200 box may use
    // up to 3. A positive textCap can lower this, not raise it.
    int cap = std::max(2, std::min(availW, availH) / 60);
    if (textCap > 0) cap = std::min(cap, textCap);
    // Tries the largest scale first and takes the first that fits. A box lower than one glyph
    // starts at 0, so the loop does not run and the result reports no fit.
    for (int s = std::min(cap, availH / kGlyphH); s >= 1; --s) {
        // The last letter has no gap after it, so one gap is added to the room. With 59 pixels at
        // scale 2, (59 + 2) / 12 = 5 letters, which take 5 * 12 - 2 = 58; without the addition it
        // would be 4.
        int perLine = (availW + s) / (kAdvance * s);
        if (perLine < 1) continue;
        TextLayout t{{}, s};
        bool fits = true;
        for (size_t i = 0; i < paragraphs.size() && fits; ++i) {
            auto lines = wrap(paragraphs[i], static_cast<size_t>(perLine));
            // An empty later paragraph wraps to no lines at all and therefore counts as not
            // fitting.
            fits = i == 0 || lines.size() == 1;
            for (std::string& l : lines) t.lines.push_back(std::move(l));
        }
        int height = static_cast<int>(t.lines.size()) * kLineAdvance * s - 2 * s;
        if (fits && height <= availH) return t;
    }
    return {};
}

struct Box {
    int x, y, w, h;
};

// Draws the lines centred in `box`, dark text on a light halo (or the reverse on dark fills).
void drawText(Canvas& c, const TextLayout& t, Box box, bool onDark) {
    const int s = t.scale;
    const int halo = std::max(1, s / 2);
    const int totalH = static_cast<int>(t.lines.size()) * kLineAdvance * s - 2 * s;
    const int x0 = box.x - halo, y0 = box.y - halo;
    const int mw = box.w + 2 * halo, mh = box.h + 2 * halo;
    // The text is first collected in a mask, because the halo has to be known for the whole text
    // before anything is painted; done letter by letter, a halo would cover its neighbour. The
    // mask is larger than the box by the halo on every side.
    std::vector<uint8_t> ink(static_cast<size_t>(mw) * mh, 0);
    int y = box.y + (box.h - totalH) / 2;
    for (const std::string& line : t.lines) {
        int lineW = static_cast<int>(line.size()) * kAdvance * s - s;
        int x = box.x + (box.w - lineW) / 2;
        for (char ch : line) {
            const auto& g = glyph(ch);
            for (int gy = 0; gy < kGlyphH; ++gy) {
                for (int gx = 0; gx < kGlyphW; ++gx) {
                    // Bit 4 is the left column, so the test bit moves right with gx.
                    if (!(g[gy] & (0x10 >> gx))) continue;
                    for (int dy = 0; dy < s; ++dy) {
                        for (int dx = 0; dx < s; ++dx) {
                            int px = x + gx * s + dx - x0, py = y + gy * s + dy - y0;
                            if (px >= 0 && py >= 0 && px < mw && py < mh) ink[py * mw + px] = 1;
                        }
                    }
                }
            }
            x += kAdvance * s;
        }
        y += kLineAdvance * s;
    }
    // Halo: the ink grown by `halo` pixels (separable max filter).
    std::vector<uint8_t> rows(ink.size(), 0), grown(ink.size(), 0);
    // Grows the ink sideways into `rows`, then that result up and down into `grown`. Together they
    // give a square of 2 * halo + 1 pixels around each dot, at a cost that rises with the halo and
    // not with its square.
    for (int yy = 0; yy < mh; ++yy) {
        for (int xx = 0; xx < mw; ++xx) {
            if (!ink[yy * mw + xx]) continue;
            for (int k = std::max(0, xx - halo); k <= std::min(mw - 1, xx + halo); ++k) {
                rows[yy * mw + k] = 1;
            }
        }
    }
    for (int yy = 0; yy < mh; ++yy) {
        for (int xx = 0; xx < mw; ++xx) {
            if (!rows[yy * mw + xx]) continue;
            for (int k = std::max(0, yy - halo); k <= std::min(mh - 1, yy + halo); ++k) {
                grown[k * mw + xx] = 1;
            }
        }
    }
    const Colour inkColour = onDark ? Colour{0.95f, 0.95f, 0.95f} : Colour{0.1f, 0.1f, 0.18f};
    const Colour haloColour = onDark ? Colour{0, 0, 0} : Colour{1, 1, 1};
    for (int yy = 0; yy < mh; ++yy) {
        for (int xx = 0; xx < mw; ++xx) {
            size_t i = static_cast<size_t>(yy) * mw + xx;
            if (ink[i]) {
                // Ink is tested first because `grown` includes the ink itself. The halo is
                // slightly see-through, so the picture still shows around the letters.
                c.blend(x0 + xx, y0 + yy, inkColour, 1.f);
            } else if (grown[i]) {
                c.blend(x0 + xx, y0 + yy, haloColour, 0.8f);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

struct Hole {
    bool ellipse = true;
    // In picture pixels; size is the full width and height, which holeDistance() halves.
    V2 centre{}, size{};
};

// Reads items such as "ellipse:60,40,30,20;rect:10,10,8,8": kind, centre x and y, width and
// height. An empty text is a valid empty list, while nullopt means malformed, so callers must tell
// the two apart.
std::optional<std::vector<Hole>> parseHoles(std::string_view text) {
    std::vector<Hole> holes;
    if (text.empty()) return holes;
    std::stringstream list{std::string(text)};
    std::string item;
    while (std::getline(list, item, ';')) {
        size_t colon = item.find(':');
        if (colon == std::string::npos) return std::nullopt;
        Hole h;
        std::string kind = item.substr(0, colon);
        if (kind != "ellipse" && kind != "rect") return std::nullopt;
        h.ellipse = kind == "ellipse";
        float v[4];
        std::stringstream nums{item.substr(colon + 1)};
        for (float& x : v) {
            std::string n;
            if (!std::getline(nums, n, ',')) return std::nullopt;
            try {
                // stof throws both for text that is not a number and for one out of range; either
                // makes the whole attribute malformed.
                x = std::stof(n);
            } catch (...) {
                return std::nullopt;
            }
        }
        h.centre = {v[0], v[1]};
        h.size = {v[2], v[3]};
        holes.push_back(h);
    }
    return holes;
}

// An integer 0..255 (clamped), `fallback` when empty, -1 when malformed.
int parseByte(const std::string& text, int fallback) {
    if (text.empty()) return fallback;
    try {
        // Clamping keeps good values at 0 or more, so a caller can read a negative result as an
        // error: "300" gives 255 and "-5" gives 0. A number too big for int throws and counts as
        // malformed instead of being clamped.
        return std::clamp(std::stoi(text), 0, 255);
    } catch (...) {
        return -1;
    }
}

// The row's attribute, else the family's, else `fallback`.
std::string styleAttr(const Asset& a, const Family& f, const std::string& key,
                      const std::string& fallback) {
    // An attribute present but empty counts as absent, so a row cannot blank out its family's
    // value.
    if (auto v = a.attr(key); !v.empty()) return v;
    auto it = f.attrs.find(key);
    return it == f.attrs.end() ? fallback : it->second;
}

// The family's defaults and the row's overrides merged into one set of values by resolveStyle().
// After an error it is only partly filled, and the callers drop it.
struct PictureStyle {
    std::string shape;
    Colour colour, colour2;
    float alpha = 1;
    std::vector<Hole> holes;
    std::string label = "centre";
    int textCap = 0;  // largest text scale, 0: by picture size
};

// Resolves the family defaults and the row's overrides; an error text when something is off.
std::string resolveStyle(const Asset& a, const Family& f, PictureStyle& out) {
    out.shape = a.attr("shape", f.shape);
    if (!knownShapes().count(out.shape)) return "unknown shape '" + out.shape + "'";
    Colour base = toColour(f.colour);
    if (auto c = a.attr("colour"); !c.empty()) {
        auto parsed = parseColour(c);
        if (!parsed) return "bad colour '" + c + "'";
        base = toColour(*parsed);
    }
    std::string second = styleAttr(a, f, "colour2", "");
    // Taken from the base colour before the shift below, so members of a numbered family share the
    // second colour while their first colours differ.
    out.colour2 = lighten(base, 0.5f);
    if (!second.empty()) {
        auto parsed = parseColour(second);
        if (!parsed) return "bad colour2 '" + second + "'";
        out.colour2 = toColour(*parsed);
    }
    if (a.count > 1) {  // members of a numbered family get neighbouring hues
        // Runs from -0.5 to 0.5 over the family, so hues spread 12 degrees to either side: five
        // members with ordinals 0 to 4 get -12, -6, 0, 6 and 12. The count > 1 test keeps the
        // divisor above zero.
        float t = static_cast<float>(a.ordinal) / (a.count - 1) - 0.5f;
        base = hueShift(base, t * 24);
        // Alternating darker and lighter keeps neighbours apart even in a grey family, which
        // hueShift() leaves unchanged.
        base = a.ordinal % 2 ? darken(base, 0.06f) : lighten(base, 0.06f);
    }
    out.colour = base;
    int alpha = parseByte(styleAttr(a, f, "alpha", ""), 255);
    if (alpha < 0) return "bad alpha";
    out.alpha = alpha / 255.f;
    auto holes = parseHoles(a.attr("hole"));
    if (!holes) return "bad hole '" + a.attr("hole") + "'";
    out.holes = *holes;
    out.label = styleAttr(a, f, "label", "centre");
    if (out.label != "centre" && out.label != "top" && out.label != "none") {
        return "bad label '" + out.label + "'";
    }
    out.textCap = parseByte(styleAttr(a, f, "textcap", "0"), 0);
    if (out.textCap < 0) return "bad textcap";
    return "";
}

// The outline gets thinner with the picture so that small ones are not swallowed by it: 3 pixels
// from a shorter side of 60, 2 from 24, else 1.
int frameWidth(int w, int h) {
    int mn = std::min(w, h);
    return mn >= 60 ? 3 : mn >= 24 ? 2 : 1;
}

void paintGradient(Canvas& c, const PictureStyle& st, uint32_t seed) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        // Reaches colour2 exactly in the last row; max() avoids dividing by zero in a picture one
        // row high.
        Colour row = mix(st.colour, st.colour2, static_cast<float>(y) / std::max(1, h - 1));
        for (int x = 0; x < w; ++x) c.blend(x, y, row, 1);
    }
    // A few soft light circles make the backdrop less flat.
    for (uint32_t i = 0; i < 7; ++i) {
        // Four hash indices per circle, for its centre, radius and strength, so the backdrop is
        // the same on every run. Radii go from 60 to 260 pixels and the alpha stays below 0.18.
        float cx = hashUnit(seed, i * 4) * w, cy = hashUnit(seed, i * 4 + 1) * h;
        float r = 60 + hashUnit(seed, i * 4 + 2) * 200;
        float a = 0.08f + 0.1f * hashUnit(seed, i * 4 + 3);
        // Limits the loops to the circle's bounding box within the picture.
        int x0 = std::max(0, static_cast<int>(cx - r)),
            x1 = std::min(w - 1, static_cast<int>(cx + r));
        int y0 = std::max(0, static_cast<int>(cy - r)),
            y1 = std::min(h - 1, static_cast<int>(cy + r));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float d = length(x + 0.5f - cx, y + 0.5f - cy);
                // Fades over the outer 40 pixels: 0 at the rim, full strength 40 pixels further
                // in.
                float t = std::clamp((r - d) / 40.f, 0.f, 1.f);
                c.blend(x, y, {1, 1, 1}, a * t);
            }
        }
    }
}

// Soft white particle texture; colour comes from the particle system.
void paintParticle(Canvas& c, const std::string& shape) {
    const int w = c.width(), h = c.height();
    const V2 mid{w / 2.f, h / 2.f};
    const float r = std::min(w, h) / 2.f;
    auto star = starPoints(mid, r - 1, (r - 1) * 0.45f, 5);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            float a = 0;
            if (shape == "softstar") {
                float d = sdPolygon(p, star);
                // A softer edge than coverage(): the alpha falls from 1 to 0 between one pixel
                // inside and one pixel outside the star.
                a = std::clamp(0.5f - d / 2, 0.f, 1.f);
                // Adds a round glow, 0.6 at the centre and gone at half the radius. max() keeps it
                // from dimming the star itself.
                a = std::max(a, 0.6f * std::clamp(1 - length(p.x - mid.x, p.y - mid.y) / (r * 0.5f),
                                                  0.f, 1.f));
            } else {
                float t = std::clamp(1 - length(p.x - mid.x, p.y - mid.y) / r, 0.f, 1.f);
                // Smoothstep: flat at both ends, so neither the centre nor the rim shows a crease.
                // Half way out t = 0.5 gives 0.25 * 2 = 0.5.
                a = t * t * (3 - 2 * t);
            }
            c.blend(x, y, {1, 1, 1}, a);
        }
    }
}

void paintShape(Canvas& c, const PictureStyle& st, const Field& field, int frame) {
    const int w = c.width(), h = c.height();
    const Colour edge = darken(st.colour, 0.45f);
    // The outline stays nearly opaque even when the row asks for a faint fill, so the shape
    // remains visible.
    const float edgeAlpha = std::max(st.alpha, 0.9f);
    for (int y = 0; y < h; ++y) {
        Colour fill = mix(lighten(st.colour, 0.3f), st.colour, static_cast<float>(y) / h);
        for (int x = 0; x < w; ++x) {
            // Distances are taken at the pixel's centre, half a pixel in from its corner.
            float d = field({x + 0.5f, y + 0.5f});
            if (d > 1) continue;
            c.blend(x, y, fill, coverage(d) * st.alpha);
            // Distance to a strip lying just inside the edge, from d = -frame to d = 0. With frame
            // 3, d = -1.5 gives -1.5, fully painted, and both d = 0 and d = -3 give 0, half
            // painted.
            float band = std::fabs(d + frame / 2.f) - frame / 2.f;
            c.blend(x, y, edge, coverage(band) * edgeAlpha);
        }
    }
}

// Signed distance from `p` to the nearest of the picture's holes (negative inside one).
float holeDistance(const PictureStyle& st, V2 p) {
    // Without holes this large value is returned, so callers that compare it with a small limit
    // leave the picture untouched.
    float d = 1e9f;
    for (const Hole& hole : st.holes) {
        V2 half{hole.size.x / 2, hole.size.y / 2};
        d = std::min(
            d, hole.ellipse ? sdEllipse(p, hole.centre, half) : sdBox(p, hole.centre, half, 6));
    }
    return d;
}

void cutHoles(Canvas& c, const PictureStyle& st, int frame) {
    if (st.holes.empty()) return;
    const Colour edge = darken(st.colour, 0.45f);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float d = holeDistance(st, {x + 0.5f, y + 0.5f});
            if (d > frame + 1) continue;
            // Must be read before the rim is blended, because blending raises the alpha. A pixel
            // that was empty gets no rim, so a hole reaching past the shape does not draw an
            // outline in the open.
            float inside = c.alpha(x, y);
            // The same strip as in paintShape(), but on the outer side of the edge, from d = 0 to
            // d = frame, so the rim does not narrow the hole.
            float band = std::fabs(d - frame / 2.f) - frame / 2.f;
            c.blend(x, y, edge, coverage(band) * (inside > 0 ? 1.f : 0.f));
            // Comes after the rim so that the part of the rim spilling into the hole is cleared
            // too. On the edge itself d = 0 keeps half the alpha.
            c.scaleAlpha(x, y, 1 - coverage(d));
        }
    }
}

// Dashed outline of the picture's bounds, for shapes that leave the corners see-through.
void dashedBounds(Canvas& c, Colour colour) {
    const int w = c.width(), h = c.height();
    if (std::min(w, h) < 40) return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            // The diagonal (x + y) / 8 makes dashes of 8 pixels on all four sides with one test:
            // along the top row, x = 0 to 7 is drawn and 8 to 15 is left out.
            if (border && ((x + y) / 8) % 2 == 0) c.blend(x, y, colour, 0.6f);
        }
    }
}

void solidBounds(Canvas& c, Colour colour, int frame) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (x < frame || y < frame || x >= c.width() - frame || y >= c.height() - frame) {
                c.blend(x, y, colour, 1);
            }
        }
    }
}

std::string shortLabel(std::string_view name) {
    // Without a dot rfind gives npos and substr keeps the whole name.
    std::string_view stem = name.substr(0, name.rfind('.'));
    // The last run of digits tells numbered files apart in the least space: "boat_12.png" gives
    // "12" and "star2_big.png" gives "2". A name without digits falls back to its first two
    // characters, "boat.png" to "bo".
    size_t end = stem.find_last_of("0123456789");
    if (end != std::string_view::npos) {
        size_t begin = end;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(stem[begin - 1]))) --begin;
        return std::string(stem.substr(begin, end - begin + 1));
    }
    return std::string(stem.substr(0, 2));
}

void paintLabel(Canvas& c, const Asset& a, const PictureStyle& st, int frame) {
    if (st.label == "none") return;
    const int w = c.width(), h = c.height();
    const int margin = frame + 2;
    // On a tiny picture the box can shrink to nothing or below. layoutText() then finds no scale,
    // and no label is drawn.
    Box box{margin, margin, w - 2 * margin, h - 2 * margin};
    // A strip of 5.5 percent of the height, less the margin: 1000 pixels with margin 5 give 50.
    // The floor of 8 leaves room for one line of 7-dot glyphs at scale 1.
    if (st.label == "top") box.h = std::max(8, static_cast<int>(h * 0.055f) - margin);
    std::string caption = a.attr("caption");
    std::replace(caption.begin(), caption.end(), '_', ' ');
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    // Ordered from fullest to shortest. The first that fits at some scale wins, so more text at a
    // small scale is preferred to less text at a large one.
    std::vector<std::vector<std::string>> tries;
    if (!caption.empty()) {
        tries.push_back({a.name, caption, size});
        tries.push_back({a.name, caption});
        tries.push_back({caption});
    } else {
        tries.push_back({a.name, size});
        tries.push_back({a.name});
    }
    tries.push_back({shortLabel(a.name)});
    // A dark fill offers no light area behind the text, so it gets light letters; other shapes
    // keep dark letters on a light halo.
    bool onDark = st.shape == "fill" && luminance(st.colour) < 0.3f;
    for (const auto& paragraphs : tries) {
        TextLayout t = layoutText(paragraphs, box.w, box.h, st.textCap);
        if (t.scale > 0) {
            drawText(c, t, box, onDark);
            return;
        }
    }
}

std::string drawPicture(const Asset& a, const Family& f, Canvas& c) {
    PictureStyle st;
    if (std::string error = resolveStyle(a, f, st); !error.empty()) return error;
    const int frame = frameWidth(a.width, a.height);
    // Seeded by the pattern, so rows that share one also share their scatter of specks. The
    // gradient below uses the name instead, which gives such rows different backdrops.
    const uint32_t seed = fnv1a(a.pattern);
    if (st.shape == "dot" || st.shape == "softstar") {
        paintParticle(c, st.shape);
    } else if (st.shape == "gradient") {
        paintGradient(c, st, fnv1a(a.name));
        solidBounds(c, darken(st.colour, 0.35f), frame);
    } else if (st.shape == "fill") {
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) c.blend(x, y, st.colour, st.alpha);
        }
        solidBounds(c, lighten(st.colour, 0.35f), frame);
    } else {
        // The inset of frame / 2 + 1 holds the shape's edge off the border, so its soft outer
        // pixels are not cut off by the picture's bounds.
        ShapeInput in{st.shape,
                      static_cast<float>(a.width),
                      static_cast<float>(a.height),
                      frame / 2.f + 1,
                      a.ordinal,
                      a.count,
                      seed};
        paintShape(c, st, makeField(in), frame);
        if (st.shape != "rect") dashedBounds(c, darken(st.colour, 0.45f));
    }
    // Holes are cut after the shape and its bounds, so they go through both. The label comes last,
    // so text crossing a hole stays whole.
    cutHoles(c, st, frame);
    paintLabel(c, a, st, frame);
    return "";
}

// The illustration of the asset, drawn with cairo and unpremultiplied into the canvas.
std::string illustrate(const Asset& a, const Family& f, Canvas& c) {
    PictureStyle st;
    // The drawing itself is given the asset and the family, not this style. Resolving it still
    // matters: it supplies the holes and rejects bad attributes just as the placeholders do.
    if (std::string error = resolveStyle(a, f, st); !error.empty()) return error;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
    cairo_t* cr = cairo_create(surface);
    drawArt(cr, a, f);
    // Cairo contexts keep their first error and ignore later calls, so one check after the drawing
    // covers all of it. It has to be read before the context is destroyed.
    const bool failed = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Cairo requires a flush before its pixels are read directly, since drawing may still be
    // pending.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < a.height; ++y) {
        // Rows are stepped by the stride, which cairo may make longer than width * 4. Each pixel
        // is one native-endian word with alpha in the top byte, so shifts work on any byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < a.width; ++x) {
            const uint32_t v = row[x];
            const float alpha = static_cast<float>(v >> 24) / 255.f;
            // The canvas is already empty there, and skipping also avoids dividing by zero below.
            if (alpha <= 0) continue;
            auto channel = [&](int shift) {
                // Cairo stores colour multiplied by alpha, the canvas does not, so it is divided
                // out: half-transparent white, 0x80808080, gives 0.502 / 0.502 = 1. min() catches
                // channels that rounding left slightly above the alpha.
                return std::min(1.f, static_cast<float>((v >> shift) & 0xff) / 255.f / alpha);
            };
            c.set(x, y, {channel(16), channel(8), channel(0)}, alpha);
        }
    }
    cairo_surface_destroy(surface);
    // Reported only now so that the surface and context are released either way. generate() writes
    // no file after an error, so the half-filled canvas goes no further.
    if (failed) return "cairo could not draw it";
    // Holes: see-through, with the rim the drawing gives them.
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float d = holeDistance(st, {x + 0.5f, y + 0.5f});
            if (d < 1) c.scaleAlpha(x, y, 1 - coverage(d));
        }
    }
    return "";
}

// Illustrations are stored unfiltered at the strongest compression: their flat fills and
// transparent areas make long runs that the row filters would break up.
bool writePng(const fs::path& path, const Canvas& c, bool illustrated) {
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    // With no error handlers given, libpng reports a failure by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Converted ahead of setjmp, because a jump must not skip the construction or destruction of a
    // C++ object such as this vector.
    std::vector<uint8_t> pixels = c.rgba8();
    bool ok = png && info;
    // setjmp returns 0 on the first pass. A libpng error in the block makes it return again with
    // another value, which leads into the else branch and on to the shared cleanup.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, illustrated ? 9 : 6);
        if (illustrated) png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_IHDR(png, info, c.width(), c.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < c.height(); ++y) {
            png_write_row(png, pixels.data() + static_cast<size_t>(y) * c.width() * 4);
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed whatever ok says. Its result counts as well,
    // since buffered data may fail to be written only at this point.
    return std::fclose(file) == 0 && ok;
}

// ---------------------------------------------------------------------------------------------
// Particle definitions

std::string number(double v) {
    char buf[32];
    // Six significant digits without trailing zeros, 0.25 as "0.25" and 1 as "1", which fits the
    // buffer even with sign and exponent.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

class PlistBuilder {
public:
    void real(const std::string& key, double v) {
        entries_.push_back({key, "<real>" + number(v) + "</real>"});
    }
    void integer(const std::string& key, long v) {
        entries_.push_back({key, "<integer>" + std::to_string(v) + "</integer>"});
    }
    void text(const std::string& key, const std::string& v) {
        entries_.push_back({key, "<string>" + v + "</string>"});
    }
    std::string str() {
        // Sorting by key makes the file independent of the order of the calls. Entries are not
        // merged, so a key added twice would appear twice; callers add each key once.
        std::sort(entries_.begin(), entries_.end());
        std::string out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : entries_) {
            out += "\t<key>" + key + "</key>\n\t" + value + "\n";
        }
        return out + "</dict>\n</plist>\n";
    }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Reads typed attributes of one row. A bad value sets `error` and yields the fallback, so
// particleText() can read straight through and check once at the end; a later error replaces an
// earlier one. It keeps a reference, so the asset must outlive it.
struct NumberReader {
    const Asset& a;
    std::string error;
    double get(const std::string& key, double fallback) {
        std::string v = a.attr(key);
        if (v.empty()) return fallback;
        try {
            size_t used = 0;
            double d = std::stod(v, &used);
            // stod stops at the first character it cannot use and also accepts "inf" and "nan".
            // Comparing the used length rejects "12px", and isfinite rejects the other two.
            if (used == v.size() && std::isfinite(d)) return d;
        } catch (...) {
        }
        error = "bad " + key + " '" + v + "'";
        return fallback;
    }
    std::pair<double, double> pair(const std::string& key) {
        std::string v = a.attr(key);
        // A missing attribute means {0, 0} without an error, while a value lacking its comma is an
        // error.
        if (v.empty()) return {0, 0};
        size_t comma = v.find(',');
        try {
            if (comma != std::string::npos) {
                return {std::stod(v.substr(0, comma)), std::stod(v.substr(comma + 1))};
            }
        } catch (...) {
        }
        error = "bad " + key + " '" + v + "'";
        return {0, 0};
    }
    Colour colour(const std::string& key, Colour fallback) {
        std::string v = a.attr(key);
        if (v.empty()) return fallback;
        auto c = parseColour(v);
        if (!c) {
            error = "bad " + key + " '" + v + "'";
            return fallback;
        }
        return toColour(*c);
    }
};

// Returns a text even when something was wrong, built from fallbacks, so the caller must look at
// `error` before using it.
std::string particleText(const Asset& a, std::string& error) {
    NumberReader in{a, {}};
    const bool radius = a.attr("emitter", "gravity") == "radius";
    if (!radius && a.attr("emitter", "gravity") != "gravity") error = "bad emitter";
    const double life = in.get("life", 1);
    const double size = in.get("size", 24);
    const auto gravity = in.pair("gravity");
    const auto area = in.pair("area");
    const Colour start = in.colour("start", {1, 1, 1});
    // Falls back to the start colour, so a row that names one colour keeps it for the particle's
    // whole life.
    const Colour end = in.colour("end", start);
    const double colourVar = in.get("colourvar", 0.05);
    PlistBuilder p;
    p.integer("emitterType", radius ? 1 : 0);
    p.integer("maxParticles", std::lround(in.get("count", 50)));
    p.real("particleLifespan", life);
    // Several variances default to a share of the value they vary, so they scale with it: a life
    // of 2 gets 0.5 here, and a size of 24 gets 7.2 below.
    p.real("particleLifespanVariance", in.get("lifevar", life * 0.25));
    p.real("duration", a.seconds);
    p.real("angle", in.get("angle", 90));
    // The row gives the whole spread and the file takes half of it as the variance: the default
    // 360 becomes 180.
    p.real("angleVariance", in.get("spread", 360) / 2);
    p.real("speed", in.get("speed", 150));
    p.real("speedVariance", in.get("speedvar", 30));
    p.real("gravityx", gravity.first);
    p.real("gravityy", gravity.second);
    p.real("radialAcceleration", in.get("radial", 0));
    p.real("radialAccelVariance", 0);
    p.real("tangentialAcceleration", in.get("tangential", 0));
    p.real("tangentialAccelVariance", 0);
    p.real("maxRadius", in.get("radius", 0));
    // Only the radius emitter varies its radius, by a tenth: radius 80 gives 8.
    p.real("maxRadiusVariance", radius ? in.get("radius", 0) * 0.1 : 0);
    p.real("minRadius", in.get("endradius", 0));
    p.real("minRadiusVariance", 0);
    p.real("rotatePerSecond", in.get("spin", 0));
    p.real("rotatePerSecondVariance", radius ? 20 : 0);
    p.real("startParticleSize", size);
    p.real("startParticleSizeVariance", in.get("sizevar", size * 0.3));
    p.real("finishParticleSize", in.get("endsize", size / 4));
    p.real("finishParticleSizeVariance", 0);
    p.real("rotationStart", 0);
    p.real("rotationStartVariance", 180);
    p.real("rotationEnd", 0);
    p.real("rotationEndVariance", 180);
    p.real("startColorRed", start.r);
    p.real("startColorGreen", start.g);
    p.real("startColorBlue", start.b);
    p.real("startColorAlpha", in.get("startalpha", 1));
    p.real("startColorVarianceRed", colourVar);
    p.real("startColorVarianceGreen", colourVar);
    p.real("startColorVarianceBlue", colourVar);
    p.real("startColorVarianceAlpha", 0);
    p.real("finishColorRed", end.r);
    p.real("finishColorGreen", end.g);
    p.real("finishColorBlue", end.b);
    p.real("finishColorAlpha", in.get("endalpha", 0));
    p.real("finishColorVarianceRed", 0);
    p.real("finishColorVarianceGreen", 0);
    p.real("finishColorVarianceBlue", 0);
    p.real("finishColorVarianceAlpha", 0);
    p.real("sourcePositionx", 0);
    p.real("sourcePositiony", 0);
    p.real("sourcePositionVariancex", area.first);
    p.real("sourcePositionVariancey", area.second);
    p.integer("blendFuncSource", 770);
    p.integer("blendFuncDestination", 771);
    p.text("textureFileName", a.attr("texture"));
    // Replaces a "bad emitter" set above, so one problem is reported per row.
    if (!in.error.empty()) error = in.error;
    return p.str();
}

// ---------------------------------------------------------------------------------------------

const std::set<std::string>& knownAttributes(AssetKind kind) {
    // Function-local statics are initialised once even when several threads arrive together, as
    // the workers in run() may. The references returned stay valid until the program ends.
    static const std::set<std::string> picture{"range", "caption", "shape", "colour", "colour2",
                                               "alpha", "hole",    "label", "textcap"};
    static const std::set<std::string> particles{
        "range",      "texture",  "emitter",   "count",   "life",    "lifevar",    "speed",
        "speedvar",   "angle",    "spread",    "gravity", "radial",  "tangential", "radius",
        "endradius",  "spin",     "size",      "sizevar", "endsize", "start",      "end",
        "startalpha", "endalpha", "colourvar", "area"};
    switch (kind) {
        case AssetKind::Picture:
            return picture;
        case AssetKind::Sound:
        case AssetKind::Music:
            return soundAttributes();
        case AssetKind::Particles:
            return particles;
    }
    return picture;
}

bool writeText(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail as well, so this one test covers both.
    return static_cast<bool>(out);
}

// Writes one asset; an error text on failure.
std::string generate(const Manifest& m, const Asset& a, const fs::path& dir, bool labels) {
    // Checked before anything is drawn or written, so a misspelt attribute stops the row instead
    // of being silently ignored.
    for (const auto& [key, value] : a.attrs) {
        if (!knownAttributes(a.kind).count(key)) return "unknown attribute '" + key + "'";
    }
    const fs::path path = dir / a.name;
    switch (a.kind) {
        case AssetKind::Picture: {
            Canvas c(a.width, a.height);
            // Dereferenced at once, so the family of a picture must be present in the manifest.
            const Family& f = *m.family(a.family);
            if (std::string e = labels ? drawPicture(a, f, c) : illustrate(a, f, c); !e.empty())
                return e;
            // The last argument selects the compression settings for illustrations, which is what
            // is drawn when labels are off.
            return writePng(path, c, !labels) ? "" : "cannot write " + path.string();
        }
        case AssetKind::Sound:
        case AssetKind::Music:
            return writeSound(a, path.string());
        case AssetKind::Particles: {
            std::string error;
            std::string text = particleText(a, error);
            if (!error.empty()) return error;
            return writeText(path, text) ? "" : "cannot write " + path.string();
        }
    }
    return "unknown kind";
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string; only a file that cannot be opened gives nullopt.
    return ss.str();
}

int run(int argc, char** argv) {
    // --labels: the layout placeholders (file name and size on each picture).
    const bool labels = argc == 4 && std::string_view(argv[1]) == "--labels";
    if (labels) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen [--labels] MANIFEST OUTDIR\n");
        // Exit code 2 marks wrong usage; other failures return 1.
        return 2;
    }
    // Only illustrations need the fonts, so placeholders can be made without them. Checking first
    // gives one message instead of failing later during the work.
    if (std::string font = missingFont(); !labels && !font.empty()) {
        std::fprintf(stderr, "assetgen: no font %s (scripts/deps.sh installs it)\n", font.c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    auto text = readFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", argv[1]);
        return 1;
    }
    ParseResult parsed = parseManifest(*text);
    // Prints all the errors the parser found and stops before the output directory is created.
    for (const std::string& e : parsed.errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
    if (!parsed.errors.empty()) return 1;
    const Manifest& m = parsed.manifest;
    const fs::path dir = argv[2];
    std::error_code ec;
    // A directory that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }

    // One slot per asset, sized before the threads start and not resized while they run. Each
    // worker writes only the slot it claimed, so no lock is needed, and the messages below come
    // out in manifest order however the work was shared out.
    std::vector<std::string> errors(m.assets.size());
    std::atomic<size_t> next{0};
    // hardware_concurrency() may return 0 when the number is unknown; the clamp guarantees at
    // least one worker and stops at four.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) {
        // Captures by reference, so m, next, errors and dir must stay alive until the joins below.
        // generate() has to report problems through its result: an exception leaving a thread ends
        // the program.
        pool.emplace_back([&] {
            // next++ claims an index atomically, so no two workers take the same asset and a slow
            // one does not hold up the rest. The counter ends somewhat past the size, which is
            // harmless because it is compared before use.
            for (size_t k = next++; k < m.assets.size(); k = next++) {
                errors[k] = generate(m, m.assets[k], dir, labels);
            }
        });
    }
    // The slots in `errors` may be read only after this.
    for (std::thread& t : pool) t.join();

    int failed = 0;
    for (size_t k = 0; k < errors.size(); ++k) {
        if (errors[k].empty()) continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s: %s\n", argv[1], m.assets[k].line, m.assets[k].name.c_str(),
                     errors[k].c_str());
    }
    // Files of the rows that succeeded stay in the output directory.
    if (failed) return 1;
    size_t counts[4] = {};
    // The enumerator's value is the index, so the order of AssetKind has to match the order of the
    // counts in the message below: pictures, sounds, music, particles. A fifth kind would need a
    // larger array.
    for (const Asset& a : m.assets) ++counts[static_cast<int>(a.kind)];
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "assetgen: %zu files (%zu pictures, %zu sounds, %zu music, %zu particle files) in %.1f s\n",
        m.assets.size(), counts[0], counts[1], counts[2], counts[3], seconds);
    return 0;
}

}  // namespace
}  // namespace assetgen

int main(int argc, char** argv) {
    return assetgen::run(argc, argv);
}
