// Sensor samples as floats after white balance: 0 black, 1 the clip level.
#pragma once

#include "develop/Images.h"

namespace dc120 {

// The whole sensor or a window of its rows (made by KernelTable::toFloatCfa).
using FloatCfa = FloatPlane;

} // namespace dc120
