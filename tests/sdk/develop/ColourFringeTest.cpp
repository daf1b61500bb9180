// The colour-difference median removes isolated false colour but keeps
// coloured areas and their edges.
#include "develop/Kernels.h"

#include <gtest/gtest.h>

using namespace dc120;

TEST(ColourFringe, RemovesAnIsolatedColourSpeckleAndKeepsAColourEdge)
{
    PlanarImage image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool red = x >= 8; // right half is a red area
            image.row(0, y)[x] = red ? 0.8f : 0.5f;
            image.row(1, y)[x] = 0.5f;
            image.row(2, y)[x] = red ? 0.2f : 0.5f;
        }
    image.row(2, 4)[3] = 0.9f; // a blue speckle in the grey half
    Kernels().toColourDifferences(image, 0, 16);
    FloatPlane red(16, 16), blue(16, 16);
    Kernels().medianColourRows(image, red, blue, 0, 16);
    EXPECT_FLOAT_EQ(blue.row(4)[3], 0.5f);
    for (int y = 0; y < 16; ++y) {
        EXPECT_FLOAT_EQ(red.row(y)[7], 0.5f) << y;
        EXPECT_FLOAT_EQ(red.row(y)[8], 0.8f) << y;
        EXPECT_FLOAT_EQ(blue.row(y)[8], 0.2f) << y;
    }
}
