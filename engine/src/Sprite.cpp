/*
 * Shows a rectangle of a cached texture as a node and hands it to the renderer as one quad.
 * Textures come from the current director's cache and are held as plain pointers, so a texture
 * must outlive the sprites and frames that point to it. A null texture is allowed and draws
 * nothing.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/RenderDevice.h"

namespace engine {

namespace {

Texture* loadTexture(std::string_view file) {
    Director* d = Director::current();
    return d && !file.empty() ? d->textureCache().addImage(file) : nullptr;
}

Rect wholeTexture(const Texture* t) {
    return t ? Rect{0, 0, float(t->width()), float(t->height())} : Rect{};
}

}  // namespace

SpriteFrame SpriteFrame::fromFile(std::string_view file) {
    Texture* t = loadTexture(file);
    return {t, wholeTexture(t)};
}

// The frame has its full size at once, since the cache reads that from the picture's header;
// decoding waits until the texture is drawn.
SpriteFrame SpriteFrame::fromFileDeferred(std::string_view file) {
    Director* d = Director::current();
    Texture* t = d && !file.empty() ? d->textureCache().addImageDeferred(file) : nullptr;
    return {t, wholeTexture(t)};
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file) {
    return createWithTexture(loadTexture(file));
}

std::shared_ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = texture;
    s->rect_ = wholeTexture(texture);
    s->setContentSize(s->rect_.size);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(std::string_view file) {
    setTexture(loadTexture(file));
}

// Keeps the rectangle and content size as they were; setDisplayFrame replaces all three together.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
}

void Sprite::setDisplayFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    rect_ = frame.rect;
    setContentSize(rect_.size);
}

const std::string& Sprite::textureName() const {
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    const Size s = contentSize();
    if (s.width <= 0 || s.height <= 0 || opacity() == 0) return;
    const float tw = float(texture_->width()), th = float(texture_->height());
    // The rectangle is in texture pixels and the renderer wants fractions: x 32 and width 16 in a
    // texture 64 wide give 0.5 and 0.25.
    const Rect uv{rect_.minX() / tw, rect_.minY() / th, rect_.size.width / tw,
                  rect_.size.height / th};
    renderer.drawQuad(texture_, {0, 0, s.width, s.height}, world, uv, {255, 255, 255, opacity()},
                      isFlippedX(), isFlippedY());
}

}  // namespace engine
