/*
 * Fills a sensor-sized green plane first, then builds the region-sized picture's red and blue from
 * it.
 */
#include "develop/Demosaic.h"

#include "develop/Kernels.h"

namespace dc120 {

PlanarImage Demosaic(const FloatCfa &cfa, const Region &region)
{
    FloatPlane green(cfa.width, cfa.height);
    // The green rows run one past each edge of the region.
    Kernels().interpolateGreenRows(cfa, region, green, -1, region.height + 1);
    PlanarImage out(region.width, region.height);
    Kernels().interpolateRedBlueRows(cfa, region, green, out, 0, region.height);
    return out;
}

} // namespace dc120
