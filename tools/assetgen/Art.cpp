/*
 * Draws each asset's picture with cairo from vector shapes. drawArt, at the end, bundles the
 * context, size, number and asset into a Pic, sets the common line style and picks a painter by
 * the family key. The painters then search the asset's file name for known parts to choose a
 * design, and the first match wins, so the order of tests and table rows matters. Shapes are
 * painted from back to front. Some helpers only add to cairo's current path and leave the painting
 * to the caller, others paint at once.
 */
#include "Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ArtDraw.h"
#include "ArtText.h"

namespace assetgen {
namespace art {

// Only adds the outline to the path, so several can be gathered and painted together. The radius
// is cut to half the shorter side, which keeps the corners from overlapping: a radius of 110 on a
// 120 by 12 bar becomes 6, giving round ends.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    // Without a new sub path, cairo_arc would draw a line from the current point to the first
    // corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Adds a closed outline of twice as many corners as points, taking the outer and inner radius in
// turn. Five points make ten corners, 36 degrees apart. The first corner is an outer one, at the
// angle turn; the path is left for the caller to paint.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double t = turn + i * kPi / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
        } else {
            cairo_line_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
        }
    }
    cairo_close_path(cr);
}

// Starts at the lower tip, 0.9 s below the centre, goes up the left lobe to the notch 0.4 s above
// it, and comes back down the mirrored right lobe. The outline is only added to the path.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Petal centres lie at 0.55 r and their radius is 0.45 r, so the tips reach r exactly. The middle
// is painted last, over the inner ends of the petals.
void flower(cairo_t* cr, double cx, double cy, double r, int petals, C petal, C middle, double lw) {
    for (int i = 0; i < petals; ++i) {
        double t = i * 2 * kPi / petals;
        ellipse(cr, cx + std::cos(t) * r * 0.55, cy + std::sin(t) * r * 0.55, r * 0.45, r * 0.45);
    }
    paintRound(cr, petal, lw);
    circle(cr, cx, cy, r * 0.32);
    paintRound(cr, middle, lw);
}

// Both control points of each curve sit at the same place, 0.12 r from the centre on each axis,
// which pulls the sides in and leaves four thin points. Unlike star and heart, this one fills
// itself.
void sparkle(cairo_t* cr, double cx, double cy, double r, C c, double a) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    source(cr, c, a);
    cairo_fill(cr);
}

// Draws text centred on (cx, cy), as large as fits the box and no larger than largest. It is
// measured at size 100 and scaled from there: 400 wide in a box of 200 gives size 50.
void label(cairo_t* cr, std::string_view text, double cx, double cy, double maxW, double maxH,
           C fill, double largest) {
    TextExtent e = measureText(text, 100);
    // Leaves before the division by the width. Callers may therefore pass an empty text to get no
    // label.
    if (e.width <= 0) return;
    double size = std::min({largest, 100 * maxW / e.width, 100 * maxH / (e.ascent + e.descent)});
    e = measureText(text, size);
    // The baseline is moved so that the text, not the baseline, is centred: with ascent 70 and
    // descent 20 it lies 25 below cy, and the text reaches 45 up and 45 down.
    double x = cx - e.width / 2, y = cy + (e.ascent - e.descent) / 2;
    // Drops any path left on the context, which would otherwise be stroked along with the letters.
    cairo_new_path(cr);
    textPath(cr, text, size, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same outline is stroked wide in ink, then narrower in white, then filled. At size 100
    // the strokes are 22 and 10 wide, so 5 of white and 6 more of ink show around each letter. The
    // preserving calls keep the path for the next step.
    cairo_set_line_width(cr, std::max(2.0, size * 0.22));
    source(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, size * 0.1));
    source(cr, kWhite);
    cairo_stroke_preserve(cr);
    vgrad(cr, light(fill, 0.3), dark(fill, 0.1));
    cairo_fill(cr);
}

// Case counts, which is why some names are tested in two spellings.
bool has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

