#include "develop/Resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dc120 {
namespace {

constexpr double kLobes = 3.0;

// sin(pi x) / (pi x) from its sine, 1 at x = 0.
inline double SincOf(double sine, double x)
{
    return std::fabs(x) < 1e-9 ? 1.0 : sine / (std::numbers::pi * x);
}

// Lanczos weights at x0, x0 + step, x0 + 2 step, ... into w: the sines of
// the taps follow from the first one by turning through a fixed angle
// (four sine or cosine calls per output sample instead of two per tap).
void LanczosRun(double x0, double step, std::vector<double> &w)
{
    const double pi = std::numbers::pi;
    double s1 = std::sin(pi * x0), c1 = std::cos(pi * x0);                   // sin(pi x)
    double s3 = std::sin(pi * x0 / kLobes), c3 = std::cos(pi * x0 / kLobes); // sin(pi x / lobes)
    const double ds1 = std::sin(pi * step), dc1 = std::cos(pi * step);
    const double ds3 = std::sin(pi * step / kLobes), dc3 = std::cos(pi * step / kLobes);
    for (size_t t = 0; t < w.size(); ++t) {
        const double x = x0 + double(t) * step;
        w[t] = std::fabs(x) < kLobes ? SincOf(s1, x) * SincOf(s3, x / kLobes) : 0.0;
        const double n1 = s1 * dc1 + c1 * ds1, n3 = s3 * dc3 + c3 * ds3;
        c1 = c1 * dc1 - s1 * ds1;
        c3 = c3 * dc3 - s3 * ds3;
        s1 = n1;
        s3 = n3;
    }
}

inline uint8_t To8(float v) { return uint8_t(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// Four rows are filtered together: their samples are interleaved so one
// vector operation handles the same position of all four (the weights are
// the same for every row).
using Float4 = float __attribute__((vector_size(16)));

template <int TAPS>
void FilterFourRows(const Float4 *block, const ResampleKernel &k, Float4 *out)
{
    const int taps = TAPS > 0 ? TAPS : k.taps;
    const float *w = k.weights.data();
    for (int o = 0; o < k.outSize; ++o, w += taps) {
        const Float4 *s = block + k.first[size_t(o)];
        Float4 acc = s[0] * w[0];
        for (int t = 1; t < taps; ++t) acc += s[t] * w[t];
        out[o] = acc;
    }
}

// Calls sink(row, x, value) for rows [rowBegin, rowEnd) of plane c.
template <typename Sink>
void FilterRows(const PlanarImage &in, const ResampleKernel &k, int rowBegin, int rowEnd, Sink sink)
{
    std::vector<Float4> block(size_t(in.width)), out(size_t(k.outSize));
    for (int c = 0; c < 3; ++c)
        for (int y = rowBegin; y < rowEnd; y += 4) {
            const int n = std::min(4, rowEnd - y);
            const float *rows[4];
            for (int r = 0; r < 4; ++r) rows[r] = in.row(c, y + std::min(r, n - 1));
            for (int x = 0; x < in.width; ++x) block[size_t(x)] = Float4{rows[0][x], rows[1][x], rows[2][x], rows[3][x]};
            switch (k.taps) {
            case 7: FilterFourRows<7>(block.data(), k, out.data()); break;
            case 9: FilterFourRows<9>(block.data(), k, out.data()); break;
            default: FilterFourRows<0>(block.data(), k, out.data()); break;
            }
            for (int r = 0; r < n; ++r)
                for (int x = 0; x < k.outSize; ++x) sink(c, y + r, x, out[size_t(x)][r]);
        }
}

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
        LanczosRun((first - centre) / stretch, 1.0 / stretch, w);
        double sum = 0;
        for (double v : w) sum += v;
        k.first[size_t(o)] = first;
        for (int t = 0; t < k.taps; ++t)
            k.weights[size_t(o) * size_t(k.taps) + size_t(t)] = float(sum != 0 ? w[size_t(t)] / sum : 0.0);
    }
    return k;
}

void ResampleRows(const PlanarImage &in, const ResampleKernel &k, PlanarImage &out, int rowBegin, int rowEnd)
{
    FilterRows(in, k, rowBegin, rowEnd, [&](int c, int y, int x, float v) { out.row(c, y)[x] = v; });
}

void ResampleRows(const PlanarImage &in, const ResampleKernel &k, Rgb8Image &out, int rowBegin, int rowEnd)
{
    FilterRows(in, k, rowBegin, rowEnd, [&](int c, int y, int x, float v) { out.row(y)[x * 3 + c] = To8(v); });
}

PlanarImage Resample(const PlanarImage &in, int width, int height)
{
    const ResampleKernel kx = MakeLanczosKernel(in.width, width);
    PlanarImage wide(width, in.height);
    ResampleRows(in, kx, wide, 0, in.height);
    if (height == in.height) return wide;
    // Columns through the row pass of the transposed picture keeps floats.
    PlanarImage turned(wide.height, wide.width);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < wide.height; ++y)
            for (int x = 0; x < wide.width; ++x) turned.row(c, x)[y] = wide.row(c, y)[x];
    const ResampleKernel ky = MakeLanczosKernel(in.height, height);
    PlanarImage tall(height, width);
    ResampleRows(turned, ky, tall, 0, width);
    PlanarImage out(width, height);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.row(c, y)[x] = tall.row(c, x)[y];
    return out;
}

} // namespace dc120
