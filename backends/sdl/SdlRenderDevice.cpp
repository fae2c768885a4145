// engine::RenderDevice on an SDL_Renderer; see the header for its limits.
#include "sdl/SdlRenderDevice.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/Files.h"
#include "engine/Log.h"

namespace backends {

namespace {

static_assert(sizeof(engine::Color4B) == sizeof(SDL_Color));
static_assert(offsetof(engine::Vertex, y) == offsetof(engine::Vertex, x) + sizeof(float));
static_assert(offsetof(engine::Vertex, v) == offsetof(engine::Vertex, u) + sizeof(float));

constexpr int kMaxTextureSide = 16384;

uint8_t mul8(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((c * a + 127) / 255);
}

bool samePlace(const engine::Vertex& a, const engine::Vertex& b) {
    return a.x == b.x && a.y == b.y;
}

bool sameVertex(const engine::Vertex& a, const engine::Vertex& b) {
    return samePlace(a, b) && a.u == b.u && a.v == b.v && a.color == b.color;
}

// Pictures come and go under the texture cache's budget. glibc raises its mmap threshold to
// the size of each large block freed, after which pictures land in the heap and their memory
// stays with the process once they go; a fixed threshold keeps them mapped on their own.
void returnPicturesToTheSystem() {
#if defined(__GLIBC__)
    static const bool once = mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
    (void)once;
#endif
}

// The smaller pictures freed leave holes in the heap, given back from time to time.
void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool opaquePixels(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

bool opaqueColours(const engine::Vertex* v, int count) {
    for (int i = 0; i < count; ++i)
        if (v[i].color.a != 255) return false;
    return true;
}

// A triangle SDL's software renderer rasterises whatever comes before or after it: one without
// two corners on a vertical and two on a horizontal line is never half of an upright rectangle.
bool tilted(const engine::Vertex* v) {
    const bool vertical = v[0].x == v[1].x || v[1].x == v[2].x || v[0].x == v[2].x;
    const bool horizontal = v[0].y == v[1].y || v[1].y == v[2].y || v[0].y == v[2].y;
    return !(vertical && horizontal);
}

}  // namespace

// SDL's software renderer copies an axis-aligned textured rectangle exactly (and fast) only when
// its two triangles meet on the top-left to bottom-right diagonal; on the other diagonal it
// rasterises triangles, which sample up to a texel off. Two triangles that make such a
// rectangle, with one colour and texture coordinates that follow the rectangle, are re-split.
void splitRectangleForSoftware(engine::Vertex* v) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    if (!(x0 < x1 && y0 < y1)) return;
    // Corners: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    const engine::Vertex* corner[4] = {};
    int missing[2] = {0, 0};  // the corner each triangle lacks, counted as a bit mask
    for (int tri = 0; tri < 2; ++tri) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const engine::Vertex& p = v[tri * 3 + k];
            const bool left = p.x == x0, top = p.y == y0;
            if (!(left || p.x == x1) || !(top || p.y == y1)) return;
            const int c = top ? (left ? 0 : 1) : (left ? 3 : 2);
            if (seen & (1 << c)) return;
            seen |= 1 << c;
            if (corner[c] && !sameVertex(*corner[c], p)) return;
            corner[c] = &p;
        }
        missing[tri] = 0xF & ~seen;
    }
    // Lacking the top-left and the bottom-right corner, they meet on the other diagonal.
    if ((missing[0] | missing[1]) != 0b0101) return;
    const engine::Vertex &tl = *corner[0], &tr = *corner[1], &br = *corner[2], &bl = *corner[3];
    if (!(tl.color == tr.color && tl.color == br.color && tl.color == bl.color)) return;
    constexpr float kEps = 1e-6f;
    if (std::abs(tl.u + br.u - tr.u - bl.u) > kEps || std::abs(tl.v + br.v - tr.v - bl.v) > kEps)
        return;
    const engine::Vertex split[6] = {tl, tr, br, tl, br, bl};
    std::copy(std::begin(split), std::end(split), v);
}

void unpremultiply(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const unsigned c = (rgba[k] * 255u + a / 2) / a;
            rgba[k] = static_cast<uint8_t>(c > 255 ? 255 : c);
        }
    }
}

