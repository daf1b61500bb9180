// White-balance modes: presets, manual gains, and the thumbnail-guided
// automatic balance.
#include "SyntheticScenes.h"
#include "develop/WhiteBalance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dc120;

namespace {

const Region kCrop{8, 8, kSensorWidth - 16, kSensorHeight - 16};

TEST(WhiteBalance, NoAdjustmentAndManualGainsAreTakenAsTheyAre)
{
    const CfaImage cfa = devtest::Mosaic8(devtest::Grey(0.4f));
    WhiteBalanceRequest request;
    request.mode = 4;
    request.manual = {2.0, 3.0, 4.0};
    EXPECT_EQ(GainsForMode(request, cfa, kCrop, kDefaultColourMatrix, ToneCurve::Camera()), (Gains{1, 1, 1}));
    request.mode = 5;
    EXPECT_EQ(GainsForMode(request, cfa, kCrop, kDefaultColourMatrix, ToneCurve::Camera()), (Gains{2, 3, 4}));
    request.manual = {-1.0, NAN, 0.5};
    EXPECT_EQ(GainsForMode(request, cfa, kCrop, kDefaultColourMatrix, ToneCurve::Camera()), (Gains{0, 1, 0.5}));
}

TEST(WhiteBalance, PresetsFollowTheIlluminantsColour)
{
    const Gains day = PresetGains(Illuminant::Daylight, kDefaultColourMatrix);
    const Gains lamp = PresetGains(Illuminant::Incandescent, kDefaultColourMatrix);
    const Gains tube = PresetGains(Illuminant::Fluorescent, kDefaultColourMatrix);
    for (const Gains &g : {day, lamp, tube}) EXPECT_DOUBLE_EQ(std::min({g[0], g[1], g[2]}), 1.0);
    // Daylight is close to the matrix's own white; lamplight is red, so blue
    // needs the most help, more than under fluorescent tubes.
    EXPECT_LT(std::max({day[0], day[1], day[2]}), 1.3);
    EXPECT_GT(lamp[2] / lamp[0], 2.0);
    EXPECT_GT(lamp[2] / lamp[0], tube[2] / tube[0]);
    EXPECT_GT(tube[2] / tube[0], day[2] / day[0]);
}

// A thumbnail rendered from the scene with known gains gives those gains
// back.
TEST(WhiteBalance, AutomaticMatchesTheCamerasThumbnail)
{
    const devtest::Scene scene = [](int x, int y) {
        const float v = 0.1f + 0.6f * float(x) / kSensorWidth;
        return std::array<float, 3>{v * 0.8f, v, v * (0.6f + 0.3f * float(y) / kSensorHeight)};
    };
    const CfaImage cfa = devtest::Mosaic8(scene);
    const Gains truth{1.2, 0.95, 1.5};
    std::vector<uint8_t> thumb(80 * 60 * 3);
    for (int j = 0; j < 60; ++j)
        for (int i = 0; i < 80; ++i) {
            const auto cam = scene(8 + (i * 832 + 416) / 80, 8 + (j * 960 + 480) / 60);
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int k = 0; k < 3; ++k) s += kDefaultColourMatrix[size_t(c * 3 + k)] * cam[size_t(k)] * truth[size_t(k)];
                thumb[size_t((j * 80 + i) * 3 + c)] = uint8_t(std::lround(255 * ToneCurve::Camera().apply(float(s))));
            }
        }
    WhiteBalanceRequest request;
    request.thumbnailRgb = thumb;
    const Gains g = GainsForMode(request, cfa, kCrop, kDefaultColourMatrix, ToneCurve::Camera());
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(g[size_t(c)], truth[size_t(c)], 0.03) << c;

    // A black (unusable) thumbnail falls back to grey world: green 1, and
    // the scene's average colour cast removed.
    std::fill(thumb.begin(), thumb.end(), 0);
    const Gains fallback = GainsForMode(request, cfa, kCrop, kDefaultColourMatrix, ToneCurve::Camera());
    EXPECT_DOUBLE_EQ(fallback[1], 1.0);
    EXPECT_NEAR(fallback[0], 1 / 0.8, 0.02);
    EXPECT_GT(fallback[2], 1.2);
}

// Samples storing mixed colours: gains before demosaicking and the matrix
// after must together give matrix x gains x unmixing, and a stored colour
// clipped alike in all three channels (a blown highlight) must stay neutral.
TEST(WhiteBalance, MixedSampleColoursAreBalancedThenUnmixed)
{
    const ColourMatrix mixing{1.299, -0.250376, -0.048624, 0.299, 0.587, 0.114, -0.038472, -0.075528, 1.114};
    const auto times = [](const ColourMatrix &m, const std::array<double, 3> &v) {
        return std::array<double, 3>{m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                                     m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
    };
    const Gains cases[] = {{1, 1, 1}, {1.09, 1.09, 1.1}, {1.06, 1.2, 1.24}, {1, 1.6, 2.6}, {2.0, 1.0, 0.7}};
    for (const Gains &gains : cases) {
        const SampleColour colour = ColourForSamples(gains, kDefaultColourMatrix, mixing);
        for (const std::array<double, 3> &stored : {std::array<double, 3>{0.2, 0.5, 0.3}, {0.9, 0.1, 0.4}}) {
            const std::array<double, 3> balanced{stored[0] * colour.sampleGains[0], stored[1] * colour.sampleGains[1],
                                                 stored[2] * colour.sampleGains[2]};
            const auto got = times(colour.matrix, balanced);
            const auto sensor = times(mixing, stored);
            const auto want = times(kDefaultColourMatrix, {sensor[0] * gains[0], sensor[1] * gains[1], sensor[2] * gains[2]});
            for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-9) << gains[2] << " " << c;
        }
        const double clip = ClipLevel(colour.sampleGains);
        const auto highlight = times(colour.matrix, {clip, clip, clip});
        EXPECT_NEAR(highlight[0], highlight[1], 1e-9) << gains[2];
        EXPECT_NEAR(highlight[2], highlight[1], 1e-9) << gains[2];
    }
    // Colours stored as sensed keep their gains and matrix exactly; zero
    // gains still give a usable matrix.
    const SampleColour same = ColourForSamples({1.2, 1, 1.5}, kDefaultColourMatrix, kSensorColours);
    EXPECT_EQ(same.sampleGains, (Gains{1.2, 1, 1.5}));
    EXPECT_EQ(same.matrix, kDefaultColourMatrix);
    const SampleColour zero = ColourForSamples({0, 1, 1}, kDefaultColourMatrix, mixing);
    for (double v : zero.matrix) EXPECT_TRUE(std::isfinite(v));
}

} // namespace