namespace {

// ------------------------------------------------------------------------------------------
// Backgrounds: places.

void wallpaper(const Pic& p, C top, C bottom) {
    // Covers the whole picture, so it has to be painted before anything else in a background.
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    vgrad(p.cr, top, bottom);
    cairo_fill(p.cr);
}

// Sets out dots in staggered rows. Dividing y by step and cutting the fraction gives the row
// number, and odd rows shift by half a step: with step 64, the first row starts at x 32 and the
// second at 64.
void dots(const Pic& p, C c, double a, double step, double r) {
    for (double y = step / 2; y < p.h; y += step) {
        for (double x = step / 2 + (static_cast<int>(y / step) % 2) * step / 2; x < p.w; x += step)
            circle(p.cr, x, y, r);
    }
    // All dots are one path and filled in one go.
    source(p.cr, c, a);
    cairo_fill(p.cr);
}

// Fills from top down to the lower edge and draws a darker line where floor and wall meet. Painted
// late in a background, it covers the feet of what was drawn before.
void floor(const Pic& p, double top, C c) {
    cairo_rectangle(p.cr, 0, top, p.w, p.h - top);
    vgrad(p.cr, light(c, 0.2), dark(c, 0.1));
    cairo_fill(p.cr);
    cairo_move_to(p.cr, 0, top);
    cairo_line_to(p.cr, p.w, top);
    line(p.cr, dark(c, 0.25), 4);
}

// The gold ellipse is 18 larger on each radius and painted first; the glass on top leaves it
// showing as a frame. The short white stroke is a glint at the upper left.
void mirror(const Pic& p, double cx, double cy, double rx, double ry) {
    ellipse(p.cr, cx, cy, rx + 18, ry + 18);
    paint(p.cr, kGold, 4);
    ellipse(p.cr, cx, cy, rx, ry);
    vgrad(p.cr, hex(0xe8f8ff), hex(0xb8dcf0));
    cairo_fill_preserve(p.cr);
    line(p.cr, kInk, 3);
    cairo_move_to(p.cr, cx - rx * 0.5, cy - ry * 0.3);
    cairo_line_to(p.cr, cx - rx * 0.2, cy - ry * 0.6);
    line(p.cr, kWhite, 10, 0.7);
}

void bulbs(const Pic& p, double y, int count) {
    for (int i = 0; i < count; ++i) {
        // Puts each bulb in the middle of its equal share of the width: 8 bulbs on 768 stand at
        // 48, 144 and so on, with half a gap at the ends.
        double x = p.w * (i + 0.5) / count;
        circle(p.cr, x, y, 14);
        rgrad(p.cr, kWhite, kYellow);
        cairo_fill(p.cr);
    }
}

void plant(const Pic& p, double x, double base, double s) {
    for (int i = -2; i <= 2; ++i) {
        // The two minus signs cancel, and y grows downwards, so leaves further out sit lower: the
        // middle one is centred 70 s above base, the outermost 50 s.
        ellipse(p.cr, x + i * 18 * s, base - 70 * s - std::abs(i) * -10 * s, 16 * s, 60 * s);
    }
    paint(p.cr, kGreen, 3);
    // The pot is painted after the leaves and hides their lower ends.
    roundRect(p.cr, x - 40 * s, base - 30 * s, 80 * s, 60 * s, 10 * s);
    paint(p.cr, kOrange, 3);
}

void curtains(const Pic& p, C c) {
    for (int side = 0; side < 2; ++side) {
        // One outline serves both sides: the left curtain is measured rightwards from 0, the right
        // one leftwards from the full width.
        double x0 = side ? p.w : 0, dir = side ? -1 : 1;
        cairo_move_to(p.cr, x0, 0);
        cairo_line_to(p.cr, x0 + dir * 170, 0);
        cairo_curve_to(p.cr, x0 + dir * 120, p.h * 0.3, x0 + dir * 60, p.h * 0.4, x0 + dir * 90,
                       p.h * 0.55);
        cairo_curve_to(p.cr, x0 + dir * 70, p.h * 0.7, x0 + dir * 120, p.h * 0.85, x0 + dir * 110,
                       p.h);
        cairo_line_to(p.cr, x0, p.h);
        cairo_close_path(p.cr);
        paint(p.cr, c, 4);
        // Three fold lines, drawn after the cloth and spread further apart at the top than in the
        // middle.
        for (int k = 1; k < 4; ++k) {
            cairo_move_to(p.cr, x0 + dir * 40 * k, 0);
            cairo_curve_to(p.cr, x0 + dir * 30 * k, p.h * 0.3, x0 + dir * 15 * k, p.h * 0.5,
                           x0 + dir * 25 * k, p.h);
            line(p.cr, dark(c, 0.2), 3, 0.6);
        }
    }
    // The rail comes last, over the top edges of both curtains.
    cairo_rectangle(p.cr, 0, 0, p.w, 26);
    paint(p.cr, kGold, 3);
}

// Chooses a room by a part of the file name. Much of the furniture has fixed coordinates for a
// picture 768 by 1024, while wallpaper, floor and patterns follow the real size; another size
// would leave the two out of step.
void backgroundArt(const Pic& p) {
    const std::string& n = p.a.name;
    cairo_t* cr = p.cr;
    if (has(n, "Loading")) {  // the sky over a meadow
        wallpaper(p, hex(0x6ec6ff), hex(0xd8f2ff));
        circle(cr, 640, 150, 70);
        rgrad(cr, hex(0xfff8c0), kYellow);
        cairo_fill(cr);
        // The edge of the meadow is one curve across the width; the shape is then closed along the
        // lower edge and painted over the sky.
        cairo_move_to(cr, 0, 780);
        cairo_curve_to(cr, 200, 720, 420, 760, 768, 730);
        cairo_line_to(cr, 768, 1024);
        cairo_line_to(cr, 0, 1024);
        cairo_close_path(cr);
        vgrad(cr, hex(0xa8e08a), hex(0x5fae52));
        cairo_fill(cr);
        for (int i = 0; i < 14; ++i) {
            // The remainder of i by 3 spreads the flowers over three rows, at y 850, 895 and 940.
            double x = 30 + i * 53, y = 850 + (i % 3) * 45;
            flower(cr, x, y, 12, 5, i % 2 ? kPink : kWhite, kYellow, 1.5);
        }
    } else if (has(n, "main_bg")) {  // a pink bedroom with a window
        wallpaper(p, hex(0xffd6ea), hex(0xe0c4ff));
        dots(p, kWhite, 0.35, 64, 6);
        roundRect(cr, 60, 120, 260, 300, 20);
        paint(cr, kWhite, 5);
        roundRect(cr, 78, 138, 224, 264, 12);
        vgrad(cr, hex(0x8fd3ff), hex(0xd0f0ff));
        cairo_fill(cr);
        // Both window bars go into one path, so a single stroke draws the cross.
        cairo_move_to(cr, 190, 138);
        cairo_line_to(cr, 190, 402);
        cairo_move_to(cr, 78, 270);
        cairo_line_to(cr, 302, 270);
        line(cr, kWhite, 8);
        floor(p, 860, hex(0xe8a6c8));
        // Multiplication and remainder bind alike and run from left to right, so this is (i * 38)
        // % 200: the last heart, with 228, wraps round to y 118. All hearts are filled together
        // afterwards.
        for (int i = 0; i < 7; ++i) heart(cr, 420 + (i % 3) * 110, 90 + i * 38 % 200, 16);
        source(cr, kPink, 0.5);
        cairo_fill(cr);
    } else if (has(n, "Level_Screen")) {  // a festive hall with bunting
        wallpaper(p, hex(0xfff0b8), hex(0xffbcd2));
        dots(p, kWhite, 0.3, 80, 8);
        for (int row = 0; row < 2; ++row) {
            double y = 40 + row * 60;
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, 250, y + 50, 520, y + 50, 768, y);
            line(cr, kInk, 2);
            for (int i = 0; i < 9; ++i) {
                // The flags follow the sag of the string: the middle one hangs from y + 30 and the
                // outermost from y + 14, before the 14 up to its top edge.
                double x = 40 + i * 86, yy = y + 30 - std::abs(i - 4) * 4;
                cairo_move_to(cr, x - 24, yy - 14);
                cairo_line_to(cr, x + 24, yy - 14);
                cairo_line_to(cr, x, yy + 26);
                cairo_close_path(cr);
                // The row shifts the colour number by 3, so flags above one another don't get the
                // same number.
                paint(cr, variant(i + row * 3 + 1), 2);
            }
        }
        floor(p, 900, hex(0xf2b27a));
    } else if (has(n, "Hair_I")) {  // a hair salon: tiles, a mirror, shelves
        wallpaper(p, hex(0xc4f0ff), hex(0xe8dcff));
        for (double x = 0; x < p.w; x += 96) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, p.h);
        }
        line(cr, kWhite, 3, 0.6);
        mirror(p, 384, 520, 250, 330);
        bulbs(p, 30, 8);
        roundRect(cr, 20, 170, 110, 16, 6);
        paint(cr, kGold, 2);
        for (int i = 0; i < 3; ++i) {
            // The bottles are 50 high from y 120, so they stand on the shelf, whose top is at 170.
            roundRect(cr, 30 + i * 32, 120, 26, 50, 8);
            paint(cr, variant(i + 2), 2);
        }
        floor(p, 900, hex(0xb9a0e0));
    } else if (has(n, "spa_I")) {  // a spa: mint tiles, towels, plants
        wallpaper(p, hex(0xd4fff2), hex(0xa8dcec));
        for (double y = 0; y < p.h; y += 80) {
            // Odd rows start 40 further right, half a tile, as in a brick wall. The tiles are 74
            // in a grid of 80, which leaves joints of 6.
            for (double x = (static_cast<int>(y / 80) % 2) * 40; x < p.w; x += 80) {
                roundRect(cr, x + 3, y + 3, 74, 74, 10);
            }
        }
        source(cr, kWhite, 0.25);
        cairo_fill(cr);
        plant(p, 70, 990, 1.1);
        plant(p, 700, 990, 1.1);
        for (int i = 0; i < 3; ++i) {
            roundRect(cr, 600 + i * 8, 150 + i * 36, 140, 34, 12);
            paint(cr, i % 2 ? kRose : kWhite, 3);
        }
    } else if (has(n, "Makeup_bg")) {  // a vanity with a lit mirror
        wallpaper(p, hex(0xffd8ec), hex(0xffaed0));
        // Stripes of 30 with gaps of 30, gathered into one path and filled faintly over the
        // wallpaper.
        for (double x = 0; x < p.w; x += 60) cairo_rectangle(cr, x, 0, 30, p.h);
        source(cr, kWhite, 0.18);
        cairo_fill(cr);
        // The outer frame goes first and the glass inside it second, 30 in from each side, so that
        // a border remains.
        roundRect(cr, 70, 40, 628, 860, 60);
        paint(cr, hex(0xfff0f6), 5);
        roundRect(cr, 100, 70, 568, 800, 40);
        vgrad(cr, hex(0xf4fbff), hex(0xd8eaf8));
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i) {
            // The same seven columns carry bulbs above and below, from x 90 to 678, along the
            // edges of the frame.
            circle(cr, 90 + i * 98, 40, 14);
            circle(cr, 90 + i * 98, 900, 14);
        }
        rgrad(cr, kWhite, kYellow);
        cairo_fill(cr);
        floor(p, 930, hex(0xd8a0c0));
    } else if (has(n, "DressupView_bg")) {  // a dressing room with curtains and a rail
        wallpaper(p, hex(0xf0dcff), hex(0xffd4ee));
        dots(p, kWhite, 0.3, 70, 5);
        cairo_move_to(cr, 160, 250);
        cairo_line_to(cr, 610, 250);
        line(cr, kGold, 10);
        for (int i = 0; i < 5; ++i) {
            double x = 220 + i * 85;
            // Hangers as open triangles with their tips on the rail at y 250.
            cairo_move_to(cr, x, 250);
            cairo_line_to(cr, x - 40, 300);
            cairo_line_to(cr, x + 40, 300);
            cairo_close_path(cr);
            line(cr, kInk, 3);
        }
        // The curtains reach the lower edge, so the floor is painted after them and covers the
        // hems.
        curtains(p, hex(0xe07ab0));
        floor(p, 930, hex(0xc9a0e8));
    } else if (has(n, "boy_dressup")) {  // a photo studio: backdrop, lamps, floor
        wallpaper(p, hex(0xd2e6ff), hex(0xa8c4f4));
        circle(cr, 384, 430, 330);
        source(cr, kWhite, 0.28);
        cairo_fill(cr);
        // The same lamp twice, at x 78 and 690: first the stand, then the shade over its upper
        // end.
        for (int side = 0; side < 2; ++side) {
            double x = side ? 690 : 78;
            cairo_move_to(cr, x, 420);
            cairo_line_to(cr, x, 930);
            line(cr, kInk, 6);
            cairo_move_to(cr, x - 50, 300);
            cairo_line_to(cr, x + 50, 300);
            cairo_line_to(cr, x + 30, 420);
            cairo_line_to(cr, x - 30, 420);
            cairo_close_path(cr);
            paint(cr, hex(0x606a8a), 3);
        }
        floor(p, 900, hex(0x9aa6d8));
        // The remainder scatters the sparkles without random numbers, so each run gives the same
        // picture: the offsets begin 0, 53, 106, 19.
        for (int i = 0; i < 9; ++i) sparkle(cr, 60 + i * 85, 120 + (i * 53) % 140, 14, kWhite, 0.8);
    } else if (has(n, "mahendi_bg")) {  // a warm room with a rug of patterns
        wallpaper(p, hex(0xffe6b8), hex(0xffb884));
        for (double y = 60; y < p.h; y += 160) {
            // Every second row is shifted by 80, half the spacing.
            for (double x = 60 + (static_cast<int>(y / 160) % 2) * 80; x < p.w; x += 160) {
                flower(cr, x, y, 26, 8, hex(0xffd0a0), hex(0xffa860), 0);
            }
        }
        cairo_rectangle(cr, 0, 0, p.w, 24);
        cairo_rectangle(cr, 0, p.h - 24, p.w, 24);
        paint(cr, hex(0xd8642c), 0);
    } else {
        // A background whose name matches nothing above still gets a plain gradient.
        wallpaper(p, kSky, kRose);
    }
}

// ------------------------------------------------------------------------------------------
// Buttons and their icons.

