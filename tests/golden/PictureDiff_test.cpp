/*
 * Checks the picture comparison on small pictures of one flat value with single channels changed
 * by hand. The cases pin down the limits: the channel tolerance is inclusive, alpha counts, the
 * share is taken over all pixels, and a size mismatch fails whatever the tolerance. The box and
 * the marked picture are checked by exact numbers.
 */
#include "PictureDiff.h"

#include <gtest/gtest.h>

namespace golden {
namespace {

// Fills all four channels with the value, alpha included.
engine::Image filled(int w, int h, uint8_t value) {
    return {.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4, value)};
}

void setPixel(engine::Image& image, int x, int y, int channel, uint8_t value) {
    image.rgba[(size_t(y) * image.width + x) * 4 + channel] = value;
}

TEST(PictureDiff, SamePicturesMatch) {
    const engine::Image a = filled(40, 25, 100);
    const Difference d = compare(a, a, {});
    EXPECT_TRUE(d.within({}));
    EXPECT_EQ(d.differing, 0);
    EXPECT_EQ(d.largest, 0);
}

TEST(PictureDiff, ChannelToleranceIsInclusive) {
    const engine::Image a = filled(40, 25, 100);
    engine::Image b = a;
    setPixel(b, 3, 4, 2, 108);  // off by the tolerance: the same pixel
    EXPECT_EQ(compare(a, b, {.channel = 8, .share = 0}).differing, 0);
    setPixel(b, 3, 4, 2, 109);
    // One step more, 9 against a tolerance of 8, and with a share of 0 a single pixel is enough to
    // fail.
    const Difference d = compare(a, b, {.channel = 8, .share = 0});
    EXPECT_EQ(d.differing, 1);
    EXPECT_EQ(d.largest, 9);
    EXPECT_FALSE(d.within({.channel = 8, .share = 0}));
}

TEST(PictureDiff, AlphaCountsLikeColour) {
    const engine::Image a = filled(10, 10, 200);
    engine::Image b = a;
    setPixel(b, 0, 0, 3, 0);
    EXPECT_EQ(compare(a, b, {}).differing, 1);
}

TEST(PictureDiff, ShareOfDifferingPixels) {
    const engine::Image a = filled(100, 10, 0);  // 1000 pixels: 0.1 % is one pixel
    engine::Image b = a;
    setPixel(b, 10, 2, 0, 255);
    // One pixel in 1000 is exactly the default share of 0.001, which still passes; the second one
    // below tips it over.
    EXPECT_TRUE(compare(a, b, {}).within({}));
    setPixel(b, 90, 7, 1, 255);
    const Difference d = compare(a, b, {});
    EXPECT_FALSE(d.within({}));
    EXPECT_EQ(d.differing, 2);
    EXPECT_EQ(d.left, 10);
    EXPECT_EQ(d.top, 2);
    // The changed pixels are at x 10 and 90, y 2 and 7; the far edges are exclusive, hence 91 and
    // 8.
    EXPECT_EQ(d.right, 91);
    EXPECT_EQ(d.bottom, 8);
}

TEST(PictureDiff, DifferingPixelsShowRedInTheDiffPicture) {
    const engine::Image a = filled(4, 4, 80);
    engine::Image b = a;
    setPixel(b, 1, 2, 0, 0);
    const Difference d = compare(a, b, {});
    // Pixel (1, 2) in a picture 4 wide is number 9, four bytes each.
    const uint8_t* marked = &d.picture.rgba[(2 * 4 + 1) * 4];
    EXPECT_EQ(marked[0], 255);
    EXPECT_EQ(marked[1], 0);
    const uint8_t* dimmed = &d.picture.rgba[0];
    // 80 divided by 4 is 20, while alpha is set to full.
    EXPECT_EQ(dimmed[0], 20);
    EXPECT_EQ(dimmed[3], 255);
}

TEST(PictureDiff, OtherSizeNeverMatches) {
    const Difference d =
        compare(filled(10, 10, 0), filled(10, 11, 0), {.channel = 255, .share = 1});
    EXPECT_FALSE(d.sameSize);
    EXPECT_FALSE(d.within({.channel = 255, .share = 1}));
    EXPECT_EQ(d.describe(), "the sizes differ");
}

}  // namespace
}  // namespace golden
