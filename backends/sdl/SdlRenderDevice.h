// engine::RenderDevice on an SDL_Renderer (hardware or software): straight-alpha RGBA8 textures,
// render-target textures, flat and textured triangles through SDL_RenderGeometry, read-back and
// present. Both the window and the headless backend draw through it. On the software renderer,
// pictures found opaque at upload are drawn without blending where the vertex colours are
// opaque too (the same pixels, copied instead of blended). There pictures are streaming
// textures, whose pixels the device reads to make scaled copies.
//
// Limits: alpha blending only (the blend functions of particle definitions are not honoured).
// Drawing into a target cleared to transparent leaves premultiplied colour in it; read-back returns
// it straight again, and a target drawn as a picture is shown correctly: with a premultiplied blend
// mode where the renderer has custom blend modes, otherwise (software) by converting the target
// back to straight alpha once after it was drawn into. The screen reads back opaque: it shows
// colour only. SDL's software renderer samples triangles that are not axis-aligned rectangles up to
// a texel off towards their far edges (visible only on tiny pictures stretched large), and its
// blending can leave a target's alpha a level or two below 255 where translucent pictures cover
// opaque ones.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderDevice.h"

namespace backends {

enum class TextureFilter { Nearest, Linear };

// Where a row of a picture is not clear: texels `first` to `last` (first > last: all clear).
struct RowExtent {
    uint16_t first, last;
};

class SdlRenderDevice : public engine::RenderDevice {
public:
    // Does not own the renderer; it must outlive the device.
    // `screen`, when given, is the RGBA32 surface a software renderer draws the screen into: tilted
    // pictures are then drawn into it directly, with SDL's pixels.
    explicit SdlRenderDevice(SDL_Renderer* renderer, TextureFilter filter = TextureFilter::Nearest,
                             SDL_Surface* screen = nullptr);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    uint32_t createTexture(int width, int height, const uint8_t* rgba) override;
    void destroyTexture(uint32_t handle) override;
    uint32_t createTargetTexture(int width, int height) override;
    void setTarget(uint32_t handle) override;
    engine::Size targetSize() const override;
    void clear(engine::Color4B color) override;
    void drawTriangles(uint32_t texture, const engine::Vertex* vertices, int count) override;
    bool readPixels(engine::Image& out) override;
    void present() override;

    SDL_Renderer* renderer() const { return renderer_; }
    // With deferral on, present() only marks the frame finished and presentFrame() shows it:
    // the window reads a screenshot between the two (the back buffer is undefined after).
    void setDeferredPresent(bool on) { deferPresent_ = on; }
    bool framePending() const { return framePending_; }
    void presentFrame();
    uint32_t currentTarget() const { return target_; }
    // Reads the screen whatever the current target is (screenshots).
    bool readScreen(engine::Image& out);
    // Reads the screen and writes it as a PNG file (written aside, then renamed).
    bool saveScreenPng(const std::string& path);

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool target = false;
        bool premultiplied = false;   // targets: how the colour is held now
        bool opaque = false;          // pictures: every pixel's alpha is 255
        bool blending = true;         // pictures: the blend mode set now
        std::vector<RowExtent> rows;  // pictures on the software renderer that are not opaque
    };
    // A picture's rectangle scaled, tinted and cut to the screen once, drawn unscaled after.
    struct ScaledCopy {
        struct Key {
            uint32_t texture;
            float x0, y0, x1, y1, u0, v0, u1, v1;
            engine::Color4B color;
            bool operator==(const Key&) const = default;
        } key;
        uint64_t lastFrame = 0;
        bool reused = false;  // drawn again after the frame it was made in
        SDL_Texture* copy = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    static constexpr size_t kMaxCopies = 32;
    static constexpr size_t kCopyBytes = size_t{16} << 20;
    static constexpr uint64_t kCopyFrames = 120;  // kept while drawn within this many frames
    // A copy not drawn again in the next frame (a scale that changes every frame) goes then.
    static constexpr uint64_t kFreshCopyFrames = 1;
    Slot* slot(uint32_t handle);
    void geometry(SDL_Texture* t, const engine::Vertex* v, int count);
    // Onto the screen: tilted triangles by drawTriangle, the rest through SDL, in their order.
    void screenGeometry(const Slot& s, const engine::Vertex* v, int count);
    const ScaledCopy* copyFor(uint32_t texture, const engine::Vertex* sixVertices);
    bool makeCopy(ScaledCopy& c, const Slot& source, const engine::Vertex* sixVertices);
    SDL_Texture* scaledCopy(const Slot& source, const engine::Vertex* moved, int w, int h);
    SDL_Texture* drawnCopy(const Slot& source, const engine::Vertex* moved, int w, int h);
    size_t oldestCopy() const;
    void dropCopy(size_t index);
    uint32_t addSlot(Slot s);
    // Rewrites a target's pixels between premultiplied and straight colour.
    void convertTarget(uint32_t handle, Slot& s, bool toStraight);
    void useBlending(Slot& s, bool on);

