// Isolated hot and dead samples are replaced; real detail is left alone.
#include "SyntheticScenes.h"
#include "develop/DefectRepair.h"

#include <gtest/gtest.h>

using namespace dc120;

namespace {

constexpr int kSize = 32;

TEST(DefectRepair, ReplacesIsolatedHotAndDeadSamplesOfEveryColour)
{
    // Hot on red, blue and green sites, dead on green, in a gentle ramp.
    CfaImage cfa = devtest::Mosaic8([](int x, int) { return std::array<float, 3>{0.2f + x * 0.005f, 0.3f, 0.25f}; },
                                    kSize, kSize);
    const CfaImage clean = cfa;
    cfa.at(10, 11) = 250; // red
    cfa.at(11, 10) = 240; // blue
    cfa.at(12, 12) = 255; // green
    cfa.at(15, 15) = 0;   // green, dead
    EXPECT_EQ(RepairDefects(cfa), 4);
    for (auto [y, x] : {std::pair{10, 11}, {11, 10}, {12, 12}, {15, 15}})
        EXPECT_NEAR(cfa.at(y, x), clean.at(y, x), 3) << y << "," << x;
}

struct DetailCase {
    const char *name;
    devtest::Scene scene;
};

class DefectRepairDetail : public ::testing::TestWithParam<DetailCase> {};

TEST_P(DefectRepairDetail, LeavesRealDetailAlone)
{
    CfaImage cfa = devtest::Mosaic8(GetParam().scene, kSize, kSize);
    const CfaImage before = cfa;
    EXPECT_EQ(RepairDefects(cfa), 0);
    EXPECT_EQ(cfa.samples, before.samples);
}

std::array<float, 3> G(float v) { return {v, v, v}; }

INSTANTIATE_TEST_SUITE_P(
    Scenes, DefectRepairDetail,
    ::testing::Values(DetailCase{"OneSampleWideLine", [](int x, int) { return G(x == 15 ? 0.95f : 0.1f); }},
                      DetailCase{"Edge", [](int x, int y) { return G(x + y < 30 ? 0.05f : 0.9f); }},
                      DetailCase{"FineStripes", [](int x, int) { return G(x % 4 < 2 ? 0.8f : 0.2f); }},
                      DetailCase{"SaturatedColour", [](int, int) { return std::array<float, 3>{1.0f, 0.1f, 0.05f}; }}),
    [](const auto &info) { return std::string(info.param.name); });

// Samples far above the picture's maximum (a garbled file can hold any
// 16-bit value): the tests come out as in wide arithmetic, where a sum of
// the centre or the neighbours and the margins passes 65535.
struct HighSampleCase {
    const char *name;
    uint16_t centre, neighbours;
    int repaired;
};

class DefectRepairHighSamples : public ::testing::TestWithParam<HighSampleCase> {};

TEST_P(DefectRepairHighSamples, TestsAsInWideArithmetic)
{
    const HighSampleCase c = GetParam();
    CfaImage cfa;
    cfa.width = cfa.height = kSize;
    cfa.maxValue = 255; // margin 31
    cfa.samples.assign(size_t(kSize) * kSize, c.neighbours);
    cfa.at(10, 10) = c.centre;
    EXPECT_EQ(RepairDefects(cfa), c.repaired);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DefectRepairHighSamples,
    ::testing::Values(HighSampleCase{"HotThresholdPasses65535", 65535, 44000, 0}, // 44000 + 31 + 22000
                      HighSampleCase{"DeadSumPasses65535", 50000, 65535, 0},      // 50000 + 31 + 25000
                      HighSampleCase{"HotFarAboveBrightNeighbours", 65535, 20000, 1},
                      HighSampleCase{"DeadFarBelowSaturatedNeighbours", 30000, 65535, 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
