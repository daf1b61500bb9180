// Output as the caller's bitmap pixels: 3 bytes a pixel in blue-green-red
// order, rows from the bottom up, no padding.
#pragma once

#include "develop/Images.h"

#include <cstddef>
#include <cstdint>

namespace dc120 {

inline size_t BitmapBytes(int width, int height) { return size_t(width) * size_t(height) * 3; }

// Rows [rowBegin, rowEnd) of `image` (counted from the top) into `out`,
// which holds BitmapBytes(image.width, image.height) bytes.
void WriteBgrBottomUpRows(const Rgb8Image &image, uint8_t *out, int rowBegin, int rowEnd);

} // namespace dc120
