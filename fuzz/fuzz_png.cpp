// Pictures come from asset folders (--assets) and particle files: decoding must never
// misbehave, what it gives is whole (width·height·4 bytes), and it survives an encode and a
// decode unchanged. Reading the size alone takes every picture the decoder takes, at its size.
#include <cstdlib>

#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = engine::decodePng(data, size);
    if (!image) return 0;
    int width = 0, height = 0;
    if (!engine::readPngSize(data, size, width, height) || width != image->width ||
        height != image->height) {
        std::abort();
    }
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4) {
        std::abort();
    }
    std::vector<uint8_t> png;
    if (!engine::encodePng(*image, png)) std::abort();
    const auto again = engine::decodePng(png.data(), png.size());
    if (!again || again->width != image->width || again->height != image->height ||
        again->rgba != image->rgba) {
        std::abort();
    }
    return 0;
}
