// Off-screen drawing into a device target texture, read back and saved as PNG off the frame.
//
// The subtree is drawn with design y going down the target's rows (no flip), so row 0 of the
// texture is the bottom of the picture: a sprite showing it is flipped to look upright. The
// read-back rows are reversed once, so `pixels()` and the PNG are top row first.
//
// Saves run on background threads that encode in parallel but rename in the order the saves
// were asked for, so the last save is the file that stays. Their completions are reported
// ("file" events, failures to the log) on the main thread by dispatchFinishedSaves().
#include "engine/RenderTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"

namespace engine {

namespace {

struct FinishedSave {
    std::string name;
    std::string path;
    bool ok;
    int error;  // errno of a failed write, 0 when encoding failed
};

class SaveQueue {
public:
    ~SaveQueue() { join(); }

    void start(Image image, std::string path, std::string name) {
        std::thread previous = std::move(last_);
        last_ = std::thread([this, previous = std::move(previous), image = std::move(image),
                             path = std::move(path), name = std::move(name)]() mutable {
            std::vector<uint8_t> png;
            const bool encoded = encodePng(image, png);
            image = {};
            if (previous.joinable()) previous.join();
            const bool ok = encoded && writeFileAtomically(path, png);
            const int error = ok || !encoded ? 0 : errno;
            std::lock_guard lock(mutex_);
            finished_.push_back({std::move(name), std::move(path), ok, error});
        });
    }

    // Each save joins the one before it, so joining the last one waits for all.
    void join() {
        if (last_.joinable()) last_.join();
    }

    std::vector<FinishedSave> takeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

private:
    std::thread last_;  // touched by the main thread only
    std::mutex mutex_;
    std::vector<FinishedSave> finished_;
};

SaveQueue& saveQueue() {
    static SaveQueue queue;
    return queue;
}

void flipRows(Image& image) {
    const size_t stride = size_t(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(stride * size_t(top)),
                         image.rgba.begin() + std::ptrdiff_t(stride * size_t(top + 1)),
                         image.rgba.begin() + std::ptrdiff_t(stride * size_t(bottom)));
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    RenderDevice* device = director().renderDevice();
    if (device == nullptr) return nullptr;
    if (width <= 0 || height <= 0) {
        log("render target: bad size %dx%d", width, height);
        return nullptr;
    }
    const uint32_t handle = device->createTargetTexture(width, height);
    if (handle == 0) {
        log("render target: the device cannot make a %dx%d target", width, height);
        return nullptr;
    }
    static unsigned serial = 0;
    auto texture = std::make_unique<Texture>("render-target-" + std::to_string(++serial), width,
                                             height, handle);
    texture->setStoredBottomUp(true);
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->texture_ = director().textureCache().adopt(std::move(texture));
    target->width_ = width;
    target->height_ = height;
    return target;
}

// The texture stays in the cache: a sprite may still be showing it.
RenderTarget::~RenderTarget() = default;

void RenderTarget::render(Node& node) {
    dispatchFinishedSaves();
    RenderDevice* device = director().renderDevice();
    if (device == nullptr || texture_->handle() == 0) {
        log("render target: no device to draw with");
        return;
    }
    Renderer& screen = director().renderer();
    screen.flush();  // whatever is batched belongs to the screen

    Renderer renderer(device, &director().textureCache());
    device->setTarget(texture_->handle());
    device->clear(Color4B{0, 0, 0, 0});
    renderer.beginTarget(Size(float(width_), float(height_)), /*flipY=*/false);
    node.visit(renderer, AffineTransform::identity());
    renderer.flush();
    renderer.endTarget();

    Image read;
    if (device->readPixels(read) && read.width == width_ && read.height == height_ &&
        read.rgba.size() == size_t(width_) * size_t(height_) * 4) {
        flipRows(read);
        pixels_ = std::move(read);
    } else {
        log("render target: cannot read back the picture");
        pixels_ = {};
    }
    device->setTarget(0);
}

bool RenderTarget::saveToFile(std::string_view fileName) {
    dispatchFinishedSaves();
    if (pixels_.rgba.empty()) {
        log("render target: nothing to save as \"%.*s\"", int(fileName.size()), fileName.data());
        return false;
    }
    saveQueue().start(pixels_, director().files().writablePathFor(fileName), std::string(fileName));
    return true;
}

namespace {

bool savesReportedByWaitOnly = false;

void reportFinishedSaves() {
    for (const auto& save : saveQueue().takeFinished()) {
        if (save.ok) {
            if (director().hasEventSink()) director().emit("file", {{"name", save.name}});
        } else if (save.error != 0) {
            log("render target: cannot write \"%s\": %s", save.path.c_str(),
                std::strerror(save.error));
        } else {
            log("render target: cannot encode \"%s\"", save.name.c_str());
        }
    }
}

}  // namespace

void dispatchFinishedSaves() {
    if (!savesReportedByWaitOnly) reportFinishedSaves();
}

void setSavesReportedByWaitOnly(bool on) {
    savesReportedByWaitOnly = on;
}

void waitForPendingSaves() {
    saveQueue().join();
    reportFinishedSaves();
}

}  // namespace engine