void iconPath(const Pic& p, std::string_view kind, double cx, double cy, double s) {
    // Draws one icon centred on (cx, cy), with s as its rough size; all measures are shares of s.
    // An empty or unknown kind draws nothing, which the buttons rely on when they want a bare
    // plate.
    cairo_t* cr = p.cr;
    // Outlines grow with the icon but don't fall below 2: size 100 gives 9, size 20 gives 2 and
    // not 1.8.
    const double lw = std::max(2.0, s * 0.09);
    auto done = [&](C c) { paint(cr, c, lw); };
    if (kind == "play") {
        cairo_move_to(cr, cx - s * 0.35, cy - s * 0.5);
        cairo_line_to(cr, cx + s * 0.5, cy);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.5);
        cairo_close_path(cr);
        done(kWhite);
    } else if (kind == "next" || kind == "prev" || kind == "up" || kind == "down") {
        // One arrow pointing right is turned into all four directions. Cairo keeps path points in
        // device space, so restoring the context before painting undoes the turn without moving
        // the arrow.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, kind == "next"   ? 0
                         : kind == "prev" ? kPi
                         : kind == "up"   ? -kPi / 2
                                          : kPi / 2);
        cairo_move_to(cr, -s * 0.45, -s * 0.18);
        cairo_line_to(cr, 0, -s * 0.18);
        cairo_line_to(cr, 0, -s * 0.45);
        cairo_line_to(cr, s * 0.5, 0);
        cairo_line_to(cr, 0, s * 0.45);
        cairo_line_to(cr, 0, s * 0.18);
        cairo_line_to(cr, -s * 0.45, s * 0.18);
        cairo_close_path(cr);
        cairo_restore(cr);
        done(kWhite);
    } else if (kind == "home") {
        cairo_move_to(cr, cx, cy - s * 0.5);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.34, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.34, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.34, cy - s * 0.02);
        cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
        cairo_close_path(cr);
        done(kWhite);
        // The door, painted over the finished house.
        roundRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.33, s * 0.05);
        done(kOrange);
    } else if (kind == "gear") {
        // Eight points with an inner radius close to the outer one make the star look like a cog.
        star(cr, cx, cy, s * 0.5, s * 0.36, 8, 0);
        done(kWhite);
        circle(cr, cx, cy, s * 0.16);
        done(hex(0x9aa0b0));
    } else if (kind == "menu") {
        for (int i = -1; i <= 1; ++i)
            roundRect(cr, cx - s * 0.4, cy + i * s * 0.3 - s * 0.08, s * 0.8, s * 0.16, s * 0.08);
        done(kWhite);
    } else if (kind == "soundon" || kind == "soundoff") {
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.15);
        cairo_line_to(cr, cx + s * 0.1, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.45);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.15);
        cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
        cairo_close_path(cr);
        done(kWhite);
        if (kind == "soundon") {
            for (int i = 1; i <= 2; ++i) {
                // Starts each sound wave afresh; otherwise a line would join the end of one arc to
                // the start of the next.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + s * 0.1, cy, s * 0.2 * i, -0.9, 0.9);
            }
            line(cr, kWhite, lw * 1.3);
        } else {
            // The muted speaker has a red cross in the place of the waves.
            cairo_move_to(cr, cx + s * 0.22, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.52, cy + s * 0.2);
            cairo_move_to(cr, cx + s * 0.52, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.2);
            line(cr, hex(0xe84a4a), lw * 1.5);
        }
    } else if (kind == "share") {
        circle(cr, cx + s * 0.3, cy - s * 0.32, s * 0.15);
        circle(cr, cx - s * 0.32, cy, s * 0.15);
        circle(cr, cx + s * 0.3, cy + s * 0.32, s * 0.15);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.32);
        cairo_line_to(cr, cx - s * 0.32, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.32);
        source(cr, kWhite);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    } else if (kind == "more") {
        for (int i = 0; i < 4; ++i) {
            // Four tiles in a grid: the remainder by 2 gives the column, the whole division by 2
            // the row.
            roundRect(cr, cx - s * 0.42 + (i % 2) * s * 0.46, cy - s * 0.42 + (i / 2) * s * 0.46,
                      s * 0.38, s * 0.38, s * 0.08);
        }
        done(kWhite);
    } else if (kind == "rate") {
        star(cr, cx, cy + s * 0.04, s * 0.52, s * 0.22, 5);
        done(kYellow);
    } else if (kind == "video") {
        roundRect(cr, cx - s * 0.48, cy - s * 0.3, s * 0.66, s * 0.6, s * 0.1);
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.5, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.05);
        cairo_close_path(cr);
        done(kWhite);
    } else if (kind == "camera") {
        roundRect(cr, cx - s * 0.5, cy - s * 0.3, s, s * 0.7, s * 0.12);
        roundRect(cr, cx - s * 0.2, cy - s * 0.42, s * 0.4, s * 0.2, s * 0.06);
        done(kWhite);
        circle(cr, cx, cy + s * 0.05, s * 0.22);
        done(hex(0x4a5a7a));
        circle(cr, cx - s * 0.06, cy - s * 0.02, s * 0.06);
        flat(cr, kWhite);
    } else if (kind == "close") {
        // Drawn twice, since the first stroke uses up the path: ink 0.26 s wide, then white 0.16 s
        // wide, which leaves a rim of 0.05 s on each side.
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        line(cr, kInk, s * 0.26);
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        line(cr, kWhite, s * 0.16);
    } else if (kind == "globe") {
        circle(cr, cx, cy, s * 0.45);
        done(hex(0x6ad0ff));
        ellipse(cr, cx, cy, s * 0.2, s * 0.45);
        cairo_move_to(cr, cx - s * 0.45, cy);
        cairo_line_to(cr, cx + s * 0.45, cy);
        line(cr, kInk, lw * 0.7);
    } else if (kind == "info") {
        circle(cr, cx, cy - s * 0.3, s * 0.09);
        roundRect(cr, cx - s * 0.08, cy - s * 0.12, s * 0.16, s * 0.5, s * 0.06);
        done(kWhite);
    } else if (kind == "comb") {
        // The first pass draws the whole comb in ink and wider by two line widths, the second in
        // white at its real width. One line width of ink remains around it, with no ink lines
        // where teeth and back meet.
        for (int pass = 0; pass < 2; ++pass) {
            const C c = pass ? kWhite : kInk;
            const double extra = pass ? 0 : lw * 2;
            cairo_move_to(cr, cx - s * 0.42, cy - s * 0.22);
            cairo_line_to(cr, cx + s * 0.42, cy - s * 0.22);
            line(cr, c, s * 0.18 + extra);
            for (int i = 0; i < 7; ++i) {
                cairo_move_to(cr, cx - s * 0.36 + i * s * 0.12, cy - s * 0.2);
                cairo_line_to(cr, cx - s * 0.36 + i * s * 0.12, cy + s * 0.3);
            }
            line(cr, c, s * 0.05 + extra);
        }
    } else if (kind == "gift") {
        // Box, band and then a heart as the bow, each over the one before.
        roundRect(cr, cx - s * 0.4, cy - s * 0.15, s * 0.8, s * 0.55, s * 0.06);
        done(kPink);
        cairo_rectangle(cr, cx - s * 0.08, cy - s * 0.15, s * 0.16, s * 0.55);
        done(kYellow);
        heart(cr, cx, cy - s * 0.3, s * 0.18);
        done(kYellow);
    }
}

void roundButton(const Pic& p, C c, std::string_view icon) {
    cairo_t* cr = p.cr;
    // The radius is kept below half the shorter side, to leave room for the outline and for the
    // shift of the shadow.
    const double r = std::min(p.w, p.h) / 2 - p.lw() - 1;
    // The darker disc sits a little lower than the face drawn next, so only a crescent of it shows
    // below, like the edge of a raised button.
    circle(cr, p.w / 2, p.h / 2 + p.lw() * 0.6, r);
    flat(cr, dark(c, 0.35), 0.8);
    circle(cr, p.w / 2, p.h / 2 - p.lw() * 0.3, r);
    rgrad(cr, light(c, 0.5), c);
    cairo_fill_preserve(cr);
    line(cr, kInk, p.lw());
    // A faint white ellipse in the upper half as gloss; the icon is drawn after it and stays
    // clear.
    ellipse(cr, p.w / 2 - r * 0.2, p.h / 2 - r * 0.55, r * 0.45, r * 0.2);
    flat(cr, kWhite, 0.35);
    iconPath(p, icon, p.w / 2, p.h / 2, r * 1.05);
}

// Draws a raised plate with an icon, a text, both or neither. Each is centred when alone; together
// the icon moves up to 36 % of the height and shrinks, and the text goes to 74 %.
void boxButton(const Pic& p, C c, std::string_view icon, std::string_view text) {
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    // The shadow has the same shape as the face but starts 0.6 line widths lower.
    roundRect(cr, lw, lw * 1.6, p.w - 2 * lw, p.h - 2.6 * lw, std::min(p.w, p.h) * 0.25);
    flat(cr, dark(c, 0.35), 0.8);
    roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2.6 * lw, std::min(p.w, p.h) * 0.25);
    vgrad(cr, light(c, 0.45), c);
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
    if (!icon.empty()) {
        double s = std::min(p.w, p.h) * (text.empty() ? 0.62 : 0.42);
        iconPath(p, icon, p.w / 2, text.empty() ? p.h / 2 - lw * 0.8 : p.h * 0.36, s);
    }
    if (!text.empty()) {
        label(cr, text, p.w / 2, icon.empty() ? p.h / 2 - lw : p.h * 0.74, p.w * 0.8,
              p.h * (icon.empty() ? 0.4 : 0.24), kWhite);
    }
}