bool scaleRectangle(const ScaleSource& from, const engine::Vertex& tl, const engine::Vertex& br,
                    uint8_t* to, int toPitch, int toWidth, int toHeight) {
    // Whole texels and pixels as SDL takes a textured rectangle: truncated, at least one pixel.
    const int sx = int(tl.u * float(from.width)), sy = int(tl.v * float(from.height));
    const int sw = int(br.u * float(from.width) - float(sx));
    const int sh = int(br.v * float(from.height) - float(sy));
    if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > from.width || sy + sh > from.height)
        return false;
    const int dx = int(tl.x), dy = int(tl.y);
    const int dw = std::max(int(br.x - tl.x), 1), dh = std::max(int(br.y - tl.y), 1);
    // SDL's nearest scaler: 16.16 steps from half a step in, over the whole rectangle, of which
    // the part inside the copy is kept.
    const uint32_t stepX = (uint32_t(sw) << 16) / uint32_t(dw);
    const uint32_t stepY = (uint32_t(sh) << 16) / uint32_t(dh);
    const int x0 = std::max(dx, 0), x1 = std::min(dx + dw, toWidth);
    const int y0 = std::max(dy, 0), y1 = std::min(dy + dh, toHeight);
    if (x0 >= x1 || y0 >= y1) return true;
    const engine::Color4B m = tl.color;
    const bool tinted = !(m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255);
    std::vector<int> columns(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[size_t(x - x0)] = sx + int((stepX / 2 + uint32_t(x - dx) * stepX) >> 16);
    for (int y = y0; y < y1; ++y) {
        const int row = sy + int((stepY / 2 + uint32_t(y - dy) * stepY) >> 16);
        const uint8_t* src = from.pixels + size_t(row) * size_t(from.pitch);
        uint8_t* out = to + size_t(y) * size_t(toPitch) + size_t(x0) * 4;
        if (!tinted) {
            for (const int c : columns) {
                std::memcpy(out, src + size_t(c) * 4, 4);
                out += 4;
            }
            continue;
        }
        for (const int c : columns) {
            const uint8_t* p = src + size_t(c) * 4;
            out[0] = uint8_t(p[0] * m.r / 255);
            out[1] = uint8_t(p[1] * m.g / 255);
            out[2] = uint8_t(p[2] * m.b / 255);
            out[3] = uint8_t(p[3] * m.a / 255);
            out += 4;
        }
    }
    return true;
}

