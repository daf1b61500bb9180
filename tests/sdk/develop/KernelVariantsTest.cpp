// Every pixel kernel with an AVX2 variant gives exactly the bytes of its
// baseline (SSE2) variant: the same inputs (noise, hard edges, values out of
// range, widths that leave vector remainders, row windows) through both.
#include "CfaImage.h"
#include "develop/ColourFringe.h"
#include "develop/ColourResample.h"
#include "develop/DefectRepair.h"
#include "develop/Demosaic.h"
#include "develop/FloatCfa.h"
#include "develop/HalfBandDeveloper.h"
#include "develop/KernelIsa.h"
#include "develop/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <type_traits>
#include <random>
#include <string>
#include <vector>

using namespace dc120;

namespace {

using Bytes = std::vector<uint8_t>;

template <typename T> void Append(Bytes &out, const T *data, size_t count)
{
    const size_t at = out.size();
    out.resize(at + count * sizeof(T));
    std::memcpy(out.data() + at, data, count * sizeof(T));
}

// Noise over a few hard edges, with some samples beyond 0..1: what a
// kernel meets after white balance and demosaicking, and worse.
float Sample(std::mt19937 &random, int x, int y)
{
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    float v = (x * 7 + y * 3) % 23 < 11 ? 0.2f : 0.9f; // diagonal stripes
    if (x % 17 == 5) v = 1.4f;                         // a saturated column
    if ((x + y) % 29 == 0) v = -0.3f;                  // dark dots
    return v + noise(random);
}

FloatPlane NoisyPlane(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    FloatPlane plane(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) plane.row(y)[x] = Sample(random, x, y);
    return plane;
}

PlanarImage NoisyImage(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    PlanarImage image(width, height);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.row(c, y)[x] = Sample(random, x + 3 * c, y);
    return image;
}

constexpr int kWidth = 61; // odd: every vector loop ends in a remainder
constexpr int kHeight = 23;

CfaImage NoisySensor()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(0, 40);
    CfaImage cfa;
    cfa.width = kWidth;
    cfa.height = kHeight;
    cfa.maxValue = 255;
    cfa.samples.resize(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) cfa.at(y, x) = uint16_t((x / 9) % 2 ? 200 : 100) + uint16_t(noise(random));
    // Hot and dead samples: inside, in the first and last columns the
    // vector pass covers, and on the edges (where they mirror onto
    // themselves and stay).
    const int defects[][3] = {{5, 6, 255},  {11, 30, 0},  {3, 2, 255},  {20, 58, 0},
                              {0, 0, 255},  {22, 60, 255}, {12, 1, 0}};
    for (const auto &[y, x, v] : defects) cfa.at(y, x) = uint16_t(v);
    return cfa;
}

Bytes RunFindDefects()
{
    const CfaImage in = NoisySensor();
    std::vector<SampleRepair> repairs;
    FindDefects(in, 0, in.height, repairs);
    EXPECT_EQ(repairs.size(), 4u); // the fixture must reach the repairs
    Bytes bytes;
    for (const SampleRepair &r : repairs) {
        Append(bytes, &r.index, 1);
        Append(bytes, &r.value, 1);
    }
    return bytes;
}

Bytes RunToFloatCfa()
{
    const CfaImage in = NoisySensor();
    FloatCfa out(in.width, in.height, 3, 15); // a window of the rows
    ToFloatCfa(in, {1.7, 1.0, 2.3}, 1.2, out, 3, 18);
    Bytes bytes;
    Append(bytes, out.samples.data(), out.samples.size());
    return bytes;
}

const Region kRegion{3, 3, kWidth - 6, kHeight - 6};

Bytes RunInterpolateGreen()
{
    const FloatCfa cfa = NoisyPlane(kWidth, kHeight, 1);
    FloatPlane green(kWidth, kHeight, 2, kHeight - 4); // rows -1 .. height of the region
    std::fill(green.samples.data(), green.samples.data() + green.samples.size(), 0.0f); // columns left alone
    InterpolateGreenRows(cfa, kRegion, green, -1, kRegion.height + 1);
    Bytes bytes;
    Append(bytes, green.samples.data(), green.samples.size());
    return bytes;
}

Bytes RunInterpolateRedBlue()
{
    const FloatCfa cfa = NoisyPlane(kWidth, kHeight, 2);
    const FloatPlane green = NoisyPlane(kWidth, kHeight, 3);
    PlanarImage out(kRegion.width, kRegion.height, 2, 10);
    InterpolateRedBlueRows(cfa, kRegion, green, out, 2, 12);
    Bytes bytes;
    Append(bytes, out.data.data(), out.data.size());
    return bytes;
}

Bytes RunToColourDifferences()
{
    PlanarImage image = NoisyImage(kWidth, kHeight, 4);
    ToColourDifferences(image, 0, kHeight);
    Bytes bytes;
    Append(bytes, image.data.data(), image.data.size());
    return bytes;
}

