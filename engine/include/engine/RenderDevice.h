// What a backend offers for drawing. Vertices arrive in target pixels (origin top left, y down),
// already transformed; colours carry the node's opacity. The engine batches and culls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture.h"

namespace engine {

struct Vertex {
    float x, y;  // target pixels
    float u, v;  // 0..1 texture coordinates
    Color4B color;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Straight-alpha RGBA8, top row first. Returns a handle > 0, or 0 on failure.
    virtual uint32_t createTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void destroyTexture(uint32_t handle) = 0;
    // A texture that can be drawn into (render target). 0 on failure.
    virtual uint32_t createTargetTexture(int width, int height) = 0;
    // 0 selects the screen.
    virtual void setTarget(uint32_t handle) = 0;
    // Pixel size of the current target.
    virtual Size targetSize() const = 0;
    virtual void clear(Color4B color) = 0;
    // `count` vertices, 3 per triangle; texture 0 draws flat colour. Alpha blending.
    virtual void drawTriangles(uint32_t texture, const Vertex* vertices, int count) = 0;
    // Reads the current target, top row first, straight alpha.
    virtual bool readPixels(Image& out) = 0;
    // Shows the finished frame on the screen (no-op headless).
    virtual void present() = 0;
    // False while what is drawn into the current target is thrown away unseen (a headless run
    // that draws the screen only for a screenshot): the engine then skips that drawing.
    virtual bool drawsCurrentTarget() const { return true; }
};

// A device that passes every call on to another: a wrapper overrides only what it changes or
// watches.
class ForwardingDevice : public RenderDevice {
public:
    explicit ForwardingDevice(RenderDevice& inner) : inner_(inner) {}
    uint32_t createTexture(int width, int height, const uint8_t* rgba) override {
        return inner_.createTexture(width, height, rgba);
    }
    void destroyTexture(uint32_t handle) override { inner_.destroyTexture(handle); }
    uint32_t createTargetTexture(int width, int height) override {
        return inner_.createTargetTexture(width, height);
    }
    void setTarget(uint32_t handle) override { inner_.setTarget(handle); }
    Size targetSize() const override { return inner_.targetSize(); }
    void clear(Color4B color) override { inner_.clear(color); }
    void drawTriangles(uint32_t texture, const Vertex* vertices, int count) override {
        inner_.drawTriangles(texture, vertices, count);
    }
    bool readPixels(Image& out) override { return inner_.readPixels(out); }
    void present() override { inner_.present(); }
    bool drawsCurrentTarget() const override { return inner_.drawsCurrentTarget(); }

protected:
    RenderDevice& inner_;
};

// The engine side of drawing: maps design points to target pixels and batches quads.
class Renderer {
public:
    // With a texture cache, pictures it had released (or not decoded yet) are read again when
    // a quad that shows one is drawn.
    explicit Renderer(RenderDevice* device, TextureCache* textures = nullptr)
        : device_(device), textures_(textures) {}
    RenderDevice* device() const { return device_; }
    // Design-space rectangle that covers the target; used to map and to cull.
    void beginTarget(Size designSize, bool flipY = true);
    void endTarget();
    // A textured quad: `local` rect through `world`, `uv` from the texture, colour with alpha.
    void drawQuad(const Texture* texture, const Rect& local, const AffineTransform& world, Rect uv,
                  Color4B color, bool flipX = false, bool flipY = false);
    // `count` vertices (3 per triangle) in design points; mapped, then batched.
    void drawTriangles(uint32_t texture, const Vertex* designVertices, int count);
    // True when a world-space box lies outside the target (culling).
    bool culled(const Rect& worldBox) const;
    void flush();

private:
    RenderDevice* device_;
    TextureCache* textures_;
    Size design_ = kDefaultDesignSize;
    Size pixels_ = kDefaultDesignSize;
    bool flipY_ = true;
    bool dropped_ = false;  // the device throws this target's drawing away
    uint32_t batchTexture_ = 0;
    std::vector<Vertex> batch_;
};

}  // namespace engine