// The languages, in the manifest's order: their own names, and a title in their script.
struct LanguageText {
    // Shown on the language button; the title below goes on the title picture of the same number.
    const char* name;
    const char* title;
};
constexpr LanguageText kLanguages[] = {
    {.name = "العربية", .title = "صالون التجميل"},
    {.name = "中文", .title = "美容沙龙"},
    {.name = "English", .title = "Beauty Salon"},
    {.name = "Français", .title = "Salon de beauté"},
    {.name = "Deutsch", .title = "Schönheitssalon"},
    {.name = "हिन्दी", .title = "ब्यूटी सैलून"},
    {.name = "Português", .title = "Salão de beleza"},
    {.name = "日本語", .title = "ビューティーサロン"},
    {.name = "한국어", .title = "뷰티 살롱"},
    {.name = "Русский", .title = "Салон красоты"},
    {.name = "Español", .title = "Salón de belleza"},
};
// Numbers start at 1 and are clamped, so 0 gives the first row and 12 the last. The upper limit is
// written out and must follow the length of the table.
const LanguageText& language(int n) {
    return kLanguages[static_cast<size_t>(std::clamp(n, 1, 11) - 1)];
}

// Draws the button whose part occurs in the file name. Returns false with nothing drawn when no
// rule matches, and the caller then paints a plain plate.
bool buttonArt(const Pic& p) {
    const std::string& n = p.a.name;
    struct Row {
        const char* part;
        uint32_t colour;
        const char* icon;
        bool round;
    };
    // Tried from top to bottom, so a part that is contained in another one has to come after it.
    // The spellings follow the file names, where "Level_Next" and "Level-next" are two different
    // parts.
    static constexpr Row kButtons[] = {
        {.part = "Play-Button", .colour = 0x3cc05a, .icon = "play", .round = false},
        {.part = "Multi_Button", .colour = 0x3a9cff, .icon = "globe", .round = true},
        {.part = "video_ads", .colour = 0xff5c5c, .icon = "video", .round = true},
        {.part = "Description", .colour = 0x3a9cff, .icon = "info", .round = true},
        {.part = "PopUp_Close", .colour = 0xff5c5c, .icon = "close", .round = true},
        {.part = "Setting_close", .colour = 0xff5c5c, .icon = "close", .round = true},
        {.part = "Home-Button", .colour = 0xff8a3c, .icon = "home", .round = true},
        {.part = "Level_Next", .colour = 0x3cc05a, .icon = "next", .round = true},
        {.part = "Level_Previous", .colour = 0x3cc05a, .icon = "prev", .round = true},
        {.part = "Level-next", .colour = 0x3cc05a, .icon = "next", .round = true},
        {.part = "Level-pre", .colour = 0x3cc05a, .icon = "prev", .round = true},
        {.part = "Sidepanel_Next", .colour = 0xb07ad8, .icon = "down", .round = false},
        {.part = "Sidepanel_Prev", .colour = 0xb07ad8, .icon = "up", .round = false},
        {.part = "down_panal_next", .colour = 0x3cc05a, .icon = "next", .round = false},
        {.part = "down_panal_back", .colour = 0x3cc05a, .icon = "prev", .round = false},
        {.part = "mahendi_pnl-left", .colour = 0xff8a3c, .icon = "prev", .round = false},
        {.part = "mahendi_pnl-right", .colour = 0xff8a3c, .icon = "next", .round = false},
        {.part = "mahendi_pnl-up", .colour = 0xff8a3c, .icon = "up", .round = false},
        {.part = "mahendi_pnl-dwn", .colour = 0xff8a3c, .icon = "down", .round = false},
        {.part = "Setting-Button", .colour = 0x8a8fa8, .icon = "gear", .round = true},
        {.part = "Menu-Button", .colour = 0xb07ad8, .icon = "menu", .round = true},
        {.part = "Sound-On", .colour = 0x2fb36a, .icon = "soundon", .round = true},
        {.part = "Sound-Off", .colour = 0x9a9aa8, .icon = "soundoff", .round = true},
        {.part = "Share-Button", .colour = 0x3a9cff, .icon = "share", .round = true},
        {.part = "More.png", .colour = 0xff7aa8, .icon = "more", .round = true},
        {.part = "btn_more_games", .colour = 0xff7aa8, .icon = "more", .round = true},
        {.part = "Rate-Us", .colour = 0xf0a020, .icon = "rate", .round = true},
        {.part = "Camera-Button", .colour = 0x3a9cff, .icon = "camera", .round = true},
        {.part = "hairstyle_button", .colour = 0xc060e0, .icon = "comb", .round = true},
    };
    for (const Row& r : kButtons) {
        if (!has(n, r.part)) continue;
        if (r.round) {
            roundButton(p, hex(r.colour), r.icon);
        } else {
            boxButton(p, hex(r.colour), r.icon, "");
        }
        return true;
    }
    // Wide plates with the share icon in the square at the left end and the text to the right of
    // it.
    for (const auto& [part, colour, text] : {std::tuple{"FaceBook_sharing", 0x3b5998u, "Share"},
                                             std::tuple{"Twitter_sharing", 0x1da1f2u, "Post"}}) {
        if (!has(n, part)) continue;
        boxButton(p, hex(colour), "", "");
        iconPath(p, "share", p.h * 0.5, p.h / 2 - 3, p.h * 0.5);
        label(p.cr, text, p.w * 0.62, p.h / 2 - 3, p.w * 0.5, p.h * 0.42, kWhite);
        return true;
    }
    // Both parts are needed, as "Language_" also begins the names of title pictures.
    if (has(n, "Language_") && has(n, "_dunecrest")) {
        boxButton(p, variant(p.n), "", "");
        label(p.cr, language(p.n).name, p.w / 2, p.h / 2 - 4, p.w * 0.8, p.h * 0.42, kWhite);
        return true;
    }
    // A plain round plate with a henna flower in the middle. The origin is moved to the centre of
    // the button, so the petals need only their offsets.
    if (has(n, "hand_mahendi_btn") || has(n, "Leg_mahendi_btn")) {
        roundButton(p, hex(0xe07a3c), "");
        cairo_save(p.cr);
        cairo_translate(p.cr, p.w / 2, p.h / 2);
        cairo_new_path(p.cr);
        // Eight rings, 45 degrees apart, are stroked and not filled, so their overlaps show as a
        // pattern.
        for (int i = 0; i < 8; ++i) {
            double t = i * kPi / 4;
            ellipse(p.cr, std::cos(t) * p.w * 0.18, std::sin(t) * p.w * 0.18, p.w * 0.07,
                    p.w * 0.07);
        }
        line(p.cr, kHenna, p.lw());
        circle(p.cr, 0, 0, p.w * 0.09);
        line(p.cr, kHenna, p.lw());
        cairo_restore(p.cr);
        return true;
    }
    if (has(n, "pocha_btn")) {
        roundButton(p, hex(0xe07a3c), "");
        // A thick gold ring as a bracelet; the four-pointed gem is painted after it, on its upper
        // edge.
        circle(p.cr, p.w / 2, p.h / 2 + 6, p.w * 0.22);
        line(p.cr, kGold, p.lw() * 2);
        star(p.cr, p.w / 2, p.h / 2 - p.w * 0.17, p.w * 0.09, p.w * 0.04, 4);
        paint(p.cr, hex(0xff4a8a), 2);
        return true;
    }
    if (has(n, "DownTool_Btn")) {
        boxButton(p, variant(p.n + 3), "", "");
        // The caption uses underscores for spaces: "Face_Wash" is drawn as "Face Wash".
        std::string cap = p.a.attr("caption");
        std::replace(cap.begin(), cap.end(), '_', ' ');
        label(p.cr, cap, p.w / 2, p.h / 2 - 3, p.w * 0.82, p.h * 0.36, kWhite);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------
// Titles, activity tiles and promotions.

void ribbon(const Pic& p, C c) {
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    const double w = p.w, h = p.h;
    for (int side = 0; side < 2; ++side) {
        // Both tails come from one set of measures, run rightwards from the left edge or leftwards
        // from the right one.
        double x = side ? w - lw : lw, dir = side ? -1 : 1;
        cairo_move_to(cr, x, h * 0.35);
        cairo_line_to(cr, x + dir * w * 0.16, h * 0.35);
        cairo_line_to(cr, x + dir * w * 0.16, h * 0.88);
        cairo_line_to(cr, x, h * 0.88);
        // This point lies further in than the two corners and cuts the notch into the tail's end.
        cairo_line_to(cr, x + dir * w * 0.06, h * 0.62);
        cairo_close_path(cr);
        paint(cr, dark(c, 0.2), lw);
    }
    // The band is painted after the tails. It starts at 0.1 of the width while the tails reach to
    // 0.16, so their inner ends vanish behind it.
    cairo_move_to(cr, w * 0.1, h * 0.18);
    cairo_curve_to(cr, w * 0.35, h * 0.08, w * 0.65, h * 0.08, w * 0.9, h * 0.18);
    cairo_line_to(cr, w * 0.9, h * 0.76);
    cairo_curve_to(cr, w * 0.65, h * 0.66, w * 0.35, h * 0.66, w * 0.1, h * 0.76);
    cairo_close_path(cr);
    paint(cr, c, lw);
}

// Links a part of a file name to the caption and colour of an activity.
struct Activity {
    const char* part;
    const char* name;
    uint32_t colour;
};
// Several parts may lead to one activity, and the first match counts. The names are more than
// captions: activityPicture compares them as text to choose its drawing, so a changed name has to
// be changed there too.
constexpr Activity kActivities[] = {
    {.part = "Hand-wash", .name = "Hair Spa", .colour = 0x3aa8e8},
    {.part = "Hairspa", .name = "Hair Spa", .colour = 0x3aa8e8},
    {.part = "Spa-", .name = "Face Spa", .colour = 0x2ec4a6},
    {.part = "Spa_Btn", .name = "Face Spa", .colour = 0x2ec4a6},
    {.part = "Makeup", .name = "Makeup", .colour = 0xff5c8a},
    {.part = "hand_mahendi", .name = "Hand Mehendi", .colour = 0xe07a3c},
    {.part = "handmahendi", .name = "Hand Mehendi", .colour = 0xe07a3c},
    {.part = "Leg_mahendi", .name = "Leg Mehendi", .colour = 0xd0602c},
    {.part = "legmahendi", .name = "Leg Mehendi", .colour = 0xd0602c},
    {.part = "GirlDress", .name = "Dress Up", .colour = 0xb05ce0},
    {.part = "Dressup-", .name = "Dress Up", .colour = 0xb05ce0},
    {.part = "Boy", .name = "Boy Dress Up", .colour = 0x3a86ff},
    {.part = "Couple_Photo", .name = "Photo Shoot", .colour = 0xf0a020},
    {.part = "photoshoot", .name = "Photo Shoot", .colour = 0xf0a020},
};
// The pointer goes into the constant table and stays valid. Null means no activity; callers then
// use pink and draw no picture.
const Activity* activityOf(std::string_view name) {
    for (const Activity& a : kActivities) {
        if (has(name, a.part)) return &a;
    }
    return nullptr;
}

// A small picture of the activity inside a tile.
void activityPicture(const Pic& p, const Activity& act, double cx, double cy, double s) {
    cairo_t* cr = p.cr;
    const double lw = std::max(2.0, s * 0.03);
    std::string_view name = act.name;
    // Every tile shows the girl's or boy's face in the middle.
    const bool boy = name == "Boy Dress Up";
    // The two mehendi tiles show a hand or a leg instead of a face and return early.
    if (name == "Hand Mehendi" || name == "Leg Mehendi") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        if (name == "Hand Mehendi") {
            for (int i = 0; i < 4; ++i) {
                double fx = -s * 0.27 + i * s * 0.18;
                // The two middle fingers begin higher than the outer ones: at -0.51 s against
                // -0.43 s. The palm and wrist join the same path, so everything is painted as one
                // skin shape.
                roundRect(cr, fx - s * 0.07, -s * 0.55 + std::abs(i - 1.5) * s * 0.08, s * 0.14,
                          s * 0.6, s * 0.07);
            }
            ellipse(cr, 0, s * 0.12, s * 0.36, s * 0.34);
            roundRect(cr, -s * 0.22, s * 0.2, s * 0.44, s * 0.5, s * 0.1);
            paint(cr, kSkin, lw);
            flower(cr, 0, s * 0.1, s * 0.17, 8, kSkin, kSkin, 0);
            for (int i = 0; i < 8; ++i) {
                double t = i * kPi / 4;
                ellipse(cr, std::cos(t) * s * 0.1, s * 0.1 + std::sin(t) * s * 0.1, s * 0.05,
                        s * 0.05);
            }
            line(cr, kHenna, lw);
        } else {
            // The outline runs down the back of the leg, round the foot and up the front. It isn't
            // closed, as the top is the cut edge.
            cairo_move_to(cr, -s * 0.12, -s * 0.6);
            cairo_curve_to(cr, -s * 0.15, 0, -s * 0.15, s * 0.2, -s * 0.2, s * 0.35);
            cairo_curve_to(cr, -s * 0.25, s * 0.55, s * 0.45, s * 0.6, s * 0.5, s * 0.45);
            cairo_curve_to(cr, s * 0.5, s * 0.35, s * 0.2, s * 0.3, s * 0.15, s * 0.2);
            cairo_curve_to(cr, s * 0.12, 0, s * 0.15, -s * 0.4, s * 0.15, -s * 0.6);
            paint(cr, kSkin, lw);
            // Four rings down the shin, 0.17 s apart.
            for (int i = 0; i < 4; ++i) circle(cr, 0, -s * 0.35 + i * s * 0.17, s * 0.06);
            line(cr, kHenna, lw);
        }
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on, coordinates are for a face drawn at size 300, whatever size the tile needs.
    cairo_scale(cr, s / 300, s / 300);
    // Cairo scales line widths too, so the width is divided by the same factor. At s 150, a width
    // of 4.5 becomes 9 and is drawn at half of that.
    const double l = lw * 300 / s;
    // Hair behind, head, face.
    if (!boy) {
        // The long hair is painted before the head, so it shows only around it; the boy has none
        // behind.
        ellipse(cr, 0, 10, 150, 170);
        paint(cr, kHair, l);
    }
    ellipse(cr, 0, 20, 112, 130);
    paint(cr, kSkin, l);
    if (boy) {
        // The hair over the forehead comes after the head and covers its upper part.
        cairo_move_to(cr, -115, 0);
        cairo_curve_to(cr, -130, -150, 130, -150, 115, 0);
        cairo_curve_to(cr, 60, -70, -40, -80, -115, 0);
        paint(cr, kBoyHair, l);
    } else {
        cairo_move_to(cr, -120, 10);
        cairo_curve_to(cr, -130, -150, 130, -150, 120, 10);
        cairo_curve_to(cr, 80, -60, -20, -90, -120, 10);
        paint(cr, kHair, l);
    }
    // The step of 2 gives -1 and 1 only, one pass for each side of the face: eye, glint and cheek.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 45, 30, 18, 22);
        flat(cr, kInk);
        circle(cr, side * 45 - 5, 23, 6);
        flat(cr, kWhite);
        ellipse(cr, side * 70, 75, 22, 12);
        flat(cr, kCheek, 0.6);
    }
    cairo_new_sub_path(cr);
    // Angles run clockwise on the screen, as y points down, so this is the lower part of the
    // circle: a smile.
    cairo_arc(cr, 0, 80, 30, 0.3, kPi - 0.3);
    line(cr, boy ? kInk : kLip, l * 1.2);
    if (name == "Hair Spa") {
        // Foam along the top of the head, every second bubble 25 higher, with water drops above
        // it.
        for (int i = 0; i < 7; ++i) circle(cr, -120 + i * 40, -110 - (i % 2) * 25, 26);
        paintRound(cr, kWhite, l);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, -120 + i * 60, -190 + (i % 2) * 20, 8, 14);
        }
        paint(cr, kSky, l * 0.6);
    } else if (name == "Face Spa") {
        // Cucumber slices over both eyes, at the eyes' own centres and larger than them; the
        // headband follows.
        for (int side = -1; side <= 1; side += 2) {
            circle(cr, side * 45, 30, 34);
            paintRound(cr, kGreen, l);
            circle(cr, side * 45, 30, 24);
            flat(cr, kMint);
        }
        roundRect(cr, -150, -140, 300, 70, 30);
        paint(cr, kWhite, l);
    } else if (name == "Makeup") {
        // The lipstick is drawn upright around its own origin and tilted by half a radian, inside
        // a nested save so that the face's scale remains.
        cairo_save(cr);
        cairo_translate(cr, 140, -60);
        cairo_rotate(cr, 0.5);
        roundRect(cr, -16, -20, 32, 150, 10);
        paint(cr, kGold, l);
        roundRect(cr, -16, -70, 32, 55, 14);
        paint(cr, kLip, l);
        cairo_restore(cr);
    } else if (name == "Dress Up" || name == "Boy Dress Up" || name == "Photo Shoot") {
        // Shoulders and clothes for the dressing and photo tiles; the photo tile adds a camera at
        // the upper right.
        cairo_move_to(cr, -80, 150);
        cairo_curve_to(cr, -40, 130, 40, 130, 80, 150);
        cairo_line_to(cr, 130, 240);
        cairo_line_to(cr, -130, 240);
        cairo_close_path(cr);
        paint(cr, boy ? kBlue : kPurple, l);
        if (name == "Photo Shoot") {
            cairo_save(cr);
            cairo_translate(cr, 120, -120);
            roundRect(cr, -50, -32, 100, 70, 12);
            paint(cr, hex(0x505a78), l);
            circle(cr, 0, 3, 20);
            paintRound(cr, kSky, l);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

// Goes from the special titles to the general one. Each special case returns, so the activity
// ribbon at the end serves all remaining names.
void titleArt(const Pic& p) {
    const std::string& n = p.a.name;
    const Activity* act = activityOf(n);
    if (has(n, "Language_title")) {
        // The asset's number picks the ribbon colour and the language alike.
        ribbon(p, variant(p.n));
        label(p.cr, "Quillane", p.w / 2, p.h * 0.33, p.w * 0.56, p.h * 0.26, kYellow);
        label(p.cr, language(p.n).title, p.w / 2, p.h * 0.56, p.w * 0.6, p.h * 0.18, kWhite);
        return;
    }
    if (has(n, "Brambleway")) {
        ribbon(p, kPurple);
        label(p.cr, "Brambleway", p.w / 2, p.h * 0.45, p.w * 0.6, p.h * 0.3, kWhite);
        return;
    }
    if (has(n, "Loading-")) {  // the frames add a dot each
        roundRect(p.cr, p.lw(), p.lw(), p.w - 2 * p.lw(), p.h - 2 * p.lw(), p.h / 2);
        paint(p.cr, kPink, p.lw());
        label(p.cr, "Loading", p.w * 0.42, p.h / 2, p.w * 0.56, p.h * 0.5, kWhite);
        for (int i = 0; i < 3; ++i) {
            circle(p.cr, p.w * (0.76 + i * 0.07), p.h * 0.62, p.h * 0.06);
            // The number of filled dots goes round with the frame: frame 1 has none, frame 4 all
            // three, frame 5 none again. Dots still to come are drawn as outlines.
            if (i < (p.n - 1) % 4) {
                paint(p.cr, kWhite, p.lw() * 0.5);
            } else {
                line(p.cr, kWhite, p.lw() * 0.5, 0.8);
            }
        }
        return;
    }
    // Activity titles: three frames of one ribbon, the sparkles moving.
    C c = act ? hex(act->colour) : kPink;
    ribbon(p, c);
    // Without an activity the text is empty and label draws nothing, which leaves a bare pink
    // ribbon.
    label(p.cr, act ? act->name : "", p.w / 2, p.h * 0.45, p.w * 0.62, p.h * 0.36, kWhite);
    for (int i = 0; i < 3; ++i) {
        // Each frame moves the phase on by 0.7, and the sparkles are 2.1 apart, about a third of a
        // turn, so they don't rise and fall together.
        double t = (p.n - 1) * 0.7 + i * 2.1;
        sparkle(p.cr, p.w * (0.2 + 0.3 * i), p.h * (0.2 + 0.1 * std::sin(t)), p.h * 0.09, kWhite);
    }
}

// Builds a tile from back to front: shadow, coloured plate, light window, activity picture, corner
// sparkles and caption.
void tileArt(const Pic& p) {
    const std::string& n = p.a.name;
    const Activity* act = activityOf(n);
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    C c = act ? hex(act->colour) : kPink;
    // The frames of one tile pulse their glow.
    const double glow = 0.5 + 0.5 * std::sin((p.n - 1) * kPi / 4);
    // Same size as the plate painted next but one line width lower, so a dark strip stays visible
    // at its lower edge.
    roundRect(cr, lw, lw * 2, p.w - 2 * lw, p.h - 3 * lw, 48);
    flat(cr, dark(c, 0.4), 0.8);
    roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 3 * lw, 48);
    vgrad(cr, light(c, 0.55), c);
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
    // The window takes the upper 68 % of the tile; the caption is centred at 85 %, below it.
    roundRect(cr, 26, 26, p.w - 52, p.h * 0.68, 34);
    vgrad(cr, kWhite, light(c, 0.75));
    cairo_fill_preserve(cr);
    line(cr, kInk, lw * 0.7);
    if (act) activityPicture(p, *act, p.w / 2, p.h * 0.41, p.h * 0.55);
    for (int i = 0; i < 4; ++i) {
        // One sparkle near each corner of the window. Glow repeats every 8 frames: 0.5 in frame 1,
        // 1 in frame 3 and 0 in frame 7, so the radius swings between 14 and 22.
        sparkle(cr, 50 + (i % 2) * (p.w - 100), 50 + (i / 2) * (p.h * 0.6), 14 + 8 * glow, kWhite,
                0.6 + 0.4 * glow);
    }
    std::string name = act ? act->name : "";
    // The boy's outfits and the photo backdrops number their tiles.
    for (const char* part : {"Boy", "Couple_Photo"}) {
        // Takes the digits that directly follow the part. "LevelScreen_Boy10_Dress_Btn8.png"
        // becomes "Boy Dress Up 10"; the 8 is left out, because the reading stops at the
        // underscore.
        size_t at = n.find(part);
        if (at == std::string::npos) continue;
        size_t d = at + std::string_view(part).size();
        std::string num;
        while (d < n.size() && std::isdigit(static_cast<unsigned char>(n[d]))) num += n[d++];
        // A name without digits there keeps the plain caption.
        if (!num.empty()) name += " " + num;
    }
    label(cr, name, p.w / 2, p.h * 0.85, p.w * 0.84, p.h * 0.13, kWhite);
}

void promoArt(const Pic& p) {
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    // "FrostLily.png": "Frost Lily".
    std::string name;
    const std::string& file = p.a.name;
    // Leaves out the last four characters, the ".png". Adding 4 to i, and not taking 4 from the
    // unsigned size, avoids a wrap round for shorter names.
    for (size_t i = 0; i + 4 < file.size(); ++i) {
        // A space goes before each capital but the first character.
        if (i > 0 && std::isupper(static_cast<unsigned char>(file[i]))) name += ' ';
        name += file[i];
    }
    // The colour depends only on the length of the spaced name, 10 for "Frost Lily", so it stays
    // the same from run to run but may change when the file is renamed.
    const C c = variant(static_cast<int>(name.size()));
    roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, 48);
    vgrad(cr, light(c, 0.5), c);
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
    star(cr, p.w / 2, p.h * 0.4, p.w * 0.3, p.w * 0.14, 5);
    paintRound(cr, kYellow, lw);
    // The gift is painted over the middle of the star.
    iconPath(p, "gift", p.w / 2, p.h * 0.42, p.w * 0.26);
    label(cr, name, p.w / 2, p.h * 0.8, p.w * 0.8, p.h * 0.14, kWhite);
    label(cr, "New game", p.w / 2, p.h * 0.1 + 10, p.w * 0.5, p.h * 0.08, kYellow);
}

