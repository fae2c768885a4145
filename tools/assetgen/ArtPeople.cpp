// The girl and the boy, their spa states, and everything they wear. A face is drawn in face
// units (the eyes 110 apart, the eye line at 0) and scaled to each screen; every worn layer uses
// the face's own geometry at the spot its screen puts it.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtDraw.h"

namespace assetgen::art {
namespace {

// ------------------------------------------------------------------------------------------
// Faces

struct Face {
    // The origin of face units lies midway between the eyes, at (cx, eyeY) in picture pixels, and
    // s is the pixels per unit. With s = 0.5 the eyes, 55 units either side, stand 27.5 pixels
    // from the middle.
    double cx = 0, eyeY = 0, s = 1;  // where the face sits and its scale
    // Distances below the eye line in face units, as are the eye radii that follow. The eyes'
    // spacing, the skull and the ears' sideways place are constants in the drawing code, so a Face
    // can change only its lower half, ear height and eye size.
    double chin = 215, mouth = 140, earY = 60;
    double eyeRx = 40, eyeRy = 22;
    bool boy = false;
    int hair = 1;  // 0: a short cap only (worn hair goes over it), 1: long, 2: wrapped
};

// Adds the outline around the origin without painting it, so that the same shape serves for the
// head, for cutting hair and for the masks. Only the chin is read from the Face: the forehead
// stays at -178 and the jaw's control points follow at 0.62 of the chin, 133 for a chin of 215.
// The caller sets the transform.
void facePath(cairo_t* cr, const Face& f) {
    const double c = f.chin;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -135, 10);
    cairo_curve_to(cr, -140, -120, -80, -178, 0, -178);
    cairo_curve_to(cr, 80, -178, 140, -120, 135, 10);
    cairo_curve_to(cr, 132, c * 0.62, 70, c, 0, c);
    cairo_curve_to(cr, -70, c, -132, c * 0.62, -135, 10);
    cairo_close_path(cr);
}

// The long hair behind the head, for which head() calls this before painting the face. It is left
// out for short and wrapped hair, as a worn style or a towel goes there and long hair would show
// around it.
void backHair(cairo_t* cr, const Face& f, C c, double l) {
    if (f.boy || f.hair != 1) return;
    cairo_move_to(cr, -160, 0);
    cairo_curve_to(cr, -175, -170, -90, -235, 0, -235);
    cairo_curve_to(cr, 90, -235, 175, -170, 160, 0);
    cairo_curve_to(cr, 165, 120, 190, 220, 170, 300);
    cairo_curve_to(cr, 100, 320, 40, 300, 0, 290);
    cairo_curve_to(cr, -40, 300, -100, 320, -170, 300);
    cairo_curve_to(cr, -190, 220, -165, 120, -160, 0);
    cairo_close_path(cr);
    paint(cr, c, l);
}

// The hair over the forehead, painted last by head() so that it lies on the face and the brow
// ends. Wrapped hair has none. Hair value 0 still gets this cap, which keeps the head from looking
// bald before a style is worn.
void fringe(cairo_t* cr, const Face& f, C c, double l) {
    if (f.hair == 2) return;
    if (f.boy) {
        cairo_move_to(cr, -142, -10);
        cairo_curve_to(cr, -160, -200, 160, -220, 142, -10);
        cairo_curve_to(cr, 120, -90, 60, -120, 20, -112);
        cairo_curve_to(cr, -10, -135, -60, -110, -80, -128);
        cairo_curve_to(cr, -100, -90, -130, -80, -142, -10);
        cairo_close_path(cr);
        paint(cr, c, l);
        return;
    }
    cairo_move_to(cr, -148, 20);
    cairo_curve_to(cr, -170, -190, 170, -215, 148, 20);
    cairo_curve_to(cr, 135, -60, 110, -110, 60, -125);
    cairo_curve_to(cr, 20, -95, -40, -80, -90, -95);
    cairo_curve_to(cr, -115, -60, -135, -20, -148, 20);
    cairo_close_path(cr);
    paint(cr, c, l);
    cairo_move_to(cr, -60, -185);
    cairo_curve_to(cr, -20, -200, 30, -200, 60, -185);
    line(cr, kWhite, 10, 0.35);
}

// Each eye is built from the back: white, iris, pupil, glint, then lid and lashes. Iris, pupil and
// glint take their size from eyeRy, the smaller radius in the faces here, so that the iris stays
// almost inside the white: eyeRy = 24 gives 22.8.
void eyes(cairo_t* cr, const Face& f, double l, C iris) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * 55;
        ellipse(cr, x, 0, f.eyeRx, f.eyeRy);
        flat(cr, kWhite);
        circle(cr, x, 2, f.eyeRy * 0.95);
        rgrad(cr, light(iris, 0.4), dark(iris, 0.15));
        cairo_fill(cr);
        circle(cr, x, 2, f.eyeRy * 0.45);
        flat(cr, hex(0x2a1a30));
        circle(cr, x - f.eyeRy * 0.3, -f.eyeRy * 0.25, f.eyeRy * 0.25);
        flat(cr, kWhite);
        // The upper lid and its lashes.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        cairo_scale(cr, f.eyeRx + 3, f.eyeRy + 3);
        // Cairo's y axis points down, so angles between pi and 2 pi trace the upper half. The arc
        // is built on a unit circle scaled 3 units beyond the white and stroked after the restore,
        // which keeps the lid's thickness even.
        cairo_arc(cr, 0, 0, 1, kPi * 1.05, kPi * 1.95);
        cairo_restore(cr);
        line(cr, kInk, l * 1.6);
        if (!f.boy) {
            for (int k = 0; k < 3; ++k) {
                // The three lashes gather at the outer corner of each eye. The right eye uses
                // 1.65, 1.78 and 1.91 pi, and the left one mirrors them about 1.5 pi as 1.35, 1.22
                // and 1.09 pi. Each then runs 10 units outwards and 10 up.
                double t = kPi * (side > 0 ? 1.65 + k * 0.13 : 1.35 - k * 0.13);
                double ex = x + std::cos(t) * (f.eyeRx + 3), ey = std::sin(t) * (f.eyeRy + 3);
                cairo_move_to(cr, ex, ey);
                cairo_line_to(cr, ex + side * 10, ey - 10);
            }
            line(cr, kInk, l);
        }
    }
}

// The head (hair, ears, face, features) with the current transform at the face's origin.
void head(cairo_t* cr, const Face& f, double lw, bool drawEyes = true) {
    // Moves the origin to the face and scales to face units by itself, so callers give picture
    // pixels in the Face and leave the transform alone. The parts go on from back to front: back
    // hair, ears, face, cheeks and brows, eyes, nose, mouth, fringe. Moving one in this order
    // changes what covers what.
    cairo_save(cr);
    cairo_translate(cr, f.cx, f.eyeY);
    cairo_scale(cr, f.s, f.s);
    // The pen is scaled along with the shape, so the width is divided first. At s = 1.74 a pen of
    // 5 becomes 2.87 units and comes out as 5 pixels again.
    const double l = lw / f.s;
    const C hair = f.boy ? kBoyHair : kHair;
    backHair(cr, f, hair, l);
    for (int side = -1; side <= 1; side += 2) {
        // The ears are centred 130 units out, close to the edge of the face, so the face painted
        // next hides their inner halves and the join.
        ellipse(cr, side * 130, f.earY, 24, 38);
        paint(cr, kSkin, l);
        ellipse(cr, side * 134, f.earY, 10, 22);
        flat(cr, kSkinShade, 0.6);
    }
    facePath(cr, f);
    rgrad(cr, light(kSkin, 0.3), kSkin);
    cairo_fill_preserve(cr);
    line(cr, kInk, l);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 82, 72, 28, 15);
        flat(cr, kCheek, 0.45);
        cairo_move_to(cr, side * 22, -48);
        cairo_curve_to(cr, side * 45, -66, side * 75, -66, side * 95, -46);
        line(cr, dark(hair, 0.1), f.boy ? 11 : 8);
    }
    if (drawEyes) eyes(cr, f, l, kIris);
    // Here the eye area stays plain skin and gets just a frame of lid and lashes, 2 units outside
    // the eye radii. That is the radius the makeup lash layer also uses (52 and 24 for eyes of 50
    // and 22), so worn lashes fall on this lid.
    if (!drawEyes) {  // the lids and lashes frame the see-through eyes
        Face lidOnly = f;
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, side * 55, 0);
            cairo_scale(cr, f.eyeRx + 2, f.eyeRy + 2);
            cairo_arc(cr, 0, 0, 1, kPi * 1.02, kPi * 1.98);
            cairo_restore(cr);
            line(cr, kInk, l * 2);
            for (int k = 0; k < 3; ++k) {
                double t = kPi * (side > 0 ? 1.65 + k * 0.13 : 1.35 - k * 0.13);
                double ex = side * 55 + std::cos(t) * (f.eyeRx + 2),
                       ey = std::sin(t) * (f.eyeRy + 2);
                cairo_move_to(cr, ex, ey);
                cairo_line_to(cr, ex + side * 12, ey - 12);
            }
            line(cr, kInk, l * 1.2);
        }
        (void)lidOnly;
    }
    // The nose hangs halfway between the eye line and the mouth, so it moves along when a Face
    // changes its mouth.
    const double nose = f.mouth * 0.5;
    cairo_move_to(cr, -10, nose);
    cairo_curve_to(cr, -4, nose + 10, 4, nose + 10, 10, nose);
    line(cr, kSkinShade, l * 1.3);
    const double m = f.mouth;
    if (f.boy) {
        cairo_new_sub_path(cr);
        // Angles from 0.45 to pi - 0.45 lie on the lower half of the circle, which makes a smile.
        // Its lowest point is 8 units below the mouth line, from -22 + 30.
        cairo_arc(cr, 0, m - 22, 30, 0.45, kPi - 0.45);
        line(cr, kInk, l * 1.4);
    } else {
        cairo_move_to(cr, -30, m);
        cairo_curve_to(cr, -15, m - 12, -5, m - 6, 0, m - 4);
        cairo_curve_to(cr, 5, m - 6, 15, m - 12, 30, m);
        cairo_curve_to(cr, 15, m + 18, -15, m + 18, -30, m);
        cairo_close_path(cr);
        paint(cr, kLip, l * 0.8);
    }
    fringe(cr, f, hair, l);
    cairo_restore(cr);
}

// Shoulders and chest below a head, in face units; `top` is the outfit's colour.
void bust(cairo_t* cr, const Face& f, double neckEnd, double bottom, C top, double lw) {
    // Must run before head(): the neck starts 30 units above the chin, and the face painted later
    // hides that end. Both neckEnd and bottom are distances below the eye line in face units, not
    // pixels.
    cairo_save(cr);
    cairo_translate(cr, f.cx, f.eyeY);
    cairo_scale(cr, f.s, f.s);
    const double l = lw / f.s;
    // The height makes the neck end 30 units below neckEnd, under the chest. With a chin of 215
    // and neckEnd 325 it runs from 185 to 355.
    cairo_rectangle(cr, -45, f.chin - 30, 90, neckEnd - f.chin + 60);
    paint(cr, kSkin, l);
    cairo_move_to(cr, -60, neckEnd);
    cairo_curve_to(cr, -200, neckEnd + 10, -250, neckEnd + 60, -260, bottom + 10);
    cairo_line_to(cr, 260, bottom + 10);
    cairo_curve_to(cr, 250, neckEnd + 60, 200, neckEnd + 10, 60, neckEnd);
    cairo_curve_to(cr, 30, neckEnd + 30, -30, neckEnd + 30, -60, neckEnd);
    cairo_close_path(cr);
    paint(cr, kSkin, l);
    // A top with a wide neckline, so that necklaces sit on skin.
    cairo_move_to(cr, -190, neckEnd + 45);
    // Both inner control points lie 200 below neckEnd and the ends 45 below it, so the middle of
    // the neckline comes to about 161 units below the neck's end. The skin above it is the room a
    // necklace has.
    cairo_curve_to(cr, -120, neckEnd + 200, 120, neckEnd + 200, 190, neckEnd + 45);
    cairo_curve_to(cr, 240, neckEnd + 90, 255, neckEnd + 150, 262, bottom + 10);
    cairo_line_to(cr, -262, bottom + 10);
    cairo_curve_to(cr, -255, neckEnd + 150, -240, neckEnd + 90, -190, neckEnd + 45);
    cairo_close_path(cr);
    paint(cr, top, l);
    cairo_restore(cr);
}

