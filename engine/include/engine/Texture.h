// Textures and the cache that loads pictures once and keeps them within a memory budget.
#pragma once

#include <cstdint>
#include <functional>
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
// Width and height from a PNG's header alone; false when decodePng would refuse the picture by
// its header (the same limits), so a picture decoded when first drawn is refused as early.
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);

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
    friend class TextureCache;  // uploads, releases under the budget and reloads
    std::string name_;
    int width_, height_;
    uint32_t handle_;
    uint32_t lastUse_ = 0;  // the frame serial it was last asked for in
    bool bottomUp_ = false;
    bool fromFile_ = false;  // its pixels may be dropped and read again
    bool resident_ = true;   // pixels held (on the device, or kept for a later upload)
    bool broken_ = false;    // the file stopped decoding: shows nothing
    bool drawn_ = false;     // drawn since it was decoded
};

class TextureCache {
public:
    explicit TextureCache(class FileUtils& files);
    ~TextureCache();
    // Loads `file` through the asset search path once; null (and a log line) when missing or
    // unreadable. Failures are remembered too, so a missing file is looked for once.
    Texture* addImage(std::string_view file);
    // As addImage, but reads only the picture's size now; its pixels are decoded when it is
    // first drawn (animation frames, most of which may never show).
    Texture* addImageDeferred(std::string_view file);
    // The device handle to draw `texture` with; a picture of this cache's that was deferred or
    // released is decoded and uploaded first. 0 when it cannot be shown.
    uint32_t handleFor(const Texture* texture);
    bool isResident(const Texture* texture) const { return texture && texture->resident_; }
    // Every picture decoded when first drawn, not when loaded: for a run that draws only now
    // and then (headless, for screenshots), where most pictures are never drawn at all.
    void setDecodeWhenDrawn(bool on) { decodeWhenDrawn_ = on; }
    // A picture from memory under `name`; an existing texture of that name is returned as is.
    Texture* addImage(std::string name, const Image& image);
    // The texture already loaded under `name`, or null (looks nothing up on disk).
    Texture* find(std::string_view name) const;
    // Textures that no file backs (render targets); owned by the cache.
    Texture* adopt(std::unique_ptr<Texture> texture);
    void release(Texture* texture);
    size_t size() const { return byName_.size(); }
    size_t adoptedCount() const { return adopted_.size(); }
    // Called when the render device appears or changes; uploads what was loaded before. The
    // handles of the previous device are dropped, not destroyed: a device owns its textures.
    // Adopted textures (render targets) are not carried over.
    void setDevice(RenderDevice* device);
    // Decoded pixels kept for a later upload (no device yet, or a picture from memory).
    const Image* pixelsOf(const Texture* texture) const;

    // Memory: a file picture is in use while a live node shows it and it was drawn (or loaded)
    // within kIdleFrames; what is in use stays and is not counted. The rest are kept within the
    // budget, least recently used released first, and read again when drawn. Whatever the budget,
    // a live node's picture not drawn for kIdleFrames goes (an undrawn page, a parked sprite), as
    // does any other never drawn since it was loaded; one that was drawn goes after
    // kForgetFrames. Pictures from memory and render targets are never released.
    static constexpr size_t kDefaultBudget = size_t{16} << 20;  // a low-end phone's share
    static constexpr uint32_t kIdleFrames = 120;                // two seconds at 60 frames a second
    static constexpr uint32_t kForgetFrames = 600;              // ten seconds
    static constexpr uint32_t kSweepFrames = 30;                // how often frameDone() looks
    void setBudget(size_t bytes);
    size_t budget() const { return budget_; }
    size_t bytesHeld() const { return held_; }
    // Tells which textures the live nodes show (the director: its scenes).
    using LiveTextures = std::function<void(std::vector<const Texture*>&)>;
    void setLiveTextures(LiveTextures query) { live_ = std::move(query); }
    // Releases what the rules above ask for now.
    void trim();
    // The end of a frame (the director, after drawing): trims every kSweepFrames frames.
    void frameDone();

private:
    Texture* upload(Texture& texture, Image image, bool fromFile);
    bool reload(Texture& texture);
    void drop(Texture& texture);
    void touch(Texture& texture);
    void trimPast();  // after a load: only when all held is past the budget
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
    size_t budget_ = kDefaultBudget;
    size_t held_ = 0;
    bool decodeWhenDrawn_ = false;
    LiveTextures live_;
    std::vector<const Texture*> liveScratch_;
    std::vector<Texture*> candidates_;
};

}  // namespace engine
