// Every entry of the AVX2 kernel table gives exactly the bytes of the
// baseline (SSE2) table's: the same inputs (noise, hard edges, values out of
// range, widths that leave vector remainders, row windows) through both.
// The colour and row resampling pass is also held, in both tables, against
// its plain scalar reference.
#include "CfaImage.h"
#include "ColourResampleReference.h"
#include "develop/Kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <type_traits>
#include <random>
#include <set>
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

// Both passes of the defect search over every row they judge, with the
// margin FindDefects gives 8-bit samples.
template <bool ALL_EIGHT> Bytes RunDefectPass(const KernelTable &kernels)
{
    const CfaImage in = NoisySensor();
    const int w = in.width;
    const auto margin = uint16_t(in.maxValue / 8);
    Bytes bytes;
    int found = 0;
    for (int y = 2; y < in.height - 2; ++y) {
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        std::vector<uint16_t> flagged(size_t(w), 0);
        const bool any = ALL_EIGHT ? kernels.flagDefects(c - 2 * w, c, c + 2 * w, flagged.data(), w, margin)
                                   : kernels.anyDefectAlongRow(c, w, margin);
        found += any;
        bytes.push_back(any);
        Append(bytes, flagged.data(), flagged.size());
    }
    EXPECT_GE(found, 2); // the fixture must reach the defects
    return bytes;
}

// Samples far above the maximum too: the sums must not differ either.
Bytes RunAddColumnSums(const KernelTable &kernels)
{
    CfaImage in = NoisySensor();
    in.at(9, 17) = 65535;
    in.at(20, 3) = 60000;
    std::vector<int32_t> sums(size_t(kWidth), -1);
    for (int y = 0; y < kHeight; ++y)
        kernels.addColumnSums(in.samples.data() + size_t(y) * kWidth, sums.data(), 1, kWidth - 2);
    Bytes bytes;
    Append(bytes, sums.data(), sums.size());
    return bytes;
}

Bytes RunToFloatCfa(const KernelTable &kernels)
{
    const CfaImage in = NoisySensor();
    FloatCfa out(in.width, in.height, 3, 15); // a window of the rows
    kernels.toFloatCfa(in, {1.7, 1.0, 2.3}, 1.2, out, 3, 18);
    Bytes bytes;
    Append(bytes, out.samples.data(), out.samples.size());
    return bytes;
}

const Region kRegion{3, 3, kWidth - 6, kHeight - 6};

Bytes RunInterpolateGreen(const KernelTable &kernels)
{
    const FloatCfa cfa = NoisyPlane(kWidth, kHeight, 1);
    FloatPlane green(kWidth, kHeight, 2, kHeight - 4); // rows -1 .. height of the region
    std::fill(green.samples.data(), green.samples.data() + green.samples.size(), 0.0f); // columns left alone
    kernels.interpolateGreenRows(cfa, kRegion, green, -1, kRegion.height + 1);
    Bytes bytes;
    Append(bytes, green.samples.data(), green.samples.size());
    return bytes;
}

Bytes RunInterpolateRedBlue(const KernelTable &kernels)
{
    const FloatCfa cfa = NoisyPlane(kWidth, kHeight, 2);
    const FloatPlane green = NoisyPlane(kWidth, kHeight, 3);
    PlanarImage out(kRegion.width, kRegion.height, 2, 10);
    kernels.interpolateRedBlueRows(cfa, kRegion, green, out, 2, 12);
    Bytes bytes;
    Append(bytes, out.data.data(), out.data.size());
    return bytes;
}

Bytes RunToColourDifferences(const KernelTable &kernels)
{
    PlanarImage image = NoisyImage(kWidth, kHeight, 4);
    kernels.toColourDifferences(image, 0, kHeight);
    Bytes bytes;
    Append(bytes, image.data.data(), image.data.size());
    return bytes;
}