// ------------------------------------------------------------------------------------------
// Full figures

struct Figure {
    // The face brings the scale: figure() takes its centre line and its pen-independent sizes from
    // face.cx and face.s, while the heights below are set directly in pixels. A caller that
    // changes s must therefore place shoulders, hips and feet to match.
    Face face;
    double shoulderY, hipY, footY;  // in pixels
    // Both are measured from the centre line to one side, so the shoulders are twice halfShoulder
    // apart.
    double halfShoulder, legGap;
    C top, bottom, shoes;
    bool dress = false;
    double stride = 0;  // walking: -1..1
};

// Draws the same line twice: ink first, then colour on a pen narrower by lw on each side, which
// leaves an outline. Because line() sets round caps, the limb gets rounded ends that blend into
// hands, shoes and hips.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double r, C c, double lw) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    line(cr, kInk, r * 2 + lw * 2);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    line(cr, c, r * 2);
}

// Builds the body from back to front: legs and shoes, arms, neck, outfit, head. Each later part
// covers the loose ends of the earlier ones, so the hips hide the tops of the legs and the outfit
// hides the tops of the arms.
void figure(cairo_t* cr, const Figure& g, double lw) {
    const double cx = g.face.cx, s = g.face.s;
    const double legR = 24 * s, armR = 19 * s;
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // The stride moves both feet outwards when positive and inwards when negative, by up to 30
        // units. The girl's feet stand 35 units from the middle, so at -1 they come to 5 and do
        // not cross.
        double fx = cx + side * g.legGap + side * g.stride * 30 * s;
        limb(cr, cx + side * g.legGap, g.hipY - 10, fx, g.footY - 14 * s, legR, kSkin, lw);
        ellipse(cr, fx + side * 8 * s, g.footY - 6 * s, 30 * s, 16 * s);
        paint(cr, g.shoes, lw);
    }
    // Arms.
    for (int side = -1; side <= 1; side += 2) {
        double sx = cx + side * g.halfShoulder * 0.9;
        // The hands swing against the feet: they hang 28 units outside the shoulder at rest, 8 at
        // stride 1 and 48 at stride -1.
        double hx = sx + side * 28 * s - side * g.stride * 20 * s;
        limb(cr, sx, g.shoulderY + 12 * s, hx, g.hipY + 20 * s, armR, kSkin, lw);
        circle(cr, hx, g.hipY + 24 * s, armR * 1.25);
        paint(cr, kSkin, lw);
    }
    // Neck, body and outfit.
    cairo_rectangle(cr, cx - 22 * s, g.face.eyeY + g.face.chin * s - 20 * s, 44 * s,
                    g.shoulderY - g.face.eyeY - g.face.chin * s + 30 * s);
    // The neck reaches from 20 units above the chin to 10 below the shoulder line. The head and
    // the outfit, both painted later, cover these two ends.
    paint(cr, kSkin, lw);
    const double hs = g.halfShoulder;
    cairo_move_to(cr, cx - hs, g.shoulderY + 14 * s);
    cairo_curve_to(cr, cx - hs, g.shoulderY - 6 * s, cx - hs * 0.6, g.shoulderY - 8 * s,
                   cx - 20 * s, g.shoulderY - 4 * s);
    cairo_curve_to(cr, cx - 8 * s, g.shoulderY + 14 * s, cx + 8 * s, g.shoulderY + 14 * s,
                   cx + 20 * s, g.shoulderY - 4 * s);
    cairo_curve_to(cr, cx + hs * 0.6, g.shoulderY - 8 * s, cx + hs, g.shoulderY - 6 * s, cx + hs,
                   g.shoulderY + 14 * s);
    // The shoulder line is shared, and this branch closes the shape either as a skirt or as a
    // shirt. The skirt narrows to 0.7 of the half shoulder at the waist, widens to 1.4 and ends
    // 45% of the way from hips to feet. The shirt stops at the hips.
    if (g.dress) {
        cairo_line_to(cr, cx + hs * 0.7, (g.shoulderY + g.hipY) / 2);
        cairo_line_to(cr, cx + hs * 1.4, g.hipY + (g.footY - g.hipY) * 0.45);
        cairo_curve_to(cr, cx + hs * 0.5, g.hipY + (g.footY - g.hipY) * 0.52, cx - hs * 0.5,
                       g.hipY + (g.footY - g.hipY) * 0.52, cx - hs * 1.4,
                       g.hipY + (g.footY - g.hipY) * 0.45);
        cairo_line_to(cr, cx - hs * 0.7, (g.shoulderY + g.hipY) / 2);
    } else {
        cairo_line_to(cr, cx + hs * 0.8, g.hipY);
        cairo_line_to(cr, cx - hs * 0.8, g.hipY);
    }
    cairo_close_path(cr);
    paint(cr, g.top, lw);
    // The lower garment starts 8 units above the hips so that it overlaps the shirt's edge, and
    // reaches 60 units below them over the tops of the legs.
    if (!g.dress) {
        cairo_move_to(cr, cx - hs * 0.82, g.hipY - 8 * s);
        cairo_line_to(cr, cx + hs * 0.82, g.hipY - 8 * s);
        cairo_line_to(cr, cx + hs * 0.86, g.hipY + 60 * s);
        cairo_line_to(cr, cx - hs * 0.86, g.hipY + 60 * s);
        cairo_close_path(cr);
        paint(cr, g.bottom, lw);
    }
    head(cr, g.face, lw);
}

// ------------------------------------------------------------------------------------------
// The boy's outfits

struct Outfit {
    // Colours are kept as 0xRRGGBB numbers and go through hex() when used, which also lets
    // outfitDetails compare them exactly.
    uint32_t shirt, trousers, shoes;
    int extra;  // 0 none, 1 tie, 2 bow tie, 3 jacket, 4 stripes, 5 star, 6 hoodie pocket, 7 kurta
};
// Item n takes entry (n - 1) % 10, so the order of the rows is the numbering of the outfits. Both
// the worn picture and the icon read this table through boyFigure, and so stay alike.
constexpr Outfit kOutfits[] = {
    {.shirt = 0x4a98f0, .trousers = 0x34406a, .shoes = 0x6a3a2a, .extra = 0},
    {.shirt = 0xffffff, .trousers = 0x2a2e44, .shoes = 0x2a2a2a, .extra = 1},
    {.shirt = 0xff6a5a, .trousers = 0x5a7ab8, .shoes = 0xffffff, .extra = 5},
    {.shirt = 0x8ac926, .trousers = 0x8a6a44, .shoes = 0x4a3a2a, .extra = 4},
    {.shirt = 0xffffff, .trousers = 0x3a3a58, .shoes = 0x2a2a2a, .extra = 3},
    {.shirt = 0xffca3a, .trousers = 0x3a86ff, .shoes = 0xff5c8a, .extra = 6},
    {.shirt = 0x9b5de5, .trousers = 0x2a2e44, .shoes = 0x2a2a2a, .extra = 2},
    {.shirt = 0xfff0d8, .trousers = 0xfff0d8, .shoes = 0xc08040, .extra = 7},
    {.shirt = 0x2ec4b6, .trousers = 0xf2f2f2, .shoes = 0x3a86ff, .extra = 4},
    {.shirt = 0xe63946, .trousers = 0x1a1a2a, .shoes = 0x1a1a2a, .extra = 3},
};

// Adds what sets one outfit apart on top of a finished figure, hence the call at the end of
// boyFigure. Here top is the shoulder line, hip the hip line and hs half the shoulder width, in
// pixels; other sizes are units multiplied by s.
void outfitDetails(cairo_t* cr, const Outfit& o, double cx, double top, double hip, double hs,
                   double s, double lw) {
    switch (o.extra) {
        case 1:
            cairo_move_to(cr, cx, top + 6 * s);
            cairo_line_to(cr, cx - 12 * s, top + 30 * s);
            cairo_line_to(cr, cx, top + 150 * s);
            cairo_line_to(cr, cx + 12 * s, top + 30 * s);
            cairo_close_path(cr);
            paint(cr, hex(0xe63946), lw);
            break;
        case 2:
            cairo_move_to(cr, cx, top + 14 * s);
            cairo_line_to(cr, cx - 30 * s, top);
            cairo_line_to(cr, cx - 30 * s, top + 28 * s);
            cairo_close_path(cr);
            // The second triangle meets the first at the knot and stays in the same path, so one
            // paint gives both halves a common gradient.
            cairo_move_to(cr, cx, top + 14 * s);
            cairo_line_to(cr, cx + 30 * s, top);
            cairo_line_to(cr, cx + 30 * s, top + 28 * s);
            cairo_close_path(cr);
            paint(cr, kYellow, lw);
            break;
        case 3:
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx + side * 8 * s, top);
                cairo_line_to(cr, cx + side * hs, top + 10 * s);
                cairo_line_to(cr, cx + side * hs * 0.8, hip);
                cairo_line_to(cr, cx + side * 30 * s, hip);
                cairo_line_to(cr, cx + side * 45 * s, top + 120 * s);
                cairo_close_path(cr);
                // The jacket is matched to the trousers by their colour value. Row five of the
                // table has 0x3a3a58 and gets a suit of one colour; row ten does not and gets the
                // darker jacket. Editing that value in the table changes the jacket too.
                paint(cr, o.trousers == 0x3a3a58 ? hex(0x3a3a58) : hex(0x22222e), lw);
            }
            break;
        case 4:
            for (int i = 1; i < 6; ++i) {
                // Five stripes at sixths of the way from shoulders to hips, so none lies on either
                // edge. They end at 0.85 of the half width to stay on the shirt.
                double y = top + (hip - top) * i / 6;
                cairo_move_to(cr, cx - hs * 0.85, y);
                cairo_line_to(cr, cx + hs * 0.85, y);
            }
            line(cr, kWhite, 10 * s, 0.8);
            break;
        case 5:
            star(cr, cx, (top + hip) / 2, 45 * s, 20 * s, 5);
            paint(cr, kYellow, lw);
            break;
        case 6:
            roundRect(cr, cx - 50 * s, hip - 70 * s, 100 * s, 50 * s, 12 * s);
            paint(cr, dark(hex(o.shirt), 0.15), lw);
            break;
        case 7:
            for (int i = 0; i < 4; ++i) circle(cr, cx, top + 30 * s + i * 30 * s, 5 * s);
            paint(cr, kGold, lw * 0.6);
            // The golden hem is 60 units below the hips, which is where figure() ends the lower
            // garment. With shirt and trousers of one colour, this makes the two pieces read as
            // one long garment.
            cairo_move_to(cr, cx - hs * 0.85, hip + 60 * s);
            cairo_line_to(cr, cx + hs * 0.85, hip + 60 * s);
            line(cr, kGold, 10 * s);
            break;
        default:
            break;
    }
}

