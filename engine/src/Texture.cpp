// The texture cache: pictures decoded once and kept, uploaded to the render device when there
// is one. Without a device (tests, logic-only runs) the decoded pixels wait for one.
#include "engine/Texture.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"

namespace engine {

TextureCache::TextureCache(FileUtils& files) : files_(files) {}

// Device handles are not destroyed here: the device owns its textures and may be gone already.
TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(std::string_view file) {
    std::string name(file);
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    if (missing_.count(name) != 0) return nullptr;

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
    byName_.emplace(std::move(name), std::move(texture));
    return upload(*raw, std::move(*image), true);
}

Texture* TextureCache::addImage(std::string name, const Image& image) {
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        log("texture: bad picture for \"%s\"", name.c_str());
        return nullptr;
    }
    missing_.erase(name);
    auto texture = std::make_unique<Texture>(name, image.width, image.height, 0);
    Texture* raw = texture.get();
    byName_.emplace(std::move(name), std::move(texture));
    return upload(*raw, image, false);
}

Texture* TextureCache::find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::adopt(std::unique_ptr<Texture> texture) {
    if (!texture) return nullptr;
    adopted_.push_back(std::move(texture));
    return adopted_.back().get();
}

void TextureCache::release(Texture* texture) {
    if (texture == nullptr) return;
    if (device_ != nullptr && texture->handle_ != 0) device_->destroyTexture(texture->handle_);
    kept_.erase(texture);
    const auto it = byName_.find(texture->name());
    if (it != byName_.end() && it->second.get() == texture) {
        byName_.erase(it);
        return;
    }
    std::erase_if(adopted_, [texture](const auto& t) { return t.get() == texture; });
}

const Image* TextureCache::pixelsOf(const Texture* texture) const {
    const auto it = kept_.find(texture);
    return it == kept_.end() ? nullptr : &it->second.image;
}

Texture* TextureCache::upload(Texture& texture, Image image, bool fromFile) {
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

void TextureCache::setDevice(RenderDevice* device) {
    if (device == device_) return;
    device_ = device;
    for (auto& texture : adopted_) texture->handle_ = 0;
    for (auto& [name, texture] : byName_) {
        texture->handle_ = 0;
        if (device_ == nullptr) continue;
        if (const auto it = kept_.find(texture.get()); it != kept_.end()) {
            const bool fromFile = it->second.fromFile;
            upload(*texture, fromFile ? std::move(it->second.image) : it->second.image, fromFile);
            continue;
        }
        const auto bytes = files_.readAsset(name);
        auto image = bytes ? decodePng(bytes->data(), bytes->size()) : std::nullopt;
        if (!image) {
            log("texture: cannot reload \"%s\"", name.c_str());
            continue;
        }
        upload(*texture, std::move(*image), true);
    }
}

}  // namespace engine
