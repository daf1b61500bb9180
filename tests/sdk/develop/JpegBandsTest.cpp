// JPEG files encoded band by band and joined with restart markers decode
// exactly like one encoded in one go, at every quality and at sizes that
// leave a short last band; output that outgrows the first guess of a band
// still comes out whole, and a small buffer is reported, never overrun.
#include "develop/JpegWriter.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <random>
#include <thread>
#include <vector>

using namespace dc120;

namespace {

const std::vector<uint8_t> kExif{'E', 'x', 'i', 'f', 0, 0};

Rgb8Image Picture(int w, int h, bool noisy)
{
    Rgb8Image img(w, h);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            img.row(y)[x] = noisy ? uint8_t(rng()) : uint8_t((x * 3 + y * 5 + (x % 3) * 80) & 0xFF);
    return img;
}

std::vector<uint8_t> Encode(const Rgb8Image &img, int quality, int maxBands, size_t capacity = 0)
{
    JpegSetting setting{};
    EXPECT_TRUE(JpegSettingFor(quality, setting));
    JpegBandWriter writer(img.width, img.height, setting, maxBands);
    EXPECT_TRUE(writer.valid());
    for (int b = 0; b < writer.bands(); ++b) EXPECT_TRUE(writer.encodeBand(img, b, kExif));
    std::vector<uint8_t> out(capacity ? capacity : size_t(img.width) * img.height * 6 + 65536);
    size_t length = 0;
    if (writer.join(out.data(), out.size(), length) != JpegBandWriter::Joined::Done) return {};
    out.resize(length);
    return out;
}

std::vector<uint8_t> Decode(const std::vector<uint8_t> &jpeg, int w, int h)
{
    tjhandle tj = tjInitDecompress();
    int dw = 0, dh = 0, sub = 0, space = 0;
    std::vector<uint8_t> pixels;
    if (tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &dw, &dh, &sub, &space) == 0 && dw == w && dh == h) {
        pixels.resize(size_t(w) * h * 3);
        if (tjDecompress2(tj, jpeg.data(), jpeg.size(), pixels.data(), w, 0, h, TJPF_RGB, 0) != 0) pixels.clear();
    }
    tjDestroy(tj);
    return pixels;
}

struct BandCase {
    int width, height, quality;
    bool noisy;
};

class JpegBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(JpegBands, JoinedBandsDecodeLikeOneEncoding)
{
    const BandCase c = GetParam();
    const Rgb8Image img = Picture(c.width, c.height, c.noisy);
    const std::vector<uint8_t> whole = Encode(img, c.quality, 1), banded = Encode(img, c.quality, 24);
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(banded.empty());
    const auto a = Decode(whole, c.width, c.height), b = Decode(banded, c.width, c.height);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegBands,
                         ::testing::Values(BandCase{1280, 960, 0, false}, BandCase{960, 1280, 1, false},
                                           BandCase{320, 240, 2, false}, BandCase{333, 250, 0, false},
                                           BandCase{257, 201, 1, false},
                                           // noise at quality 95 outgrows a band's first buffer
                                           BandCase{640, 480, 0, true}));

TEST(JpegBandsBuffer, TooSmallIsReportedNotOverrun)
{
    const Rgb8Image img = Picture(320, 240, false);
    const size_t full = Encode(img, 0, 24).size();
    ASSERT_GT(full, 100u);
    JpegSetting setting{};
    ASSERT_TRUE(JpegSettingFor(0, setting));
    JpegBandWriter writer(320, 240, setting, 24);
    for (int b = 0; b < writer.bands(); ++b) ASSERT_TRUE(writer.encodeBand(img, b, kExif));
    std::vector<uint8_t> out(full + 16, 0xAB);
    size_t length = 0;
    EXPECT_EQ(writer.join(out.data(), full - 1, length), JpegBandWriter::Joined::TooSmall);
    EXPECT_EQ(length, 0u);
    for (size_t i = full - 1; i < out.size(); ++i) ASSERT_EQ(out[i], 0xAB) << i;
}

// Each thread keeps its compressor from band to band and from picture to
// picture: whatever it encoded before (another quality, another size), a
// picture's file is the one a thread that never encoded anything writes.
TEST(JpegBandsCompressor, ReusedAcrossQualitiesAndSizesWritesWhatAFreshOneWrites)
{
    struct Job {
        int width, height, quality;
    };
    const std::vector<Job> jobs{{320, 240, 0}, {257, 201, 2}, {320, 240, 1}, {640, 480, 0}, {320, 240, 0}};
    std::vector<std::vector<uint8_t>> reused, fresh;
    std::thread([&] {
        for (const Job &j : jobs) reused.push_back(Encode(Picture(j.width, j.height, false), j.quality, 24));
    }).join();
    for (const Job &j : jobs)
        std::thread([&] { fresh.push_back(Encode(Picture(j.width, j.height, false), j.quality, 24)); }).join();
    ASSERT_EQ(reused.size(), jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_FALSE(fresh[i].empty());
        EXPECT_EQ(reused[i], fresh[i]) << "picture " << i;
    }
}

} // namespace
