// The demosaic follows edges without zipper or false colour, and clearly
// beats plain bilinear interpolation on the same scenes.
#include "SyntheticScenes.h"
#include "develop/Demosaic.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dc120;
using devtest::Scene;

namespace {

constexpr int kSize = 64;

// The textbook baseline: every missing colour is the mean of its nearest
// samples of that colour.
PlanarImage Bilinear(const FloatCfa &cfa, const Region &r)
{
    PlanarImage out(r.width, r.height);
    for (int ry = 0; ry < r.height; ++ry)
        for (int rx = 0; rx < r.width; ++rx) {
            const int x = r.x + rx, y = r.y + ry;
            for (int c = 0; c < 3; ++c) {
                float sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (CfaColour(y + dy, x + dx) == c) {
                            sum += cfa.row(y + dy)[x + dx];
                            ++n;
                        }
                if (CfaColour(y, x) == c) sum = cfa.row(y)[x], n = 1;
                out.row(c, ry)[rx] = sum / float(n);
            }
        }
    return out;
}

struct Scores {
    double error = 0;      // mean absolute error against the scene, all channels
    double falseColour = 0; // largest channel spread on a grey scene
    double zipper = 0;     // largest step between neighbours along the edge direction
};

Scores Score(const PlanarImage &img, const Region &r, const Scene &scene, bool alongColumns)
{
    Scores s;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const auto truth = scene(r.x + x, r.y + y);
            float lo = 1e9f, hi = -1e9f;
            for (int c = 0; c < 3; ++c) {
                const float v = img.row(c, y)[x];
                s.error += std::fabs(v - truth[size_t(c)]);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            s.falseColour = std::max(s.falseColour, double(hi - lo));
            // Along the edge the true scene is constant: any step there is artefact.
            const int nx = alongColumns ? x : x + 1, ny = alongColumns ? y + 1 : y;
            if (nx < img.width && ny < img.height) {
                const auto t2 = scene(r.x + nx, r.y + ny);
                if (t2 == truth)
                    for (int c = 0; c < 3; ++c)
                        s.zipper = std::max(s.zipper, double(std::fabs(img.row(c, ny)[nx] - img.row(c, y)[x])));
            }
        }
    s.error /= double(img.width) * img.height * 3;
    return s;
}

struct EdgeCase {
    const char *name;
    Scene scene;
    bool alongColumns; // the scene is constant down columns
};

class DemosaicEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DemosaicEdges, FollowsGreyEdgesWithoutZipperOrFalseColour)
{
    const EdgeCase &c = GetParam();
    const FloatCfa cfa = devtest::MosaicFloat(c.scene, kSize, kSize);
    const Region region{8, 8, kSize - 16, kSize - 16};
    const Scores ours = Score(Demosaic(cfa, region), region, c.scene, c.alongColumns);
    const Scores base = Score(Bilinear(cfa, region), region, c.scene, c.alongColumns);
    EXPECT_LT(ours.error, 0.5 * base.error) << "ours " << ours.error << " bilinear " << base.error;
    EXPECT_LT(ours.falseColour, 0.05) << "bilinear shows " << base.falseColour;
    EXPECT_LT(ours.zipper, 0.03) << "bilinear shows " << base.zipper;
}

std::array<float, 3> G(float v) { return {v, v, v}; }

INSTANTIATE_TEST_SUITE_P(
    Scenes, DemosaicEdges,
    ::testing::Values(
        EdgeCase{"VerticalStepOnEvenColumn", [](int x, int) { return G(x < 30 ? 0.1f : 0.9f); }, true},
        EdgeCase{"VerticalStepOnOddColumn", [](int x, int) { return G(x < 31 ? 0.9f : 0.1f); }, true},
        EdgeCase{"HorizontalStep", [](int, int y) { return G(y < 33 ? 0.2f : 0.8f); }, false},
        EdgeCase{"VerticalLinesTwoWide", [](int x, int) { return G((x / 2) % 2 ? 0.85f : 0.15f); }, true},
        EdgeCase{"HorizontalLineOneHigh", [](int, int y) { return G(y == 31 ? 0.9f : 0.2f); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Demosaic, KeepsFlatColourExact)
{
    const Scene scene = [](int, int) { return std::array<float, 3>{0.7f, 0.4f, 0.2f}; };
    const FloatCfa cfa = devtest::MosaicFloat(scene, kSize, kSize);
    const Region region{4, 4, kSize - 8, kSize - 8};
    const PlanarImage out = Demosaic(cfa, region);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) ASSERT_NEAR(out.row(c, y)[x], scene(0, 0)[size_t(c)], 1e-5);
}

TEST(Demosaic, SlantedEdgeBeatsBilinear)
{
    // An edge at a shallow angle, each sample covering part of it as a real
    // sensor site does: where direction switching shows as a maze and
    // bilinear as a zipper.
    const Scene scene = [](int x, int y) {
        int dark = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                dark += float(x) + (sx + 0.5f) / 4 + 0.3f * (float(y) + (sy + 0.5f) / 4) < 40.0f;
        return G(0.85f - 0.7f * float(dark) / 16.0f);
    };
    const FloatCfa cfa = devtest::MosaicFloat(scene, kSize, kSize);
    const Region region{8, 8, kSize - 16, kSize - 16};
    const Scores ours = Score(Demosaic(cfa, region), region, scene, true);
    const Scores base = Score(Bilinear(cfa, region), region, scene, true);
    EXPECT_LT(ours.error, 0.6 * base.error) << "ours " << ours.error << " bilinear " << base.error;
    EXPECT_LT(ours.falseColour, 0.5 * base.falseColour);
}

} // namespace