void boyFigure(cairo_t* cr, double w, double h, int n, double lw, double stride) {
    // Wraps n in the same way as variant(), so 11 starts over with the first outfit and 0 gives
    // the last.
    const Outfit& o = kOutfits[static_cast<size_t>(((n - 1) % 10 + 10) % 10)];
    const double s = w / 700;  // the 420-wide picture has s = 0.6
    Figure g{};
    g.face = {.cx = w / 2,
              .eyeY = h * 0.165,
              .s = s,
              .chin = 150,
              .mouth = 100,
              .earY = 30,
              .eyeRx = 34,
              .eyeRy = 24,
              .boy = true,
              .hair = 1};
    // The chin is at 150 units and the shoulders are at 205, which leaves a neck of 55. Shoulder
    // distance depends on the width through s, while hips and feet depend on the picture's height.
    g.shoulderY = g.face.eyeY + 205 * s;
    g.hipY = h * 0.58;
    g.footY = h * 0.985;
    g.halfShoulder = 135 * s;
    g.legGap = 45 * s;
    g.top = hex(o.shirt);
    g.bottom = hex(o.trousers);
    g.shoes = hex(o.shoes);
    g.stride = stride;
    // Long trousers: the legs in trouser colour.
    const double cx = g.face.cx;
    for (int side = -1; side <= 1; side += 2) {
        double fx = cx + side * g.legGap + side * stride * 30 * s;
        limb(cr, cx + side * g.legGap, g.hipY, fx, g.footY - 30 * s, 34 * s, g.bottom, lw);
    }
    // figure() paints bare legs with a radius of 24 units, so the trouser legs are drawn over them
    // afterwards with a radius of 34 and the same foot positions. The stride term must stay equal
    // to the one in figure(), or skin would show beside the cloth while walking.
    g.legGap = 45 * s;
    figure(cr, g, lw);
    for (int side = -1; side <= 1; side += 2) {
        double fx = cx + side * g.legGap + side * stride * 30 * s;
        limb(cr, cx + side * g.legGap, g.hipY + 40 * s, fx, g.footY - 40 * s, 34 * s, g.bottom, lw);
        // The trouser legs run over the shoes that figure() drew, so a larger pair is painted on
        // top of them.
        ellipse(cr, fx + side * 8 * s, g.footY - 10 * s, 42 * s, 20 * s);
        paint(cr, g.shoes, lw);
    }
    // Comes after the second pair of legs, as the hem of outfit kind 7 lies across them.
    outfitDetails(cr, o, cx, g.shoulderY, g.hipY, g.halfShoulder, s, lw);
}

void girlFigure(cairo_t* cr, double w, double h, C dress, double lw, double stride) {
    // The girl is drawn larger for her width than the boy, who divides by 700: at 420 pixels her
    // scale is 0.75 and his 0.6.
    const double s = w / 560;
    Figure g{};
    // The top of the hair (240 face units above the eyes) stays inside the picture.
    g.face = {.cx = w / 2,
              .eyeY = std::max(h * 0.17, 245 * s),
              .s = s,
              .chin = 160,
              .mouth = 108,
              .earY = 30};
    // The chin is at 160 units and the shoulders are at 215, so the neck is 55 units long, as on
    // the boy. Since eyeY can be pushed down by the hair, the shoulders are measured from it and
    // not from the picture's top.
    g.shoulderY = g.face.eyeY + 215 * s;
    g.hipY = h * 0.56;
    g.footY = h * 0.985;
    g.halfShoulder = 110 * s;
    g.legGap = 35 * s;
    g.top = dress;
    g.bottom = dress;
    g.shoes = kPink;
    g.dress = true;
    g.stride = stride;
    figure(cr, g, lw);
    // Five dots across the skirt, 40 units apart from -80 to 80, with every second one 30 units
    // lower. They form a single path, filled once after the loop.
    for (int i = 0; i < 5; ++i) {
        circle(cr, w / 2 - 80 * s + i * 40 * s, g.hipY + 60 * s + (i % 2) * 30 * s, 10 * s);
    }
    flat(cr, kWhite, 0.7);
}

// ------------------------------------------------------------------------------------------
// Worn items, each drawn in a box of its picture's size (icons draw them smaller).

void hairStyle(cairo_t* cr, const Face& f, int n, double lw, bool clearFace) {
    static constexpr uint32_t kColours[] = {0x7a4a30, 0xe8c060, 0x2a1e22, 0xb0502a, 0xff7ab0,
                                            0x5a3a28, 0x9b5de5, 0xd89a50, 0x3a2a2a, 0x4ac0d0};
    const C c = hex(kColours[(n - 1) % 10]);
    // Ten styles, counted from n = 1. Colour, shape, length, extras and ornament follow from this
    // index, so the layer and its icon show the same style for the same number.
    const int shape = (n - 1) % 10;
    // The group is a separate transparent surface. The clearing below removes hair from that
    // surface alone, so a head painted earlier on cr, as in the icon, is still there when the
    // group is laid over it.
    cairo_push_group(cr);  // the face is cleared from the hair alone
    cairo_save(cr);
    cairo_translate(cr, f.cx, f.eyeY);
    cairo_scale(cr, f.s, f.s);
    const double l = lw / f.s;
    // What falls behind the face: the length of the style.
    const double len = shape == 1 || shape == 7 ? 60 : shape == 4 ? 330 : 250;
    cairo_move_to(cr, -165, 0);
    cairo_curve_to(cr, -180, -180, -90, -240, 0, -240);
    cairo_curve_to(cr, 90, -240, 180, -180, 165, 0);
    if (shape == 3) {  // curls
        // Zigzags down the right side, along the bottom and up the left. The bottom takes 8 steps
        // of 43.75, which is 350 in all and leads from 175 to -175, where the left side begins.
        for (int i = 0; i <= 6; ++i) {
            cairo_line_to(cr, 175 - (i % 2) * 25, i * len / 6);
        }
        for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 175 - i * 43.75, len + (i % 2) * 25);
        for (int i = 6; i >= 0; --i) cairo_line_to(cr, -175 + (i % 2) * 25, i * len / 6);
    } else {
        cairo_curve_to(cr, 170, len * 0.5, 195, len * 0.8, 175, len);
        cairo_curve_to(cr, 90, len + 20, -90, len + 20, -175, len);
        cairo_curve_to(cr, -195, len * 0.8, -170, len * 0.5, -165, 0);
    }
    cairo_close_path(cr);
    paint(cr, c, l);
    if (clearFace) {  // the face stays seen through the layer
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        // The chin is moved 400 units down, so the opening runs on below the face and frees the
        // neck and the chest as well. facePath reads nothing but the chin, so the other defaults
        // do not matter here.
        facePath(cr, {.chin = f.chin + 400});
        cairo_fill(cr);
        // The openings for the ears are 2 units larger than the ears that head() draws, so their
        // outlines stay uncovered and earrings have a visible place to hang.
        for (int side = -1; side <= 1; side += 2) ellipse(cr, side * 130, f.earY, 26, 40);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Extras by style.
    if (shape == 2 || shape == 8) {  // two buns / a top knot
        for (int side = -1; side <= 1; side += 2) {
            // Shape 8 has one knot on the middle of the head, so one of the two passes is skipped;
            // otherwise the same circle would be added twice.
            if (shape == 8 && side < 0) continue;
            circle(cr, shape == 8 ? 0 : side * 150, shape == 8 ? -225 : -150, shape == 8 ? 62 : 55);
        }
        paintRound(cr, c, l);
    }
    if (shape == 5 || shape == 9) {  // pigtails
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, side * 200, 120, 45, 130);
        }
        paint(cr, c, l);
        // The hair ties are painted after the tails, at their upper ends, in a colour two places
        // on from the item's own.
        for (int side = -1; side <= 1; side += 2) circle(cr, side * 180, 0, 24);
        paintRound(cr, variant(n + 2), l);
    }
    if (shape == 6) {  // a side braid
        for (int i = 0; i < 5; ++i) ellipse(cr, 170, 40 + i * 55, 40, 32);
        paint(cr, c, l);
    }
    // The fringe.
    cairo_move_to(cr, -150, 30);
    cairo_curve_to(cr, -172, -195, 172, -220, 150, 30);
    if (shape % 2) {
        cairo_curve_to(cr, 130, -70, 100, -120, 30, -120);
        cairo_curve_to(cr, -40, -110, -100, -80, -150, 30);
    } else {
        cairo_curve_to(cr, 140, -50, 120, -100, 70, -118);
        cairo_curve_to(cr, 30, -95, -30, -85, -70, -110);
        cairo_curve_to(cr, -110, -70, -135, -30, -150, 30);
    }
    cairo_close_path(cr);
    paint(cr, c, l);
    cairo_move_to(cr, -60, -190);
    cairo_curve_to(cr, -20, -205, 30, -205, 60, -190);
    line(cr, kWhite, 12, 0.35);
    // A hair clip, flower or bow in a contrasting colour.
    const C acc = variant(n + 4);
    if (shape == 0 || shape == 4) {
        flower(cr, -110, -150, 34, 5, acc, kYellow, l);
    } else if (shape == 1 || shape == 7) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 95, -170);
            cairo_line_to(cr, 95 + side * 50, -200);
            cairo_line_to(cr, 95 + side * 50, -140);
            cairo_close_path(cr);
        }
        paint(cr, acc, l);
    } else if (shape == 3) {
        cairo_move_to(cr, -150, -120);
        cairo_curve_to(cr, -60, -200, 60, -200, 150, -120);
        line(cr, acc, 22);
    }
    // The saves and restores inside a group must balance before it is popped, or cairo reports an
    // error. The restore also brings back picture coordinates for the final paint.
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Draws two irises at cx - dx and cx + dx. With dx = 0 both land on the same spot and give a
// single eyeball, which is how the loose eyeball picture uses it.
void irisPair(cairo_t* cr, double cx, double cy, double dx, double r, int n) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        circle(cr, x, cy, r);
        rgrad(cr, light(variant(n), 0.45), dark(variant(n), 0.2));
        cairo_fill_preserve(cr);
        line(cr, kInk, std::max(1.0, r * 0.1));
        for (int k = 0; k < 8; ++k) {
            // Eight spokes, 45 degrees apart, from 0.5 to 0.85 of the radius. The pupil painted
            // later has a radius of 0.42, so it stops short of their inner ends.
            double t = k * kPi / 4;
            cairo_move_to(cr, x + std::cos(t) * r * 0.5, cy + std::sin(t) * r * 0.5);
            cairo_line_to(cr, x + std::cos(t) * r * 0.85, cy + std::sin(t) * r * 0.85);
        }
        line(cr, light(variant(n), 0.6), std::max(1.0, r * 0.08), 0.7);
        circle(cr, x, cy, r * 0.42);
        flat(cr, hex(0x22141e));
        circle(cr, x - r * 0.32, cy - r * 0.32, r * 0.22);
        flat(cr, kWhite);
    }
}

// Lashes along the upper lids of two eyes at (cx +- dx, cy) of radii rx, ry.
void lashes(cairo_t* cr, double cx, double cy, double dx, double rx, double ry, int n, double k) {
    // The style sets count, length and thickness together, from 5 short lashes to 9 long ones, and
    // repeats after five items. Items from 6 on tell themselves apart by colour: 3 and 8 both have
    // 7 lashes, dark for 3 and coloured for 8.
    const int style = (n - 1) % 5;
    const C c = n > 5 ? variant(n) : hex(0x2a1420);
    const int count = 5 + style;
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, kPi * 1.05, kPi * 1.95);
        cairo_restore(cr);
        line(cr, dark(c, 0.3), 4 * k);
        for (int i = 0; i < count; ++i) {
            // Spreads the lashes evenly from 1.1 to 1.9 pi along the upper lid. count is at least
            // 5, so the division is never by zero.
            double t = kPi * (1.1 + 0.8 * i / (count - 1));
            double ex = x + std::cos(t) * rx, ey = cy + std::sin(t) * ry;
            // The sine peaks at the top of the eye, where a lash is 1.5 times the base length,
            // against about 1.15 times at the two ends. k converts the base length to the
            // picture's scale.
            double len = (10 + style * 4) * k * (1 + 0.5 * std::sin((t - kPi) * 1));
            // A quarter of the length is added towards the outer side, so both eyes' lashes lean
            // away from the nose.
            double ox = std::cos(t) * len + side * len * 0.25, oy = std::sin(t) * len;
            cairo_move_to(cr, ex, ey);
            cairo_curve_to(cr, ex + ox * 0.5, ey + oy * 0.7, ex + ox, ey + oy, ex + ox * 1.2,
                           ey + oy * 0.85);
        }
        line(cr, c, (1.8 + style * 0.3) * k);
    }
}

