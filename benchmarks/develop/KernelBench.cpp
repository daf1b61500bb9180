// Each pixel kernel over one sensor-sized picture, in its baseline (SSE2)
// and AVX2 variants, on the calling thread: what the runtime dispatch buys.
#include "CfaImage.h"
#include "develop/ColourFringe.h"
#include "develop/ColourResample.h"
#include "develop/DefectRepair.h"
#include "develop/Demosaic.h"
#include "develop/FloatCfa.h"
#include "develop/KernelIsa.h"
#include "develop/Resample.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace dc120;

namespace {

constexpr int kWidth = kSensorWidth, kHeight = kSensorHeight;
const Region kRegion{4, 8, 840, 960};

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
    std::uniform_real_distribution<float> noise(-0.2f, 1.0f);
    PlanarImage image(width, height);
    for (float &v : image.data) v = noise(random);
    return image;
}

CfaImage NoisySensor()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(40, 200);
    CfaImage cfa;
    cfa.samples.resize(size_t(kWidth) * kHeight);
    for (uint16_t &v : cfa.samples) v = uint16_t(noise(random));
    return cfa;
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
    kColumns
};

// arg: 0 baseline, 1 AVX2
void BM_Kernel(benchmark::State &state, Kernel kernel)
{
    const auto isa = KernelIsa(state.range(0));
    const KernelIsa initial = ActiveKernelIsa();
    if (!SelectKernelIsa(isa)) {
        state.SkipWithError("this processor cannot run the variant");
        return;
    }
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
    std::vector<SampleRepair> repairs;
    FloatCfa floatOut(kWidth, kHeight);
    FloatPlane planeOut(kWidth, kHeight), planeOut2(kRegion.width, kRegion.height);
    PlanarImage imageOut(kRegion.width, kRegion.height), wide(640, kRegion.height), wide960(960, kRegion.height);
    Rgb8Image rgbOut(1280, kRegion.height), rgbSmall(640, 480);
    for (auto _ : state) {
        switch (kernel) {
        case kFindDefects: repairs.clear(), FindDefects(sensor, 0, kHeight, repairs); break;
        case kToFloatCfa: ToFloatCfa(sensor, {1.5, 1.0, 1.8}, 1.0, floatOut, 0, kHeight); break;
        case kGreen: InterpolateGreenRows(cfa, kRegion, planeOut, -1, kRegion.height + 1); break;
        case kRedBlue: InterpolateRedBlueRows(cfa, kRegion, green, imageOut, 0, kRegion.height); break;
        case kDifferences: ToColourDifferences(colour, 0, kRegion.height); break;
        case kMedian: MedianColourRows(colour, planeOut2, planeOut2, 0, kRegion.height); break;
        case kColourTo8:
            ColourResampleRows(camera, kDefaultColourMatrix, ToneCurve::Camera(), to1280, rgbOut, 0, kRegion.height);
            break;
        case kColourTo8Half:
            ColourResampleRows(cells, kDefaultColourMatrix, ToneCurve::Camera(), cellsTo640, rgbSmall, 0, 480);
            break;
        case kColourToFloat:
            ColourResampleRows(camera, kDefaultColourMatrix, ToneCurve::Camera(), to640, wide, 0, kRegion.height);
            break;
        case kColourToFloat960:
            ColourResampleRows(camera, kDefaultColourMatrix, ToneCurve::Camera(), to960, wide960, 0, kRegion.height);
            break;
        case kColumns: ResampleColumns(wide, down, rgbSmall, 0, 480); break;
        }
        benchmark::ClobberMemory();
    }
    SelectKernelIsa(initial);
}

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

} // namespace

BENCHMARK_MAIN();
