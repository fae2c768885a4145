// A render device for tests: keeps textures in memory and rasterises triangles in software
// (pixel centres, nearest texel, straight-alpha "over" blending), so drawings can be checked
// pixel by pixel. Vertex positions are target pixels, origin top left; v = 0 is a texture's
// first (top) row.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/RenderDevice.h"

namespace testing_support {

// Handles are 1-based positions in the surface list: the first texture gets 1. Handle 0 means the
// screen when used as a target and no texture when drawing.
class FakeRenderDevice : public engine::RenderDevice {
public:
    struct Surface {
        engine::Image image;
        bool target = false;
        // Cleared on destroy, while the pixels stay and the handle still resolves.
        bool alive = true;
    };

    FakeRenderDevice(int screenWidth = 768, int screenHeight = 1024) {
        screen_.image = blank(screenWidth, screenHeight);
        screen_.target = true;
    }

    uint32_t createTexture(int width, int height, const uint8_t* rgba) override {
        Surface s;
        s.image = blank(width, height);
        // Reads width * height * 4 bytes, so the caller's buffer must hold at least that many.
        std::copy(rgba, rgba + s.image.rgba.size(), s.image.rgba.begin());
        surfaces_.push_back(std::move(s));
        return uint32_t(surfaces_.size());
    }
    void destroyTexture(uint32_t handle) override {
        // Only marked, not erased: erasing would shift the later surfaces and make their handles
        // point to the wrong ones. Handle 0 and unknown handles are ignored.
        if (Surface* s = surface(handle)) s->alive = false;
    }
    uint32_t createTargetTexture(int width, int height) override {
        Surface s;
        s.image = blank(width, height);
        s.target = true;
        surfaces_.push_back(std::move(s));
        return uint32_t(surfaces_.size());
    }
    // Not checked here; an unknown handle makes drawing fall back to the screen.
    void setTarget(uint32_t handle) override { target_ = handle; }
    engine::Size targetSize() const override {
        const auto& img = current().image;
        return {float(img.width), float(img.height)};
    }
    // Overwrites all four channels of the whole target, without blending.
    void clear(engine::Color4B c) override {
        auto& img = current().image;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = c.r;
            img.rgba[i + 1] = c.g;
            img.rgba[i + 2] = c.b;
            img.rgba[i + 3] = c.a;
        }
    }
    void drawTriangles(uint32_t texture, const engine::Vertex* v, int count) override {
        // Records the call as it came, before drawing, including vertices that form no full
        // triangle. With a count of 7, two triangles are drawn and the last vertex is only
        // recorded.
        drawCalls_.push_back({texture, std::vector<engine::Vertex>(v, v + count)});
        const Surface* tex = surface(texture);
        for (int i = 0; i + 2 < count; i += 3) rasterise(tex, v[i], v[i + 1], v[i + 2]);
    }
    bool readPixels(engine::Image& out) override {
        out = current().image;
        return true;
    }
    void present() override { ++presented_; }
    int presentedFrames() const { return presented_; }
    // As a headless run between screenshots: drawing to the screen goes nowhere.
    bool drawsCurrentTarget() const override { return target_ != 0 || !screenDropped_; }
    void setScreenDropped(bool on) { screenDropped_ = on; }

    // Test side.
    const Surface* surface(uint32_t handle) const {
        // Handle 3 is surfaces_[2]. The pointer may dangle after the next texture is created, as
        // the vector can move its elements.
        return handle == 0 || handle > surfaces_.size() ? nullptr : &surfaces_[handle - 1];
    }
    Surface* surface(uint32_t handle) {
        return handle == 0 || handle > surfaces_.size() ? nullptr : &surfaces_[handle - 1];
    }
    // Counts destroyed surfaces too, so it never goes down.
    size_t textureCount() const { return surfaces_.size(); }
    uint32_t target() const { return target_; }
    const engine::Image& screen() const { return screen_.image; }
    struct DrawCall {
        uint32_t texture;
        std::vector<engine::Vertex> vertices;
    };
    const std::vector<DrawCall>& drawCalls() const { return drawCalls_; }
    void clearDrawCalls() { drawCalls_.clear(); }

