#include "develop/Resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dc120 {
namespace {

constexpr double kLobes = 3.0;

double Sinc(double x)
{
    if (std::fabs(x) < 1e-9) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double Lanczos(double x) { return std::fabs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0; }

} // namespace

ResampleKernel MakeLanczosKernel(int inSize, int outSize)
{
    ResampleKernel k;
    k.inSize = inSize;
    k.outSize = outSize;
    if (inSize <= 0 || outSize <= 0) return k;
    const double scale = double(outSize) / double(inSize);
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0; // kernel width in source samples per lobe
    const double support = kLobes * stretch;
    k.taps = std::min(inSize, int(std::ceil(support)) * 2 + 1);
    k.first.resize(size_t(outSize));
    k.weights.assign(size_t(outSize) * size_t(k.taps), 0.0f);
    std::vector<double> w(size_t(k.taps));
    for (int o = 0; o < outSize; ++o) {
        const double centre = (o + 0.5) / scale - 0.5;
        int first = int(std::floor(centre - support)) + 1;
        first = std::clamp(first, 0, inSize - k.taps);
        double sum = 0;
        for (int t = 0; t < k.taps; ++t) {
            w[size_t(t)] = Lanczos((first + t - centre) / stretch);
            sum += w[size_t(t)];
        }
        k.first[size_t(o)] = first;
        for (int t = 0; t < k.taps; ++t)
            k.weights[size_t(o) * size_t(k.taps) + size_t(t)] = float(sum != 0 ? w[size_t(t)] / sum : 0.0);
    }
    return k;
}

void ResampleRows(const PlanarImage &in, const ResampleKernel &k, PlanarImage &out, int rowBegin, int rowEnd)
{
    for (int c = 0; c < 3; ++c)
        for (int y = rowBegin; y < rowEnd; ++y) {
            const float *src = in.row(c, y);
            float *dst = out.row(c, y);
            for (int o = 0; o < k.outSize; ++o) {
                const float *s = src + k.first[size_t(o)];
                const float *w = k.weights.data() + size_t(o) * size_t(k.taps);
                float acc = 0;
                for (int t = 0; t < k.taps; ++t) acc += s[t] * w[t];
                dst[o] = acc;
            }
        }
}

void ResampleColumns(const PlanarImage &in, const ResampleKernel &k, PlanarImage &out, int rowBegin, int rowEnd)
{
    for (int c = 0; c < 3; ++c)
        for (int o = rowBegin; o < rowEnd; ++o) {
            float *dst = out.row(c, o);
            const float *w = k.weights.data() + size_t(o) * size_t(k.taps);
            const int first = k.first[size_t(o)];
            std::fill(dst, dst + out.width, 0.0f);
            for (int t = 0; t < k.taps; ++t) {
                const float *src = in.row(c, first + t);
                const float wt = w[t];
                for (int x = 0; x < out.width; ++x) dst[x] += src[x] * wt;
            }
        }
}

PlanarImage Resample(const PlanarImage &in, int width, int height)
{
    const ResampleKernel kx = MakeLanczosKernel(in.width, width);
    PlanarImage wide(width, in.height);
    ResampleRows(in, kx, wide, 0, in.height);
    if (height == in.height) return wide;
    const ResampleKernel ky = MakeLanczosKernel(in.height, height);
    PlanarImage out(width, height);
    ResampleColumns(wide, ky, out, 0, height);
    return out;
}

} // namespace dc120
