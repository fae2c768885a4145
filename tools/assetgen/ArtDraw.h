// Drawing helpers and the palette shared by the illustrated pictures.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "Manifest.h"

namespace assetgen::art {

constexpr double kPi = std::numbers::pi;

// Channels run from 0 to 1, the range cairo's colour calls take, so a value goes to cairo without
// scaling.
struct C {
    double r = 0, g = 0, b = 0;
};

// Takes 0xRRGGBB one byte at a time and divides by 255: 0xf7cfb0 gives about 0.97, 0.81, 0.69.
constexpr C hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// Moves each channel from a towards b: t = 0 gives a, t = 1 gives b. t is not clamped, so callers
// keep it within 0 to 1.
constexpr C mixc(C a, C b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr C light(C c, double t) {
    return mixc(c, {1, 1, 1}, t);
}
constexpr C dark(C c, double t) {
    return mixc(c, {0, 0, 0}, t);
}

// The palette.
constexpr C kInk = hex(0x5b3556);  // every outline
constexpr C kWhite = hex(0xffffff);
constexpr C kSkin = hex(0xf7cfb0);
constexpr C kSkinShade = hex(0xeaa98a);
constexpr C kHair = hex(0x7a4a30);
constexpr C kBoyHair = hex(0x4a3024);
constexpr C kIris = hex(0x5a7fc0);
constexpr C kLip = hex(0xe8607a);
constexpr C kCheek = hex(0xff9aa8);
constexpr C kPink = hex(0xff7aa8);
constexpr C kRose = hex(0xffc2d8);
constexpr C kPurple = hex(0xb07ad8);
constexpr C kLilac = hex(0xdcc4f4);
constexpr C kTeal = hex(0x3fbfae);
constexpr C kMint = hex(0xa8ecd6);
constexpr C kSky = hex(0x8fd3ff);
constexpr C kBlue = hex(0x4a98f0);
constexpr C kYellow = hex(0xffd54a);
constexpr C kOrange = hex(0xffa040);
constexpr C kGold = hex(0xf2b640);
constexpr C kGreen = hex(0x7cc96a);
constexpr C kCream = hex(0xfff4e2);
constexpr C kHenna = hex(0x9a3c1c);

// Ten distinct colours for the numbered families (item n uses kVariant[(n - 1) % 10]).
constexpr std::array<C, 10> kVariant{hex(0xff5c8a), hex(0x9b5de5), hex(0x2ec4b6), hex(0xf15bb5),
                                     hex(0xff9f1c), hex(0x3a86ff), hex(0x8ac926), hex(0xe63946),
                                     hex(0xffca3a), hex(0x6a4c93)};
// In C++ the inner remainder keeps the sign, so 10 is added before the second one: n = 0 gives -1,
// then 9, the last colour, and n = 12 gives the second. Callers may therefore pass sums such as n
// + 4 unchecked.
inline C variant(int n) {
    return kVariant[static_cast<size_t>(((n - 1) % 10 + 10) % 10)];
}

inline void source(cairo_t* cr, C c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// A top-to-bottom gradient over the current path's extent.
inline void vgrad(cairo_t* cr, C top, C bottom, double a = 1) {
    // The gradient spans the box of the path as it stands, so the path must be built before this
    // call and filled after it. The path itself is left in place.
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be dropped before the
    // fill.
    cairo_pattern_destroy(p);
}

// A soft round gradient, light at the upper left.
inline void rgrad(cairo_t* cr, C inner, C outer, double a = 1) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The light centre sits 38% across and 32% down the path's box. The radius is three quarters
    // of the longer side, and beyond it the outer colour simply continues.
    double cx = x0 + (x1 - x0) * 0.38, cy = y0 + (y1 - y0) * 0.32;
    double r = std::max(x1 - x0, y1 - y0) * 0.75;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Fills the current path with a vertical gradient of `c` and outlines it.
inline void paint(cairo_t* cr, C c, double lw, double a = 1) {
    vgrad(cr, light(c, 0.35), dark(c, 0.08), a);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        cairo_set_line_width(cr, lw);
        source(cr, kInk, a);
        cairo_stroke(cr);
    } else {
        // Without a stroke the preserved path would stay current and join the next shape, so it is
        // dropped here.
        cairo_new_path(cr);
    }
}
inline void paintRound(cairo_t* cr, C c, double lw, double a = 1) {
    rgrad(cr, light(c, 0.45), dark(c, 0.05), a);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        cairo_set_line_width(cr, lw);
        source(cr, kInk, a);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}
inline void flat(cairo_t* cr, C c, double a = 1) {
    source(cr, c, a);
    cairo_fill(cr);
}
inline void line(cairo_t* cr, C c, double lw, double a = 1) {
    source(cr, c, a);
    cairo_set_line_width(cr, lw);
    // The round cap and join stay set on the context after the call, until an enclosing save is
    // restored.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state and stop later drawing, so an empty
    // ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is undone before anyone strokes the path, so the pen keeps an even width around
    // the ellipse.
    cairo_restore(cr);
}
inline void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = -kPi / 2);
void heart(cairo_t* cr, double cx, double cy, double size);
void flower(cairo_t* cr, double cx, double cy, double r, int petals, C petal, C middle, double lw);
void sparkle(cairo_t* cr, double cx, double cy, double r, C c, double a = 1);

// Text fitted into the box (centred), filled with `fill`, with a white rim and an ink outline.
void label(cairo_t* cr, std::string_view text, double cx, double cy, double maxW, double maxH,
           C fill, double largest = 1e9);

// Picture geometry for one asset.
struct Pic {
    cairo_t* cr;
    double w, h;
    int n;  // family number, 0 for a single file
    const Asset& a;
    // The pen follows the shorter side: 440 pixels give 8, and below 82.5 pixels the floor of 1.5
    // keeps outlines visible.
    double lw() const { return std::max(1.5, std::min(w, h) / 55); }
};

bool has(std::string_view name, std::string_view part);

// Characters, their states and what they wear (ArtPeople.cpp).
bool drawPeople(const Pic& p);

}  // namespace assetgen::art