    static engine::Color4B pixel(const engine::Image& img, int x, int y) {
        // Rows lie one after another, 4 bytes a pixel: in an image 20 wide, (3, 2) starts at byte
        // (2 * 20 + 3) * 4 = 172. The caller must keep x and y inside the image.
        const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    static engine::Image blank(int w, int h) {
        return {w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)};
    }
    Surface& current() {
        Surface* s = surface(target_);
        return s != nullptr ? *s : screen_;
    }
    const Surface& current() const {
        const Surface* s = surface(target_);
        return s != nullptr ? *s : screen_;
    }

    // Twice the signed area of the triangle a, b, (x, y); the sign tells on which side of the line
    // the point lies. For (0, 0), (4, 0) and (0, 4) it gives 16.
    static float edge(const engine::Vertex& a, const engine::Vertex& b, float x, float y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }

    void rasterise(const Surface* tex, const engine::Vertex& a, const engine::Vertex& b,
                   const engine::Vertex& c) {
        auto& img = current().image;
        const float area = edge(a, b, c.x, c.y);
        // The weights below divide by the area, and a flat triangle covers nothing.
        if (area == 0) return;
        // The bounding box is cut to the image, so no pixel outside it is touched. It may be a
        // little too wide; the weight test drops the surplus.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(img.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(img.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Each weight is the share of the corner opposite that edge, and the three add up
                // to 1. Dividing by the signed area makes them positive inside for either winding.
                // With corners (0, 0), (4, 0), (0, 4), pixel (1, 0) has its centre at (1.5, 0.5)
                // and gets 0.5, 0.375 and 0.125.
                const float wa = edge(b, c, px, py) / area, wb = edge(c, a, px, py) / area,
                            wc = edge(a, b, px, py) / area;
                // A centre exactly on an edge counts as inside, so two triangles that share the
                // edge both blend there.
                if (wa < 0 || wb < 0 || wc < 0) continue;
                float rgba[4] = {
                    (wa * a.color.r + wb * b.color.r + wc * c.color.r) / 255.0f,
                    (wa * a.color.g + wb * b.color.g + wc * c.color.g) / 255.0f,
                    (wa * a.color.b + wb * b.color.b + wc * c.color.b) / 255.0f,
                    (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0f,
                };
                if (tex != nullptr) {
                    const float u = wa * a.u + wb * b.u + wc * c.u;
                    const float v = wa * a.v + wb * b.v + wc * c.v;
                    const auto& t = tex->image;
                    // Clamping is needed for u = 1, which would fall one past the last texel: in a
                    // texture 4 wide, 1 gives 4 and becomes 3.
                    const int tx = std::clamp(int(std::floor(u * float(t.width))), 0, t.width - 1);
                    const int ty =
                        std::clamp(int(std::floor(v * float(t.height))), 0, t.height - 1);
                    const engine::Color4B texel = pixel(t, tx, ty);
                    // The vertex colour tints the texel; white leaves it unchanged.
                    rgba[0] *= texel.r / 255.0f;
                    rgba[1] *= texel.g / 255.0f;
                    rgba[2] *= texel.b / 255.0f;
                    rgba[3] *= texel.a / 255.0f;
                }
                uint8_t* d = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
                // The old alpha is read here, before d[3] is overwritten, because all three
                // colours need it.
                const float sa = rgba[3], da = d[3] / 255.0f;
                const float outA = sa + da * (1 - sa);
                for (int k = 0; k < 3; ++k) {
                    const float dc = d[k] / 255.0f;
                    // Dividing by the result's alpha keeps the stored colour straight: a source
                    // with alpha 128 over a blank pixel keeps its full colour and stores alpha
                    // 128. If both are fully transparent, the guard avoids 0 / 0 and stores black.
                    const float out = outA > 0 ? (rgba[k] * sa + dc * da * (1 - sa)) / outA : 0;
                    d[k] = uint8_t(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
                }
                d[3] = uint8_t(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
            }
    }

    // Kept outside the list, so it has no handle and textureCount leaves it out.
    Surface screen_;
    std::vector<Surface> surfaces_;
    uint32_t target_ = 0;
    std::vector<DrawCall> drawCalls_;
    int presented_ = 0;
    bool screenDropped_ = false;
};

}  // namespace testing_support
