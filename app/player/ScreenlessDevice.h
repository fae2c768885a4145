// A render device that passes everything on to another one except drawing to the screen, which
// it does only while asked to: headless runs draw the screen when a screenshot wants it instead
// of every frame (the software renderer is most of a frame's cost). Off-screen targets (the
// photo's render target) are drawn as usual, so what the game does is the same either way; the
// engine skips what only the screen would show (a transition's pictures).
#pragma once

#include "engine/RenderDevice.h"

namespace player {

class ScreenlessDevice : public engine::ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;

    void setTarget(uint32_t handle) override {
        target_ = handle;
        inner_.setTarget(handle);
    }
    void clear(engine::Color4B color) override {
        if (drawsCurrentTarget()) inner_.clear(color);
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* vertices, int count) override {
        if (drawsCurrentTarget()) inner_.drawTriangles(texture, vertices, count);
    }
    void setScreenDrawing(bool on) { screen_ = on; }
    bool drawsCurrentTarget() const override { return target_ != 0 || screen_; }

private:
    uint32_t target_ = 0;
    bool screen_ = false;
};

}  // namespace player
