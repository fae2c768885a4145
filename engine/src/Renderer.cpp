/*
 * Turns textured quads into triangles and gathers them in one vertex batch, which goes to the
 * render device when the texture changes or on a flush. beginTarget comes first: it fixes the
 * design size and pixel size that scale each vertex. drawQuad places and culls a quad in design
 * units, looks up its texture handle and passes six vertices to drawTriangles, which converts them
 * to pixels.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/RenderDevice.h"

namespace engine {

namespace {
constexpr size_t kBatchReserve = 6 * 512;  // vertices; a typical screen fits without growing
}

// A design size without a positive width and height gives way to the default, so drawTriangles
// does not divide by zero. Vertices still batched from before are discarded, not drawn, so flush
// first if they matter.
void Renderer::beginTarget(Size designSize, bool flipY) {
    design_ = designSize.width > 0 && designSize.height > 0 ? designSize : kDefaultDesignSize;
    pixels_ = device_ ? device_->targetSize() : design_;
    flipY_ = flipY;
    dropped_ = device_ && !device_->drawsCurrentTarget();
    batch_.clear();
    batchTexture_ = 0;
    if (batch_.capacity() < kBatchReserve) batch_.reserve(kBatchReserve);
}

void Renderer::endTarget() {
    flush();
}

// A box with a NaN or infinite edge counts as culled, so a broken transform draws nothing.
bool Renderer::culled(const Rect& worldBox) const {
    const bool finite = std::isfinite(worldBox.minX()) && std::isfinite(worldBox.minY()) &&
                        std::isfinite(worldBox.maxX()) && std::isfinite(worldBox.maxY());
    return !finite || !Rect(0, 0, design_.width, design_.height).intersectsRect(worldBox);
}

void Renderer::drawQuad(const Texture* texture, const Rect& local, const AffineTransform& world,
                        Rect uv, Color4B color, bool flipX, bool flipY) {
    if (!device_ || dropped_) return;
    const Vec2 bl = world.apply({local.minX(), local.minY()});
    const Vec2 br = world.apply({local.maxX(), local.minY()});
    const Vec2 tr = world.apply({local.maxX(), local.maxY()});
    const Vec2 tl = world.apply({local.minX(), local.maxY()});
    const float minX = std::min({bl.x, br.x, tr.x, tl.x}),
                maxX = std::max({bl.x, br.x, tr.x, tl.x});
    const float minY = std::min({bl.y, br.y, tr.y, tl.y}),
                maxY = std::max({bl.y, br.y, tr.y, tl.y});
    if (culled({minX, minY, maxX - minX, maxY - minY})) return;
    // Only a quad that shows is worth decoding a picture for.
    uint32_t handle = 0;
    if (texture) handle = textures_ ? textures_->handleFor(texture) : texture->handle();
    if (texture && handle == 0) return;  // cannot be uploaded: nothing to show

    // Texture rows run top down: the quad's top edge takes the rect's first row.
    float u0 = uv.minX(), u1 = uv.maxX(), vTop = uv.minY(), vBottom = uv.maxY();
    // Flips swap texture coordinates and leave the corners alone, so the quad covers the same
    // area.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const Vertex quad[6] = {{bl.x, bl.y, u0, vBottom, color}, {br.x, br.y, u1, vBottom, color},
                            {tr.x, tr.y, u1, vTop, color},    {bl.x, bl.y, u0, vBottom, color},
                            {tr.x, tr.y, u1, vTop, color},    {tl.x, tl.y, u0, vTop, color}};
    drawTriangles(handle, quad, 6);
}

void Renderer::drawTriangles(uint32_t texture, const Vertex* designVertices, int count) {
    if (!device_ || dropped_ || count <= 0) return;
    if (texture != batchTexture_ && !batch_.empty()) flush();
    batchTexture_ = texture;
    const float sx = pixels_.width / design_.width;
    const float sy = pixels_.height / design_.height;
    for (int i = 0; i < count; ++i) {
        Vertex v = designVertices[i];
        v.x *= sx;
        // With a design height of 100 on 200 pixels, y = 30 becomes 140 when flipped and 60 when
        // not.
        v.y = flipY_ ? (design_.height - v.y) * sy : v.y * sy;
        batch_.push_back(v);
    }
}

void Renderer::flush() {
    if (device_ && !batch_.empty()) {
        device_->drawTriangles(batchTexture_, batch_.data(), static_cast<int>(batch_.size()));
    }
    batch_.clear();
}

}  // namespace engine
