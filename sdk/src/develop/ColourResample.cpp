#include "develop/ColourResample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dc120 {
namespace {

// One lane per row of the four rows handled together.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

struct Blocks {
    std::vector<Float4> red, green, blue; // source width each
};

inline Float4 Load4(const float *plane, size_t width, const size_t rows[4], int x)
{
    return Float4{plane[rows[0] * width + size_t(x)], plane[rows[1] * width + size_t(x)],
                  plane[rows[2] * width + size_t(x)], plane[rows[3] * width + size_t(x)]};
}

// The tone curve on four values at once: the same interpolation as
// ToneCurve::apply, the knot look-ups being the only scalar part.
inline Float4 Tone4(Float4 v, const float *knots)
{
    const Float4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
    v = v > zero ? v : zero; // also turns NaN into 0
    v = v < one ? v : one;
    const Float4 pos = v * float(ToneCurve::kKnots - 1);
    const Int4 i = __builtin_convertvector(pos, Int4);
    const Float4 t = pos - __builtin_convertvector(i, Float4);
    const Float4 lo{knots[i[0]], knots[i[1]], knots[i[2]], knots[i[3]]};
    const Float4 hi{knots[i[0] + 1], knots[i[1] + 1], knots[i[2] + 1], knots[i[3] + 1]};
    return lo + (hi - lo) * t;
}

// Rows y .. y+3 (the last repeated when fewer remain) in output colour.
void FillBlocks(const CameraPlanes &in, const float k[9], const float *knots, int y, int n, Blocks &b)
{
    size_t rows[4];
    for (int r = 0; r < 4; ++r) rows[r] = size_t(y - in.firstRow + std::min(r, n - 1));
    const size_t w = size_t(in.width);
    for (int x = 0; x < in.width; ++x) {
        const Float4 cr = Load4(in.red, w, rows, x), cg = Load4(in.green, w, rows, x), cb = Load4(in.blue, w, rows, x);
        b.red[size_t(x)] = Tone4(k[0] * cr + k[1] * cg + k[2] * cb, knots);
        b.green[size_t(x)] = Tone4(k[3] * cr + k[4] * cg + k[5] * cb, knots);
        b.blue[size_t(x)] = Tone4(k[6] * cr + k[7] * cg + k[8] * cb, knots);
    }
}

// Calls sink(o, red, green, blue) for every output sample of the four rows.
template <int TAPS, typename Sink>
void Filter(const Blocks &b, const ResampleKernel &kernel, Sink &&sink)
{
    const int taps = TAPS > 0 ? TAPS : kernel.taps;
    const float *w = kernel.weights.data();
    for (int o = 0; o < kernel.outSize; ++o, w += taps) {
        const size_t first = size_t(kernel.first[size_t(o)]);
        const Float4 *r = b.red.data() + first, *g = b.green.data() + first, *bl = b.blue.data() + first;
        Float4 ar = r[0] * w[0], ag = g[0] * w[0], ab = bl[0] * w[0];
        for (int t = 1; t < taps; ++t) {
            ar += r[t] * w[t];
            ag += g[t] * w[t];
            ab += bl[t] * w[t];
        }
        sink(o, ar, ag, ab);
    }
}

template <typename Sink>
void Run(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone, const ResampleKernel &kernel,
         int rowBegin, int rowEnd, Sink &&sink)
{
    float k[9];
    for (int i = 0; i < 9; ++i) k[i] = float(matrix[size_t(i)]);
    Blocks blocks;
    blocks.red.resize(size_t(in.width));
    blocks.green.resize(size_t(in.width));
    blocks.blue.resize(size_t(in.width));
    for (int y = rowBegin; y < rowEnd; y += 4) {
        const int n = std::min(4, rowEnd - y);
        FillBlocks(in, k, tone.knots(), y, n, blocks);
        auto rowSink = [&](int o, Float4 r, Float4 g, Float4 b) { sink(y, n, o, r, g, b); };
        switch (kernel.taps) {
        case 7: Filter<7>(blocks, kernel, rowSink); break;
        case 9: Filter<9>(blocks, kernel, rowSink); break;
        default: Filter<0>(blocks, kernel, rowSink); break;
        }
    }
}

inline Int4 To8(Float4 v)
{
    const Float4 zero{0, 0, 0, 0}, top{255, 255, 255, 255};
    v = v * 255.0f + 0.5f;
    v = v > zero ? v : zero;
    v = v < top ? v : top;
    return __builtin_convertvector(v, Int4);
}

} // namespace

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd)
{
    Run(in, matrix, tone, kernel, rowBegin, rowEnd, [&](int y, int n, int o, Float4 r, Float4 g, Float4 b) {
        const Int4 ri = To8(r), gi = To8(g), bi = To8(b);
        for (int row = 0; row < n; ++row) {
            uint8_t *p = out.row(y + row) + size_t(o) * 3;
            p[0] = uint8_t(ri[row]);
            p[1] = uint8_t(gi[row]);
            p[2] = uint8_t(bi[row]);
        }
    });
}

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd)
{
    Run(in, matrix, tone, kernel, rowBegin, rowEnd, [&](int y, int n, int o, Float4 r, Float4 g, Float4 b) {
        for (int row = 0; row < n; ++row) {
            out.row(0, y + row)[o] = r[row];
            out.row(1, y + row)[o] = g[row];
            out.row(2, y + row)[o] = b[row];
        }
    });
}

} // namespace dc120
