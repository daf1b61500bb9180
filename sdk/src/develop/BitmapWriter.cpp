#include "develop/BitmapWriter.h"

#include <algorithm>

namespace dc120 {

void QuantiseRows(const PlanarImage &in, Rgb8Image &out, int rowBegin, int rowEnd)
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float *r = in.row(0, y), *g = in.row(1, y), *b = in.row(2, y);
        uint8_t *dst = out.row(y);
        for (int x = 0; x < in.width; ++x) {
            dst[x * 3] = uint8_t(std::clamp(r[x] * 255.0f + 0.5f, 0.0f, 255.0f));
            dst[x * 3 + 1] = uint8_t(std::clamp(g[x] * 255.0f + 0.5f, 0.0f, 255.0f));
            dst[x * 3 + 2] = uint8_t(std::clamp(b[x] * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
}

void WriteBgrBottomUpRows(const Rgb8Image &image, uint8_t *out, int rowBegin, int rowEnd)
{
    const size_t stride = size_t(image.width) * 3;
    for (int y = rowBegin; y < rowEnd; ++y) {
        const uint8_t *src = image.row(y);
        uint8_t *dst = out + size_t(image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; ++x) {
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
}

} // namespace dc120
