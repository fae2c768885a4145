// Textures and the cache that loads pictures once and keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class RenderDevice;

// Decoded straight-alpha RGBA8 picture, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The largest picture the game takes: what a phone's GPU can hold as one texture. Larger ones,
// and ones whose header claims more pixels than their data can hold, are refused unread.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;

// PNG decoding and encoding through libpng. Decoding failures give nullopt.
std::optional<Image> decodePng(const uint8_t* data, size_t size);
bool encodePng(const Image& image, std::vector<uint8_t>& out);

class Texture {
public:
    Texture(std::string name, int width, int height, uint32_t deviceHandle)
        : name_(std::move(name)), width_(width), height_(height), handle_(deviceHandle) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    uint32_t handle() const { return handle_; }
    // Render-target textures are stored bottom row first.
    bool storedBottomUp() const { return bottomUp_; }
    void setStoredBottomUp(bool b) { bottomUp_ = b; }

private:
    friend class TextureCache;  // uploads and re-uploads when the device changes
    std::string name_;
    int width_, height_;
    uint32_t handle_;
    bool bottomUp_ = false;
};

class TextureCache {
public:
    explicit TextureCache(class FileUtils& files);
    ~TextureCache();
    // Loads `file` through the asset search path once; null (and a log line) when missing or
    // unreadable. Failures are remembered too, so a missing file is looked for once.
    Texture* addImage(std::string_view file);
    // A picture from memory under `name`; an existing texture of that name is returned as is.
    Texture* addImage(std::string name, const Image& image);
    // The texture already loaded under `name`, or null (looks nothing up on disk).
    Texture* find(std::string_view name) const;
    // Textures that no file backs (render targets); owned by the cache.
    Texture* adopt(std::unique_ptr<Texture> texture);
    void release(Texture* texture);
    size_t size() const { return byName_.size(); }
    // Called when the render device appears or changes; uploads what was loaded before. The
    // handles of the previous device are dropped, not destroyed: a device owns its textures.
    // Adopted textures (render targets) are not carried over.
    void setDevice(RenderDevice* device);
    // Decoded pixels kept for a later upload (no device yet, or a picture from memory).
    const Image* pixelsOf(const Texture* texture) const;

private:
    Texture* upload(Texture& texture, Image image, bool fromFile);
    class FileUtils& files_;
    RenderDevice* device_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Texture>> byName_;
    std::unordered_map<std::string, bool> missing_;
    std::vector<std::unique_ptr<Texture>> adopted_;
    struct Kept {
        Image image;
        bool fromFile;  // can be read again, so it is dropped once uploaded
    };
    std::unordered_map<const Texture*, Kept> kept_;
};

}  // namespace engine
