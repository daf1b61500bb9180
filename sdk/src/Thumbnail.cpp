/*
 * Copies the RGB thumbnail into out as bottom-up BGR: source row r lands in row DC_THUMB_HEIGHT -
 * 1 - r, with each pixel's first and third bytes swapped; a short input leaves out untouched.
 */
#include "Thumbnail.h"

#include "dc120.h"

namespace dc120 {

void ThumbnailToBgrBottomUp(std::span<const uint8_t> rgb, uint8_t *out)
{
    constexpr size_t kRowBytes = DC_THUMB_WIDTH * 3;
    if (rgb.size() < DC_THUMB_BYTES) return;
    for (size_t row = 0; row < DC_THUMB_HEIGHT; ++row) {
        const uint8_t *src = rgb.data() + row * kRowBytes;
        uint8_t *dst = out + (DC_THUMB_HEIGHT - 1 - row) * kRowBytes;
        for (size_t x = 0; x < kRowBytes; x += 3) {
            dst[x] = src[x + 2];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x];
        }
    }
}

} // namespace dc120
