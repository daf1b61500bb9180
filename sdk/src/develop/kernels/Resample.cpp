// Resampling down the columns (Resample.h), the last pass of a development
// whose height changes.
#include "develop/kernels/KernelSet.h"

#include <algorithm>

namespace dc120::DC120_KERNELS {

void ResampleColumns(const PlanarImage &in, const ResampleKernel &k, Rgb8Image &out, int rowBegin, int rowEnd)
{
    // Accumulates a strip of each output row in a small buffer over the
    // taps, so the inner loop runs along the row and stays in cache.
    constexpr int kStrip = 256;
    float acc[kStrip];
    for (int o = rowBegin; o < rowEnd; ++o) {
        const float *w = k.weights.data() + size_t(o) * size_t(k.taps);
        const int first = k.first[size_t(o)];
        uint8_t *dst = out.row(o);
        for (int c = 0; c < 3; ++c)
            for (int x0 = 0; x0 < in.width; x0 += kStrip) {
                const int n = std::min(kStrip, in.width - x0);
                std::fill(acc, acc + n, 0.0f);
                for (int t = 0; t < k.taps; ++t) {
                    const float *src = in.row(c, first + t) + x0;
                    const float wt = w[t];
                    for (int x = 0; x < n; ++x) acc[x] += src[x] * wt;
                }
                for (int x = 0; x < n; ++x)
                    dst[(x0 + x) * 3 + c] = uint8_t(std::clamp(acc[x] * 255.0f + 0.5f, 0.0f, 255.0f));
            }
    }
}

} // namespace dc120::DC120_KERNELS
