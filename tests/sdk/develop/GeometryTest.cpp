// Resampling to the output sizes and turning the picture.
#include "develop/Resample.h"
#include "develop/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

using namespace dc120;

namespace {

class ResampleSizes : public ::testing::TestWithParam<int> {};

TEST_P(ResampleSizes, GivesTheSizeKeepsFlatAreasAndTheMean)
{
    const int width = GetParam(), height = width * 3 / 4;
    // The cropped sensor area, a flat field with one bright dot.
    PlanarImage in(832, 960);
    std::fill(in.data.begin(), in.data.end(), 0.25f);
    for (int c = 0; c < 3; ++c) in.row(c, 480)[416] = 1.0f;
    const PlanarImage out = Resample(in, width, height);
    ASSERT_EQ(out.width, width);
    ASSERT_EQ(out.height, height);
    EXPECT_NEAR(out.row(1, 5)[5], 0.25f, 1e-5);
    // Every source sample contributes (no nearest-neighbour dropping): the
    // dot's energy survives in proportion to the area change.
    const double area = double(width) * height / (832.0 * 960.0);
    double excess = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) excess += out.row(1, y)[x] - 0.25;
    EXPECT_NEAR(excess, 0.75 * area, 0.05 * 0.75 * area + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(OutputWidths, ResampleSizes, ::testing::Values(1280, 960, 640, 320));

// The kernel's weights are the windowed sinc (three lobes, widened by the
// shrink factor), normalised to sum 1 per output sample, however they are
// computed.
double Lanczos3(double x)
{
    const auto sinc = [](double v) { return std::fabs(v) < 1e-9 ? 1.0 : std::sin(M_PI * v) / (M_PI * v); };
    return std::fabs(x) < 3 ? sinc(x) * sinc(x / 3) : 0.0;
}

class KernelSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(KernelSizes, WeightsAreTheNormalisedWindowedSinc)
{
    const auto [in, out] = GetParam();
    const ResampleKernel k = MakeLanczosKernel(in, out);
    const double scale = double(out) / in, stretch = scale < 1 ? 1 / scale : 1;
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) / scale - 0.5;
        std::vector<double> w(size_t(k.taps));
        for (int t = 0; t < k.taps; ++t) w[size_t(t)] = Lanczos3((k.first[size_t(o)] + t - centre) / stretch);
        const double sum = std::accumulate(w.begin(), w.end(), 0.0);
        for (int t = 0; t < k.taps; ++t)
            ASSERT_NEAR(k.weights[size_t(o) * size_t(k.taps) + size_t(t)], w[size_t(t)] / sum, 1e-6)
                << in << " -> " << out << " output " << o << " tap " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KernelSizes,
                         ::testing::Values(std::pair{832, 1280}, std::pair{832, 960}, std::pair{960, 720},
                                           std::pair{960, 240}, std::pair{832, 320}, std::pair{7, 3}));

// Which corner a marked top-left pixel lands in after each turn.
struct TurnCase {
    int rotation;
    int width, height;   // after the turn
    int markX, markY;    // where the source's top-left pixel goes
};

class Rotation : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Rotation, MovesTheTopLeftPixelToItsCorner)
{
    const TurnCase &c = GetParam();
    Rgb8Image in(4, 3);
    for (size_t i = 0; i < in.pixels.size(); i += 3) in.pixels[i] = 10;
    in.row(0)[0] = 200;             // top-left, red channel
    in.row(0)[(4 - 1) * 3 + 1] = 99; // top-right, green channel
    const Rgb8Image out = Rotate(in, c.rotation);
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    EXPECT_EQ(out.row(c.markY)[c.markX * 3], 200);
    int marked = 0;
    for (size_t i = 0; i < out.pixels.size(); i += 3) marked += out.pixels[i] == 200;
    EXPECT_EQ(marked, 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, Rotation,
                         ::testing::Values(TurnCase{0, 4, 3, 0, 0},   // none
                                           TurnCase{1, 3, 4, 0, 3},   // left: top-left goes bottom-left
                                           TurnCase{2, 4, 3, 3, 2},   // half: bottom-right
                                           TurnCase{3, 3, 4, 2, 0})); // right: top-right

TEST(Rotation, QuarterTurnLeftBringsTheTopRightToTheTopLeft)
{
    Rgb8Image in(4, 3);
    in.row(0)[3 * 3 + 1] = 99;
    EXPECT_EQ(Rotate(in, 1).row(0)[1], 99);
    EXPECT_EQ(Rotate(in, 3).row(3)[2 * 3 + 1], 99);
}

} // namespace