Bytes RunMedianColour()
{
    const PlanarImage differences = NoisyImage(kWidth, kHeight, 5);
    FloatPlane red(kWidth, kHeight), blue(kWidth, kHeight);
    MedianColourRows(differences, red, blue, 0, kHeight);
    Bytes bytes;
    Append(bytes, red.samples.data(), red.samples.size());
    Append(bytes, blue.samples.data(), blue.samples.size());
    return bytes;
}

// The colour pass reads three separate planes from row 4 on; rows 5 .. 22
// leave a last group of fewer than the rows handled together. The widths
// give 7 taps (enlarging), 9 taps and 15 taps (shrinking).
struct CameraInput {
    FloatPlane red = NoisyPlane(kWidth, kHeight, 6), green = NoisyPlane(kWidth, kHeight, 7),
               blue = NoisyPlane(kWidth, kHeight, 8);
    CameraPlanes planes() const { return {red.row(4), green.row(4), blue.row(4), kWidth, 4}; }
};

template <typename Image> Bytes RunColourResample(int outWidth)
{
    const CameraInput in;
    const ResampleKernel kernel = MakeLanczosKernel(kWidth, outWidth);
    Image out(outWidth, kHeight, 5, 17);
    ColourResampleRows(in.planes(), kDefaultColourMatrix, ToneCurve::Camera(), kernel, out, 5, 22);
    Bytes bytes;
    if constexpr (std::is_same_v<Image, Rgb8Image>)
        Append(bytes, out.pixels.data(), out.pixels.size());
    else
        Append(bytes, out.data.data(), out.data.size());
    return bytes;
}

Bytes RunResampleColumns()
{
    const PlanarImage in = NoisyImage(kWidth, kHeight, 9);
    const ResampleKernel kernel = MakeLanczosKernel(kHeight, 15);
    Rgb8Image out(kWidth, 15);
    ResampleColumns(in, kernel, out, 0, 15);
    Bytes bytes;
    Append(bytes, out.pixels.data(), out.pixels.size());
    return bytes;
}

// Cells of a crop whose top-left sample is red (odd row and column starts
// move the pattern), output rows 1 .. 4 of 7.
Bytes RunHalfBands()
{
    const CfaImage in = NoisySensor();
    const Region crop{1, 3, (kWidth - 2) & ~1, (kHeight - 4) & ~1};
    const HalfBandDeveloper developer(in, {1.7, 1.0, 2.3}, crop, kDefaultColourMatrix, crop.width / 3, 7);
    BandScratch scratch;
    const Rgb8Image &band = developer.developRows(1, 4, scratch);
    Bytes bytes;
    Append(bytes, band.pixels.data(), band.pixels.size());
    return bytes;
}

struct Kernel {
    const char *name;
    std::function<Bytes()> run;
};

const Kernel kKernels[] = {
    {"FindDefects", RunFindDefects},
    {"ToFloatCfa", RunToFloatCfa},
    {"InterpolateGreenRows", RunInterpolateGreen},
    {"InterpolateRedBlueRows", RunInterpolateRedBlue},
    {"ToColourDifferences", RunToColourDifferences},
    {"MedianColourRows", RunMedianColour},
    {"ColourResampleRowsTo8BitEnlarging", [] { return RunColourResample<Rgb8Image>(97); }},
    {"ColourResampleRowsTo8BitShrinking", [] { return RunColourResample<Rgb8Image>(29); }},
    {"ColourResampleRowsToFloat", [] { return RunColourResample<PlanarImage>(46); }},
    {"ResampleColumns", RunResampleColumns},
    {"HalfBandDeveloper", RunHalfBands},
};

struct Variant {
    KernelIsa isa;
    const char *name;
};

void PrintTo(const Kernel &kernel, std::ostream *out) { *out << kernel.name; }
void PrintTo(const Variant &variant, std::ostream *out) { *out << variant.name; }

const Variant kVariants[] = {{KernelIsa::Avx2, "Avx2"}};

class KernelVariants : public testing::TestWithParam<std::tuple<Kernel, Variant>> {
protected:
    void TearDown() override { SelectKernelIsa(initial_); }
    const KernelIsa initial_ = ActiveKernelIsa();
};

TEST_P(KernelVariants, GiveTheBytesOfTheBaseline)
{
    const auto &[kernel, variant] = GetParam();
    ASSERT_TRUE(SelectKernelIsa(KernelIsa::Baseline));
    const Bytes baseline = kernel.run();
    if (!SelectKernelIsa(variant.isa)) GTEST_SKIP() << "this processor cannot run the " << variant.name << " kernels";
    const Bytes other = kernel.run();
    ASSERT_EQ(other.size(), baseline.size());
    for (size_t i = 0; i < baseline.size(); ++i)
        ASSERT_EQ(other[i], baseline[i]) << "first difference at byte " << i;
}

INSTANTIATE_TEST_SUITE_P(AllKernels, KernelVariants,
                         testing::Combine(testing::ValuesIn(kKernels), testing::ValuesIn(kVariants)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