// ------------------------------------------------------------------------------------------
// Panels.

void panelArt(const Pic& p) {
    // Two named panels come first and return. All other names get a general panel whose gradient
    // and corners follow its proportions.
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    const std::string& n = p.a.name;
    if (has(n, "IPhone")) {  // a rose-gold phone around the snapshot
        // The speaker bar and camera at the top and the ring at the bottom are placed from the
        // edges, so they keep their sizes when the panel's height changes.
        roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, 110);
        vgrad(cr, hex(0xf8d0c4), hex(0xe0a090));
        cairo_fill_preserve(cr);
        line(cr, kInk, 5);
        roundRect(cr, p.w / 2 - 60, 28, 120, 12, 6);
        flat(cr, kInk, 0.6);
        circle(cr, p.w / 2, 56, 10);
        flat(cr, kInk, 0.6);
        circle(cr, p.w / 2, p.h - 36, 26);
        line(cr, kInk, 4, 0.6);
        return;
    }
    if (has(n, "popup")) {  // a board with a bow
        roundRect(cr, lw, 40, p.w - 2 * lw, p.h - 50, 60);
        vgrad(cr, hex(0xfff4fb), hex(0xf2d4ff));
        cairo_fill_preserve(cr);
        line(cr, kInk, lw);
        // An inner frame and four hearts, set in from the edge of the board.
        roundRect(cr, 26, 66, p.w - 52, p.h - 102, 44);
        line(cr, kPink, 6, 0.7);
        for (int i = 0; i < 4; ++i)
            heart(cr, 60 + (i % 2) * (p.w - 120), 90 + (i / 2) * (p.h - 130), 14);
        flat(cr, kPink, 0.8);
        return;
    }
    const bool tall = p.h > p.w;
    roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, std::min(p.w, p.h) * 0.22);
    if (tall) {
        // An upright panel is shaded from left to right, across its narrow side, which is why it
        // builds its own gradient.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.88, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.82, 0.70, 0.96, 0.95);
        cairo_set_source(cr, g);
        // The context took its own reference when the source was set, so this one can be given up
        // before the fill.
        cairo_pattern_destroy(g);
    } else {
        vgrad(cr, hex(0xf6e8ff), hex(0xcfaef0), 0.95);
    }
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
    roundRect(cr, lw * 3, lw * 3, p.w - 6 * lw, p.h - 6 * lw, std::min(p.w, p.h) * 0.18);
    // Cairo copies the dash lengths during the call, so a temporary array is enough.
    cairo_set_dash(cr, std::array<double, 2>{lw * 2, lw * 2}.data(), 2, 0);
    line(cr, kWhite, lw * 0.8, 0.8);
    // The dash pattern is part of the context's state and would otherwise apply to later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// ------------------------------------------------------------------------------------------
