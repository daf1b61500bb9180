// Resampling to the output sizes and turning the picture.
#include "develop/Resample.h"
#include "develop/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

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
