// kdctool's PNG writer, read back by libpng (which checks every chunk's CRC
// and the stream's Adler-32): the stored blocks must hold exactly the rows,
// wherever a block's end falls.
#include "PngFile.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

struct PngCase {
    const char *what;
    int width, height;
};

class PngFile : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngFile, ReadsBackAsTheSamePixels)
{
    const PngCase c = GetParam();
    kdctool::TopDownRgb image{c.width, c.height, {}};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            for (int ch = 0; ch < 3; ++ch) image.rgb.push_back(uint8_t(x * 7 + y * 13 + ch * 101));
    const std::vector<uint8_t> file = kdctool::EncodePng(image);
    ASSERT_FALSE(file.empty());

    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, file.data(), file.size())) << read.message;
    EXPECT_EQ(int(read.width), c.width);
    EXPECT_EQ(int(read.height), c.height);
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    EXPECT_EQ(pixels, image.rgb);
}

// A stored block holds 65535 bytes; each row is a filter byte and 3 bytes a pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, PngFile,
                         ::testing::Values(PngCase{"OnePixel", 1, 1}, PngCase{"OddWidth", 5, 3},
                                           PngCase{"OneBlockExactly", 28, 771},
                                           PngCase{"NextBlockStartsWithARow", 28, 772},
                                           PngCase{"BlockEndsInsideARow", 160, 137}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(PngFileRefuses, AnEmptyOrMalformedPicture)
{
    EXPECT_TRUE(kdctool::EncodePng({0, 0, {}}).empty());
    EXPECT_TRUE(kdctool::EncodePng({2, 2, std::vector<uint8_t>(11)}).empty());
}

} // namespace