// Shadow above both eyes, between an outer half circle and an inner one traced backwards, which
// closes the shape into a thin band. Shape and radii are those of an upper half, so cy is the eye
// line and the colour lies above it.
void shadowPair(cairo_t* cr, double cx, double cy, double dx, double rx, double ry, int n) {
    const C c = variant(n);
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1.0, kPi, 2 * kPi);
        cairo_arc_negative(cr, 0, -0.05, 0.92, 2 * kPi - 0.05, kPi + 0.05);
        cairo_close_path(cr);
        cairo_restore(cr);
        // The gradient is made after the restore and so uses picture pixels. It grows from 0.15
        // opacity at the top to 0.85 at the eye line, which gives the soft upper edge.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.15);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.85);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Even items get glitter: six dots from -0.6 to 0.6 of the radius in steps of 0.24, in two
        // alternating heights, and never smaller than a pixel in radius.
        if (n % 2 == 0) {
            for (int i = 0; i < 6; ++i)
                circle(cr, x - rx * 0.6 + i * rx * 0.24, cy - ry * 0.55 + (i % 2) * ry * 0.15,
                       std::max(1.0, rx * 0.04));
            flat(cr, kWhite, 0.9);
        }
    }
}

// Blush and lip colours have tables of their own instead of kVariant, whose greens and blues would
// not suit a face. Icon and worn layer both read them through pick(), so a choice looks the same
// in both places.
constexpr std::array<C, 10> kBlushes{hex(0xff8aa0), hex(0xff6f91), hex(0xffa07a), hex(0xf06292),
                                     hex(0xff9e80), hex(0xe57399), hex(0xffb3c1), hex(0xd8577e),
                                     hex(0xffab91), hex(0xc2185b)};
constexpr std::array<C, 10> kLipsticks{hex(0xe53950), hex(0xff4f81), hex(0xc2185b), hex(0xff7f6a),
                                       hex(0x9c2a5a), hex(0xd1495b), hex(0xff8fab), hex(0xb0123a),
                                       hex(0xe0607e), hex(0x8e244d)};
// Wraps n as variant() does: items 1 to 10 give entries 0 to 9, and 11 gives entry 0 again.
C pick(const std::array<C, 10>& palette, int n) {
    return palette[static_cast<size_t>(((n - 1) % 10 + 10) % 10)];
}

void blushPair(cairo_t* cr, double cx, double cy, double dx, double r, int n) {
    const C c = pick(kBlushes, n);
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        // Flattens the drawing to 0.6 of its height, so that a round gradient and a circle become
        // a wide oval. The pattern has to be set and filled before the restore, as it is tied to
        // the transform in force when it is set.
        cairo_scale(cr, 1, 0.6);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.6);
        // The opacity reaches zero exactly at the radius of the circle that is filled, so the
        // cheek colour has no visible edge.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        circle(cr, 0, 0, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
        // Items 3, 6 and 9 carry a heart, 1, 4, 7 and 10 a sparkle, and the others are plain. This
        // comes after the restore, so the marks are not flattened.
        if (n % 3 == 0) {
            heart(cr, x, cy, r * 0.22);
            flat(cr, light(c, 0.3), 0.8);
        } else if (n % 3 == 1) {
            sparkle(cr, x + r * 0.35, cy - r * 0.2, r * 0.22, kWhite, 0.8);
        }
    }
}

void lips(cairo_t* cr, double cx, double cy, double w, int n, double lw) {
    const C c = pick(kLipsticks, n);
    // The height follows from the width: lips 70 wide get h = 29.4. The whole shape then scales
    // with one number.
    const double h = w * 0.42;
    cairo_move_to(cr, cx - w / 2, cy);
    // The upper lip rises to control points at 0.7 h and dips to 0.35 h in the middle, and a
    // single curve forms the lower lip. cy is the line where the lips meet, not the centre of the
    // shape.
    cairo_curve_to(cr, cx - w * 0.3, cy - h * 0.6, cx - w * 0.12, cy - h * 0.7, cx, cy - h * 0.35);
    cairo_curve_to(cr, cx + w * 0.12, cy - h * 0.7, cx + w * 0.3, cy - h * 0.6, cx + w / 2, cy);
    cairo_curve_to(cr, cx + w * 0.3, cy + h * 0.75, cx - w * 0.3, cy + h * 0.75, cx - w / 2, cy);
    cairo_close_path(cr);
    paint(cr, c, lw);
    cairo_move_to(cr, cx - w * 0.42, cy);
    cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.12, cx + w * 0.1, cy + h * 0.12, cx + w * 0.42, cy);
    line(cr, dark(c, 0.35), lw * 0.8);
    ellipse(cr, cx - w * 0.12, cy + h * 0.3, w * 0.1, h * 0.08);
    // Odd items have a strong gloss and even ones a faint one, like shiny and matt lipstick.
    flat(cr, kWhite, n % 2 ? 0.7 : 0.35);
}

// The jewel shared by earrings, necklaces, rings, bracelets and bindis. The shape repeats after 5
// and the colour after 10, so items 1 and 6 are both round but differ in colour. Each branch only
// builds a path; the painting and the glint are common.
void gem(cairo_t* cr, double cx, double cy, double r, int n, double lw) {
    const int shape = (n - 1) % 5;
    if (shape == 0) {
        circle(cr, cx, cy, r);
    } else if (shape == 1) {
        heart(cr, cx, cy, r * 0.9);
    } else if (shape == 2) {
        star(cr, cx, cy, r, r * 0.45, 5);
    } else if (shape == 3) {
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.75, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r * 0.75, cy);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, cx, cy - r);
        cairo_curve_to(cr, cx + r, cy, cx + r * 0.6, cy + r, cx, cy + r);
        cairo_curve_to(cr, cx - r * 0.6, cy + r, cx - r, cy, cx, cy - r);
        cairo_close_path(cr);
    }
    paintRound(cr, variant(n), lw);
    circle(cr, cx - r * 0.3, cy - r * 0.3, r * 0.2);
    flat(cr, kWhite, 0.8);
}

void earrings(cairo_t* cr, double cx, double top, double dx, double len, int n, double lw) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        const int style = (n - 1) % 4;
        cairo_move_to(cr, x, top);
        // The chain must end where the ornament begins. The hoop is centred at 0.55 with a radius
        // of 0.35, so it starts at 0.2, where its short chain stops, and ends at 0.9, where its
        // gem hangs.
        cairo_line_to(cr, x, top + len * (style == 1 ? 0.2 : 0.45));
        line(cr, kGold, std::max(1.5, lw * 0.9));
        if (style == 1) {  // a hoop
            circle(cr, x, top + len * 0.55, len * 0.35);
            line(cr, kGold, std::max(2.0, lw * 1.4));
            gem(cr, x, top + len * 0.9, len * 0.12, n, lw * 0.5);
        } else if (style == 2) {  // a drop of beads
            // Three beads at 0.45, 0.63 and 0.81 of the length, continuing from the end of the
            // chain and followed by a gem at 0.86.
            for (int i = 0; i < 3; ++i) circle(cr, x, top + len * (0.45 + i * 0.18), len * 0.08);
            paintRound(cr, variant(n), lw * 0.5);
            gem(cr, x, top + len * 0.86, len * 0.13, n + 2, lw * 0.5);
        } else {
            // Covers styles 0 and 3. The gem reaches from 0.40 to 0.96 of the length, so it
            // overlaps the chain's end and stays within len.
            gem(cr, x, top + len * 0.68, len * 0.28, n, lw * 0.6);
        }
    }
}

void necklace(cairo_t* cr, double cx, double top, double dx, double drop, int n, double lw) {
    const C c = n % 2 ? kGold : hex(0xe8e8f0);
    const int style = (n - 1) % 5;
    cairo_move_to(cr, cx - dx, top);
    // Two mirrored curves from one side of the neck to the other. The lowest point is (cx, top +
    // drop), and the pendant is placed from there.
    cairo_curve_to(cr, cx - dx * 0.9, top + drop * 0.7, cx - dx * 0.4, top + drop, cx, top + drop);
    cairo_curve_to(cr, cx + dx * 0.4, top + drop, cx + dx * 0.9, top + drop * 0.7, cx + dx, top);
    if (style == 1 || style == 3) {  // pearls or beads along the chain
        // The curve is turned into short straight pieces whose end points can carry beads. The
        // original path is then cleared, or it would be filled along with the beads.
        cairo_path_t* path = cairo_copy_path_flat(cr);
        cairo_new_path(cr);
        // A start far outside the picture makes the first point pass the distance test, so the row
        // begins with a bead.
        double lastX = 1e9, lastY = 1e9;
        // Beads are at least this far apart and have a radius of 0.45 of it, so they do not
        // overlap. For dx = 56 the step is 7.84 and a bead is about 7 wide.
        const double step = std::max(4.0, dx * 0.14);
        // Cairo stores a header followed by its points, and header.length counts both, so this
        // moves from one element to the next. The point belonging to a move or line is therefore
        // d[1].
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t* d = &path->data[i];
            if (d->header.type != CAIRO_PATH_MOVE_TO && d->header.type != CAIRO_PATH_LINE_TO)
                continue;
            double x = d[1].point.x, y = d[1].point.y;
            if (std::hypot(x - lastX, y - lastY) < step) continue;
            circle(cr, x, y, step * 0.45);
            lastX = x;
            lastY = y;
        }
        cairo_path_destroy(path);
        paintRound(cr, style == 1 ? hex(0xfff6f0) : variant(n + 3), lw * 0.5);
    } else {
        line(cr, dark(c, 0.2), std::max(2.0, lw * 1.6));
        // line() uses up the path, so the same curve is built again for the bright core over the
        // wider dark stroke.
        cairo_move_to(cr, cx - dx, top);
        cairo_curve_to(cr, cx - dx * 0.9, top + drop * 0.7, cx - dx * 0.4, top + drop, cx,
                       top + drop);
        cairo_curve_to(cr, cx + dx * 0.4, top + drop, cx + dx * 0.9, top + drop * 0.7, cx + dx,
                       top);
        line(cr, c, std::max(1.0, lw * 0.8));
    }
    if (style == 4) {
        flower(cr, cx, top + drop + dx * 0.12, dx * 0.22, 6, variant(n), kYellow, lw * 0.5);
    } else {
        // The centre is 0.16 dx below the chain and the radius is 0.2 dx, so the pendant overlaps
        // the chain and seems to hang on it.
        gem(cr, cx, top + drop + dx * 0.16, dx * 0.2, n, lw * 0.6);
    }
}

void noseRing(cairo_t* cr, double cx, double cy, double r, int n, double lw) {
    circle(cr, cx, cy, r * 0.7);
    line(cr, n % 2 ? kGold : hex(0xd8d8e8), std::max(1.5, r * 0.22));
    // The offset of half r both ways is about 0.71 r from the centre, so the gem sits on the ring,
    // whose radius is 0.7 r, at its upper right.
    gem(cr, cx + r * 0.5, cy - r * 0.5, r * 0.32, n, lw * 0.3);
}

