// Each pixel kernel over one sensor-sized picture, from the baseline (SSE2)
// and the AVX2 kernel tables, on the calling thread: what the AVX2 table
// buys.
#include "CfaImage.h"
#include "develop/Kernels.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace dc120;

namespace {

// Every plane here matches the sensor's size; the colour images, the red and blue planes and every
// resample kernel take their size from kRegion.width and kRegion.height instead.
constexpr int kWidth = kSensorWidth, kHeight = kSensorHeight;
const Region kRegion{4, 8, 840, 960};

// Fills every sample with uniform noise in [0, 1) from a fixed seed, so each run and each variant
// sees the same input, and different seeds give different planes.
FloatPlane NoisyPlane(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(0.0f, 1.0f);
    FloatPlane plane(width, height);
    for (float &v : plane.samples) v = noise(random);
    return plane;
}

PlanarImage NoisyImage(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    // The range reaches below zero, so the kernels also meet negative values.
    std::uniform_real_distribution<float> noise(-0.2f, 1.0f);
    PlanarImage image(width, height);
    for (float &v : image.data) v = noise(random);
    return image;
}

// Seed 1 and integer samples from 40 to 200 inclusive give the same sensor picture on every run;
// the sample vector is sized to the full sensor.
CfaImage NoisySensor()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(40, 200);
    CfaImage cfa;
    cfa.samples.resize(size_t(kWidth) * kHeight);
    for (uint16_t &v : cfa.samples) v = uint16_t(noise(random));
    return cfa;
}

// The defect search's two passes over every row, as FindDefects runs them.
[[gnu::noinline]] int FindDefectsWith(const KernelTable &kernels, const CfaImage &in)
{
    // The scan runs from row 2 to height - 3, so the rows two above and two below each scanned row
    // always exist.
    const int w = in.width;
    // The margin is an eighth of maxValue, cut down to an integer: a maxValue of 1023 gives 127.
    const auto margin = uint16_t(in.maxValue / 8);
    std::vector<uint16_t> flagged(static_cast<size_t>(w));
    int rows = 0;
    for (int y = 2; y < in.height - 2; ++y) {
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        // The && lets flagDefects run only on rows where anyDefectAlongRow finds something, and
        // each row that both calls confirm adds one to the count.
        rows += kernels.anyDefectAlongRow(c, w, margin) &&
                kernels.flagDefects(c - 2 * size_t(w), c, c + 2 * size_t(w), flagged.data(), w, margin);
    }
    // The count is handed to DoNotOptimize, so the search cannot be optimised away as unused.
    return rows;
}

enum Kernel {
    kFindDefects,
    kToFloatCfa,
    kGreen,
    kRedBlue,
    kDifferences,
    kMedian,
    kColourTo8,
    kColourTo8Half,
    kColourToFloat,
    kColourToFloat960,
    kColumns,
    kColumnSums,
    kCells
};

