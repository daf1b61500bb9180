// Edge-aware demosaicking of the G R / B G colour filter pattern.
//
// Green is estimated at red and blue sites along rows and along columns,
// each estimate corrected by the site's own colour curvature; the two are
// blended with weights that fall steeply with the gradient across them, so a
// clear edge is followed exactly (no zipper) while flat, noisy areas blend
// smoothly instead of switching direction from sample to sample (no maze).
// Red and blue are then filled as smooth colour differences to that green,
// which keeps fine detail free of colour fringes.
#pragma once

#include "develop/FloatCfa.h"
#include "develop/Images.h"

namespace dc120 {

// The part of the sensor to develop; it must keep kDemosaicMargin samples
// clear of every edge of the sensor.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};
inline constexpr int kDemosaicMargin = 3;

// Both passes (KernelTable::interpolateGreenRows and
// interpolateRedBlueRows) over the whole region, on the calling thread.
PlanarImage Demosaic(const FloatCfa &cfa, const Region &region);

} // namespace dc120
