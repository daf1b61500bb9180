// Camera colour to sRGB through the picture's matrix (applied with the tone
// curve in the colour and resampling pass).
#pragma once

#include "develop/Images.h"
#include "develop/ToneCurve.h"

#include <array>

namespace dc120 {

using ColourMatrix = std::array<double, 9>; // row-major, camera RGB -> sRGB

// The matrix of the DC120 sample pictures, for files that lack one.
inline constexpr ColourMatrix kDefaultColourMatrix{1.4815, -0.321, -0.1605, -0.0495, 1.264,
                                                   -0.2145, 0.0545, -0.3985, 1.344};

// Inverse of a 3 x 3 matrix; false when it is singular.
bool InvertMatrix(const ColourMatrix &m, ColourMatrix &inverse);

} // namespace dc120
