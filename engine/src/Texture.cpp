// The texture cache: pictures decoded once and uploaded to the render device when there is one.
// Without a device (tests, logic-only runs) the decoded pixels wait for one. Past the budget,
// file pictures that nothing shows are dropped, least recently used first; the Texture stays
// (its name and size), so a sprite that shows it later gets it read again.
#include "engine/Texture.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RenderDevice.h"

namespace engine {

namespace {

// Counts four bytes a pixel from the recorded size, so a texture adds and removes the same amount
// in held_: 256x128 is 131072 bytes.
size_t bytesOf(const Texture& t) {
    return size_t(t.width()) * size_t(t.height()) * 4;
}

}  // namespace

TextureCache::TextureCache(FileUtils& files) : files_(files) {}

// Device handles are not destroyed here: the device owns its textures and may be gone already.
TextureCache::~TextureCache() = default;

// A known name returns the same Texture, read again here if its pixels were dropped, unless
// decoding is left to drawing or an earlier reload failed. A name that failed before returns null
// without touching the file again.
Texture* TextureCache::addImage(std::string_view file) {
    std::string name(file);
    if (const auto it = byName_.find(name); it != byName_.end()) {
        Texture& t = *it->second;
        touch(t);
        if (!t.resident_ && !t.broken_ && !decodeWhenDrawn_ && reload(t)) trimPast();
        return &t;
    }
    if (missing_.count(name) != 0) return nullptr;
    if (decodeWhenDrawn_) return addImageDeferred(file);

    const auto bytes = files_.readAsset(name);
    std::optional<Image> image;
    if (!bytes)
        log("texture: missing \"%s\"", name.c_str());
    else if (!(image = decodePng(bytes->data(), bytes->size())))
        log("texture: cannot decode \"%s\"", name.c_str());
    if (!image) {
        missing_.emplace(std::move(name), true);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(name, image->width, image->height, 0);
    Texture* raw = texture.get();
    raw->fromFile_ = true;
    raw->resident_ = false;
    byName_.emplace(std::move(name), std::move(texture));
    // Marked as used this frame before the trim below, which would otherwise be free to drop the
    // picture just loaded.
    touch(*raw);
    upload(*raw, std::move(*image), true);
    trimPast();
    return raw;
}

// Reads the header for the size and leaves the texture non-resident, holding no pixels and adding
// nothing to held_. handleFor decodes it when it is first drawn.
Texture* TextureCache::addImageDeferred(std::string_view file) {
    std::string name(file);
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    if (missing_.count(name) != 0) return nullptr;

    const auto bytes = files_.readAsset(name);
    int width = 0, height = 0;
    if (!bytes)
        log("texture: missing \"%s\"", name.c_str());
    else if (!readPngSize(bytes->data(), bytes->size(), width, height))
        log("texture: cannot decode \"%s\"", name.c_str());
    // Width is still 0 after a missing file as well as after a refused header, so one test covers
    // both.
    if (width <= 0) {
        missing_.emplace(std::move(name), true);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(name, width, height, 0);
    Texture* raw = texture.get();
    raw->fromFile_ = true;
    raw->resident_ = false;
    byName_.emplace(std::move(name), std::move(texture));
    return raw;
}

// A name already in the cache wins: its texture is returned and the new picture is ignored.
Texture* TextureCache::addImage(std::string name, const Image& image) {
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        log("texture: bad picture for \"%s\"", name.c_str());
        return nullptr;
    }
    // A name that failed as a file becomes usable once pixels are supplied for it.
    missing_.erase(name);
    auto texture = std::make_unique<Texture>(name, image.width, image.height, 0);
    Texture* raw = texture.get();
    raw->resident_ = false;
    byName_.emplace(std::move(name), std::move(texture));
    upload(*raw, image, false);
    return raw;
}

Texture* TextureCache::find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

// Adopted textures are kept outside byName_, so find does not see them, trim does not visit them
// and their bytes are not in held_.
Texture* TextureCache::adopt(std::unique_ptr<Texture> texture) {
    if (!texture) return nullptr;
    adopted_.push_back(std::move(texture));
    return adopted_.back().get();
}

// Destroys a texture the cache owns, so pointers to it dangle afterwards. The kept_ entry is keyed
// by that pointer and goes first.
void TextureCache::release(Texture* texture) {
    if (texture == nullptr) return;
    if (device_ != nullptr && texture->handle_ != 0) device_->destroyTexture(texture->handle_);
    kept_.erase(texture);
    const auto it = byName_.find(texture->name());
    // Compares the pointer as well as the name, because an adopted texture may share its name with
    // a cached one.
    if (it != byName_.end() && it->second.get() == texture) {
        if (texture->resident_) held_ -= bytesOf(*texture);
        byName_.erase(it);
        return;
    }
    std::erase_if(adopted_, [texture](const auto& t) { return t.get() == texture; });
}

// Null when no pixels are kept, as for a file picture once the device has taken it.
const Image* TextureCache::pixelsOf(const Texture* texture) const {
    const auto it = kept_.find(texture);
    return it == kept_.end() ? nullptr : &it->second.image;
}

// Gives the device handle for drawing and brings back a file picture that was deferred or dropped.
// Other textures just return the handle they have. The texture is touched before the reload, so
// the trim that may follow does not drop it.
uint32_t TextureCache::handleFor(const Texture* texture) {
    if (texture == nullptr || !texture->fromFile_) return texture ? texture->handle() : 0;
    // The cache holds its textures mutable; one that is not this cache's is left alone.
    Texture& t = const_cast<Texture&>(*texture);
    if (!t.resident_ && (t.broken_ || find(t.name()) != &t)) return t.handle_;
    touch(t);
    t.drawn_ = true;
    if (!t.resident_ && reload(t)) trimPast();
    return t.handle_;
}

void TextureCache::touch(Texture& texture) {
    texture.lastUse_ = uint32_t(Node::frameSerial());
}

// The file must still decode to the recorded size, which sprite rectangles and the byte count rely
// on. A failure sets broken_, so addImage and handleFor do not read the file again on each use.
bool TextureCache::reload(Texture& texture) {
    const auto bytes = files_.readAsset(texture.name());
    auto image = bytes ? decodePng(bytes->data(), bytes->size()) : std::nullopt;
    if (!image || image->width != texture.width_ || image->height != texture.height_) {
        log("texture: cannot reload \"%s\"", texture.name().c_str());
        texture.broken_ = true;
        return false;
    }
    upload(texture, std::move(*image), true);
    return true;
}

Texture* TextureCache::upload(Texture& texture, Image image, bool fromFile) {
    // The resident flag guards the count, so uploading a resident texture again, as setDevice
    // does, does not add its bytes twice.
    if (!texture.resident_) {
        held_ += bytesOf(texture);
        texture.resident_ = true;
    }
    texture.handle_ = 0;
    if (device_ != nullptr) {
        texture.handle_ = device_->createTexture(image.width, image.height, image.rgba.data());
        if (texture.handle_ == 0) log("texture: device refused \"%s\"", texture.name().c_str());
    }
    // A picture read from a file can be read again; one from memory cannot.
    if (texture.handle_ != 0 && fromFile)
        kept_.erase(&texture);
    else
        kept_.insert_or_assign(&texture, Kept{std::move(image), fromFile});
    return &texture;
}

// Call it for a resident texture, since its bytes are taken off held_ unconditionally. The Texture
// object survives, so pointers to it stay valid.
void TextureCache::drop(Texture& texture) {
    if (device_ != nullptr && texture.handle_ != 0) device_->destroyTexture(texture.handle_);
    texture.handle_ = 0;
    kept_.erase(&texture);
    texture.resident_ = false;
    texture.drawn_ = false;
    held_ -= bytesOf(texture);
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

// Pictures that live nodes show and frames draw are what the running screens need: they stay,
// and so does whatever the running frame has used. Of the rest, those idle too long go, then the
// oldest until the rest fits.
void TextureCache::trim() {
    const auto frame = uint32_t(Node::frameSerial());
    bool idle = false;  // a resident file picture not used this frame: the live scan is worth it
    for (const auto& [name, texture] : byName_)
        if (texture->fromFile_ && texture->resident_ && texture->lastUse_ != frame) {
            idle = true;
            break;
        }
    if (!idle) return;
    liveScratch_.clear();
    if (live_) live_(liveScratch_);
    std::sort(liveScratch_.begin(), liveScratch_.end());
    candidates_.clear();
    size_t unused = 0;
    for (auto& [name, texture] : byName_) {
        Texture& t = *texture;
        if (!t.fromFile_ || !t.resident_) continue;
        // Unsigned subtraction stays right when the frame counter wraps: last use 4294967295 and
        // frame 2 give an age of 3.
        const uint32_t age = frame - t.lastUse_;
        const bool live = std::binary_search(liveScratch_.begin(), liveScratch_.end(), &t);
        if (live && age <= kIdleFrames) continue;
        // A live picture gets this far when it is already past kIdleFrames, so it is dropped here:
        // being shown by a node does not save one that goes unused too long.
        if (age > (live || !t.drawn_ ? kIdleFrames : kForgetFrames)) {
            drop(t);
            continue;
        }
        // Pictures used this frame count towards the total but are not candidates, so the total
        // can stay over budget.
        unused += bytesOf(t);
        if (age != 0) candidates_.push_back(&t);
    }
    if (unused > budget_) {
        std::sort(candidates_.begin(), candidates_.end(), [](const Texture* a, const Texture* b) {
            // Equal ages fall back to the name, which keeps the order of dropping repeatable.
            return a->lastUse_ != b->lastUse_ ? a->lastUse_ < b->lastUse_ : a->name() < b->name();
        });
        for (Texture* t : candidates_) {
            // With a budget of 10 MB, 12 MB unused and an oldest candidate of 3 MB, one drop
            // leaves 9 MB and the loop stops.
            if (unused <= budget_) break;
            unused -= bytesOf(*t);
            drop(*t);
        }
    }
    candidates_.clear();
}

void TextureCache::trimPast() {
    // held_ also includes live and in-memory pictures, which trim does not weigh against the
    // budget, so it can remain above budget_ after a trim.
    if (held_ > budget_) trim();
}

void TextureCache::frameDone() {
    // Runs even under budget, so that pictures idle too long are let go.
    if (Node::frameSerial() % kSweepFrames == 0) trim();
}

// Old handles are zeroed, not destroyed, as they mean nothing to the new device. Resident pictures
// are then uploaded again, from kept pixels where there are some and otherwise from their files.
// With a null device they stay resident and wait for the next one.
void TextureCache::setDevice(RenderDevice* device) {
    if (device == device_) return;
    device_ = device;
    for (auto& texture : adopted_) texture->handle_ = 0;
    for (auto& [name, texture] : byName_) {
        texture->handle_ = 0;
        if (device_ == nullptr || !texture->resident_) continue;
        if (const auto it = kept_.find(texture.get()); it != kept_.end()) {
            const bool fromFile = it->second.fromFile;
            upload(*texture, fromFile ? std::move(it->second.image) : it->second.image, fromFile);
            continue;
        }
        const auto bytes = files_.readAsset(name);
        auto image = bytes ? decodePng(bytes->data(), bytes->size()) : std::nullopt;
        if (!image) {
            log("texture: cannot reload \"%s\"", name.c_str());
            // The entry stays in byName_, so sprites keep a valid pointer to a texture that has no
            // handle.
            drop(*texture);
            texture->broken_ = true;
            continue;
        }
        upload(*texture, std::move(*image), true);
    }
}

}  // namespace engine
