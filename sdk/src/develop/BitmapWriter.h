// Output as the caller's bitmap pixels: 3 bytes a pixel in blue-green-red
// order, rows from the bottom up, no padding (written by PlaceTurnedRows).
#pragma once

#include <cstddef>

namespace dc120 {

inline size_t BitmapBytes(int width, int height) { return size_t(width) * size_t(height) * 3; }

} // namespace dc120
