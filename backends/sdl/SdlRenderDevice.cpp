// engine::RenderDevice on an SDL_Renderer; see the header for its limits.
#include "sdl/SdlRenderDevice.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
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

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, TextureFilter filter)
    : renderer_(renderer), filter_(filter) {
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
}

SdlRenderDevice::~SdlRenderDevice() {
    SDL_SetRenderTarget(renderer_, nullptr);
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
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t || SDL_UpdateTexture(t, nullptr, rgba, width * 4) != 0) {
        engine::log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return addSlot({.texture = t,
                    .width = width,
                    .height = height,
                    .opaque = opaquePixels(rgba, size_t(width) * size_t(height))});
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
    pixels_.resize(size_t(s.width) * s.height * 4);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           pixels_.data(), s.width * 4) == 0;
    if (!current) {
        Slot* back = slot(target_);
        SDL_SetRenderTarget(renderer_, back ? back->texture : nullptr);
    }
    if (!read) return;
    bool opaque = true;
    for (size_t i = 3; i < pixels_.size() && opaque; i += 4) opaque = pixels_[i] == 255;
    if (opaque) return;  // both forms are the same
    if (toStraight) {
        unpremultiply(pixels_.data(), pixels_.size() / 4);
    } else {
        for (size_t i = 0; i < pixels_.size(); i += 4)
            for (size_t k = 0; k < 3; ++k) pixels_[i + k] = mul8(pixels_[i + k], pixels_[i + 3]);
    }
    if (SDL_UpdateTexture(s.texture, nullptr, pixels_.data(), s.width * 4) != 0)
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
    SDL_RenderGeometryRaw(renderer_, t, &v->x, sizeof(engine::Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(engine::Vertex),
                          &v->u, sizeof(engine::Vertex), count, nullptr, 0, 0);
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
