// Turning the developed picture: 0 none, 1 a quarter turn to the left
// (counter-clockwise), 2 a half turn, 3 a quarter turn to the right.
#pragma once

#include "develop/Images.h"

namespace dc120 {

inline bool ValidRotation(int rotation) { return rotation >= 0 && rotation <= 3; }
inline bool SwapsSides(int rotation) { return rotation == 1 || rotation == 3; }

// Rows [rowBegin, rowEnd) of `out`, which must already have the turned size.
void RotateRows(const Rgb8Image &in, int rotation, Rgb8Image &out, int rowBegin, int rowEnd);

Rgb8Image Rotate(const Rgb8Image &in, int rotation);

} // namespace dc120
