// The colours of JPEG-packed pictures: the camera packs green as luma and
// colour differences as chroma, and the development undoes the mixing that
// the standard decoding leaves in the samples.
#include "KdcPicture.h"
#include "KdcSynth.h"
#include "Unpackers.h"
#include "develop/DevelopPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace dc120;

namespace {

std::array<double, 3> Times(const std::array<double, 9> &m, const std::array<double, 3> &v)
{
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

// A sensor colour packed as the camera packs it (luma green, chroma half of
// red and blue minus green), decoded by the JFIF rule, then unmixed.
TEST(StorageColour, UnmixingUndoesTheCamerasPackingDecodedTheStandardWay)
{
    const std::array<double, 3> sensorColours[] = {{100, 100, 100}, {200, 60, 30}, {20, 90, 220}, {0, 255, 0}};
    for (const auto &sensor : sensorColours) {
        const double y = sensor[1], cb = (sensor[2] - sensor[1]) / 2, cr = (sensor[0] - sensor[1]) / 2;
        const std::array<double, 3> decoded{y + 1.402 * cr, y - 0.344136 * cb - 0.714136 * cr, y + 1.772 * cb};
        const auto unmixed = Times(kJpegPackedToSensor, decoded);
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(unmixed[c], sensor[c], 0.01) << sensor[0] << " " << c;
    }
}

// The mean colour of each channel over the whole development.
std::array<double, 3> DevelopedMeans(const std::vector<uint8_t> &file, int whiteBalance, Rgb8Image &image)
{
    std::optional<KdcPicture> kdc = ParseKdc(file);
    EXPECT_TRUE(kdc);
    if (!kdc) return {};
    DevelopInput input;
    input.unpack = [&](CfaImage &cfa, const RowBands &bands) { return UnpackCfa(*kdc, cfa, nullptr, bands); };
    input.thumbnailRgb = kdc->thumbnailRgb;
    DevelopRequest settings;
    settings.width = 320;
    settings.height = 240;
    settings.whiteBalance.mode = whiteBalance;
    settings.whiteBalance.thumbnailRgb = kdc->thumbnailRgb;
    EXPECT_TRUE(DevelopToImage(input, settings, image));
    std::array<double, 3> sum{};
    for (size_t i = 0; i < image.pixels.size(); ++i) sum[i % 3] += image.pixels[i];
    for (double &s : sum) s /= double(image.pixels.size() / 3);
    return sum;
}

// One synthetic scene stored both ways develops to the same colours, with
// no adjustment (the samples' own colours) and with the automatic balance.
TEST(StorageColour, BothLayoutsOfOneSceneDevelopAlike)
{
    kdcsynth::SynthOptions options;
    options.scene = 2;
    const std::vector<uint8_t> uncompressed = kdcsynth::SynthesizeKdc(options);
    options.storage = kdcsynth::Storage::JpegPacked;
    const std::vector<uint8_t> packed = kdcsynth::SynthesizeKdc(options);
    for (int whiteBalance : {4, 0}) {
        Rgb8Image a, b;
        const auto meansA = DevelopedMeans(uncompressed, whiteBalance, a);
        const auto meansB = DevelopedMeans(packed, whiteBalance, b);
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        double difference = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) difference += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        EXPECT_LT(difference / double(a.pixels.size()), 3.0) << "white balance " << whiteBalance;
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(meansA[c], meansB[c], 1.0) << "white balance " << whiteBalance << " channel " << c;
    }
}

} // namespace