// Tools.

void bottle(const Pic& p, C body, C cap) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // Body, cap and label are painted in that order; the small heart on the label takes the cap's
    // colour and ties the two together.
    roundRect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.66, w * 0.14);
    paint(cr, body, lw);
    roundRect(cr, w * 0.3, h * 0.06, w * 0.4, h * 0.26, w * 0.08);
    paint(cr, cap, lw);
    roundRect(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.22, w * 0.05);
    paint(cr, kWhite, lw * 0.6);
    heart(cr, w * 0.5, h * 0.61, w * 0.07);
    flat(cr, cap);
}

void jar(const Pic& p, C cream, C lid) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // The pot takes a lighter shade of the lid's colour, so callers choose only two colours.
    roundRect(cr, w * 0.12, h * 0.38, w * 0.76, h * 0.56, w * 0.12);
    paint(cr, light(lid, 0.6), lw);
    ellipse(cr, w * 0.5, h * 0.38, w * 0.38, h * 0.1);
    paint(cr, cream, lw);
    // The lid is gathered from two ellipses and the rectangle between them into one path, set
    // above the pot so that the cream shows.
    ellipse(cr, w * 0.5, h * 0.22, w * 0.4, h * 0.1);
    cairo_rectangle(cr, w * 0.1, h * 0.12, w * 0.8, h * 0.1);
    ellipse(cr, w * 0.5, h * 0.12, w * 0.4, h * 0.1);
    paint(cr, lid, lw);
    roundRect(cr, w * 0.3, h * 0.55, w * 0.4, h * 0.22, 6);
    paint(cr, kWhite, lw * 0.6);
}

void applier(const Pic& p, C tip) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // The stick goes first and the tip is painted over its upper end.
    roundRect(cr, w * 0.42, h * 0.3, w * 0.16, h * 0.66, w * 0.08);
    paint(cr, kPink, lw);
    ellipse(cr, w * 0.5, h * 0.2, w * 0.3, h * 0.16);
    paintRound(cr, tip, lw);
}

