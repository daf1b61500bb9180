// White balance and clipping of the sensor samples, into floats.
#include "develop/kernels/KernelSet.h"

#include <algorithm>

namespace dc120::DC120_KERNELS {

void ToFloatCfa(const CfaImage &in, const std::array<double, 3> &gains, double clip, FloatCfa &out, int rowBegin,
                int rowEnd)
{
    const float inv = in.maxValue > 0 ? 1.0f / float(in.maxValue) : 0.0f;
    const float limit = float(clip);
    for (int y = rowBegin; y < rowEnd; ++y) {
        // Two colours alternate along a row: even columns then odd columns.
        const float evenScale = float(gains[size_t(CfaColour(y, 0))]) * inv;
        const float oddScale = float(gains[size_t(CfaColour(y, 1))]) * inv;
        const uint16_t *__restrict src = in.samples.data() + size_t(y) * size_t(in.width);
        float *__restrict dst = out.row(y);
        int x = 0;
        for (; x + 1 < in.width; x += 2) {
            dst[x] = std::min(float(src[x]) * evenScale, limit);
            dst[x + 1] = std::min(float(src[x + 1]) * oddScale, limit);
        }
        if (x < in.width) dst[x] = std::min(float(src[x]) * evenScale, limit);
    }
}

} // namespace dc120::DC120_KERNELS
