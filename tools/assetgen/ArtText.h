// Text as vector outlines: HarfBuzz shapes a line with a Debian font file and hands its glyph
// outlines over as a cairo path. No hinting, no font configuration and no rasteriser of the font
// library take part, so the pixels depend only on the font file and on cairo's path filling.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

struct TextExtent {
    double width = 0;
    double ascent = 0;   // above the baseline, for the line's font
    double descent = 0;  // below it
};

// The line's size at `size` pixels per em; zero width when the font is missing.
TextExtent measureText(std::string_view utf8, double size);

// Appends the line's outlines to the current path, its baseline starting at (x, y).
void textPath(cairo_t* cr, std::string_view utf8, double size, double x, double y);

// The font files text needs; the first one missing, or empty when all are there.
std::string missingFont();

}  // namespace assetgen