// arg: 0 baseline, 1 AVX2
void BM_Kernel(benchmark::State &state, Kernel kernel)
{
    // The benchmark argument picks the table: 0 for the baseline, 1 for AVX2. A null table means
    // this processor cannot run that variant, so the benchmark is skipped.
    const KernelTable *table = KernelTableFor(KernelIsa(state.range(0)));
    if (!table) {
        state.SkipWithError("this processor cannot run the variant");
        return;
    }
    const KernelTable &k = *table;
    // All inputs and outputs are built once, before the timing loop, so only the chosen kernel
    // call is timed.
    const CfaImage sensor = NoisySensor();
    const FloatPlane cfa = NoisyPlane(kWidth, kHeight, 2), green = NoisyPlane(kWidth, kHeight, 3);
    PlanarImage colour = NoisyImage(kRegion.width, kRegion.height, 4);
    const FloatPlane red = NoisyPlane(kRegion.width, kRegion.height, 5);
    const FloatPlane blue = NoisyPlane(kRegion.width, kRegion.height, 6);
    const CameraPlanes camera{red.row(0), colour.row(1, 0), blue.row(0), kRegion.width, 0};
    const ResampleKernel to1280 = MakeLanczosKernel(kRegion.width, 1280);
    const ResampleKernel to640 = MakeLanczosKernel(kRegion.width, 640);
    const ResampleKernel to960 = MakeLanczosKernel(kRegion.width, 960);
    // The half resolution development: cells half the region's width and
    // height, widened to 640 x 480.
    const CameraPlanes cells{red.row(0), colour.row(1, 0), blue.row(0), kRegion.width / 2, 0};
    const ResampleKernel cellsTo640 = MakeLanczosKernel(kRegion.width / 2, 640);
    const ResampleKernel down = MakeLanczosKernel(kRegion.height, 480);
    std::vector<int32_t> sums(static_cast<size_t>(kWidth));
    FloatPlane cellRed(kWidth / 2, kHeight / 2), cellGreen(kWidth / 2, kHeight / 2), cellBlue(kWidth / 2, kHeight / 2);
    FloatCfa floatOut(kWidth, kHeight);
    FloatPlane planeOut(kWidth, kHeight), planeOut2(kRegion.width, kRegion.height);
    PlanarImage imageOut(kRegion.width, kRegion.height), wide(640, kRegion.height), wide960(960, kRegion.height);
    Rgb8Image rgbOut(1280, kRegion.height), rgbSmall(640, 480);
    for (auto _ : state) {
        switch (kernel) {
        case kFindDefects: benchmark::DoNotOptimize(FindDefectsWith(k, sensor)); break;
        case kToFloatCfa: k.toFloatCfa(sensor, {1.5, 1.0, 1.8}, 1.0, floatOut, 0, kHeight); break;
        // The green pass is asked for one row beyond each end of the region, from -1 to height +
        // 1.
        case kGreen: k.interpolateGreenRows(cfa, kRegion, planeOut, -1, kRegion.height + 1); break;
        case kRedBlue: k.interpolateRedBlueRows(cfa, kRegion, green, imageOut, 0, kRegion.height); break;
        case kDifferences: k.toColourDifferences(colour, 0, kRegion.height); break;
        case kMedian: k.medianColourRows(colour, planeOut2, planeOut2, 0, kRegion.height); break;
        case kColourTo8:
            k.colourResampleRows8(camera, kDefaultColourMatrix, ToneCurve::Camera(), to1280, rgbOut, 0, kRegion.height);
            break;
        case kColourTo8Half:
            k.colourResampleRows8(cells, kDefaultColourMatrix, ToneCurve::Camera(), cellsTo640, rgbSmall, 0, 480);
            break;
        case kColourToFloat:
            k.colourResampleRowsFloat(camera, kDefaultColourMatrix, ToneCurve::Camera(), to640, wide, 0,
                                      kRegion.height);
            break;
        case kColourToFloat960:
            k.colourResampleRowsFloat(camera, kDefaultColourMatrix, ToneCurve::Camera(), to960, wide960, 0,
                                      kRegion.height);
            break;
        case kColumns: k.resampleColumns(wide, down, rgbSmall, 0, 480); break;
        case kColumnSums:
            // Every sensor row is added into the same sums vector. The vector is never cleared
            // between iterations, so its values keep growing from one iteration to the next.
            for (int y = 0; y < kHeight; ++y)
                k.addColumnSums(sensor.samples.data() + size_t(y) * kWidth, sums.data(), 0, kWidth);
            break;
        case kCells:
            k.cellsToColour(sensor, {1.5, 1.0, 1.8}, 1.0f, Region{0, 0, kWidth, kHeight}, false, cellRed, cellGreen,
                            cellBlue, 0, kHeight / 2);
            break;
        }
        // ClobberMemory makes the outputs written by the kernel count as used, so the stores are
        // not removed.
        benchmark::ClobberMemory();
    }
}

// Each kernel is registered twice, with arguments 0 and 1 shown under the name avx2, and timed in
// microseconds of wall time on the calling thread.
#define KERNEL_BENCHMARK(name, kernel) \
    BENCHMARK_CAPTURE(BM_Kernel, name, kernel)->ArgName("avx2")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
KERNEL_BENCHMARK(FindDefects, kFindDefects);
KERNEL_BENCHMARK(ToFloatCfa, kToFloatCfa);
KERNEL_BENCHMARK(InterpolateGreenRows, kGreen);
KERNEL_BENCHMARK(InterpolateRedBlueRows, kRedBlue);
KERNEL_BENCHMARK(ToColourDifferences, kDifferences);
KERNEL_BENCHMARK(MedianColourRows, kMedian);
KERNEL_BENCHMARK(ColourResampleRowsTo8Bit1280, kColourTo8);
KERNEL_BENCHMARK(ColourResampleRowsTo8BitHalf640, kColourTo8Half);
KERNEL_BENCHMARK(ColourResampleRowsToFloat640, kColourToFloat);
KERNEL_BENCHMARK(ColourResampleRowsToFloat960, kColourToFloat960);
KERNEL_BENCHMARK(ResampleColumns480, kColumns);
KERNEL_BENCHMARK(AddColumnSums, kColumnSums);
KERNEL_BENCHMARK(CellsToColour, kCells);

} // namespace

BENCHMARK_MAIN();