    SDL_Renderer* renderer_;
    TextureFilter filter_;
    SDL_Surface* screen_;
    SDL_BlendMode premultipliedBlend_;
    bool customBlend_ = false;
    bool software_ = false;
    bool deferPresent_ = false;
    bool framePending_ = false;
    std::vector<Slot> slots_;  // handle = index + 1; handles are never reused
    uint32_t target_ = 0;
    std::vector<engine::Vertex> scratch_;
    std::vector<ScaledCopy> copies_;
    size_t copyBytes_ = 0;
    uint64_t presented_ = 0;
    size_t freedBytes_ = 0;  // of textures destroyed since the heap was last trimmed
    static constexpr size_t kTrimAfterBytes = size_t{8} << 20;
};

// Six vertices: two triangles that make an axis-aligned rectangle on the top-right to
// bottom-left diagonal are re-split on the other one, which SDL's software renderer copies
// exactly; anything else is left as it is.
void splitRectangleForSoftware(engine::Vertex* sixVertices);

// The extents of each row of an RGBA8 picture.
std::vector<RowExtent> rowExtents(const uint8_t* rgba, int width, int height);

// A picture's pixels, RGBA8 rows `pitch` bytes apart.
struct ScaleSource {
    const uint8_t* pixels;
    int pitch;
    int width, height;
    const RowExtent* rows = nullptr;  // where known, blended triangles leave out clear ends
};
// The rectangle from `topLeft` to `bottomRight` (target pixels, texture coordinates, one
// colour) scaled and tinted into `to` without blending, pixel for pixel as SDL's software
// renderer copies it unblended. False, leaving `to` alone, for texture coordinates that reach
// outside the picture.
bool scaleRectangle(const ScaleSource& from, const engine::Vertex& topLeft,
                    const engine::Vertex& bottomRight, uint8_t* to, int toPitch, int toWidth,
                    int toHeight);

// Pixels drawn into in place, RGBA8 rows `pitch` bytes apart.
struct DrawTarget {
    uint8_t* pixels;
    int pitch;
    int width, height;
};
// Three vertices of a picture with one colour, blended into `to` or copied (not `blend`), pixel
// for pixel as SDL's software renderer draws a textured triangle; by spans, a few times faster.
// False, drawing nothing, where it leaves the triangle to SDL: colours that differ between
// corners, texture coordinates outside the picture, places too far out for SDL's integers.
bool drawTriangle(const ScaleSource& from, const engine::Vertex* three, bool blend,
                  const DrawTarget& to);

// Straight alpha from premultiplied, in place (RGBA8).
void unpremultiply(uint8_t* rgba, size_t pixelCount);

// Encodes an image as PNG and writes it atomically.
bool writePng(const std::string& path, const engine::Image& image);

}  // namespace backends
