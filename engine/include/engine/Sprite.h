// Sprites: a textured quad from a picture file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A texture with the part of it that a sprite shows (an animation step).
struct SpriteFrame {
    Texture* texture = nullptr;
    Rect rect;  // in texture pixels, origin top left of the picture
    static SpriteFrame fromFile(std::string_view file);  // whole picture; empty if missing
    // The same, with the pixels decoded only when the frame is first drawn.
    static SpriteFrame fromFileDeferred(std::string_view file);
};

class Sprite : public Node {
public:
    // A missing picture gives an empty sprite: no texture, content size 0.
    static std::shared_ptr<Sprite> create(std::string_view file);
    static std::shared_ptr<Sprite> createWithTexture(Texture* texture);
    Sprite();
    const char* typeName() const override { return "Sprite"; }

    // Swaps the picture and keeps the texture rectangle and content size.
    void setTexture(std::string_view file);
    void setTexture(Texture* texture);
    // Sets texture and rectangle together (animation step); content size follows the rect.
    void setDisplayFrame(const SpriteFrame& frame);
    Texture* texture() const { return texture_; }
    const Texture* shownTexture() const override { return texture_; }
    // File name of the picture shown now ("" when none).
    const std::string& textureName() const;
    Rect textureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
