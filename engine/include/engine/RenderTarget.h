// Off-screen drawing of a subtree into a texture, saved as PNG with alpha. The texture is stored
// bottom row first, so a sprite that shows it is flipped vertically to look upright.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class RenderTarget {
public:
    // Size in design points (one pixel per point). Null without a render device.
    static std::unique_ptr<RenderTarget> create(int width, int height);
    // The texture stays in the texture cache, since a sprite may still show it.
    ~RenderTarget();

    // Clears to transparent and draws `node` with its subtree, with the node's current
    // transform, as if the target were the screen.
    void render(Node& node);
    Texture* texture() const { return texture_; }
    // Saves the last render as a PNG with alpha into the writable directory, off the frame:
    // the caller does not wait; the file is written aside and renamed into place. Returns
    // false when nothing could be read back.
    bool saveToFile(std::string_view fileName);
    const Image& pixels() const { return pixels_; }  // last render, top row first

private:
    RenderTarget() = default;
    Texture* texture_ = nullptr;
    Image pixels_;
    int width_ = 0, height_ = 0;
};

// Waits for the saves still being written (tests, shutdown), then reports them.
void waitForPendingSaves();
// With this on, only waitForPendingSaves() reports saves: a run that waits between frames gets
// each "file" event in the same frame however fast the save's thread was. Off by default.
void setSavesReportedByWaitOnly(bool on);
// Reports the saves finished since the last call, on the calling (main) thread: a "file"
// event {name} for each file in place, a log line for each failure. Cheap; the frame loop calls
// it every frame.
void dispatchFinishedSaves();

}  // namespace engine