Bytes RunMedianColour(const KernelTable &kernels)
{
    const PlanarImage differences = NoisyImage(kWidth, kHeight, 5);
    FloatPlane red(kWidth, kHeight), blue(kWidth, kHeight);
    kernels.medianColourRows(differences, red, blue, 0, kHeight);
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

template <typename Image> Bytes RunColourResample(const KernelTable &kernels, int outWidth)
{
    const CameraInput in;
    const ResampleKernel kernel = MakeLanczosKernel(kWidth, outWidth);
    Image out(outWidth, kHeight, 5, 17);
    Bytes bytes;
    if constexpr (std::is_same_v<Image, Rgb8Image>) {
        kernels.colourResampleRows8(in.planes(), kDefaultColourMatrix, ToneCurve::Camera(), kernel, out, 5, 22);
        Append(bytes, out.pixels.data(), out.pixels.size());
    } else {
        kernels.colourResampleRowsFloat(in.planes(), kDefaultColourMatrix, ToneCurve::Camera(), kernel, out, 5, 22);
        Append(bytes, out.data.data(), out.data.size());
    }
    return bytes;
}

Bytes RunResampleColumns(const KernelTable &kernels)
{
    const PlanarImage in = NoisyImage(kWidth, kHeight, 9);
    const ResampleKernel kernel = MakeLanczosKernel(kHeight, 15);
    Rgb8Image out(kWidth, 15);
    kernels.resampleColumns(in, kernel, out, 0, 15);
    Bytes bytes;
    Append(bytes, out.pixels.data(), out.pixels.size());
    return bytes;
}

// Cells of a crop whose top-left sample is red (odd row and column starts
// move the pattern), every cell row but the first; binned: each two cells
// one above the other taken as one.
Bytes RunCellsToColour(const KernelTable &kernels, bool binned)
{
    const CfaImage in = NoisySensor();
    const Region crop{1, 3, (kWidth - 2) & ~1, (kHeight - 4) & ~1};
    const int cellsWide = crop.width / 2, cellsHigh = crop.height / (binned ? 4 : 2);
    FloatPlane red(cellsWide, cellsHigh), green(cellsWide, cellsHigh), blue(cellsWide, cellsHigh);
    kernels.cellsToColour(in, {1.7, 1.0, 2.3}, 1.2f, crop, binned, red, green, blue, 1, cellsHigh);
    Bytes bytes;
    for (const FloatPlane *plane : {&red, &green, &blue})
        Append(bytes, plane->row(1), size_t(cellsWide) * size_t(cellsHigh - 1));
    return bytes;
}

struct Kernel {
    const char *name;
    size_t entry; // offsetof(KernelTable, ...) of the entry it runs
    std::function<Bytes(const KernelTable &)> run;
};

#define ENTRY(member) offsetof(KernelTable, member)
const Kernel kKernels[] = {
    {"AnyDefectAlongRow", ENTRY(anyDefectAlongRow), RunDefectPass<false>},
    {"FlagDefects", ENTRY(flagDefects), RunDefectPass<true>},
    {"AddColumnSums", ENTRY(addColumnSums), RunAddColumnSums},
    {"ToFloatCfa", ENTRY(toFloatCfa), RunToFloatCfa},
    {"InterpolateGreenRows", ENTRY(interpolateGreenRows), RunInterpolateGreen},
    {"InterpolateRedBlueRows", ENTRY(interpolateRedBlueRows), RunInterpolateRedBlue},
    {"ToColourDifferences", ENTRY(toColourDifferences), RunToColourDifferences},
    {"MedianColourRows", ENTRY(medianColourRows), RunMedianColour},
    {"ColourResampleRowsTo8BitEnlarging", ENTRY(colourResampleRows8),
     [](const KernelTable &k) { return RunColourResample<Rgb8Image>(k, 97); }},
    {"ColourResampleRowsTo8BitShrinking", ENTRY(colourResampleRows8),
     [](const KernelTable &k) { return RunColourResample<Rgb8Image>(k, 29); }},
    {"ColourResampleRowsToFloat", ENTRY(colourResampleRowsFloat),
     [](const KernelTable &k) { return RunColourResample<PlanarImage>(k, 46); }},
    {"ResampleColumns", ENTRY(resampleColumns), RunResampleColumns},
    {"CellsToColour", ENTRY(cellsToColour), [](const KernelTable &k) { return RunCellsToColour(k, false); }},
    {"CellsToColourBinned", ENTRY(cellsToColour), [](const KernelTable &k) { return RunCellsToColour(k, true); }},
};
#undef ENTRY

void PrintTo(const Kernel &kernel, std::ostream *out) { *out << kernel.name; }

// A kernel added to the table without a row above is caught here.
TEST(KernelTable, EveryEntryIsCompared)
{
    static_assert(std::is_standard_layout_v<KernelTable> && sizeof(KernelTable) % sizeof(void (*)()) == 0);
    std::set<size_t> compared;
    for (const Kernel &kernel : kKernels) compared.insert(kernel.entry);
    for (size_t entry = 0; entry < sizeof(KernelTable); entry += sizeof(void (*)()))
        EXPECT_TRUE(compared.count(entry)) << "no comparison runs the entry at offset " << entry;
}

const KernelTable *Avx2Table() { return KernelTableFor(KernelIsa::Avx2); }

class KernelVariants : public testing::TestWithParam<Kernel> {};

TEST_P(KernelVariants, Avx2GivesTheBytesOfTheBaseline)
{
    const Kernel &kernel = GetParam();
    if (!Avx2Table()) GTEST_SKIP() << "this processor cannot run the AVX2 kernels";
    const Bytes baseline = kernel.run(*KernelTableFor(KernelIsa::Baseline));
    const Bytes avx2 = kernel.run(*Avx2Table());
    ASSERT_EQ(avx2.size(), baseline.size());
    for (size_t i = 0; i < baseline.size(); ++i) ASSERT_EQ(avx2[i], baseline[i]) << "first difference at byte " << i;
}

INSTANTIATE_TEST_SUITE_P(AllKernels, KernelVariants, testing::ValuesIn(kKernels),
                         [](const auto &info) { return std::string(info.param.name); });

// The colour pass against its reference. Camera samples as the development
// hands them over: sensor values of a storage layout (steps of 1/255 or
// 1/510) times a white balance gain, clipped, in stripes with hard edges
// (the filter's lobes then overshoot 0..1) and with the values beyond 0..1
// that demosaicking leaves.
struct CameraSamples {
    FloatPlane red, green, blue;
    CameraPlanes planes(int width, int firstRow) const
    {
        return {red.row(firstRow), green.row(firstRow), blue.row(firstRow), width, firstRow};
    }
};

CameraSamples StorageSamples(int width, int height, int maxValue)
{
    const float gains[3] = {1.7f, 1.0f, 2.3f}, clip = 1.0f;
    std::mt19937 random(unsigned(width * 31 + maxValue));
    std::uniform_int_distribution<int> noise(0, maxValue / 8);
    CameraSamples s{FloatPlane(width, height), FloatPlane(width, height), FloatPlane(width, height)};
    FloatPlane *planes[3] = {&s.red, &s.green, &s.blue};
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sensor = ((x + 2 * y + 5 * c) / 6) % 2 ? maxValue - noise(random) : noise(random);
                float v = std::min(float(sensor) / float(maxValue) * gains[c], clip);
                if ((x * 3 + y + c) % 37 == 0) v = -0.25f;      // demosaicking undershoot
                if ((x + y * 5 + c) % 41 == 0) v = clip + 0.4f; // and overshoot
                planes[c]->row(y)[x] = v;
            }
    return s;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
// Sends most colours far below 0 or above 1, so the tone curve clamps.
constexpr ColourMatrix kClampingMatrix{4.0, -3.0, 0.5, -2.0, 5.0, -2.5, 0.0, -6.0, 7.0};
// A matrix from a damaged file: the pass must still give the reference's
// bytes (NaN mixes render black, infinite ones clamp).
const ColourMatrix kNonFiniteMatrix{kNaN, 1.0, 0.0, kInf, -kInf, 0.0, 1e30, 1e30, -0.5};

enum class Output { Bits8, Floats };

struct ColourCase {
    const char *name;
    int inWidth, outWidth;
    Output output;
    int maxValue; // 255 uncompressed, 510 JPEG-packed
    int rowBegin, rowEnd;
    ColourMatrix matrix;
};

// The program's sizes from the full crop (820 samples) and from the half
// resolution cells (410); odd and tiny widths leave column and output
// remainders of every kind; row counts leave groups of 1 to 7 rows.
const ColourCase kColourCases[] = {
    {"Full820To1280Bits8Uncompressed", 820, 1280, Output::Bits8, 255, 3, 20, kDefaultColourMatrix},
    {"Full820To1280Bits8Packed", 820, 1280, Output::Bits8, 510, 2, 11, kDefaultColourMatrix},
    {"Full820To960FloatsPacked", 820, 960, Output::Floats, 510, 3, 20, kDefaultColourMatrix},
    {"Full820To640FloatsUncompressed", 820, 640, Output::Floats, 255, 4, 17, kDefaultColourMatrix},
    {"Full820To320FloatsUncompressed", 820, 320, Output::Floats, 255, 1, 7, kDefaultColourMatrix},
    {"Half410To640Bits8Packed", 410, 640, Output::Bits8, 510, 5, 20, kDefaultColourMatrix},
    {"Half410To320FloatsPacked", 410, 320, Output::Floats, 510, 2, 15, kDefaultColourMatrix},
    {"Odd61To97Bits8Clamping", 61, 97, Output::Bits8, 255, 3, 20, kClampingMatrix},
    {"Odd61To29FloatsClamping", 61, 29, Output::Floats, 510, 3, 20, kClampingMatrix},
    {"Odd61To97FloatsNonFinite", 61, 97, Output::Floats, 255, 3, 9, kNonFiniteMatrix},
    {"Odd61To46Bits8NonFinite", 61, 46, Output::Bits8, 510, 1, 18, kNonFiniteMatrix},
    {"Narrow5To9Bits8", 5, 9, Output::Bits8, 255, 3, 8, kDefaultColourMatrix},
    {"Narrow3To2Floats", 3, 2, Output::Floats, 510, 3, 20, kDefaultColourMatrix},
    {"Single1To3Bits8", 1, 3, Output::Bits8, 255, 3, 4, kClampingMatrix},
};

// Rows [rowBegin, rowEnd) of an output window one row larger on each side,
// filled beforehand so a sample not written, or written outside its rows,
// shows. The camera planes start at row 1 and end at the last row the pass
// may read (the sanitizer build sees a read past it).
template <typename Image>
Bytes RunColourCase(const ColourCase &c, const KernelTable *kernels)
{
    const auto pass = [kernels](const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                                const ResampleKernel &kernel, Image &out, int rowBegin, int rowEnd) {
        if (!kernels)
            testing_reference::ColourResampleRows(in, matrix, tone, kernel, out, rowBegin, rowEnd);
        else if constexpr (std::is_same_v<Image, Rgb8Image>)
            kernels->colourResampleRows8(in, matrix, tone, kernel, out, rowBegin, rowEnd);
        else
            kernels->colourResampleRowsFloat(in, matrix, tone, kernel, out, rowBegin, rowEnd);
    };
    const CameraSamples in = StorageSamples(c.inWidth, c.rowEnd, c.maxValue);
    const ResampleKernel kernel = MakeLanczosKernel(c.inWidth, c.outWidth);
    Image out(c.outWidth, c.rowEnd + 1, c.rowBegin - 1, c.rowEnd - c.rowBegin + 2);
    Bytes bytes;
    if constexpr (std::is_same_v<Image, Rgb8Image>) {
        std::fill(out.pixels.begin(), out.pixels.end(), uint8_t(0xa5));
        pass(in.planes(c.inWidth, 1), c.matrix, ToneCurve::Camera(), kernel, out, c.rowBegin, c.rowEnd);
        Append(bytes, out.pixels.data(), out.pixels.size());
    } else {
        std::fill(out.data.begin(), out.data.end(), -7.0f);
        pass(in.planes(c.inWidth, 1), c.matrix, ToneCurve::Camera(), kernel, out, c.rowBegin, c.rowEnd);
        Append(bytes, out.data.data(), out.data.size());
    }
    return bytes;
}

// Through `kernels`, or the reference when null.
Bytes RunColourCase(const ColourCase &c, const KernelTable *kernels)
{
    if (c.output == Output::Bits8) return RunColourCase<Rgb8Image>(c, kernels);
    return RunColourCase<PlanarImage>(c, kernels);
}

void PrintTo(const ColourCase &c, std::ostream *out) { *out << c.name; }

struct Variant {
    KernelIsa isa;
    const char *name;
};

void PrintTo(const Variant &variant, std::ostream *out) { *out << variant.name; }

class ColourPassVariants : public testing::TestWithParam<std::tuple<ColourCase, Variant>> {};

TEST_P(ColourPassVariants, GiveTheBytesOfTheScalarReference)
{
    const auto &[c, variant] = GetParam();
    const KernelTable *kernels = KernelTableFor(variant.isa);
    if (!kernels) GTEST_SKIP() << "this processor cannot run the " << variant.name << " kernels";
    const Bytes reference = RunColourCase(c, nullptr);
    const Bytes bytes = RunColourCase(c, kernels);
    ASSERT_EQ(bytes.size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(bytes[i], reference[i]) << "first difference at byte " << i;
}

const Variant kBothVariants[] = {{KernelIsa::Baseline, "Baseline"}, {KernelIsa::Avx2, "Avx2"}};

INSTANTIATE_TEST_SUITE_P(Cases, ColourPassVariants,
                         testing::Combine(testing::ValuesIn(kColourCases), testing::ValuesIn(kBothVariants)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
