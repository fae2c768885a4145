// A render device that passes everything on to another one except drawing to the screen, which
// it does only while asked to: headless runs draw the screen when a screenshot wants it instead
// of every frame (the software renderer is most of a frame's cost). Off-screen targets (the
// photo's render target) are drawn as usual, so what the game does is the same either way; the
// engine skips what only the screen would show (a transition's pictures).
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
        if (target_ != 0 || screen_) inner_.clear(color);
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* vertices, int count) override {
        if (target_ != 0 || screen_) inner_.drawTriangles(texture, vertices, count);
    }
    void setScreenDrawing(bool on) { screen_ = on; }
    bool drawsCurrentTarget() const override { return target_ != 0 || screen_; }
    bool readPixels(engine::Image& out) override { return inner_.readPixels(out); }
    void present() override { inner_.present(); }

private:
    engine::RenderDevice& inner_;
    uint32_t target_ = 0;
    bool screen_ = false;
};

}  // namespace player
