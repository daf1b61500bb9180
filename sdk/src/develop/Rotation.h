// Turning the developed picture: 0 none, 1 a quarter turn to the left
// (counter-clockwise), 2 a half turn, 3 a quarter turn to the right.
#pragma once

#include "develop/Images.h"

#include <cstdint>

namespace dc120 {

inline bool ValidRotation(int rotation) { return rotation >= 0 && rotation <= 3; }
inline bool SwapsSides(int rotation) { return rotation == 1 || rotation == 3; }

// How the turned picture is laid out: top down in red-green-blue order, or
// as bitmap pixels (rows bottom up, blue-green-red). No row padding.
enum class PixelLayout { RgbTopDown, BgrBottomUp };

// Puts the rows of `band` (a window of the unturned picture, or all of it)
// where they land in the picture turned by `rotation`, held in `turned`.
// Bands of one picture write separate pixels, so they may run at once.
void PlaceTurnedRows(const Rgb8Image &band, int rotation, uint8_t *turned, PixelLayout layout);

Rgb8Image Rotate(const Rgb8Image &in, int rotation);

} // namespace dc120