// Folded means three layers, each 0.22 of the height below the last and 0.3 high, so each covers
// the lower edge of the one above. Otherwise it is a single cloth of 0.7.
void towel(const Pic& p, bool folded) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    const int layers = folded ? 3 : 1;
    for (int i = 0; i < layers; ++i) {
        double y = h * 0.15 + i * h * 0.22;
        roundRect(cr, w * 0.08, y, w * 0.84, folded ? h * 0.3 : h * 0.7, h * 0.12);
        paint(cr, i % 2 ? kRose : kWhite, lw);
        cairo_move_to(cr, w * 0.12, y + h * 0.08);
        cairo_line_to(cr, w * 0.88, y + h * 0.08);
        line(cr, kPink, lw, 0.6);
    }
}

void showerHead(const Pic& p, bool inUse) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // The hose is stroked twice along the same curve, ink at 0.14 of the width and grey at 0.1. A
    // rim of 0.02 remains on both sides; the curve has to be given again because a stroke clears
    // the path.
    cairo_move_to(cr, w * 0.8, h * 0.95);
    cairo_curve_to(cr, w * 0.8, h * 0.6, w * 0.75, h * 0.45, w * 0.55, h * 0.35);
    line(cr, kInk, w * 0.14);
    cairo_move_to(cr, w * 0.8, h * 0.95);
    cairo_curve_to(cr, w * 0.8, h * 0.6, w * 0.75, h * 0.45, w * 0.55, h * 0.35);
    line(cr, hex(0xd0d8e8), w * 0.1);
    cairo_save(cr);
    // The head is drawn level around its own origin and tilted by 0.6 radians, so the holes need
    // no angles of their own.
    cairo_translate(cr, w * 0.42, h * 0.3);
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, -w * 0.3, -h * 0.05);
    cairo_line_to(cr, w * 0.3, -h * 0.05);
    cairo_line_to(cr, w * 0.2, h * 0.14);
    cairo_line_to(cr, -w * 0.2, h * 0.14);
    cairo_close_path(cr);
    paint(cr, hex(0xb8c8e0), lw);
    for (int i = -2; i <= 2; ++i) circle(cr, i * w * 0.07, h * 0.06, w * 0.02);
    flat(cr, kInk);
    cairo_restore(cr);
    // The drops come after the restore and are placed in the picture's own coordinates, not in the
    // tilted ones.
    if (inUse) {
        for (int i = 0; i < 6; ++i) {
            double x = w * 0.1 + i * w * 0.08, y = h * 0.5 + (i % 2) * h * 0.12;
            ellipse(cr, x, y, w * 0.025, h * 0.04);
        }
        flat(cr, kBlue, 0.8);
    }
}

void dryer(const Pic& p, bool blowing) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // Handle, body, back and nozzle are painted in that order, so the body hides the top of the
    // handle.
    roundRect(cr, w * 0.48, h * 0.45, w * 0.18, h * 0.5, w * 0.06);
    paint(cr, hex(0x6a5ac8), lw);
    roundRect(cr, w * 0.2, h * 0.12, w * 0.62, h * 0.4, h * 0.2);
    paint(cr, kPurple, lw);
    ellipse(cr, w * 0.78, h * 0.32, w * 0.08, h * 0.2);
    paint(cr, hex(0x8060d0), lw);
    roundRect(cr, w * 0.06, h * 0.2, w * 0.18, h * 0.24, 6);
    paint(cr, hex(0x6a5ac8), lw);
    if (blowing) {
        for (int i = 0; i < 3; ++i) {
            // Only frame 2 bends the lines of air more strongly, which makes them flicker between
            // frames.
            double y = h * 0.2 + i * h * 0.1, k = p.n == 2 ? 0.03 : 0;
            cairo_move_to(cr, w * 0.05, y);
            cairo_curve_to(cr, 0, y - h * (0.05 + k), -w * 0.02, y + h * 0.05, -w * 0.05, y);
        }
        line(cr, kSky, lw);
    }
}

void tweezers(const Pic& p, bool lying) {
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    cairo_save(cr);
    // Drawn upright in either case. For the lying one the context is turned by a quarter about the
    // picture's centre, and the last shift goes back by half of the swapped sizes.
    if (lying) {  // the tips point left
        cairo_translate(cr, p.w / 2, p.h / 2);
        cairo_rotate(cr, -kPi / 2);
        cairo_translate(cr, -p.h / 2, -p.w / 2);
    }
    // Width and height change places along with the turn: a picture of 200 by 50 is drawn as if it
    // were 50 wide and 200 high.
    const double w = lying ? p.h : p.w, h = lying ? p.w : p.h;
    for (int side = -1; side <= 1; side += 2) {
        // Each arm runs from the joint at the bottom out and then back in to the tip. The first
        // stroke in ink is wider than the grey one after it and stays as a rim.
        cairo_move_to(cr, w * 0.5, h * 0.95);
        cairo_line_to(cr, w * 0.5 + side * w * 0.22, h * 0.15);
        cairo_line_to(cr, w * 0.5 + side * w * 0.06, h * 0.04);
        line(cr, kInk, w * 0.16);
        cairo_move_to(cr, w * 0.5, h * 0.95);
        cairo_line_to(cr, w * 0.5 + side * w * 0.22, h * 0.15);
        cairo_line_to(cr, w * 0.5 + side * w * 0.06, h * 0.04);
        line(cr, hex(0xc8d0e0), w * 0.1);
    }
    // The pink disc covers the spot where the two arms meet.
    circle(cr, w * 0.5, h * 0.93, w * 0.09);
    paint(cr, kPink, lw);
    cairo_restore(cr);
}

void wand(const Pic& p, C tip, bool lying) {
    // A slim handle with a tip: the pimple remover, the dark-spot remover.
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    cairo_save(cr);
    // The same quarter turn as for the tweezers, so the tip at the top ends up on the left.
    if (lying) {
        cairo_translate(cr, p.w / 2, p.h / 2);
        cairo_rotate(cr, -kPi / 2);
        cairo_translate(cr, -p.h / 2, -p.w / 2);
    }
    const double w = lying ? p.h : p.w, h = lying ? p.w : p.h;
    // The handle is painted first, then the thin shaft over its upper end, and the tip last.
    roundRect(cr, w * 0.38, h * 0.3, w * 0.24, h * 0.66, w * 0.12);
    paint(cr, kTeal, lw);
    roundRect(cr, w * 0.46, h * 0.06, w * 0.08, h * 0.3, w * 0.04);
    paint(cr, hex(0xc8d0e0), lw);
    circle(cr, w * 0.5, h * 0.07, w * 0.09);
    paintRound(cr, tip, lw);
    cairo_restore(cr);
}

void cucumber(const Pic& p) {
    cairo_t* cr = p.cr;
    const double r = std::min(p.w, p.h) / 2 - p.lw();
    // The full disc is the skin; the pale flesh at 82 % of its radius leaves it as a ring.
    circle(cr, p.w / 2, p.h / 2, r);
    paint(cr, hex(0x3f9a3a), p.lw());
    circle(cr, p.w / 2, p.h / 2, r * 0.82);
    rgrad(cr, hex(0xf0ffd8), hex(0xb4e88a));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven seeds evenly round a circle at 0.42 of the radius, all in one path.
        double t = i * 2 * kPi / 7;
        ellipse(cr, p.w / 2 + std::cos(t) * r * 0.42, p.h / 2 + std::sin(t) * r * 0.42, r * 0.08,
                r * 0.12);
    }
    flat(cr, hex(0xe8f8c8));
}