// Fills the height from the top of the picture down: heights are fractions of h from y = 0, and
// only the middle can be moved, through cx. Five cuts come from n, with shape 2 short, shape 1
// wide and shape 3 narrow, and items five apart share a cut.
void dress(cairo_t* cr, double cx, double w, double h, int n, double lw) {
    const C c = variant(n);
    const int shape = (n - 1) % 5;
    const double waist = h * 0.24, hem = h * (shape == 2 ? 0.62 : 0.97);
    const double flare = w * (shape == 1 ? 0.49 : shape == 3 ? 0.3 : 0.42);
    cairo_move_to(cr, cx - w * 0.17, h * 0.02);
    cairo_curve_to(cr, cx - w * 0.05, h * 0.05, cx + w * 0.05, h * 0.05, cx + w * 0.17, h * 0.02);
    cairo_line_to(cr, cx + w * 0.15, waist);
    cairo_curve_to(cr, cx + flare * 0.6, waist + h * 0.2, cx + flare, hem - h * 0.2, cx + flare,
                   hem);
    for (int i = 1; i <= 8; ++i) {  // a scalloped hem
        // Eight scallops, each a quarter of the flare wide, run from right to left. At i = 8 the
        // position is cx - flare, exactly where the left seam starts.
        double x0 = cx + flare - i * flare * 2 / 8;
        cairo_curve_to(cr, x0 + flare * 0.18, hem + h * 0.025, x0 + flare * 0.07, hem + h * 0.025,
                       x0, hem);
    }
    cairo_curve_to(cr, cx - flare, hem - h * 0.2, cx - flare * 0.6, waist + h * 0.2, cx - w * 0.15,
                   waist);
    cairo_close_path(cr);
    // paint() uses up the path, so a copy is kept for clipping the pattern. It must be destroyed
    // at the end.
    cairo_path_t* outline = cairo_copy_path(cr);
    paint(cr, c, lw);
    // Its pattern, inside the outline.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    // Keeps items with the same cut apart. Item 1 gives 0, which means dots, and item 6 gives 5 +
    // 2 = 7, whose remainder by 3 is 1, which means stars. The same holds for the other four
    // pairs.
    const int pattern = (n - 1) / 5 * 5 + (n - 1) % 3;
    // The grid is larger than the skirt on purpose: its last row is at waist + 0.83 h, below the
    // longest hem, and the clip trims it. Odd rows are shifted by half a step.
    for (int y = 0; y < 14; ++y) {
        for (int x = -6; x <= 6; ++x) {
            double px = cx + x * w * 0.09 + (y % 2) * w * 0.045,
                   py = waist + h * 0.05 + y * h * 0.06;
            if (pattern % 3 == 0) {
                circle(cr, px, py, w * 0.014);
            } else if (pattern % 3 == 1) {
                star(cr, px, py, w * 0.02, w * 0.009, 5);
            } else {
                heart(cr, px, py, w * 0.016);
            }
        }
    }
    flat(cr, kWhite, 0.55);
    // The belt is as wide as the clip allows, so it always ends at the dress's seams. A line width
    // of 0 leaves it without an outline, which the clip would cut in half.
    cairo_rectangle(cr, cx - w, waist - h * 0.02, w * 2, h * 0.05);
    paint(cr, dark(c, 0.25), 0);
    cairo_restore(cr);
    cairo_path_destroy(outline);
    if (n > 5) {
        flower(cr, cx + w * 0.12, waist + h * 0.005, w * 0.05, 5, kWhite, kYellow, lw * 0.7);
    } else {
        // Items up to 5 have a bow at the waist and later ones a flower. This follows the restore
        // because the bow should not be clipped by the dress.
        cairo_move_to(cr, cx, waist);
        cairo_line_to(cr, cx - w * 0.09, waist - h * 0.03);
        cairo_line_to(cr, cx - w * 0.09, waist + h * 0.03);
        cairo_close_path(cr);
        cairo_move_to(cr, cx, waist);
        cairo_line_to(cr, cx + w * 0.09, waist - h * 0.03);
        cairo_line_to(cr, cx + w * 0.09, waist + h * 0.03);
        cairo_close_path(cr);
        paint(cr, light(c, 0.5), lw * 0.7);
    }
}

// Both shoes use one outline, mirrored by multiplying each sideways offset by side, so the toes
// point outwards. len is the basic size and the shoe is 0.9 len long. The three styles add a
// strap, a flower or a white line.
void shoes(cairo_t* cr, double cx, double cy, double dx, double len, int n, double lw) {
    const C c = variant(n);
    const int style = (n - 1) % 3;
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * dx;
        cairo_move_to(cr, x - side * len * 0.3, cy - len * 0.18);
        cairo_curve_to(cr, x + side * len * 0.1, cy - len * 0.22, x + side * len * 0.55,
                       cy - len * 0.1, x + side * len * 0.55, cy + len * 0.08);
        cairo_curve_to(cr, x + side * len * 0.5, cy + len * 0.2, x - side * len * 0.3,
                       cy + len * 0.2, x - side * len * 0.35, cy + len * 0.1);
        cairo_close_path(cr);
        paint(cr, c, lw);
        if (style == 0) {
            cairo_move_to(cr, x - side * len * 0.28, cy - len * 0.16);
            cairo_line_to(cr, x - side * len * 0.28, cy + len * 0.18);
            line(cr, dark(c, 0.3), lw * 2);
        } else if (style == 1) {
            flower(cr, x + side * len * 0.2, cy - len * 0.08, len * 0.1, 5, kWhite, kYellow,
                   lw * 0.5);
        } else {
            cairo_move_to(cr, x - side * len * 0.1, cy - len * 0.2);
            cairo_line_to(cr, x + side * len * 0.25, cy - len * 0.12);
            line(cr, kWhite, lw * 1.5);
        }
    }
}

// Mehendi: fine henna lines in one of ten patterns over the box.
void mehendi(cairo_t* cr, double w, double h, int n, double lw) {
    // kind % 5 picks the motif and kind % 2 its spacing. As 5 is odd, the two items with one motif
    // differ in size: item 1 has flowers at a 4.2nd of the shorter side, item 6 has larger ones at
    // a 3.2nd. They differ in colour as well.
    const int kind = (n - 1) % 10;
    const C c = n % 2 ? kHenna : hex(0xb8502a);
    const double step = std::min(w, h) / (kind % 2 ? 3.2 : 4.2);
    cairo_set_line_width(cr, lw);
    for (double y = step / 2; y < h; y += step) {
        // y / step is the row number plus a half, so the cast gives the row, and odd rows start
        // half a step further right. The loop runs past w so that motifs cut by the right edge are
        // still drawn; callers clip the result if it has to follow a shape.
        for (double x = step / 2 + (static_cast<int>(y / step) % 2) * step / 2; x < w + step;
             x += step) {
            const double r = step * 0.38;
            switch (kind % 5) {
                case 0:  // flowers
                    // Eight round petals at 45 degrees, 0.6 r from the middle. With a radius of
                    // 0.3 r they stay within 0.9 r, inside their cell.
                    for (int i = 0; i < 8; ++i) {
                        double t = i * kPi / 4;
                        ellipse(cr, x + std::cos(t) * r * 0.6, y + std::sin(t) * r * 0.6, r * 0.3,
                                r * 0.3);
                    }
                    circle(cr, x, y, r * 0.22);
                    break;
                case 1:  // paisley drops
                    cairo_move_to(cr, x, y - r);
                    cairo_curve_to(cr, x + r, y - r * 0.2, x + r * 0.6, y + r, x, y + r * 0.7);
                    cairo_curve_to(cr, x - r * 0.8, y + r * 0.5, x - r * 0.5, y - r * 0.2, x,
                                   y - r);
                    circle(cr, x + r * 0.1, y + r * 0.2, r * 0.25);
                    break;
                case 2:  // mandalas
                    circle(cr, x, y, r);
                    circle(cr, x, y, r * 0.6);
                    star(cr, x, y, r * 0.55, r * 0.25, 8);
                    break;
                case 3:  // vines
                    cairo_move_to(cr, x - r, y);
                    cairo_curve_to(cr, x - r * 0.5, y - r, x + r * 0.5, y + r, x + r, y);
                    ellipse(cr, x, y - r * 0.5, r * 0.18, r * 0.32);
                    ellipse(cr, x, y + r * 0.5, r * 0.18, r * 0.32);
                    break;
                default:  // lattice with dots
                    cairo_move_to(cr, x - r, y - r);
                    cairo_line_to(cr, x + r, y + r);
                    cairo_move_to(cr, x + r, y - r);
                    cairo_line_to(cr, x - r, y + r);
                    circle(cr, x, y, r * 0.2);
                    break;
            }
        }
    }
    // The motifs were collected in one path and are stroked once. Lines that cross are therefore
    // no darker at the crossing, as they would be with a stroke at 0.92 opacity for each motif.
    source(cr, c, 0.92);
    cairo_stroke(cr);
    // Rows of small dots halfway between the rows of motifs, twice as dense as these.
    for (double y = step / 2; y < h; y += step) {
        for (double x = 0; x < w; x += step / 2) circle(cr, x, y + step / 2, lw * 0.9);
    }
    flat(cr, c, 0.9);
}

// A wide ink ellipse under a narrower coloured one leaves a dark rim of lw on each side of the
// band, as limb() does for arms and legs.
void bracelet(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double lw) {
    ellipse(cr, cx, cy, rx, ry);
    line(cr, kInk, ry * 0.35 + lw * 2);
    ellipse(cr, cx, cy, rx, ry);
    line(cr, n % 2 ? kGold : variant(n), ry * 0.35);
    for (int i = 0; i < 7; ++i) {
        // Seven gems from 0.15 to 0.85 pi. With y pointing down this is the lower half, the front
        // of the bracelet. n + i % 2 alternates between two neighbouring kinds.
        double t = kPi * (0.15 + 0.7 * i / 6);
        gem(cr, cx + std::cos(t) * rx, cy + std::sin(t) * ry, ry * 0.22, n + i % 2, lw * 0.4);
    }
}

void ring(cairo_t* cr, double cx, double cy, double r, int n, double lw) {
    // The band's centre is 0.15 r low and its radius 0.62 r, so its top is at -0.47 r. The gem at
    // -0.45 r sits right on it.
    circle(cr, cx, cy + r * 0.15, r * 0.62);
    line(cr, kInk, r * 0.3 + lw);
    circle(cr, cx, cy + r * 0.15, r * 0.62);
    line(cr, n % 2 ? kGold : hex(0xdcdce8), r * 0.2);
    gem(cr, cx, cy - r * 0.45, r * 0.38, n, lw * 0.5);
}

// ------------------------------------------------------------------------------------------
// The hand and the leg