namespace {

struct FixedPoint {
    int x, y;
};

int crossProduct(FixedPoint a, FixedPoint b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether edge a-b is a top or left edge, on which pixel centres count as inside.
bool topLeftEdge(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDivide(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return q - ((a % b) < 0 ? 1 : 0);
}

// One texel onto one pixel with SDL's generic blitter's arithmetic (truncating divisions).
template <bool kBlend, bool kColour, bool kAlpha>
void shadePixel(uint8_t* d, const uint8_t* s, engine::Color4B m) {
    if (!kColour && !kAlpha) {
        // Unmodulated: a clear texel leaves the pixel, an opaque or unblended one replaces it.
        if (!kBlend || s[3] == 255) {
            std::memcpy(d, s, 4);
            return;
        }
        if (s[3] == 0) return;
    }
    unsigned r = s[0], g = s[1], b = s[2], a = s[3];
    if (kColour) {
        r = r * m.r / 255;
        g = g * m.g / 255;
        b = b * m.b / 255;
    }
    if (kAlpha) a = a * m.a / 255;
    if (kBlend) {
        if (a == 0) return;  // adds nothing
        if (a != 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            const unsigned k = 255 - a;
            r += k * d[0] / 255;
            g += k * d[1] / 255;
            b += k * d[2] / 255;
            a += k * d[3] / 255;
        }
    }
    d[0] = uint8_t(r);
    d[1] = uint8_t(g);
    d[2] = uint8_t(b);
    d[3] = uint8_t(a);
}

// A texture coordinate along a span: SDL divides an interpolated sum by the area at every
// pixel; the quotient and remainder are stepped instead, which gives the same integers.
struct Stepper {
    int64_t q, r, dq, dr;
    Stepper(int64_t start, int64_t step, int64_t area)
        : q(start / area), r(start % area), dq(floorDivide(step, area)), dr(step - dq * area) {}
};

struct Triangle {
    const ScaleSource& from;
    const DrawTarget& to;
    int x0, y0, w, h;                 // pixels covered, cut to the target
    int wRow[3], stepX[3], stepY[3];  // edge functions at the first pixel centre, their steps
    int bias[3];
    int64_t area;
    int64_t uRow, vRow, uStepX, vStepX, uStepY, vStepY;  // interpolated sums and their steps
};

// Narrows the span from `lo` to `hi` to the pixels whose texels may not be clear: a clear texel
// adds nothing to a blend. The span's texels lie on a line through the picture; outside the
// extents of the rows that line crosses every texel is clear. False when no pixel is left.
bool leaveOutClearEnds(const Triangle& t, int64_t& lo, int64_t& hi) {
    constexpr int64_t kMostRows = 64;  // a steeper line: not worth the search
    // Pixel i of the span shows texel (floor((u0 + i * du) / area), floor((v0 + i * dv) / area)),
    // as the span's steps reach it; the sums are not negative inside the triangle.
    const int64_t n = hi - lo, area = t.area, du = t.uStepX;
    const int64_t u0 = t.uRow + lo * du, v0 = t.vRow + lo * t.vStepX;
    const int64_t rowAtLo = floorDivide(v0, area), rowAtHi = floorDivide(v0 + n * t.vStepX, area);
    const int64_t fromRow = std::max<int64_t>(std::min(rowAtLo, rowAtHi), 0);
    const int64_t toRow = std::min<int64_t>(std::max(rowAtLo, rowAtHi), t.from.height - 1);
    if (toRow - fromRow >= kMostRows) return true;
    int64_t first = t.from.width, last = -1;
    for (int64_t row = fromRow; row <= toRow; ++row) {
        first = std::min<int64_t>(first, t.from.rows[row].first);
        last = std::max<int64_t>(last, t.from.rows[row].last);
    }
    if (first > last) return false;
    // Pixel i keeps its place while low <= i * du <= high.
    const int64_t low = first * area - u0, high = (last + 1) * area - 1 - u0;
    int64_t from = 0, to = n;
    if (du > 0) {
        from = -floorDivide(-low, du);  // the ceiling of low / du
        to = floorDivide(high, du);
    } else if (du < 0) {
        from = -floorDivide(high, -du);
        to = floorDivide(-low, -du);
    } else if (low > 0 || high < 0) {
        return false;
    }
    from = std::max<int64_t>(from, 0);
    to = std::min(to, n);
    if (from > to) return false;
    hi = lo + to;
    lo += from;
    return true;
}

template <bool kBlend, bool kColour, bool kAlpha>
void rasterise(Triangle& t, engine::Color4B m) {
    for (int y = 0; y < t.h; ++y) {
        // The span where every edge function (with its bias) is not negative.
        int64_t lo = 0, hi = t.w - 1;
        for (int i = 0; i < 3; ++i) {
            const int64_t c = int64_t(t.wRow[i]) + t.bias[i], e = t.stepX[i];
            if (e > 0)
                lo = std::max(lo, -floorDivide(c, e));
            else if (e < 0)
                hi = std::min(hi, floorDivide(c, -e));
            else if (c < 0)
                hi = -1;
        }
        if (kBlend && t.from.rows && lo <= hi && !leaveOutClearEnds(t, lo, hi)) hi = lo - 1;
        if (lo <= hi) {
            const Stepper u(t.uRow + lo * t.uStepX, t.uStepX, t.area);
            const Stepper v(t.vRow + lo * t.vStepX, t.vStepX, t.area);
            // The texel's place moves by the whole steps, and a texel or a row more where a
            // remainder carries.
            // Held in locals: the stores through `out` could otherwise alias them.
            const ptrdiff_t pitch = t.from.pitch;
            const ptrdiff_t step = ptrdiff_t(u.dq) * 4 + ptrdiff_t(v.dq) * pitch;
            const int64_t area = t.area, du = u.dr, dv = v.dr;
            const uint8_t* texel = t.from.pixels + ptrdiff_t(v.q) * pitch + ptrdiff_t(u.q) * 4;
            int64_t ru = u.r, rv = v.r;
            uint8_t* out =
                t.to.pixels + size_t(t.y0 + y) * size_t(t.to.pitch) + size_t(t.x0 + int(lo)) * 4;
            uint8_t* const end = out + size_t(hi - lo + 1) * 4;
            for (; out != end; out += 4) {
                shadePixel<kBlend, kColour, kAlpha>(out, texel, m);
                texel += step;
                ru += du;
                if (ru >= area) {
                    ru -= area;
                    texel += 4;
                }
                rv += dv;
                if (rv >= area) {
                    rv -= area;
                    texel += pitch;
                }
            }
        }
        for (int i = 0; i < 3; ++i) t.wRow[i] += t.stepY[i];
        t.uRow += t.uStepY;
        t.vRow += t.vStepY;
    }
}

}  // namespace

std::vector<RowExtent> rowExtents(const uint8_t* rgba, int width, int height) {
    std::vector<RowExtent> rows(size_t(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        int first = 0, last = width - 1;
        while (first < width && row[size_t(first) * 4 + 3] == 0) ++first;
        while (last > first && row[size_t(last) * 4 + 3] == 0) --last;
        rows[size_t(y)] = first == width ? RowExtent{uint16_t(width), 0}
                                         : RowExtent{uint16_t(first), uint16_t(last)};
    }
    return rows;
}

bool drawTriangle(const ScaleSource& from, const engine::Vertex* v, bool blend,
                  const DrawTarget& to) {
    const engine::Color4B m = v[0].color;
    if (!(m == v[1].color && m == v[2].color)) return false;
    constexpr float kFar = float(1 << 20);
    for (int k = 0; k < 3; ++k) {
        if (!(v[k].u >= 0 && v[k].u <= 1 && v[k].v >= 0 && v[k].v <= 1)) return false;
        if (!(std::abs(v[k].x) < kFar && std::abs(v[k].y) < kFar)) return false;
    }
    // As SDL takes them: whole texels, and whole pixels in halves.
    FixedPoint d[3], s[3];
    for (int k = 0; k < 3; ++k) {
        s[k] = {int(v[k].u * float(from.width)), int(v[k].v * float(from.height))};
        d[k] = {int(v[k].x) * 2, int(v[k].y) * 2};
    }
    int signedArea = crossProduct(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return true;
    // The far texel of the triangle's texture rectangle is one in.
    const int maxU = std::max({s[0].x, s[1].x, s[2].x}), minU = std::min({s[0].x, s[1].x, s[2].x});
    const int maxV = std::max({s[0].y, s[1].y, s[2].y}), minV = std::min({s[0].y, s[1].y, s[2].y});
    for (FixedPoint& p : s) {
        if (maxU > minU && p.x == maxU) --p.x;
        if (maxV > minV && p.y == maxV) --p.y;
    }
    const int64_t area = std::abs(signedArea);
    // SDL keeps the last corner's texel times the area in an int.
    if (int64_t(std::max(s[2].x, s[2].y)) * area > INT32_MAX) return false;
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    const int rx = minX >> 1, ry = minY >> 1, rw = (maxX - minX) >> 1, rh = (maxY - minY) >> 1;
    if (rw <= 0 || rh <= 0) return true;
    const int x0 = std::max(rx, 0), x1 = std::min(rx + rw, to.width);
    const int y0 = std::max(ry, 0), y1 = std::min(ry + rh, to.height);
    if (x0 >= x1 || y0 >= y1) return true;

    const bool clockwise = signedArea > 0;
    const int sign = clockwise ? 1 : -1;
    Triangle t{.from = from, .to = to, .x0 = x0, .y0 = y0, .w = x1 - x0, .h = y1 - y0};
    const int px = x0 * 2 + 1, py = y0 * 2 + 1;  // the first pixel's centre
    for (int i = 0; i < 3; ++i) {
        const FixedPoint a = d[(i + 1) % 3], b = d[(i + 2) % 3];
        t.wRow[i] = sign * crossProduct(a, b, px, py);
        t.stepX[i] = sign * (a.y - b.y) * 2;
        t.stepY[i] = sign * (b.x - a.x) * 2;
        t.bias[i] = topLeftEdge(a, b, clockwise) ? 0 : -1;
    }
    t.area = area;
    const int64_t du0 = s[0].x - s[2].x, du1 = s[1].x - s[2].x;
    const int64_t dv0 = s[0].y - s[2].y, dv1 = s[1].y - s[2].y;
    t.uRow = t.wRow[0] * du0 + t.wRow[1] * du1 + int64_t(s[2].x) * area;
    t.vRow = t.wRow[0] * dv0 + t.wRow[1] * dv1 + int64_t(s[2].y) * area;
    t.uStepX = t.stepX[0] * du0 + t.stepX[1] * du1;
    t.vStepX = t.stepX[0] * dv0 + t.stepX[1] * dv1;
    t.uStepY = t.stepY[0] * du0 + t.stepY[1] * du1;
    t.vStepY = t.stepY[0] * dv0 + t.stepY[1] * dv1;

    const bool colour = m.r != 255 || m.g != 255 || m.b != 255, alpha = m.a != 255;
    const int mode = (blend ? 4 : 0) | (colour ? 2 : 0) | (alpha ? 1 : 0);
    using Rasterise = void (*)(Triangle&, engine::Color4B);
    static constexpr Rasterise kModes[8] = {
        rasterise<false, false, false>, rasterise<false, false, true>,
        rasterise<false, true, false>,  rasterise<false, true, true>,
        rasterise<true, false, false>,  rasterise<true, false, true>,
        rasterise<true, true, false>,   rasterise<true, true, true>};
    kModes[mode](t, m);
    return true;
}

bool writePng(const std::string& path, const engine::Image& image) {
    std::vector<uint8_t> png;
    if (!engine::encodePng(image, png)) {
        engine::log("cannot encode %s", path.c_str());
        return false;
    }
    if (!engine::writeFileAtomically(path, png)) {
        engine::log("cannot write %s", path.c_str());
        return false;
    }
    return true;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, TextureFilter filter, SDL_Surface* screen)
    : renderer_(renderer), filter_(filter), screen_(screen) {
    returnPicturesToTheSystem();
    premultipliedBlend_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        customBlend_ = SDL_SetTextureBlendMode(probe, premultipliedBlend_) == 0;
        SDL_DestroyTexture(probe);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software_ || !screen_ || screen_->format->format != SDL_PIXELFORMAT_RGBA32 ||
        SDL_MUSTLOCK(screen_))
        screen_ = nullptr;
}

SdlRenderDevice::~SdlRenderDevice() {
    SDL_SetRenderTarget(renderer_, nullptr);
    while (!copies_.empty()) dropCopy(copies_.size() - 1);
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

SdlRenderDevice::Slot* SdlRenderDevice::slot(uint32_t handle) {
    if (handle == 0 || handle > slots_.size()) return nullptr;
    Slot& s = slots_[handle - 1];
    return s.texture ? &s : nullptr;
}

uint32_t SdlRenderDevice::addSlot(Slot s) {
    SDL_SetTextureScaleMode(
        s.texture, filter_ == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    slots_.push_back(s);
    return static_cast<uint32_t>(slots_.size());
}

uint32_t SdlRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        engine::log("cannot create a %dx%d texture", width, height);
        return 0;
    }
    // On the software renderer a streaming texture locks onto its own pixels: copies read them.
    SDL_Texture* t = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t || SDL_UpdateTexture(t, nullptr, rgba, width * 4) != 0) {
        engine::log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const bool opaque = opaquePixels(rgba, size_t(width) * size_t(height));
    return addSlot({.texture = t,
                    .width = width,
                    .height = height,
                    .opaque = opaque,
                    .rows = software_ && !opaque ? rowExtents(rgba, width, height)
                                                 : std::vector<RowExtent>{}});
}

uint32_t SdlRenderDevice::createTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        engine::log("cannot create a %dx%d target", width, height);
        return 0;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    if (!t) {
        engine::log("cannot create a %dx%d target: %s", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, customBlend_ ? premultipliedBlend_ : SDL_BLENDMODE_BLEND);
    // A fresh target holds undefined pixels on some renderers.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) == 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, previous);
    }
    return addSlot(
        {.texture = t, .width = width, .height = height, .target = true, .premultiplied = true});
}

void SdlRenderDevice::destroyTexture(uint32_t handle) {
    Slot* s = slot(handle);
    if (!s) return;
    if (target_ == handle) setTarget(0);
    for (size_t i = copies_.size(); i-- > 0;)
        if (copies_[i].key.texture == handle) dropCopy(i);
    freedBytes_ += size_t(s->width) * size_t(s->height) * 4;
    SDL_DestroyTexture(s->texture);
    *s = Slot{};
}

void SdlRenderDevice::setTarget(uint32_t handle) {
    Slot* s = slot(handle);
    if (handle != 0 && (!s || !s->target)) {
        engine::log("render target %u does not exist", handle);
        return;
    }
    if (SDL_SetRenderTarget(renderer_, s ? s->texture : nullptr) != 0) {
        engine::log("cannot set render target %u: %s", handle, SDL_GetError());
        return;
    }
    target_ = handle;
}

engine::Size SdlRenderDevice::targetSize() const {
    if (target_ != 0) {
        const Slot& s = slots_[target_ - 1];
        return {float(s.width), float(s.height)};
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderDevice::clear(engine::Color4B c) {
    // Targets hold premultiplied colour, so the clear colour is stored that way too.
    SDL_SetRenderDrawColor(renderer_, mul8(c.r, c.a), mul8(c.g, c.a), mul8(c.b, c.a), c.a);
    SDL_RenderClear(renderer_);
    if (Slot* s = slot(target_)) s->premultiplied = true;
}

void SdlRenderDevice::convertTarget(uint32_t handle, Slot& s, bool toStraight) {
    s.premultiplied = !toStraight;
    const bool current = handle == target_;
    if (!current && SDL_SetRenderTarget(renderer_, s.texture) != 0) return;
    // Held only while converting: a photo-sized buffer kept for the next capture is memory for
    // nothing in between.
    std::vector<uint8_t> pixels(size_t(s.width) * s.height * 4);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           pixels.data(), s.width * 4) == 0;
    if (!current) {
        Slot* back = slot(target_);
        SDL_SetRenderTarget(renderer_, back ? back->texture : nullptr);
    }
    if (!read) return;
    bool opaque = true;
    for (size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
    if (opaque) return;  // both forms are the same
    if (toStraight) {
        unpremultiply(pixels.data(), pixels.size() / 4);
    } else {
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (size_t k = 0; k < 3; ++k) pixels[i + k] = mul8(pixels[i + k], pixels[i + 3]);
    }
    if (SDL_UpdateTexture(s.texture, nullptr, pixels.data(), s.width * 4) != 0)
        engine::log("cannot update target %u: %s", handle, SDL_GetError());
}

// An opaque picture drawn at full opacity covers what is under it whether it is blended or not;
// SDL's software renderer copies it much faster without.
void SdlRenderDevice::useBlending(Slot& s, bool on) {
    if (s.blending == on) return;
    if (SDL_SetTextureBlendMode(s.texture, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) == 0)
        s.blending = on;
}

void SdlRenderDevice::drawTriangles(uint32_t texture, const engine::Vertex* vertices, int count) {
    count -= count % 3;
    if (!vertices || count <= 0) return;
    SDL_Texture* t = nullptr;
    bool premultipliedSource = false;
    if (texture != 0) {
        Slot* s = slot(texture);
        if (!s || texture == target_) return;
        t = s->texture;
        if (software_ && !s->target) useBlending(*s, !s->opaque || !opaqueColours(vertices, count));
        if (s->target && customBlend_)
            premultipliedSource = true;
        else if (s->target && s->premultiplied)
            convertTarget(texture, *s, true);
    }
    if (Slot* into = slot(target_); into && !into->premultiplied)
        convertTarget(target_, *into, false);
    const engine::Vertex* v = vertices;
    if (premultipliedSource || software_) {
        scratch_.assign(vertices, vertices + count);
        if (premultipliedSource) {
            // The vertex colour's alpha must scale the colour too.
            for (engine::Vertex& x : scratch_) {
                x.color.r = mul8(x.color.r, x.color.a);
                x.color.g = mul8(x.color.g, x.color.a);
                x.color.b = mul8(x.color.b, x.color.a);
            }
        }
        if (software_)
            for (int i = 0; i + 6 <= count; i += 6) splitRectangleForSoftware(&scratch_[i]);
        v = scratch_.data();
    }
    if (!software_ || target_ != 0 || t == nullptr || slot(texture)->target) {
        geometry(t, v, count);
        return;
    }
    // Scaled or tinted plain rectangles of a picture go through their ready copies.
    int run = 0;
    for (int i = 0; i + 6 <= count; i += 6) {
        const ScaledCopy* copy = copyFor(texture, &v[i]);
        if (!copy) continue;
        screenGeometry(*slot(texture), v + run, i - run);
        const float x0 = float(copy->x), y0 = float(copy->y);
        const float x1 = float(copy->x + copy->w), y1 = float(copy->y + copy->h);
        constexpr engine::Color4B kWhite{255, 255, 255, 255};
        const engine::Vertex q[6] = {{x0, y0, 0, 0, kWhite}, {x1, y0, 1, 0, kWhite},
                                     {x1, y1, 1, 1, kWhite}, {x0, y0, 0, 0, kWhite},
                                     {x1, y1, 1, 1, kWhite}, {x0, y1, 0, 1, kWhite}};
        geometry(copy->copy, q, 6);
        run = i + 6;
    }
    screenGeometry(*slot(texture), v + run, count - run);
}

void SdlRenderDevice::screenGeometry(const Slot& s, const engine::Vertex* v, int count) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (!screen_ || scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0 ||
        view.w != screen_->w || view.h != screen_->h || SDL_RenderIsClipEnabled(renderer_)) {
        geometry(s.texture, v, count);
        return;
    }
    const DrawTarget to{.pixels = static_cast<uint8_t*>(screen_->pixels),
                        .pitch = screen_->pitch,
                        .width = screen_->w,
                        .height = screen_->h};
    void* pixels = nullptr;
    int pitch = 0;
    bool locked = false;
    int run = 0;
    for (int i = 0; i + 3 <= count; i += 3) {
        if (!tilted(v + i)) continue;
        geometry(s.texture, v + run, i - run);
        run = i + 3;
        if (!locked) locked = SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0;
        SDL_RenderFlush(renderer_);  // what SDL holds back is drawn first
        const ScaleSource from{.pixels = static_cast<const uint8_t*>(pixels),
                               .pitch = pitch,
                               .width = s.width,
                               .height = s.height,
                               .rows = s.rows.empty() ? nullptr : s.rows.data()};
        if (!locked || !drawTriangle(from, v + i, s.blending, to)) geometry(s.texture, v + i, 3);
    }
    if (locked) SDL_UnlockTexture(s.texture);
    geometry(s.texture, v + run, count - run);
}

void SdlRenderDevice::geometry(SDL_Texture* t, const engine::Vertex* v, int count) {
    if (count <= 0) return;
    SDL_RenderGeometryRaw(renderer_, t, &v->x, sizeof(engine::Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(engine::Vertex),
                          &v->u, sizeof(engine::Vertex), count, nullptr, 0, 0);
}

// SDL's software renderer draws a scaled or tinted picture through its generic blitter, which
// scales, tints and blends pixel by pixel, and first scales a picture that reaches over the
// screen's edge into a temporary surface of its whole size, every time. Such a rectangle is
// scaled and tinted once by that same blitter into a copy cut to the screen, which is then
// blended unscaled, several times faster while it is drawn the same way. The copy's pixels are
// those that blitter gives, made by a plain loop (SDL's blitter itself where the loop does not
// apply). The blend of the copy rounds as SDL's plain blitter does: a level or so away from the
// generic one.
const SdlRenderDevice::ScaledCopy* SdlRenderDevice::copyFor(uint32_t texture,
                                                            const engine::Vertex* q) {
    // After the split: top left, top right, bottom right, top left, bottom right, bottom left.
    const engine::Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[5];
    if (!sameVertex(tl, q[3]) || !sameVertex(br, q[4])) return nullptr;
    if (tl.y != tr.y || tr.x != br.x || br.y != bl.y || bl.x != tl.x) return nullptr;
    if (!(tl.x < br.x && tl.y < br.y)) return nullptr;
    if (!(tl.color == tr.color && tl.color == br.color && tl.color == bl.color)) return nullptr;
    if (tl.u != bl.u || tr.u != br.u || tl.v != tr.v || bl.v != br.v) return nullptr;
    if (!(tl.u < tr.u && tl.v < bl.v)) return nullptr;
    const Slot& s = *slot(texture);
    const float srcW = (tr.u - tl.u) * float(s.width), srcH = (bl.v - tl.v) * float(s.height);
    // SDL copies whole texels to whole pixels: a rectangle at a fractional place whose width
    // rounds a pixel short is scaled by SDL all the same.
    const int texelX = int(tl.u * float(s.width)), texelY = int(tl.v * float(s.height));
    const bool scaledBySdl =
        int(br.u * float(s.width) - float(texelX)) != std::max(int(br.x - tl.x), 1) ||
        int(br.v * float(s.height) - float(texelY)) != std::max(int(br.y - tl.y), 1);
    const bool scaled = scaledBySdl || std::abs(srcW - (br.x - tl.x)) > 1e-3f ||
                        std::abs(srcH - (br.y - tl.y)) > 1e-3f;
    constexpr engine::Color4B kWhite{255, 255, 255, 255};
    if (!scaled && tl.color == kWhite) return nullptr;

    const ScaledCopy::Key key{texture, tl.x, tl.y, br.x, br.y, tl.u, tl.v, br.u, br.v, tl.color};
    auto it = std::find_if(copies_.begin(), copies_.end(),
                           [&key](const ScaledCopy& c) { return c.key == key; });
    if (it != copies_.end()) {
        it->reused = it->reused || it->lastFrame != presented_;
        it->lastFrame = presented_;
        return &*it;
    }
    // Always through a copy, so a picture never depends on what was drawn before it.
    if (copies_.size() >= kMaxCopies) dropCopy(oldestCopy());
    ScaledCopy c{.key = key, .lastFrame = presented_};
    if (!makeCopy(c, s, q)) return nullptr;
    copies_.push_back(c);
    return &copies_.back();
}

bool SdlRenderDevice::makeCopy(ScaledCopy& c, const Slot& source, const engine::Vertex* q) {
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    const int x0 = std::max(0, int(std::floor(q[0].x))), y0 = std::max(0, int(std::floor(q[0].y)));
    const int x1 = std::min(screenW, int(std::ceil(q[2].x)));
    const int y1 = std::min(screenH, int(std::ceil(q[2].y)));
    if (x1 <= x0 || y1 <= y0) return false;
    const size_t bytes = size_t(x1 - x0) * size_t(y1 - y0) * 4;
    if (bytes > kCopyBytes) return false;
    while (copyBytes_ + bytes > kCopyBytes) dropCopy(oldestCopy());
    // Scaled and tinted as it would be, kept unblended; whole pixels move it into the copy.
    engine::Vertex moved[6];
    for (int i = 0; i < 6; ++i) {
        moved[i] = q[i];
        moved[i].x -= float(x0);
        moved[i].y -= float(y0);
    }
    SDL_Texture* copy = scaledCopy(source, moved, x1 - x0, y1 - y0);
    if (!copy) copy = drawnCopy(source, moved, x1 - x0, y1 - y0);
    if (!copy) return false;
    c.copy = copy;
    c.x = x0;
    c.y = y0;
    c.w = x1 - x0;
    c.h = y1 - y0;
    copyBytes_ += bytes;
    return true;
}

// The same pixels SDL's scaler gives, by a loop that does only what this rectangle needs.
SDL_Texture* SdlRenderDevice::scaledCopy(const Slot& source, const engine::Vertex* moved, int w,
                                         int h) {
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source.texture, nullptr, &from, &fromPitch) != 0) return nullptr;
    const ScaleSource picture{.pixels = static_cast<const uint8_t*>(from),
                              .pitch = fromPitch,
                              .width = source.width,
                              .height = source.height};
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* to = nullptr;
    int toPitch = 0;
    bool ok = copy && SDL_LockTexture(copy, nullptr, &to, &toPitch) == 0;
    if (ok) {
        for (int y = 0; y < h; ++y)
            std::memset(static_cast<uint8_t*>(to) + size_t(y) * size_t(toPitch), 0, size_t(w) * 4);
        ok = scaleRectangle(picture, moved[0], moved[2], static_cast<uint8_t*>(to), toPitch, w, h);
        SDL_UnlockTexture(copy);
    }
    SDL_UnlockTexture(source.texture);
    if (!ok) {
        if (copy) SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return copy;
}

// Through SDL's own blitter, for rectangles the loop above does not take.
SDL_Texture* SdlRenderDevice::drawnCopy(const Slot& source, const engine::Vertex* moved, int w,
                                        int h) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        geometry(source.texture, moved, 6);
        SDL_SetTextureBlendMode(source.texture,
                                source.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        ok = SDL_SetRenderTarget(renderer_, nullptr) == 0;
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        SDL_SetRenderTarget(renderer_, nullptr);
        return nullptr;
    }
    return copy;
}

size_t SdlRenderDevice::oldestCopy() const {
    size_t oldest = 0;
    for (size_t i = 1; i < copies_.size(); ++i)
        if (copies_[i].lastFrame < copies_[oldest].lastFrame) oldest = i;
    return oldest;
}

void SdlRenderDevice::dropCopy(size_t index) {
    if (index >= copies_.size()) return;
    ScaledCopy& c = copies_[index];
    if (c.copy) {
        SDL_DestroyTexture(c.copy);
        copyBytes_ -= size_t(c.w) * size_t(c.h) * 4;
    }
    copies_.erase(copies_.begin() + std::ptrdiff_t(index));
}

bool SdlRenderDevice::readPixels(engine::Image& out) {
    const engine::Size size = targetSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
        0) {
        engine::log("cannot read pixels: %s", SDL_GetError());
        out = {};
        return false;
    }
    const Slot* s = slot(target_);
    if (!s) {
        // The screen shows colour only; blending can leave its alpha a level or two short.
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    } else if (s->premultiplied) {
        unpremultiply(out.rgba.data(), out.rgba.size() / 4);
    }
    return true;
}

void SdlRenderDevice::present() {
    ++presented_;
    if (freedBytes_ > kTrimAfterBytes) {
        returnFreedHeap();
        freedBytes_ = 0;
    }
    // Copies of what has not been drawn for a while give their memory back.
    for (size_t i = copies_.size(); i-- > 0;) {
        const uint64_t kept = copies_[i].reused ? kCopyFrames : kFreshCopyFrames;
        if (copies_[i].lastFrame + kept < presented_) dropCopy(i);
    }
    framePending_ = true;
    if (!deferPresent_) presentFrame();
}

void SdlRenderDevice::presentFrame() {
    if (!framePending_) return;
    framePending_ = false;
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::readScreen(engine::Image& out) {
    const uint32_t previous = target_;
    if (previous != 0) setTarget(0);
    const bool ok = readPixels(out);
    if (previous != 0) setTarget(previous);
    return ok;
}

bool SdlRenderDevice::saveScreenPng(const std::string& path) {
    engine::Image image;
    return readScreen(image) && writePng(path, image);
}

}  // namespace backends
