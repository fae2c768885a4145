// The illustrated placeholder set: every picture of the manifest drawn as what its name says,
// with cairo, in one palette (soft gradients, plum outlines). Characters share one face and skin
// at every scale, and each worn layer is drawn where its screen puts it on the character.
#pragma once

#include <cairo.h>

#include "Manifest.h"

namespace assetgen {

// Draws `a` on `cr`, a transparent surface of the asset's size. Holes are cut by the caller.
void drawArt(cairo_t* cr, const Asset& a, const Family& f);

}  // namespace assetgen