void handPath(cairo_t* cr) {
    // A finger runs from its base (x0, y0) to its tip (x1, y1) with half-width r, in the fixed
    // pixels of the hand picture.
    struct Finger {
        double x0, y0, x1, y1, r;
    };
    static constexpr Finger kFingers[] = {
        {.x0 = 175, .y0 = 230, .x1 = 92, .y1 = 128, .r = 30},
        {.x0 = 205, .y0 = 140, .x1 = 174, .y1 = 32, .r = 25},
        {.x0 = 255, .y0 = 130, .x1 = 252, .y1 = 26, .r = 26},
        {.x0 = 303, .y0 = 138, .x1 = 322, .y1 = 36, .r = 25},
        {.x0 = 345, .y0 = 160, .x1 = 382, .y1 = 82, .r = 21},
    };
    for (const Finger& f : kFingers) {
        // Each finger is a bar laid along the x axis, then turned by the angle from base to tip.
        // It reaches r beyond both points, which rounds the tip and sinks the base into the palm.
        double dx = f.x1 - f.x0, dy = f.y1 - f.y0, len = std::hypot(dx, dy);
        double a = std::atan2(dy, dx);
        cairo_save(cr);
        cairo_translate(cr, f.x0, f.y0);
        cairo_rotate(cr, a);
        roundRect(cr, -f.r, -f.r, len + 2 * f.r, 2 * f.r, f.r);
        cairo_restore(cr);
    }
    // The palm overlaps the fingers and the wrist, so the path needs the winding fill rule;
    // even-odd would leave holes where two pieces meet.
    ellipse(cr, 262, 180, 120, 92);
    roundRect(cr, 182, 200, 160, 220, 60);
}

void hand(cairo_t* cr, double lw) {
    // The outline comes from painting the whole shape in ink with a pen of 2 lw, then painting the
    // skin without a stroke. The skin hides the inner half of the pen and the seams between
    // fingers and palm, so lw remains around the outside.
    cairo_save(cr);
    handPath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_push_group(cr);
    source(cr, kInk);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    // The stroke used up the path, so it is built a second time for the skin.
    handPath(cr);
    rgrad(cr, light(kSkin, 0.35), kSkin);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Palm lines: the palm faces us, where mehendi goes.
    cairo_move_to(cr, 205, 175);
    cairo_curve_to(cr, 240, 195, 290, 190, 335, 170);
    cairo_move_to(cr, 215, 250);
    cairo_curve_to(cr, 230, 215, 250, 200, 285, 195);
    line(cr, kSkinShade, lw * 0.8, 0.8);
    cairo_restore(cr);
}

// Fixed pixels like handPath, not scaled to the picture. leg() paints this shape and the leg's
// mehendi layer clips to it, so a change here moves both together.
void legPath(cairo_t* cr) {
    // The shin from the knee (top right) down to the ankle (115, 545), the foot below it.
    cairo_move_to(cr, 190, 0);
    cairo_line_to(cr, 420, 0);
    cairo_curve_to(cr, 380, 200, 250, 420, 215, 560);
    cairo_curve_to(cr, 240, 640, 250, 740, 215, 795);
    cairo_curve_to(cr, 175, 822, 80, 820, 55, 785);
    cairo_curve_to(cr, 30, 700, 25, 610, 40, 530);
    cairo_curve_to(cr, 80, 380, 160, 200, 190, 0);
    cairo_close_path(cr);
}

void leg(cairo_t* cr, double lw) {
    legPath(cr);
    rgrad(cr, light(kSkin, 0.35), kSkin);
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
    for (int i = 0; i < 5; ++i) {
        // The toenails, from the big toe on: the width radius falls from 13 to 9, and y goes 785,
        // 792, 785, 778, 771, following the curve of the toes.
        ellipse(cr, 80 + i * 30, 792 - std::abs(i - 1) * 7, 13 - i, 9);
    }
    flat(cr, kRose);
    cairo_move_to(cr, 60, 560);
    cairo_curve_to(cr, 100, 580, 160, 580, 205, 565);
    line(cr, kSkinShade, lw * 0.8, 0.7);
}

// ------------------------------------------------------------------------------------------
// The hair spa's hair, seen from behind

void hairBack(cairo_t* cr, double w, double h, C c, double fluff, double lw) {
    // The outline goes from the crown down the left, along the tips and up the right. fluff pushes
    // the side control points outwards by that fraction of the width and the tips slightly down: 0
    // is sleek, and 0.03 is what dry and wavy hair use.
    cairo_move_to(cr, w * 0.5, h * 0.06);
    cairo_curve_to(cr, w * (0.05 - fluff), h * 0.08, w * (0.02 - fluff), h * 0.5, w * 0.1,
                   h * 0.92);
    for (int i = 0; i < 8; ++i) {
        // Eight locks, each a tenth of the width, lead from 0.1 w to 0.9 w. The curve up the right
        // side starts from there.
        double x0 = w * (0.1 + i * 0.1), x1 = x0 + w * 0.1;
        cairo_curve_to(cr, x0 + w * 0.02, h * (0.98 + fluff * 0.1), x1 - w * 0.02,
                       h * (0.98 + fluff * 0.1), x1, h * 0.92);
    }
    cairo_curve_to(cr, w * (0.98 + fluff), h * 0.5, w * (0.95 + fluff), h * 0.08, w * 0.5,
                   h * 0.06);
    cairo_close_path(cr);
    paint(cr, c, lw);
    for (int i = 0; i < 9; ++i) {
        double x = w * (0.18 + i * 0.08);
        // A strand starts at 0.3 of its distance from the middle, so the lines spread from the
        // crown: the one ending at 0.18 w starts at 0.404 w.
        cairo_move_to(cr, w * 0.5 + (x - w * 0.5) * 0.3, h * 0.14);
        cairo_curve_to(cr, x, h * 0.4, x - w * 0.03, h * 0.7, x, h * 0.9);
    }
    line(cr, dark(c, 0.25), lw * 0.8, 0.6);
    cairo_move_to(cr, w * 0.35, h * 0.15);
    cairo_curve_to(cr, w * 0.28, h * 0.3, w * 0.28, h * 0.45, w * 0.3, h * 0.55);
    line(cr, kWhite, lw * 3, 0.25);
}

void styledBack(cairo_t* cr, double w, double h, int n, double lw) {
    static constexpr uint32_t kColours[] = {0x7a4a30, 0x8a5232, 0x6a3e28, 0x7a4a30, 0x8a5232,
                                            0x6a3e28, 0x7a4a30, 0x8a5232, 0x6a3e28, 0x7a4a30};
    const C c = hex(kColours[(n - 1) % 10]);
    // Five hairdos, each used by two items that are five apart. The ornament goes by style % 3,
    // and since 5 is not a multiple of 3, the two get different ones: style 1 a bow, style 6 a
    // flower.
    const int style = (n - 1) % 10;
    const C acc = variant(n + 1);
    if (style == 0 || style == 5) {  // long waves
        hairBack(cr, w, h, c, 0.03, lw);
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, w * 0.15, h * (0.4 + i * 0.13));
            cairo_curve_to(cr, w * 0.4, h * (0.35 + i * 0.13), w * 0.6, h * (0.45 + i * 0.13),
                           w * 0.85, h * (0.4 + i * 0.13));
        }
        line(cr, light(c, 0.3), lw * 2, 0.6);
    } else if (style == 1 || style == 6) {  // a high bun
        ellipse(cr, w * 0.5, h * 0.42, w * 0.4, h * 0.34);
        paint(cr, c, lw);
        circle(cr, w * 0.5, h * 0.16, w * 0.18);
        paintRound(cr, c, lw);
    } else if (style == 2 || style == 7) {  // a ponytail
        ellipse(cr, w * 0.5, h * 0.36, w * 0.42, h * 0.3);
        paint(cr, c, lw);
        cairo_move_to(cr, w * 0.42, h * 0.5);
        cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.45, h * 0.9, w * 0.5, h * 0.98);
        cairo_curve_to(cr, w * 0.6, h * 0.88, w * 0.68, h * 0.7, w * 0.58, h * 0.5);
        cairo_close_path(cr);
        paint(cr, c, lw);
    } else if (style == 3 || style == 8) {  // a braid
        ellipse(cr, w * 0.5, h * 0.34, w * 0.42, h * 0.3);
        paint(cr, c, lw);
        for (int i = 0; i < 6; ++i) {
            // The braid's links step down by 0.075 h with a half-height of 0.05 h, so they
            // overlap, and they shift 0.03 w left and right in turn.
            ellipse(cr, w * (0.5 + (i % 2 ? 0.03 : -0.03)), h * (0.55 + i * 0.075), w * 0.1,
                    h * 0.05);
        }
        paint(cr, c, lw);
    } else {  // curls
        for (int i = 0; i < 14; ++i) {
            double x = w * (0.2 + (i % 4) * 0.2), y = h * (0.2 + (i / 4) * 0.2);
            circle(cr, x, y, w * 0.15);
        }
        paintRound(cr, c, lw);
    }
    // A ribbon, clip or flower in the item's colour.
    if (style % 3 == 0) {
        flower(cr, w * 0.5, h * 0.5, w * 0.08, 5, acc, kYellow, lw);
    } else if (style % 3 == 1) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, w * 0.5, h * 0.48);
            cairo_line_to(cr, w * (0.5 + side * 0.14), h * 0.42);
            cairo_line_to(cr, w * (0.5 + side * 0.14), h * 0.54);
            cairo_close_path(cr);
        }
        paint(cr, acc, lw);
    } else {
        for (int i = 0; i < 5; ++i) circle(cr, w * (0.3 + i * 0.1), h * 0.3, w * 0.025);
        paintRound(cr, acc, lw * 0.5);
    }
}

// ------------------------------------------------------------------------------------------
// Item icons: a card with the item on it.

void card(const Pic& p, C c) {
    // The card is inset by the pen's width, so the outline lies fully inside the picture and its
    // corners are not cut off. Its tint comes from the item's colour, which keeps neighbouring
    // icons apart.
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    roundRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, p.w * 0.2);
    vgrad(cr, kWhite, light(c, 0.7));
    cairo_fill_preserve(cr);
    line(cr, kInk, lw);
}

