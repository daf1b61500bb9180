// Area averaging for thumbnails: each output pixel is the mean of exactly the
// source area it covers, and bitmaps come in the right way up.
#include "AreaShrink.h"

#include <gtest/gtest.h>

namespace {

using kdctool::TopDownRgb;

// A grey picture from one value per pixel.
TopDownRgb Grey(int width, int height, std::vector<uint8_t> values)
{
    TopDownRgb image{width, height, {}};
    for (uint8_t v : values) image.rgb.insert(image.rgb.end(), {v, v, v});
    return image;
}

std::vector<uint8_t> RedChannel(const TopDownRgb &image)
{
    std::vector<uint8_t> red;
    for (size_t i = 0; i < image.rgb.size(); i += 3) red.push_back(image.rgb[i]);
    return red;
}

TEST(AreaShrink, AveragesTheCoveredAreaWithPartialPixelsWeighed)
{
    struct Case {
        const char *what;
        TopDownRgb source;
        int width, height;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"halving", Grey(4, 2, {0, 100, 200, 250, 12, 20, 30, 40}), 2, 1, {33, 130}},
        // 3 -> 2: each output covers one and a half pixels.
        {"two thirds across", Grey(3, 1, {0, 90, 180}), 2, 1, {30, 150}},
        {"two thirds down", Grey(1, 3, {0, 90, 180}), 1, 2, {30, 150}},
        {"same size", Grey(2, 1, {7, 9}), 2, 1, {7, 9}},
        {"never enlarged", Grey(2, 1, {7, 9}), 5, 3, {7, 9}},
        {"one pixel", Grey(3, 1, {0, 90, 180}), 0, 0, {90}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RedChannel(kdctool::AreaShrink(c.source, c.width, c.height)), c.expected);
    }
}

// Weights that sum to one everywhere: a flat picture stays flat at the
// sizes the thumbnailer uses (320 x 240 to 256 x 192 and 128 x 96).
TEST(AreaShrink, FlatPictureStaysFlat)
{
    const TopDownRgb flat = Grey(320, 240, std::vector<uint8_t>(320 * 240, 201));
    for (const auto &[width, height] : {std::pair{256, 192}, std::pair{128, 96}, std::pair{80, 60}}) {
        const TopDownRgb shrunk = kdctool::AreaShrink(flat, width, height);
        ASSERT_EQ(shrunk.rgb.size(), size_t(width) * height * 3);
        EXPECT_EQ(std::count(shrunk.rgb.begin(), shrunk.rgb.end(), 201), std::ptrdiff_t(shrunk.rgb.size()));
    }
}

TEST(AreaShrink, BottomUpBgrBitmapReadsTopDownRgb)
{
    // 1 x 2, rows padded to 4 bytes: the bottom row first.
    const uint8_t bitmap[] = {1, 2, 3, 0, 4, 5, 6, 0};
    const TopDownRgb image = kdctool::FromBottomUpBgr(bitmap, 1, 2);
    EXPECT_EQ(image.rgb, (std::vector<uint8_t>{6, 5, 4, 3, 2, 1}));
}

} // namespace
