// PNG decoding to straight-alpha RGBA8 and encoding from it, through libpng's classic API.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "engine/Texture.h"

namespace engine {

namespace {

// What encoding takes: any picture the game makes, far from overflowing w·h·4.
constexpr png_uint_32 kMaxSide = 16384;
// Deflate makes at most this many bytes of one byte of data (a 258-byte match in two bits).
constexpr uint64_t kMaxInflateRatio = 1032;
// Bytes of a zlib stream that carry no image (its header, block headers, the checksum).
constexpr uint64_t kStreamOverhead = 64;
// libpng buffers an ancillary chunk (or its inflated text or profile) whole, and takes a length
// field that lies with only a warning: it may have no block larger than the file or this, so
// such a chunk is skipped rather than costing gigabytes before the read finds the data short.
constexpr png_alloc_size_t kMinReadBlock = png_alloc_size_t{8} << 20;

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void writeToVector(png_structp png, png_bytep in, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + n);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

png_voidp boundedMalloc(png_structp png, png_alloc_size_t n) {
    const auto* most = static_cast<const png_alloc_size_t*>(png_get_mem_ptr(png));
    return most != nullptr && n > *most ? nullptr : std::malloc(n);
}
void boundedFree(png_structp, png_voidp p) {
    std::free(p);
}

// A reader of the picture in `reader`, its blocks bounded by `most` (which outlives it).
png_structp createReader(MemoryReader& reader, png_alloc_size_t& most) {
    most = std::max<png_alloc_size_t>(reader.size, kMinReadBlock);
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning,
                                               &most, boundedMalloc, boundedFree);
    if (png != nullptr) png_set_read_fn(png, &reader, readFromMemory);
    return png;
}

// The refusal by header alone, the same wherever a picture's size is read (a full decode, or
// the size of a picture decoded when it is first drawn): too large a side or too many pixels,
// or more pixel bytes than the data from the first image chunk on could inflate to, so a
// header that lies costs nothing.
bool headerAdmits(png_uint_32 width, png_uint_32 height, int channels, int depth,
                  uint64_t dataBytes) {
    if (width == 0 || height == 0 || width > png_uint_32(kMaxPictureSide) ||
        height > png_uint_32(kMaxPictureSide))
        return false;
    if (uint64_t(width) * height > uint64_t(kMaxPicturePixels)) return false;
    const uint64_t rowBits = uint64_t(width) * uint64_t(channels) * uint64_t(depth);
    const uint64_t pixelBytes = (rowBits + 7) / 8 * height;
    return pixelBytes <= (dataBytes + kStreamOverhead) * kMaxInflateRatio;
}

// The header chunks up to the first image chunk, read by libpng itself, then refused or taken
// by headerAdmits: a full decode and a read of the size alone agree. Called under a setjmp.
bool readHeader(png_structp png, png_infop info, const MemoryReader& reader, png_uint_32& width,
                png_uint_32& height) {
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // The reader stands just past the first image chunk's length and type.
    return headerAdmits(width, height, png_get_channels(png, info), depth,
                        reader.size - reader.pos);
}

// The setjmp lives here, apart from the caller's C++ objects, so a libpng error never leaves
// them in an indeterminate state.
bool readImage(png_structp png, png_infop info, const MemoryReader& reader, Image& out,
               std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_uint_32 width = 0, height = 0;
    if (!readHeader(png, info, reader, width, height)) return false;
    const int depth = png_get_bit_depth(png, info), colorType = png_get_color_type(png, info);

    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTrns)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t stride = size_t(width) * 4;
    if (png_get_rowbytes(png, info) != stride) return false;
    out.width = int(width);
    out.height = int(height);
    out.rgba.resize(stride * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + stride * y;
    // The chunks after the image data are not needed, so a damaged tail does not cost the picture.
    png_read_image(png, rows.data());
    return true;
}

bool readSize(png_structp png, png_infop info, const MemoryReader& reader, png_uint_32& width,
              png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    return readHeader(png, info, reader, width, height);
}

constexpr int kWriteFilter = PNG_FILTER_UP;
constexpr int kWriteLevel = 1;

bool writeImage(png_structp png, png_infop info, const Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Pictures are written while the game runs (screenshots, photos): one fixed filter and
    // deflate's fastest level cost a small part of the search for the smallest file.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kWriteFilter);
    png_set_compression_level(png, kWriteLevel);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePng(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
    MemoryReader reader{data, size, 0};
    png_alloc_size_t most = 0;
    png_structp png = createReader(reader, most);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }

    Image image;
    std::vector<png_bytep> rows;
    const bool ok = readImage(png, info, reader, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return std::nullopt;
    return image;
}

bool readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    MemoryReader reader{data, size, 0};
    png_alloc_size_t most = 0;
    png_structp png = createReader(reader, most);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_uint_32 w = 0, h = 0;
    const bool ok = readSize(png, info, reader, w, h);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.width <= 0 || image.height <= 0 || png_uint_32(image.width) > kMaxSide ||
        png_uint_32(image.height) > kMaxSide ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);

    std::vector<png_bytep> rows(size_t(image.height));
    const size_t stride = size_t(image.width) * 4;
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + stride * y);
    const bool ok = writeImage(png, info, image, rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