bool iconArt(const Pic& p) {
    const std::string& n = p.a.name;
    // Leaves other families before anything is drawn, so that wornArt can try the name on a clean
    // surface. From here on the answer is true, and an icon whose name matches no test is an empty
    // card.
    if (p.a.family != "icon") return false;
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, lw = p.lw();
    const int k = p.n;
    card(p, variant(k));
    if (has(n, "eyeball")) {
        irisPair(cr, w / 2, h / 2, w * 0.22, w * 0.17, k);
    } else if (has(n, "Eyelash") || has(n, "Lash")) {
        // The last argument fits the lashes to the icon: at 200 pixels wide they have the full
        // size of the makeup layer.
        lashes(cr, w / 2, h * 0.62, w * 0.22, w * 0.17, h * 0.1, k, w / 200);
    } else if (has(n, "eyeshadow") || has(n, "Shadow")) {
        circle(cr, w / 2, h / 2, w * 0.32);
        paint(cr, hex(0x3a3040), lw);
        circle(cr, w / 2, h / 2, w * 0.25);
        rgrad(cr, light(variant(k), 0.4), variant(k));
        cairo_fill(cr);
        if (k % 2 == 0) {
            for (int i = 0; i < 5; ++i)
                sparkle(cr, w * (0.4 + i * 0.05), h * (0.42 + (i % 2) * 0.12), w * 0.04, kWhite);
        }
    } else if (has(n, "blush")) {
        circle(cr, w / 2, h / 2, w * 0.34);
        paint(cr, kGold, lw);
        circle(cr, w / 2, h / 2, w * 0.26);
        rgrad(cr, light(pick(kBlushes, k), 0.5), pick(kBlushes, k));
        cairo_fill(cr);
        heart(cr, w / 2, h / 2, w * 0.1);
        flat(cr, kWhite, 0.5);
    } else if (has(n, "lips")) {
        roundRect(cr, w * 0.38, h * 0.5, w * 0.24, h * 0.36, 6);
        paint(cr, kGold, lw);
        cairo_move_to(cr, w * 0.4, h * 0.52);
        cairo_line_to(cr, w * 0.4, h * 0.25);
        cairo_line_to(cr, w * 0.6, h * 0.14);
        cairo_line_to(cr, w * 0.6, h * 0.52);
        cairo_close_path(cr);
        paint(cr, pick(kLipsticks, k), lw);
    } else if (has(n, "hair")) {
        // A head with hair value 0 goes first, then the style over it. hairStyle clears the face
        // in a group of its own, so this head shows through the opening.
        Face f{.cx = w / 2, .eyeY = h * 0.5, .s = w / 560, .chin = 170, .mouth = 110, .hair = 0};
        head(cr, f, lw * 0.8);
        hairStyle(cr, f, k, lw * 0.8, true);
    } else if (has(n, "earing")) {
        earrings(cr, w / 2, h * 0.18, w * 0.2, h * 0.6, k, lw);
    } else if (has(n, "neckless")) {
        necklace(cr, w / 2, h * 0.2, w * 0.34, h * 0.42, k, lw);
    } else if (has(n, "nosering") || has(n, "Nosering")) {
        noseRing(cr, w / 2, h / 2, w * 0.3, k, lw);
    } else if (has(n, "bindi") || has(n, "Bindi")) {
        gem(cr, w / 2, h / 2, w * 0.24, k, lw);
    } else if (has(n, "dress")) {
        dress(cr, w / 2, w * 0.56, h * 0.86, k, lw * 0.7);
        cairo_translate(cr, 0, 0);
    } else if (has(n, "Shoes")) {
        shoes(cr, w / 2, h / 2, w * 0.2, w * 0.34, k, lw);
    } else if (has(n, "Boy_Dressup")) {
        cairo_save(cr);
        // The figure is taller than the card: 1.25 h, moved up by 0.1 h. The hips come to 0.625 h
        // and the feet below the bottom edge, so the icon shows mainly the outfit.
        cairo_translate(cr, w * 0.2, -h * 0.1);
        boyFigure(cr, w * 0.6, h * 1.25, k, lw * 0.5, 0);
        cairo_restore(cr);
    } else if (has(n, "Mahendi")) {
        cairo_save(cr);
        circle(cr, w / 2, h / 2, w * 0.38);
        flat(cr, kSkin);
        // The skin fill used up the circle, so it is added again as the clip. Its radius of 0.38 w
        // leaves 0.12 w at the sides, which is where the pattern's box of 0.76 w begins.
        circle(cr, w / 2, h / 2, w * 0.38);
        cairo_clip(cr);
        cairo_translate(cr, w * 0.12, h * 0.12);
        mehendi(cr, w * 0.76, h * 0.76, k, std::max(1.2, w / 80));
        cairo_restore(cr);
    } else if (has(n, "orna")) {
        // The test for "ring" has to stay after those for "earing" and "nosering", since both
        // words contain it.
        bracelet(cr, w / 2, h / 2, w * 0.34, h * 0.2, k, lw);
    } else if (has(n, "ring")) {
        ring(cr, w / 2, h / 2 + h * 0.05, w * 0.34, k, lw);
    }
    return true;
}

// ------------------------------------------------------------------------------------------
// The screens' characters and layers, placed by the screens' coordinates.

// The girl's face on each screen.
constexpr Face kMakeupFace{.cx = 255,
                           .eyeY = 321,
                           .s = 1,
                           .chin = 215,
                           .mouth = 142,
                           .earY = 90,
                           .eyeRx = 50,
                           .eyeRy = 22,
                           .hair = 0};
// Hair value 2 keeps head() from drawing any hair, and characterArt puts a plain mass of hair
// behind this face instead. At 1.74 the eye radii of 32 and 17 come to about 56 and 30 pixels, the
// size of the white layer for this screen.
constexpr Face kSpaFace{.cx = 316.5,
                        .eyeY = 348,
                        .s = 1.74,
                        .chin = 215,
                        .mouth = 142,
                        .earY = 60,
                        .eyeRx = 32,
                        .eyeRy = 17,
                        .hair = 2};
// At half scale the eyes are 27.5 pixels from the middle and the ears 65. The dress-up layers in
// wornArt use 27.5 for lashes and shadow and 64 for earrings, so a change of s or cx needs the
// same change there.
constexpr Face kDressFace{.cx = 220,
                          .eyeY = 97,
                          .s = 0.5,
                          .chin = 150,
                          .mouth = 104,
                          .earY = 18,
                          .eyeRx = 34,
                          .eyeRy = 24,
                          .hair = 0};

bool characterArt(const Pic& p) {
    const std::string& n = p.a.name;
    cairo_t* cr = p.cr;
    const double lw = p.lw();
    if (n == "Makeup_char.png") {
        bust(cr, kMakeupFace, 325, 620, kRose, lw);
        // The body goes first, as the head hides the top of the neck. The eyes are left out
        // because eyeball layers fill them in on this screen.
        head(cr, kMakeupFace, lw, false);
        return true;
    }
    if (n == "spa_character.png") {
        bust(cr, kSpaFace, 330, 380, kWhite, lw);
        // A bathrobe's collar.
        cairo_move_to(cr, 120, 1000);
        cairo_line_to(cr, 250, 870);
        cairo_line_to(cr, 316, 1000);
        cairo_line_to(cr, 382, 870);
        cairo_line_to(cr, 512, 1000);
        line(cr, kPink, 14);
        Face f = kSpaFace;
        // The hair must be painted before the head, so that just its upper rim shows: it reaches
        // 260 units above the eyes, the forehead 178.
        ellipse(cr, f.cx, f.eyeY - 150 * f.s, 175 * f.s, 110 * f.s);
        paint(cr, kHair, lw);
        head(cr, f, lw, false);
        return true;
    }
    if (n == "DressupView_Char.png") {
        // Body at the dress layer's places: shoulders at 205, hips at 470, soles at 920.
        Figure g{};
        g.face = kDressFace;
        g.shoulderY = 205;
        g.hipY = 470;
        g.footY = 925;
        g.halfShoulder = 62;
        g.legGap = 22;
        // A plain white top and a rose lower piece serve as the base under the dress layer. The
        // face has hair value 0, so worn hair goes over a short cap.
        g.top = kWhite;
        g.bottom = kRose;
        g.shoes = kRose;
        figure(cr, g, lw * 0.9);
        return true;
    }
    if (n == "Main_char.png") {
        girlFigure(cr, p.w, p.h, kPink, lw, 0);
        return true;
    }
    if (n == "hairspa_character.png") {
        // From behind: the neck and a salon cape; the hair covers the head.
        const double cx = 247;
        // Seen from behind there are no features: the head is a plain oval, the neck covers its
        // lower edge and the cape covers the neck's.
        ellipse(cr, cx, 180, 150, 170);
        paint(cr, kSkin, lw);
        cairo_rectangle(cr, cx - 48, 260, 96, 150);
        paint(cr, kSkin, lw);
        cairo_move_to(cr, cx - 70, 380);
        cairo_curve_to(cr, cx - 200, 390, cx - 240, 480, cx - 245, 640);
        cairo_line_to(cr, cx + 245, 640);
        cairo_curve_to(cr, cx + 240, 480, cx + 200, 390, cx + 70, 380);
        cairo_curve_to(cr, cx + 30, 400, cx - 30, 400, cx - 70, 380);
        cairo_close_path(cr);
        paint(cr, hex(0xf8f0ff), lw);
        for (int i = -3; i <= 3; ++i) {
            // Folds that are 20 pixels apart at the collar and 70 at the hem, so the cape appears
            // to widen.
            cairo_move_to(cr, cx + i * 20, 400);
            cairo_line_to(cr, cx + i * 70, 640);
        }
        line(cr, kPink, 8, 0.6);
        return true;
    }
    // The length limit admits names up to "boy10.png", which has 9 characters, and keeps longer
    // names containing the same word for the later tests.
    if (has(n, "boy") && n.size() <= 9) {  // boy1..boy10: the walk
        // The walk wears outfit 1 in each frame. The stride is a sine with a period of ten frames:
        // 0 at frame 1, 0.95 at frame 3, 0 at frame 6, and after frame 10 (-0.59) it runs on
        // smoothly into frame 1.
        boyFigure(cr, p.w, p.h, 1, lw, std::sin((p.n - 1) * 2 * kPi / 10));
        return true;
    }
    if (has(n, "girl") && n.size() <= 10) {
        girlFigure(cr, p.w, p.h, kPink, lw, std::sin((p.n - 1) * 2 * kPi / 10));
        return true;
    }
    if (has(n, "Boy_Dressup_Dress_")) {
        boyFigure(cr, p.w, p.h, p.n, lw, 0);
        return true;
    }
    if (n == "hand_use_Character.png") {
        hand(cr, lw);
        return true;
    }
    if (n == "leg_use_Character.png") {
        leg(cr, lw);
        return true;
    }
    return false;
}

// Worn layers, each centred where its screen puts it: positions relative to the picture.
bool wornArt(const Pic& p) {
    const std::string& n = p.a.name;
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, lw = p.lw();
    const int k = p.n;
    if (has(n, "MakeupView_Use_Eyeball")) {
        // The distances for this screen are those of kMakeupFace, whose scale is 1: the eyes are
        // 55 pixels either side. A radius of 19 keeps the iris within the eye's half-height of 22.
        irisPair(cr, w / 2, h / 2, 55, 19, k);
    } else if (has(n, "MakeupView_Use_EyeLash")) {
        lashes(cr, w / 2, h / 2 + 7, 55, 52, 24, k, 1);
    } else if (has(n, "MakeupView_Use_EyeShadow")) {
        shadowPair(cr, w / 2, h / 2 + 10, 55, 54, 30, k);
    } else if (has(n, "MakeupView_Use_Blush")) {
        blushPair(cr, w / 2, h / 2, 85, 48, k);
    } else if (has(n, "MakeupView_Use_Lips")) {
        lips(cr, w / 2, h / 2, 70, k, 2);
    } else if (has(n, "MakeupView_Use_hair")) {
        // The style is built on the character's own face, moved into the layer's picture. (255,
        // 321) becomes (241, 273), so the two agree when the layer's corner lies at (14, 48) on
        // the character.
        Face f = kMakeupFace;
        f.cx = 241;
        f.eyeY = 273;
        hairStyle(cr, f, k, lw, true);
    } else if (has(n, "MakeupView_Use_earing")) {
        earrings(cr, w / 2, 2, 128, h - 6, k, 2);
    } else if (has(n, "MakeupView_Use_neckless")) {
        necklace(cr, w / 2, 4, 56, h * 0.6, k, 2);
    } else if (has(n, "MakeupView_Use_nosering")) {
        noseRing(cr, w / 2, h / 2, w * 0.4, k, 1.5);
    } else if (has(n, "MakeupView_Use_bindi")) {
        gem(cr, w / 2, h / 2, w * 0.4, k, 1.2);
    } else if (has(n, "DressupView_Use_dress")) {
        // The body's middle is 28 pixels left of this layer's middle, so the dress is not centred
        // in its picture.
        dress(cr, w / 2 - 28, w, h, k, lw);
    } else if (has(n, "DressupView_Use_hair")) {
        // The same move for the dress-up face: (220, 97) becomes (129, 143), so the layer's corner
        // lies 91 pixels right of the character's and 46 above it, which leaves room for high
        // hair.
        Face f = kDressFace;
        f.cx = 129;
        f.eyeY = 143;
        hairStyle(cr, f, k, 2, true);
    } else if (has(n, "DressupView_Use_Lash")) {
        lashes(cr, w / 2, h / 2 + 3, 27.5, 19, 12, k, 0.5);
    } else if (has(n, "DressupView_Use_Shadow")) {
        shadowPair(cr, w / 2, h / 2 + 5, 27.5, 20, 14, k);
    } else if (has(n, "DressupView_Use_Earring")) {
        earrings(cr, w / 2, 1, 64, h - 3, k, 1.2);
    } else if (has(n, "DressupView_Use_Neckless")) {
        necklace(cr, w / 2, 3, 26, h * 0.55, k, 1.2);
    } else if (has(n, "DressupView_Use_Nosering")) {
        noseRing(cr, w / 2, h / 2, w * 0.4, k, 1);
    } else if (has(n, "DressupView_Use_Bindi")) {
        gem(cr, w / 2, h / 2, w * 0.4, k, 1);
    } else if (has(n, "DressupView_Use_shoes")) {
        // Fixed positions, with the shoes 22 pixels from their middle. This is the legGap given to
        // the dress-up figure, so each shoe falls on a foot.
        shoes(cr, 127, 52, 22, 56, k, 1.5);
    } else if (has(n, "Hand_Mahendi_Use")) {
        cairo_save(cr);
        // Clips to the outline that hand() paints, in the same pixels, so the layer has to share
        // the hand picture's origin. The pattern fills the upper 70%, which leaves the wrist free.
        handPath(cr);
        cairo_clip(cr);
        mehendi(cr, w, h * 0.7, k, 2.2);
        cairo_restore(cr);
    } else if (has(n, "Hand_orna_Use")) {
        bracelet(cr, w / 2, h / 2, w * 0.4, h * 0.26, k, 2);
    } else if (has(n, "Hand_ring_Use")) {
        ring(cr, w / 2, h / 2, w * 0.42, k, 1.5);
    } else if (has(n, "Leg_Mahendi_Use")) {
        // The design layer is 130 right of the leg's left edge and 132 below its top.
        cairo_save(cr);
        cairo_translate(cr, -24, -132);
        legPath(cr);
        cairo_clip(cr);
        // The clip is already fixed, so moving back leaves it in place on the leg while the
        // pattern starts from the layer's own corner.
        cairo_translate(cr, 24, 132);
        mehendi(cr, w, h, k, 2.2);
        cairo_restore(cr);
    } else if (has(n, "Leg_orna_Use")) {
        bracelet(cr, w / 2, h / 2, w * 0.36, h * 0.3, k, 2);
    } else {
        return false;
    }
    return true;
}

