/*
 * Writes rows of an RGB image into a bottom-up bitmap, swapping red and blue; any range of rows
 * can be written on its own.
 */
#include "develop/BitmapWriter.h"

namespace dc120 {

void WriteBgrBottomUpRows(const Rgb8Image &image, uint8_t *out, int rowBegin, int rowEnd)
{
    const size_t stride = size_t(image.width) * 3;
    for (int y = rowBegin; y < rowEnd; ++y) {
        const uint8_t *src = image.row(y);
        // Row 0 lands in the bitmap's last row.
        uint8_t *dst = out + size_t(image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; ++x) {
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
}

} // namespace dc120
