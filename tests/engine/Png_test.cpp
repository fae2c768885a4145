/*
 * Drives the engine's PNG encoder, decoder and size reader with pictures and byte strings made in
 * memory. Good pictures go through the encoder and back, and rows written by libpng itself check
 * the conversion of other colour types to RGBA. The refusal tests mostly start from one small
 * valid file, change it at fixed offsets and, where the checksum is not the point, recompute it so
 * that the changed value alone is wrong. The offsets rest on the PNG layout: the signature in
 * bytes 0 to 7, then the header chunk with its data in bytes 16 to 28 and its checksum in 29 to
 * 32.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.h"

namespace {

using engine::Image;

// Fills the bytes so that channels and neighbouring pixels differ, which makes swapped channels or
// shifted rows show up. The sum wraps at 256: pixel 0 is 0, 37, 74, 111, and byte 7 is 7 * 37 + 1
// * 11 = 270, stored as 14. Alpha varies too, so a codec that dropped it would fail the round
// trip.
Image pattern(int w, int h) {
    Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t(i * 37 + i / 4 * 11);
    return img;
}

struct RoundTripCase {
    const char* name;
    int width, height;
};

class PngRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesWhatWasEncoded) {
    const Image in = pattern(GetParam().width, GetParam().height);
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::encodePng(in, png));
    const auto out = engine::decodePng(png.data(), png.size());
    // The checks below dereference the optional, so a failed decode has to end the test here.
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, in.width);
    EXPECT_EQ(out->height, in.height);
    EXPECT_EQ(out->rgba, in.rgba);
}

// Three of the four sizes have unequal sides, so a swap of width and height cannot pass.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(RoundTripCase{.name = "OnePixel", .width = 1, .height = 1},
                                         RoundTripCase{.name = "OddWide", .width = 7, .height = 2},
                                         RoundTripCase{.name = "Tall", .width = 3, .height = 40},
                                         RoundTripCase{
                                             .name = "Screen", .width = 768, .height = 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes a PNG of another colour type through libpng, to check the conversions to RGBA.
struct Written {
    // Depth counts bits per sample, or per palette index, so 1-bit pixels are packed eight to a
    // byte in the row.
    int colorType, depth;
    std::vector<uint8_t> rowBytes;  // one row, as libpng wants it
    bool trnsGray = false;          // gray 0 is transparent
    bool palette = false;
};

// Writes a picture one row high and returns the file, or an empty vector when libpng reports an
// error. libpng signals errors by longjmp, which lands in the setjmp branch below; that branch
// frees both structs before it returns.
std::vector<uint8_t> writePng(const Written& w, int width) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng hands out the file piece by piece, and each piece is appended to `out`. The vector
    // travels as the io pointer because a lambda with captures cannot become a C callback.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), d, d + n);
        },
        nullptr);
    // The header comes before the palette because libpng checks a palette against the colour type
    // already stored in `info`.
    png_set_IHDR(png, info, png_uint_32(width), 1, w.depth, w.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colors[2] = {{10, 20, 30}, {200, 100, 50}};
    // One alpha for two colours: PNG treats palette entries without one as opaque, so index 1
    // comes out with 255.
    png_byte alphas[1] = {128};
    if (w.palette) {
        png_set_PLTE(png, info, colors, 2);
        png_set_tRNS(png, info, alphas, 1, nullptr);
    }
    png_color_16 trans{};
    if (w.trnsGray) png_set_tRNS(png, info, nullptr, 0, &trans);
    png_write_info(png, info);
    // The libpng signature asks for a non-const row, but writing only reads from it.
    png_bytep row = const_cast<png_bytep>(w.rowBytes.data());
    png_write_rows(png, &row, 1);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// `rgba` is the expected result, four bytes for each of the `width` pixels in the single row.
struct ConversionCase {
    const char* name;
    Written written;
    int width;
    std::vector<uint8_t> rgba;
};

class PngConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(PngConversion, GivesStraightRgba) {
    const auto& c = GetParam();
    const auto png = writePng(c.written, c.width);
    // Empty means libpng refused to write the case, which is a mistake in the test data and says
    // nothing about the decoder.
    ASSERT_FALSE(png.empty());
    const auto out = engine::decodePng(png.data(), png.size());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, c.width);
    EXPECT_EQ(out->height, 1);
    EXPECT_EQ(out->rgba, c.rgba);
}

// In the 1-bit case 0x40 is binary 01000000: the first pixel is gray 0, the transparent level, and
// gives 0, 0, 0, 0; the second is 1 and widens to 255. The 16-bit case expects the high byte of
// each sample: 0x34ff must become 0x34, where rounding to the nearest 8-bit level would give 0x35.
INSTANTIATE_TEST_SUITE_P(
    ColorTypes, PngConversion,
    testing::Values(
        ConversionCase{
            .name = "Rgb",
            .written = {.colorType = PNG_COLOR_TYPE_RGB, .depth = 8, .rowBytes = {1, 2, 3}},
            .width = 1,
            .rgba = {1, 2, 3, 255}},
        ConversionCase{
            .name = "Gray",
            .written = {.colorType = PNG_COLOR_TYPE_GRAY, .depth = 8, .rowBytes = {9, 250}},
            .width = 2,
            .rgba = {9, 9, 9, 255, 250, 250, 250, 255}},
        ConversionCase{
            .name = "GrayAlpha",
            .written = {.colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .depth = 8, .rowBytes = {7, 70}},
            .width = 1,
            .rgba = {7, 7, 7, 70}},
        ConversionCase{.name = "OneBitGrayWithTransparentBlack",
                       .written = {.colorType = PNG_COLOR_TYPE_GRAY,
                                   .depth = 1,
                                   .rowBytes = {0x40},
                                   .trnsGray = true},
                       .width = 2,
                       .rgba = {0, 0, 0, 0, 255, 255, 255, 255}},
        ConversionCase{.name = "PaletteWithAlpha",
                       .written = {.colorType = PNG_COLOR_TYPE_PALETTE,
                                   .depth = 8,
                                   .rowBytes = {0, 1},
                                   .palette = true},
                       .width = 2,
                       .rgba = {10, 20, 30, 128, 200, 100, 50, 255}},
        ConversionCase{.name = "SixteenBitRgba",
                       .written = {.colorType = PNG_COLOR_TYPE_RGBA,
                                   .depth = 16,
                                   .rowBytes = {0x12, 0x00, 0x34, 0xff, 0x56, 0x00, 0xff, 0xff}},
                       .width = 1,
                       .rgba = {0x12, 0x34, 0x56, 0xff}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInputCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Base file for the altered variants. The Valid case of PngHeader shows that it is accepted
// unchanged, so the refusal of a variant comes from the alteration.
std::vector<uint8_t> validPng() {
    std::vector<uint8_t> png;
    engine::encodePng(pattern(16, 16), png);
    return png;
}

// Keeps the first `keep` bytes: 8 leaves the signature, 20 ends right after the width field, and
// 33 leaves the signature and a whole header chunk.
std::vector<uint8_t> truncated(size_t keep) {
    auto png = validPng();
    png.resize(keep);
    return png;
}

// Inverts byte 45, the fifth data byte of the chunk after the header, and leaves that chunk's
// checksum as it was, so that the two no longer agree.
std::vector<uint8_t> withDamagedImageData() {
    auto png = validPng();
    // The image data chunk follows the 8-byte signature and the 25-byte header chunk.
    png[8 + 25 + 8 + 4] ^= 0xff;
    return png;
}

// The valid picture's header rewritten to claim another size (its checksum made to match).
std::vector<uint8_t> claiming(uint32_t width, uint32_t height) {
    auto png = validPng();
    constexpr size_t kHeaderData = 8 + 8;  // signature, chunk length and type
    // PNG numbers are big-endian, so the shift runs 24, 16, 8, 0: a width of 16384 is 0x4000 and
    // is stored as 0, 0, 0x40, 0 in bytes 16 to 19. The height follows in 20 to 23.
    for (int i = 0; i < 4; ++i) {
        png[kHeaderData + size_t(i)] = uint8_t(width >> (24 - 8 * i));
        png[kHeaderData + 4 + size_t(i)] = uint8_t(height >> (24 - 8 * i));
    }
    // A chunk's checksum covers its type and data but not its length: here 17 bytes from offset
    // 12. With a stale checksum the decoder could refuse the file for that reason, and the size
    // limits would go untested.
    const uLong crc = crc32(0, png.data() + 12, 4 + 13);
    for (int i = 0; i < 4; ++i) png[kHeaderData + 13 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

class PngBadInput : public testing::TestWithParam<BadInputCase> {};

// Checks the refusal but not its reason. The empty case passes size 0, possibly with a null
// pointer.
TEST_P(PngBadInput, GivesNothing) {
    const auto& bytes = GetParam().bytes;
    EXPECT_FALSE(engine::decodePng(bytes.data(), bytes.size()));
}

// 4097 x 4096 is 16,781,312 pixels, just 4,096 more than 4096 x 4096. The last case claims
// 67,108,864 bytes of RGBA over data made from 1,024; deflate expands by about 1032 to 1 at best,
// so a real file of that size would need some 65,000 bytes of data.
INSTANTIATE_TEST_SUITE_P(
    Damage, PngBadInput,
    testing::Values(
        BadInputCase{.name = "Empty", .bytes = {}},
        BadInputCase{.name = "NotAPng", .bytes = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}},
        // A chunk after the header whose length claims 1.9 GB, in a file of 48 bytes.
        BadInputCase{
            .name = "ChunkLongerThanTheFile",
            .bytes = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                      0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x4d, 0xef, 0xa0, 0x40, 0x73, 0x42, 0x49,
                      0x54, 0x73, 0x50, 0x4c, 0x54, 0x45, 0x00, 0x0d, 0x49, 0x48}},
        BadInputCase{.name = "SignatureOnly", .bytes = truncated(8)},
        BadInputCase{.name = "CutInHeader", .bytes = truncated(20)},
        BadInputCase{.name = "CutInImageData", .bytes = truncated(validPng().size() / 2)},
        BadInputCase{.name = "DamagedImageData", .bytes = withDamagedImageData()},
        BadInputCase{.name = "HeaderClaims16384Square", .bytes = claiming(16384, 16384)},
        BadInputCase{.name = "SideOverTheLimit", .bytes = claiming(engine::kMaxPictureSide + 1, 1)},
        BadInputCase{.name = "PixelsOverTheLimit", .bytes = claiming(4097, 4096)},
        BadInputCase{.name = "MorePixelsThanItsDataHolds", .bytes = claiming(4096, 4096)}),
    [](const auto& info) { return std::string(info.param.name); });

// One header byte rewritten (depth 24, colour type 25, ...), its checksum made to match.
std::vector<uint8_t> withHeaderByte(size_t at, uint8_t value) {
    auto png = validPng();
    png[at] = value;
    const uLong crc = crc32(0, png.data() + 12, 4 + 13);
    for (int i = 0; i < 4; ++i) png[8 + 8 + 13 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// A chunk put at `at` (after the signature, 8, or between the header chunk and the image
// data, 8 + 25); `length` may lie.
std::vector<uint8_t> withChunk(size_t at, const char* type, uint32_t length) {
    auto png = validPng();
    std::vector<uint8_t> chunk;
    for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(length >> (24 - 8 * i)));
    chunk.insert(chunk.end(), type, type + 4);
    // Laid out as a tEXt chunk wants it: the keyword ab, a zero byte, then the text cd.
    chunk.insert(chunk.end(), {'a', 'b', 0, 'c', 'd'});
    const uLong crc = crc32(0, chunk.data() + 4, 4 + 5);
    for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(crc >> (24 - 8 * i)));
    png.insert(png.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
    return png;
}

// Every pixel byte is zero, so even a large picture encodes to a small file, which is the hard
// case for a limit on pixels per byte of data.
std::vector<uint8_t> solidPng(int w, int h) {
    std::vector<uint8_t> png;
    engine::encodePng({w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)}, png);
    return png;
}

// `taken` is the answer expected from both the size reader and the decoder.
struct HeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool taken;
};

// googletest finds this through the namespace of the argument and prints the name in its messages;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PngHeader : public testing::TestWithParam<HeaderCase> {};

// A picture decoded when it is first drawn is known by its size alone until then: the size
// read alone takes and refuses by the header exactly as the full decode does.
TEST_P(PngHeader, SizeAloneAndDecodeAgree) {
    const auto& bytes = GetParam().bytes;
    int width = 0, height = 0;
    EXPECT_EQ(engine::readPngSize(bytes.data(), bytes.size(), width, height), GetParam().taken);
    const auto image = engine::decodePng(bytes.data(), bytes.size());
    ASSERT_EQ(image.has_value(), GetParam().taken);
    // A refused picture has no size to compare; what the size reader left in width and height is
    // not checked.
    if (!image) return;
    EXPECT_EQ(width, image->width);
    EXPECT_EQ(height, image->height);
}

// A lower-case first letter marks a chunk that a decoder may skip when it does not know it, so
// quIl is accepted even ahead of the header, while the known type tEXt is refused there.
// NoImageData stops at byte 33, right after a complete header. The last case claims 1,048,576 data
// bytes where the chunk has five.
INSTANTIATE_TEST_SUITE_P(
    Headers, PngHeader,
    testing::Values(
        HeaderCase{.name = "Valid", .bytes = validPng(), .taken = true},
        HeaderCase{
            .name = "TextChunkBeforeTheData", .bytes = withChunk(8 + 25, "tEXt", 5), .taken = true},
        HeaderCase{
            .name = "UnknownChunkBeforeTheHeader", .bytes = withChunk(8, "quIl", 5), .taken = true},
        HeaderCase{
            .name = "TextChunkBeforeTheHeader", .bytes = withChunk(8, "tEXt", 5), .taken = false},
        HeaderCase{
            .name = "SideAtTheLimit", .bytes = solidPng(engine::kMaxPictureSide, 1), .taken = true},
        HeaderCase{.name = "Square2048", .bytes = solidPng(2048, 2048), .taken = true},
        HeaderCase{.name = "Claims16384Square", .bytes = claiming(16384, 16384), .taken = false},
        HeaderCase{.name = "Claims6000Square", .bytes = claiming(6000, 6000), .taken = false},
        HeaderCase{.name = "SideOverTheLimit",
                   .bytes = claiming(engine::kMaxPictureSide + 1, 1),
                   .taken = false},
        HeaderCase{.name = "PixelsOverTheLimit", .bytes = claiming(4097, 4096), .taken = false},
        HeaderCase{
            .name = "MorePixelsThanItsDataHolds", .bytes = claiming(4096, 4096), .taken = false},
        HeaderCase{.name = "ZeroWidth", .bytes = claiming(0, 16), .taken = false},
        HeaderCase{
            .name = "DepthTheColourTypeLacks", .bytes = withHeaderByte(24, 4), .taken = false},
        HeaderCase{.name = "UnknownColourType", .bytes = withHeaderByte(25, 5), .taken = false},
        HeaderCase{.name = "UnknownInterlace", .bytes = withHeaderByte(28, 2), .taken = false},
        HeaderCase{.name = "DamagedHeaderChecksum",
                   .bytes =
                       [] {
                           // Flips one bit in byte 29, the first of the checksum. The header
                           // fields stay valid, so the mismatch alone must cause the refusal.
                           auto p = validPng();
                           p[8 + 8 + 13] ^= 1;
                           return p;
                       }(),
                   .taken = false},
        HeaderCase{.name = "NoImageData", .bytes = truncated(8 + 25), .taken = false},
        HeaderCase{.name = "ChunkRunsPastTheEnd",
                   .bytes = withChunk(8 + 25, "tEXt", 1u << 20),
                   .taken = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The most compressible pictures still fit the bound on what their data can hold.
TEST(PngDecode, TakesPicturesUpToTheLimits) {
    // All pixels are zero: 2048 x 2048 comes to 16,777,216 raw bytes in a very small file, which
    // too strict a bound would refuse.
    for (const auto& [w, h] : {std::pair{engine::kMaxPictureSide, 1}, std::pair{2048, 2048}}) {
        const Image solid{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)};
        std::vector<uint8_t> png;
        ASSERT_TRUE(engine::encodePng(solid, png));
        const auto out = engine::decodePng(png.data(), png.size());
        ASSERT_TRUE(out) << w << " x " << h << " in " << png.size() << " bytes";
        EXPECT_EQ(out->rgba, solid.rgba);
    }
}

TEST(PngDecode, NullDataGivesNothing) {
    // The size is not zero, so a check for empty input alone would let the null pointer through.
    EXPECT_FALSE(engine::decodePng(nullptr, 100));
}

struct BadImageCase {
    const char* name;
    Image image;
};

class PngEncodeRefuses : public testing::TestWithParam<BadImageCase> {};

TEST_P(PngEncodeRefuses, InconsistentImages) {
    // Starts with old bytes to show that a refusal clears the buffer, so that a caller cannot take
    // earlier content for a new file.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(engine::encodePng(GetParam().image, out));
    EXPECT_TRUE(out.empty());
}

// A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
INSTANTIATE_TEST_SUITE_P(
    Images, PngEncodeRefuses,
    testing::Values(BadImageCase{.name = "Empty", .image = {}},
                    BadImageCase{.name = "ShortPixels", .image = {2, 2, std::vector<uint8_t>(15)}},
                    BadImageCase{.name = "NegativeSize", .image = {-1, 4, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