// The spa states and the hair spa's hair.
bool stateArt(const Pic& p) {
    const std::string& n = p.a.name;
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, lw = p.lw();
    if (n == "hair_view_hair.png") {
        hairBack(cr, w, h, kHair, 0, lw);
    } else if (has(n, "Dryer_hair-")) {  // wet, drying, dry
        // Pictures 1, 2 and 3 give t = 0, 0.5 and 1. The hair goes from dark to light and the
        // fluff from 0 to 0.03 along with it, so drying shows in both colour and volume.
        const double t = (p.n - 1) / 2.0;
        hairBack(cr, w, h, mixc(dark(kHair, 0.35), light(kHair, 0.1), t), 0.03 * t, lw);
        // The wet picture has nine drops along the tips. They are painted after the loop as one
        // path, with one gradient across them.
        if (p.n == 1) {
            for (int i = 0; i < 9; ++i) {
                double x = w * (0.15 + i * 0.09), y = h * (0.93 + (i % 2) * 0.03);
                cairo_move_to(cr, x, y - 12);
                cairo_curve_to(cr, x + 8, y, x + 6, y + 8, x, y + 8);
                cairo_curve_to(cr, x - 6, y + 8, x - 8, y, x, y - 12);
            }
            paint(cr, kSky, 1.5);
        }
        if (p.n == 3) {
            for (int i = 0; i < 5; ++i)
                sparkle(cr, w * (0.2 + i * 0.15), h * (0.25 + (i % 2) * 0.3), 14, kWhite);
        }
    } else if (has(n, "makeupHair")) {
        styledBack(cr, w, h, p.n, lw);
    } else if (n == "Hair-Dust.png" || n == "Face-Dirty-Mask.png") {
        const bool face = n == "Face-Dirty-Mask.png";
        cairo_save(cr);
        ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.46);
        cairo_clip(cr);
        for (int i = 0; i < 60; ++i) {
            // The multiples of such a fraction, cut to their remainder, spread evenly without a
            // random generator, so each run gives the same picture: i = 1 gives 0.618 and i = 2
            // gives 0.236. The 0.08 and 0.84 keep the specks between 8% and 92% of the size.
            double x = w * (0.08 + 0.84 * std::fmod(i * 0.618034, 1.0));
            double y = h * (0.08 + 0.84 * std::fmod(i * 0.381966 + i * 0.013, 1.0));
            double r = (i % 4 + 2) * std::min(w, h) * 0.012;
            ellipse(cr, x, y, r * 1.3, r);
        }
        // The specks are filled together, so overlapping ones do not get darker. The larger
        // smudges are a second fill and do add to what lies below them.
        source(cr, hex(0x8a6440), face ? 0.55 : 0.75);
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            double x = w * (0.2 + 0.6 * std::fmod(i * 0.7548, 1.0)),
                   y = h * (0.2 + 0.6 * std::fmod(i * 0.5698, 1.0));
            ellipse(cr, x, y, w * 0.07, h * 0.04);
        }
        source(cr, hex(0x9a7450), 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (n == "hair-bubbles.png") {
        for (int i = 0; i < 70; ++i) {
            double x = w * (0.1 + 0.8 * std::fmod(i * 0.618034, 1.0));
            double y = h * (0.08 + 0.8 * std::fmod(i * 0.754877, 1.0));
            double r = (3 + i % 5) * w * 0.012;
            // Unlike the specks, each bubble is finished before the next, so later ones cover
            // earlier ones and the foam looks deep. Radii run from 3.6% to 8.4% of the width.
            circle(cr, x, y, r);
            rgrad(cr, kWhite, hex(0xdcefff));
            cairo_fill_preserve(cr);
            line(cr, hex(0x9ac8e8), 1.5);
            circle(cr, x - r * 0.35, y - r * 0.35, r * 0.2);
            flat(cr, kWhite);
        }
    } else if (n == "Water_Drop.png") {
        cairo_move_to(cr, w / 2, 2);
        cairo_curve_to(cr, w * 0.9, h * 0.45, w * 0.98, h * 0.95, w / 2, h - 2);
        cairo_curve_to(cr, w * 0.02, h * 0.95, w * 0.1, h * 0.45, w / 2, 2);
        cairo_close_path(cr);
        rgrad(cr, hex(0xd0f0ff), hex(0x3a98f0));
        cairo_fill_preserve(cr);
        line(cr, hex(0x2a70c0), 1.5);
        ellipse(cr, w * 0.38, h * 0.6, w * 0.1, h * 0.12);
        flat(cr, kWhite, 0.8);
    } else if (n == "Eye White part.png" || n == "Mackup_white-part.png") {
        const bool spa = n == "Eye White part.png";
        const double dx = spa ? 86.8 : 55;
        // The whites are a little larger than the eyes they lie in: on the makeup face 52 by 23
        // against 50 by 22, so that no gap shows at the rim.
        for (int side = -1; side <= 1; side += 2)
            ellipse(cr, w / 2 + side * dx, h / 2, spa ? 56 : 52, spa ? 30 : 23);
        flat(cr, kWhite);
    } else if (has(n, "Eye Ball")) {
        // With dx = 0 the pair falls together into one eyeball. The number is fixed at 6, so the
        // colour does not depend on the picture.
        irisPair(cr, w / 2, h / 2, 0, w * 0.4, 6);
    } else if (n == "Towel.png") {
        cairo_move_to(cr, 10, h * 0.2);
        // The control points lie above the picture, but the curve itself peaks at about 0.0125 h,
        // still inside it.
        cairo_curve_to(cr, w * 0.3, -h * 0.05, w * 0.7, -h * 0.05, w - 10, h * 0.2);
        cairo_curve_to(cr, w - 5, h * 0.6, w - 20, h * 0.85, w - 40, h * 0.95);
        // The lower edge arches up to about 0.69 h in the middle, which leaves the face open while
        // the two ends hang down beside it.
        cairo_curve_to(cr, w * 0.7, h * 0.6, w * 0.3, h * 0.6, 40, h * 0.95);
        cairo_curve_to(cr, 20, h * 0.85, 5, h * 0.6, 10, h * 0.2);
        cairo_close_path(cr);
        paint(cr, kWhite, lw);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, w * 0.1 * i + 20, h * 0.2);
            cairo_curve_to(cr, w * 0.1 * i + 30, h * 0.4, w * 0.1 * i + 20, h * 0.6,
                           w * 0.1 * i + 40, h * 0.75);
        }
        line(cr, kRose, 4);
    } else if (has(n, "Eye-Brow") || has(n, "Wyw-Brow")) {
        // The stroke starts and ends 3 pixels inside the picture, so the round caps of the 3 pixel
        // pen are not cut off.
        cairo_move_to(cr, 3, h * 0.7);
        cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, w - 3, h * 0.5);
        line(cr, hex(0x4a2c1e), 3);
    } else if (n == "Pimple-Dots'.png") {
        circle(cr, w / 2, h / 2, w * 0.22);
        flat(cr, hex(0x5a3a2a), 0.9);
        circle(cr, w / 2, h / 2, w * 0.42);
        // The halo goes on after the dark spot and covers it at 0.3 opacity, which softens the
        // spot's edge as well.
        flat(cr, hex(0xc08060), 0.3);
    } else if (n == "Pimple.png") {
        circle(cr, w / 2, h / 2, w * 0.44);
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.44);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.3, 0.3, 1);
        // Fades to nothing at 0.44 w, the radius of the circle filled, so the redness runs into
        // the skin without a rim.
        cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.5, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        circle(cr, w / 2, h / 2, w * 0.16);
        flat(cr, hex(0xfff0c0));
    } else if ((has(n, "Dark part") || has(n, "Dark Part")) && p.a.family == "effect") {
        ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.42);
        // The inner circle is centred at 0.3 h and the outer one at 0.5 h, so the shade is
        // strongest in the upper part and fades further downwards.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.3, 0, w / 2, h / 2, w * 0.46);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.3, 0.5, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.3, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (n == "Face Mask.png" || n == "Cream 2 Face mask.png") {
        const bool clay = n == "Face Mask.png";
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.43);
        // The face is about 270 units wide, so w / 300 lets it fill roughly nine tenths of the
        // picture, with the eye line at 0.43 h.
        cairo_scale(cr, w / 300, w / 300);
        facePath(cr, {.chin = 215});
        cairo_restore(cr);
        // Copied after the restore, so the points are in picture pixels and fit when the path is
        // appended again for the clip. The fill in between uses up the current path.
        cairo_path_t* face = cairo_copy_path(cr);
        rgrad(cr, clay ? hex(0xc8f0b0) : hex(0xfffaf0), clay ? hex(0x8ad070) : hex(0xf4e4b8), 0.92);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_append_path(cr, face);
        cairo_clip(cr);
        // Blobs are scattered over the whole picture by the same remainder method as the dirt, and
        // the clip keeps those that fall on the face.
        for (int i = 0; i < 30; ++i) {
            double x = w * (0.1 + 0.8 * std::fmod(i * 0.618034, 1.0)),
                   y = h * (0.1 + 0.8 * std::fmod(i * 0.4142, 1.0));
            circle(cr, x, y, clay ? 6 : 10);
        }
        flat(cr, clay ? hex(0x6ab858) : kWhite, 0.5);
        cairo_restore(cr);
        cairo_path_destroy(face);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Tries the groups in turn and stops at the first that knows the name. Each returns false before
// drawing anything, so a refusal leaves the surface untouched for the next one. The order matters:
// icons share words with the worn layers and must be caught before wornArt.
bool drawPeople(const Pic& p) {
    return characterArt(p) || iconArt(p) || wornArt(p) || stateArt(p);
}

}  // namespace assetgen::art
