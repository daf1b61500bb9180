// Developing band by band gives exactly the picture the stages give when
// each runs over the whole picture: every band works out the reach of the
// filters above and below it (demosaic, fringe median, column resampling),
// and any row too few shows as a seam here. Bands of odd heights and a
// short last band are included.
#include "SyntheticScenes.h"

#include "develop/BandDeveloper.h"
#include "develop/ColourResample.h"
#include "develop/HalfBandDeveloper.h"
#include "develop/Kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace dc120;

namespace {

const Region kCrop{8, 8, kSensorWidth - 16, kSensorHeight - 16};
const Gains kGains{1.3, 1.0, 1.6};

// Fine detail, edges and colour everywhere, so every filter has work.
CfaImage BusyScene()
{
    return devtest::Mosaic8([](int x, int y) {
        const float ripple = 0.5f + 0.4f * std::sin(x * 0.7f + y * 0.3f);
        const float edge = (x / 37 + y / 23) % 2 ? 0.8f : 0.2f;
        return std::array<float, 3>{ripple, 0.5f * (ripple + edge), edge};
    });
}

Rgb8Image WholePicture(const CfaImage &samples, int width, int height)
{
    FloatCfa cfa(samples.width, samples.height);
    Kernels().toFloatCfa(samples, kGains, ClipLevel(kGains), cfa, 0, samples.height);
    PlanarImage colour = Demosaic(cfa, kCrop);
    Kernels().toColourDifferences(colour, 0, colour.height);
    FloatPlane red(colour.width, colour.height), blue(colour.width, colour.height);
    Kernels().medianColourRows(colour, red, blue, 0, colour.height);
    const CameraPlanes camera{red.row(0), colour.row(1, 0), blue.row(0), colour.width, 0};
    const ResampleKernel alongRows = MakeLanczosKernel(colour.width, width);
    Rgb8Image out(width, height);
    if (height == colour.height) {
        Kernels().colourResampleRows8(camera, kDefaultColourMatrix, ToneCurve::Camera(), alongRows, out, 0, height);
        return out;
    }
    PlanarImage wide(width, colour.height);
    Kernels().colourResampleRowsFloat(camera, kDefaultColourMatrix, ToneCurve::Camera(), alongRows, wide, 0,
                                      colour.height);
    Kernels().resampleColumns(wide, MakeLanczosKernel(colour.height, height), out, 0, height);
    return out;
}

struct BandCase {
    int width, height, bandRows;
};

class BandDevelopment : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandDevelopment, EqualsTheStagesRunOverTheWholePicture)
{
    const BandCase c = GetParam();
    static const CfaImage samples = BusyScene();
    const Rgb8Image whole = WholePicture(samples, c.width, c.height);
    const BandDeveloper developer(samples, kGains, kCrop, kDefaultColourMatrix, c.width, c.height);
    BandScratch scratch;
    for (int y0 = 0; y0 < c.height; y0 += c.bandRows) {
        const int y1 = std::min(c.height, y0 + c.bandRows);
        const Rgb8Image &band = developer.developRows(y0, y1, scratch);
        ASSERT_EQ(band.firstRow, y0);
        ASSERT_EQ(band.rows, y1 - y0);
        for (int y = y0; y < y1; ++y)
            ASSERT_EQ(0, std::memcmp(band.row(y), whole.row(y), size_t(c.width) * 3)) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndBands, BandDevelopment,
                         ::testing::Values(BandCase{1280, 960, 32}, BandCase{1280, 960, 7}, BandCase{960, 720, 32},
                                           BandCase{960, 720, 5}, BandCase{640, 480, 16},
                                           BandCase{640, 480, 100}, BandCase{320, 240, 8},
                                           BandCase{320, 240, 1}));

// A thread's scratch serves all its bands: whatever it last held (the band
// above, a taller or shorter band, another picture's band, the full
// development's rows), each band is the band developed alone.
TEST(HalfBandDevelopment, BandsSharingAScratchEqualBandsDevelopedAlone)
{
    static const CfaImage first = BusyScene();
    CfaImage second = first;
    for (uint16_t &v : second.samples) v = uint16_t(first.maxValue - v);
    const HalfBandDeveloper a(first, kGains, kCrop, kDefaultColourMatrix, 320, 240);
    const HalfBandDeveloper b(second, kGains, kCrop, kDefaultColourMatrix, 320, 240);
    const BandDeveloper full(first, kGains, kCrop, kDefaultColourMatrix, 640, 480);
    const auto pixels = [](const Rgb8Image &band) { return std::vector<uint8_t>(band.pixels.begin(), band.pixels.end()); };
    struct Step {
        const char *what;
        const HalfBandDeveloper *developer; // null: the full development's rows 40-60 first
        int y0, y1;
    };
    const Step steps[] = {{"top", &a, 0, 16},
                          {"below it", &a, 16, 32},
                          {"below that, shorter", &a, 32, 40},
                          {"back up", &a, 8, 24},
                          {"another picture's", &b, 24, 40},
                          {"after another picture's", &a, 40, 56},
                          {"after the full development", nullptr, 56, 72},
                          {"bottom", &a, 224, 240}};
    BandScratch shared;
    for (const Step &step : steps) {
        const HalfBandDeveloper &developer = step.developer ? *step.developer : a;
        if (!step.developer) full.developRows(40, 60, shared);
        BandScratch fresh;
        const std::vector<uint8_t> alone = pixels(developer.developRows(step.y0, step.y1, fresh));
        EXPECT_EQ(pixels(developer.developRows(step.y0, step.y1, shared)), alone) << step.what;
    }
}

} // namespace
