// A render device that passes everything on to another one except drawing to the screen, so
// long random runs do not pay for pictures nobody looks at. Off-screen targets (the photo's
// render target) are drawn as usual; screenshots show nothing new while it is in use.
#pragma once

#include "engine/RenderDevice.h"

namespace player {

class ScreenlessDevice : public engine::RenderDevice {
public:
    explicit ScreenlessDevice(engine::RenderDevice& inner) : inner_(inner) {}

    uint32_t createTexture(int width, int height, const uint8_t* rgba) override {
        return inner_.createTexture(width, height, rgba);
    }
    void destroyTexture(uint32_t handle) override { inner_.destroyTexture(handle); }
    uint32_t createTargetTexture(int width, int height) override {
        return inner_.createTargetTexture(width, height);
    }
    void setTarget(uint32_t handle) override {
        target_ = handle;
        inner_.setTarget(handle);
    }
    engine::Size targetSize() const override { return inner_.targetSize(); }
    void clear(engine::Color4B color) override {
        if (target_ != 0) inner_.clear(color);
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* vertices, int count) override {
        if (target_ != 0) inner_.drawTriangles(texture, vertices, count);
    }
    bool readPixels(engine::Image& out) override { return inner_.readPixels(out); }
    void present() override { inner_.present(); }

private:
    engine::RenderDevice& inner_;
    uint32_t target_ = 0;
};

}  // namespace player