// The order of the tests carries meaning: a name that contains two parts is drawn by the earlier
// rule. Upper and lower case are as in the file names, with "Use" for the shower and dryer but
// "use" for the tweezers.
void toolArt(const Pic& p) {
    const std::string& n = p.a.name;
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    if (has(n, "Star Red")) {
        star(cr, p.w / 2, p.h / 2 + 3, p.w * 0.46, p.w * 0.2, 5);
        paint(cr, hex(0xff4a5a), lw);
    } else if (has(n, "soap-stand")) {
        ellipse(cr, p.w / 2, p.h * 0.7, p.w * 0.46, p.h * 0.22);
        paint(cr, hex(0xd8b080), lw);
        roundRect(cr, p.w * 0.2, p.h * 0.2, p.w * 0.6, p.h * 0.42, p.h * 0.18);
        paint(cr, hex(0xffb0d0), lw);
        for (int i = 0; i < 3; ++i) circle(cr, p.w * (0.3 + i * 0.2), p.h * 0.16, p.h * 0.1);
        paintRound(cr, kWhite, lw * 0.6);
    } else if (has(n, "shower") || has(n, "Shower")) {
        showerHead(p, has(n, "Use"));
    } else if (has(n, "Towle") || has(n, "Towel")) {
        // "penal" in the name chooses the folded pile, otherwise the single cloth is drawn.
        towel(p, has(n, "penal"));
    } else if (has(n, "Dryer")) {
        dryer(p, has(n, "Use"));
    } else if (has(n, "Face Mask Cream")) {
        jar(p, kGreen, hex(0x3aa860));
    } else if (n == "Cream 2.png") {
        // Compared as a whole name, so that the applier of the same cream doesn't end up here.
        jar(p, kCream, kYellow);
    } else if (has(n, "Cream 2 Applier")) {
        // Has to stand before the general "Applier" test, which would give this one a green tip.
        applier(p, kCream);
    } else if (has(n, "Applier")) {
        applier(p, kGreen);
    } else if (has(n, "Plate.png") && n == "Plate.png") {
        ellipse(cr, p.w / 2, p.h / 2, p.w / 2 - lw, p.h / 2 - lw);
        paint(cr, kWhite, lw);
        ellipse(cr, p.w / 2, p.h / 2, p.w * 0.36, p.h * 0.3);
        line(cr, kLilac, lw);
    } else if (has(n, "Cuce")) {
        cucumber(p);
    } else if (has(n, "Twizzer")) {
        tweezers(p, has(n, "use"));
    } else if (has(n, "Pimple Remover") || has(n, "Pimple Dot")) {
        // Whether it lies is read from the picture's proportions, not from the name as with the
        // tweezers.
        wand(p, has(n, "Dot") ? kPink : kMint, p.w > p.h);
    } else if (has(n, "Eye Dark Part Remover")) {
        bottle(p, kLilac, kPurple);
    } else if (has(n, "Powder-Panel")) {
        ellipse(cr, p.w / 2, p.h * 0.62, p.w * 0.44, p.h * 0.3);
        paint(cr, kGold, lw);
        ellipse(cr, p.w / 2, p.h * 0.58, p.w * 0.34, p.h * 0.2);
        paintRound(cr, hex(0xffd0dc), lw);
        circle(cr, p.w * 0.65, p.h * 0.3, p.h * 0.2);
        paintRound(cr, kRose, lw);
    } else if (has(n, "Powder-use")) {
        circle(cr, p.w / 2, p.h / 2, p.w * 0.42);
        paintRound(cr, kRose, lw);
        for (int i = 0; i < 10; ++i) {
            // 0.628 is close to a tenth of a full turn, so the ten dots go once round the puff.
            double t = i * 0.628;
            circle(cr, p.w / 2 + std::cos(t) * p.w * 0.3, p.h / 2 + std::sin(t) * p.w * 0.3, 3);
        }
        flat(cr, kWhite, 0.8);
    } else if (has(n, "Stemer")) {
        roundRect(cr, p.w * 0.15, p.h * 0.45, p.w * 0.7, p.h * 0.5, 20);
        paint(cr, kWhite, lw);
        roundRect(cr, p.w * 0.35, p.h * 0.2, p.w * 0.3, p.h * 0.3, 10);
        paint(cr, kTeal, lw);
        circle(cr, p.w * 0.5, p.h * 0.7, p.w * 0.12);
        paintRound(cr, kPink, lw);
        for (int i = 0; i < 3; ++i) {
            // Three wisps of steam, the same curve moved by 0.12 of the width, rising to the upper
            // edge.
            cairo_move_to(cr, p.w * (0.38 + i * 0.12), p.h * 0.18);
            cairo_curve_to(cr, p.w * (0.32 + i * 0.12), p.h * 0.1, p.w * (0.44 + i * 0.12),
                           p.h * 0.08, p.w * (0.38 + i * 0.12), 0);
        }
        line(cr, kSky, lw);
    } else {
        // A tool with an unknown name still gets a visible plate, not an empty picture.
        roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, 16);
        paint(cr, kTeal, lw);
    }
}

// ------------------------------------------------------------------------------------------
// Scenery and particles.

void cloud(const Pic& p) {
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    // Three puffs and a flat base in one path, filled together without an outline, so the joins
    // between them don't show.
    ellipse(cr, w * 0.3, h * 0.62, w * 0.22, h * 0.3);
    ellipse(cr, w * 0.52, h * 0.45, w * 0.26, h * 0.38);
    ellipse(cr, w * 0.74, h * 0.6, w * 0.2, h * 0.3);
    cairo_rectangle(cr, w * 0.2, h * 0.6, w * 0.6, h * 0.3);
    vgrad(cr, kWhite, hex(0xdcecff));
    cairo_fill(cr);
}

void tree(const Pic& p) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // The trunk goes first; the crown of three ellipses then covers its upper end, and the fruit
    // goes on top.
    roundRect(cr, w * 0.42, h * 0.55, w * 0.16, h * 0.43, 8);
    paint(cr, hex(0x9a6a44), lw);
    ellipse(cr, w * 0.5, h * 0.34, w * 0.45, h * 0.3);
    ellipse(cr, w * 0.3, h * 0.46, w * 0.26, h * 0.16);
    ellipse(cr, w * 0.7, h * 0.46, w * 0.26, h * 0.16);
    paint(cr, kGreen, lw);
    for (int i = 0; i < 4; ++i)
        circle(cr, w * (0.3 + 0.13 * i), h * (0.3 + 0.07 * (i % 2)), w * 0.05);
    paintRound(cr, hex(0xff5c6a), lw * 0.5);
}

void bird(const Pic& p) {
    cairo_t* cr = p.cr;
    const double lw = p.lw(), w = p.w, h = p.h;
    // One wing beat takes 5 frames, so frame 6 equals frame 1.
    const double flap = std::sin((p.n - 1) * 2 * kPi / 5);
    ellipse(cr, w * 0.5, h * 0.6, w * 0.28, h * 0.22);
    paint(cr, hex(0x60a8f0), lw);
    cairo_move_to(cr, w * 0.45, h * 0.55);
    // A positive flap raises the wing, most of all at its tip: from 0.4 of the height in frame 1
    // to about 0.07 in frame 2. The inner end, near the body, stays where it is.
    cairo_curve_to(cr, w * 0.3, h * (0.3 - flap * 0.25), w * 0.15, h * (0.3 - flap * 0.3), w * 0.05,
                   h * (0.4 - flap * 0.35));
    cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.35, h * 0.65, w * 0.5, h * 0.62);
    paint(cr, hex(0x3a80d0), lw);
    circle(cr, w * 0.66, h * 0.52, h * 0.05);
    flat(cr, kInk);
    cairo_move_to(cr, w * 0.77, h * 0.55);
    cairo_line_to(cr, w * 0.92, h * 0.6);
    cairo_line_to(cr, w * 0.77, h * 0.66);
    cairo_close_path(cr);
    paint(cr, kOrange, lw * 0.6);
}

void particleArt(const Pic& p) {
    cairo_t* cr = p.cr;
    // Centre and radius come from the width alone, so the picture is taken to be square.
    const double c = p.w / 2;
    if (p.a.attr("shape") == "softstar") {
        // sparkle fills and so clears the path, and the glow's circle after it starts from an
        // empty one.
        sparkle(cr, c, c, c * 0.98, kWhite);
        circle(cr, c, c, c * 0.35);
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.35);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        // White with no opacity at the rim, so the glow fades out without an edge.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    // A bubble: bright rim, clear middle, a glint.
    circle(cr, c, c, c - 1);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c - 1);
    // The opacity goes from 0.55 in the middle up to 0.75 at three quarters of the radius and then
    // down to 0 at the edge.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The glint is painted over the bubble, up and to the left of its centre.
    ellipse(cr, c * 0.7, c * 0.65, c * 0.25, c * 0.18);
    flat(cr, kWhite);
}

}  // namespace
}  // namespace art

// Draws one asset into the given context; the family key chooses the painter and the asset's name
// or attributes the design. Particles, dimmers and backgrounds are settled first. Then drawPeople
// is asked, and when it returns true nothing more is drawn, so it takes precedence over all the
// families below it.
void drawArt(cairo_t* cr, const Asset& a, const Family& f) {
    using namespace art;
    const Pic p{cr, static_cast<double>(a.width), static_cast<double>(a.height), a.number, a};
    // Round joins and ends are set once for all painters, which count on them for their thick
    // strokes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Few coverage levels on the edges: the set compresses to about two thirds, looking the same
    // at the sizes the screens show.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    const std::string& fam = f.key;
    if (fam == "particle") {
        particleArt(p);
    } else if (fam == "dimmer") {
        cairo_rectangle(cr, 0, 0, p.w, p.h);
        source(cr, hex(0x2a1030));
        cairo_fill(cr);
    } else if (fam == "background") {
        backgroundArt(p);
    } else if (drawPeople(p)) {
    } else if (fam == "button" || fam == "icon") {
        // Buttons and icons that no rule knows get a plain blue plate.
        if (!buttonArt(p)) {
            roundRect(cr, p.lw(), p.lw(), p.w - 2 * p.lw(), p.h - 2 * p.lw(), 20);
            paint(cr, kBlue, p.lw());
        }
    } else if (fam == "title") {
        titleArt(p);
    } else if (fam == "activity") {
        tileArt(p);
    } else if (fam == "promo") {
        promoArt(p);
    } else if (fam == "panel") {
        panelArt(p);
    } else if (fam == "tool") {
        toolArt(p);
    } else if (fam == "scenery") {
        // The asset's own shape is asked for with the family's shape as the second argument, and
        // unlike the tools, scenery doesn't look at the file name.
        std::string shape = a.attr("shape", f.shape);
        if (shape == "cloud") {
            cloud(p);
        } else if (shape == "tree") {
            tree(p);
        } else if (shape == "bird") {
            bird(p);
        } else {  // the pillow
            ellipse(cr, p.w / 2, p.h / 2, p.w / 2 - p.lw(), p.h / 2 - p.lw());
            paintRound(cr, hex(0xe8c0ff), p.lw());
            ellipse(cr, p.w / 2, p.h / 2, p.w * 0.4, p.h * 0.34);
            cairo_set_dash(cr, std::array<double, 2>{8, 8}.data(), 2, 0);
            line(cr, kWhite, 3, 0.8);
            // Back to solid lines, as the dashes belong to the context and not to this one stroke.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    } else {
        // A family key that isn't known still leaves a visible pink oval.
        ellipse(cr, p.w / 2, p.h / 2, p.w / 2 - p.lw(), p.h / 2 - p.lw());
        paintRound(cr, kPink, p.lw());
    }
}

}  // namespace assetgen
