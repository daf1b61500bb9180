// Sensor samples as floats after white balance: 0 black, 1 the clip level.
#pragma once

#include "CfaImage.h"
#include "develop/Images.h"

#include <array>

namespace dc120 {

// The whole sensor or a window of its rows.
using FloatCfa = FloatPlane;

// Scales rows [rowBegin, rowEnd) of the samples by the white-balance gains
// (camera red, green, blue) into 0..1 and clips them at `clip`, so that
// samples saturated on the sensor stay neutral after balancing.
void ToFloatCfa(const CfaImage &in, const std::array<double, 3> &gains, double clip, FloatCfa &out, int rowBegin,
                int rowEnd);

} // namespace dc120
