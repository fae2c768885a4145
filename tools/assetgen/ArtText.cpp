/*
 * Turns a line of UTF-8 text into a size or a cairo path, with HarfBuzz doing both the shaping and
 * the outlines. measureText and textPath go the same way: take the shaping lock, pick a face from
 * the text, fetch the font that loaded() keeps, shape the line, then scale font units to pixels.
 * Because both pick and scale alike, a measured width matches the drawn line. Outlines reach cairo
 * through the draw callbacks, which get a Pen as their data. A font that could not be read yields
 * a zero extent and no path rather than an error.
 */
#include "ArtText.h"

#include <hb.h>

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>

namespace assetgen {
namespace {

// Fixed files of Debian font packages (fonts-dejavu-core, fonts-wqy-microhei, fonts-lohit-deva),
// whose versions are the same on the releases the build supports.
enum class Face { Latin, Cjk, Devanagari };
// The order must follow Face, as loaded() uses the enum value as index; a new face also needs the
// array sizes raised here and in loaded().
constexpr std::array<const char*, 3> kFontFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
};

// font stays null when its file could not be read, so callers test it before use.
struct LoadedFont {
    hb_font_t* font = nullptr;
    unsigned upem = 1000;
};

// Reads the fonts on the first call and keeps them for the life of the process. A file installed
// later is not picked up by a running process.
LoadedFont& loaded(Face f) {
    static std::array<LoadedFont, 3> fonts;
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < kFontFiles.size(); ++i) {
            hb_blob_t* blob = hb_blob_create_from_file_or_fail(kFontFiles[i]);
            if (!blob) continue;
            hb_face_t* face = hb_face_create(blob, 0);
            // The face holds its own reference to the blob, and the font to the face, so these
            // destroy calls drop just the local ones.
            hb_blob_destroy(blob);
            fonts[i].upem = hb_face_get_upem(face);
            fonts[i].font = hb_font_create(face);
            hb_face_destroy(face);
            // With the scale equal to the em size, advances, offsets and outlines come back in
            // font units, which the callers' size / upem factor relies on.
            hb_font_set_scale(fonts[i].font, static_cast<int>(fonts[i].upem),
                              static_cast<int>(fonts[i].upem));
        }
    });
    return fonts[static_cast<size_t>(f)];
}

// The face for a line, by its first letter outside ASCII.
Face faceFor(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) continue;
        // Stays 0 for stray continuation bytes, cut-off sequences and four-byte characters; the
        // loop then goes on to the next byte without deciding.
        uint32_t cp = 0;
        if ((c & 0xe0) == 0xc0 && i + 1 < s.size()) {
            cp = (c & 0x1fu) << 6 | (s[i + 1] & 0x3fu);
        } else if ((c & 0xf0) == 0xe0 && i + 2 < s.size()) {
            // The bytes E0 A4 95 give 0x24 << 6 | 0x15 = 0x0915, which falls in the Devanagari
            // range below.
            cp = (c & 0x0fu) << 12 | (s[i + 1] & 0x3fu) << 6 | (s[i + 2] & 0x3fu);
        }
        if (cp >= 0x0900 && cp <= 0x097f) return Face::Devanagari;
        if ((cp >= 0x3040 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af)) return Face::Cjk;
        if (cp != 0) return Face::Latin;
    }
    return Face::Latin;
}

struct Shaped {
    hb_buffer_t* buffer = hb_buffer_create();
    Shaped() = default;
    Shaped(const Shaped&) = delete;
    Shaped& operator=(const Shaped&) = delete;
    ~Shaped() { hb_buffer_destroy(buffer); }
};

// One line at a time: HarfBuzz's shape-plan cache is not safe to fill from several threads.
std::mutex& shaping() {
    static std::mutex m;
    return m;
}

std::unique_ptr<Shaped> shape(hb_font_t* font, std::string_view s) {
    auto out = std::make_unique<Shaped>();
    hb_buffer_add_utf8(out->buffer, s.data(), static_cast<int>(s.size()), 0,
                       static_cast<int>(s.size()));
    // Sets direction, script and language from the text itself; hb_shape needs a direction before
    // it runs.
    hb_buffer_guess_segment_properties(out->buffer);
    // Afterwards the buffer holds glyph indices instead of Unicode values, and ligatures or marks
    // can make their number differ from that of the characters.
    hb_shape(font, out->buffer, nullptr, 0);
    return out;
}

// Font units to pixels, y flipped (fonts rise upwards).
struct Pen {
    cairo_t* cr;
    // x and y are the glyph's origin in pixels, k is pixels per font unit. With y = 100 and k =
    // 0.02, a point 500 units up lands at 90.
    double x, y, k;
};

void moveTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float x, float y, void*) {
    auto* pen = static_cast<Pen*>(p);
    cairo_move_to(pen->cr, pen->x + x * pen->k, pen->y - y * pen->k);
}
void lineTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float x, float y, void*) {
    auto* pen = static_cast<Pen*>(p);
    cairo_line_to(pen->cr, pen->x + x * pen->k, pen->y - y * pen->k);
}
void quadTo(hb_draw_funcs_t*, void* p, hb_draw_state_t* st, float cx, float cy, float x, float y,
            void*) {
    auto* pen = static_cast<Pen*>(p);
    // A quadratic as the cubic that traces it.
    double x0 = st->current_x, y0 = st->current_y;
    // Each cubic control point lies two thirds of the way from an end point to the quadratic's
    // control point: for x0 = 0, cx = 3, x = 6 they are 2 and 4.
    double c1x = x0 + 2.0 / 3 * (cx - x0), c1y = y0 + 2.0 / 3 * (cy - y0);
    double c2x = x + 2.0 / 3 * (cx - x), c2y = y + 2.0 / 3 * (cy - y);
    cairo_curve_to(pen->cr, pen->x + c1x * pen->k, pen->y - c1y * pen->k, pen->x + c2x * pen->k,
                   pen->y - c2y * pen->k, pen->x + x * pen->k, pen->y - y * pen->k);
}
void cubicTo(hb_draw_funcs_t*, void* p, hb_draw_state_t*, float c1x, float c1y, float c2x,
             float c2y, float x, float y, void*) {
    auto* pen = static_cast<Pen*>(p);
    cairo_curve_to(pen->cr, pen->x + c1x * pen->k, pen->y - c1y * pen->k, pen->x + c2x * pen->k,
                   pen->y - c2y * pen->k, pen->x + x * pen->k, pen->y - y * pen->k);
}
void closePath(hb_draw_funcs_t*, void* p, hb_draw_state_t*, void*) {
    cairo_close_path(static_cast<Pen*>(p)->cr);
}

hb_draw_funcs_t* drawFuncs() {
    static hb_draw_funcs_t* funcs = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(f, moveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(f, lineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(f, quadTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(f, cubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(f, closePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

}  // namespace

TextExtent measureText(std::string_view utf8, double size) {
    std::lock_guard lock(shaping());
    LoadedFont& lf = loaded(faceFor(utf8));
    if (!lf.font || utf8.empty()) return {};
    auto shaped = shape(lf.font, utf8);
    unsigned n = 0;
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(shaped->buffer, &n);
    double advance = 0;
    for (unsigned i = 0; i < n; ++i) advance += pos[i].x_advance;
    hb_font_extents_t fe{};
    hb_font_get_h_extents(lf.font, &fe);
    // For 2048 units per em and size 32, k is 1/64, so an advance of 1280 units is 20 pixels.
    const double k = size / lf.upem;
    // The font gives the descender as a negative number below the baseline; the minus makes it a
    // positive depth.
    return {advance * k, fe.ascender * k, -fe.descender * k};
}

void textPath(cairo_t* cr, std::string_view utf8, double size, double x, double y) {
    std::lock_guard lock(shaping());
    LoadedFont& lf = loaded(faceFor(utf8));
    if (!lf.font || utf8.empty()) return;
    auto shaped = shape(lf.font, utf8);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(shaped->buffer, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(shaped->buffer, &n);
    const double k = size / lf.upem;
    double penX = 0, penY = 0;
    for (unsigned i = 0; i < n; ++i) {
        // An offset shifts this glyph alone, while the advances below move the pen for those that
        // follow. The sum is kept in font units and scaled here; y is subtracted because cairo's y
        // grows downwards.
        Pen pen{cr, x + (penX + pos[i].x_offset) * k, y - (penY + pos[i].y_offset) * k, k};
#if HB_VERSION_ATLEAST(7, 0, 0)
        hb_font_draw_glyph(lf.font, info[i].codepoint, drawFuncs(), &pen);
#else
        hb_font_get_glyph_shape(lf.font, info[i].codepoint, drawFuncs(), &pen);
#endif
        penX += pos[i].x_advance;
        penY += pos[i].y_advance;
    }
}

// Tests for the files without loading them, in the order of kFontFiles.
std::string missingFont() {
    for (const char* file : kFontFiles) {
        if (!std::filesystem::is_regular_file(file)) return file;
    }
    return "";
}

}  // namespace assetgen
