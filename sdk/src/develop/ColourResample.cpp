#include "develop/ColourResample.h"

#include "develop/KernelIsa.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if DC120_AVX2_VARIANTS
#include <immintrin.h>
#endif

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

#if DC120_AVX2_VARIANTS
// The AVX2 variant: eight rows at a time, one per lane of a 256-bit vector,
// with the tone curve's knots and the camera samples fetched by gathers.
// Every lane computes exactly what the four-lane code computes for its row.
namespace avx2 {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = int32_t __attribute__((vector_size(32)));
#define DC120_AVX2_INLINE [[gnu::always_inline, gnu::target("avx2")]] inline
#define DC120_AVX2_LAMBDA __attribute__((always_inline, target("avx2")))

DC120_AVX2_INLINE Float8 Gather(const float *base, Int8 index)
{
    return Float8(_mm256_i32gather_ps(base, __m256i(index), 4));
}

// lo = base[index], hi = base[index + 1]: each pair fetched as one 64-bit
// element, so two gathers of four elements instead of two of eight.
DC120_AVX2_INLINE void GatherPairs(const float *base, Int8 index, Float8 &lo, Float8 &hi)
{
    // Lanes 0 1 4 5 in one gather and 2 3 6 7 in the other put every pair
    // back in its lane with one shuffle per 128-bit half.
    const __m256i order = _mm256_permutevar8x32_epi32(__m256i(index), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
    const auto *pairs = reinterpret_cast<const long long *>(base);
    const __m256 a = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(order), 4));
    const __m256 b = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(order, 1), 4));
    lo = Float8(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    hi = Float8(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

DC120_AVX2_INLINE Float8 Tone8(Float8 v, const float *knots)
{
    const Float8 zero{}, one = zero + 1.0f;
    v = v > zero ? v : zero; // also turns NaN into 0
    v = v < one ? v : one;
    const Float8 pos = v * float(ToneCurve::kKnots - 1);
    const Int8 i = __builtin_convertvector(pos, Int8);
    const Float8 t = pos - __builtin_convertvector(i, Float8);
    Float8 lo, hi;
    GatherPairs(knots, i, lo, hi);
    return lo + (hi - lo) * t;
}

// An 8 x 8 block of 32-bit lanes transposed in place: data movement only.
DC120_AVX2_INLINE void Transpose8(__m256 r[8])
{
    __m256 t[8], s[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = _mm256_unpacklo_ps(r[i], r[i + 1]);     // columns 0 1 | 4 5 of rows i, i+1
        t[i + 1] = _mm256_unpackhi_ps(r[i], r[i + 1]); // columns 2 3 | 6 7
    }
    for (int i = 0; i < 8; i += 4) {
        s[i] = _mm256_shuffle_ps(t[i], t[i + 2], _MM_SHUFFLE(1, 0, 1, 0));         // column 0 | 4 of four rows
        s[i + 1] = _mm256_shuffle_ps(t[i], t[i + 2], _MM_SHUFFLE(3, 2, 3, 2));     // column 1 | 5
        s[i + 2] = _mm256_shuffle_ps(t[i + 1], t[i + 3], _MM_SHUFFLE(1, 0, 1, 0)); // column 2 | 6
        s[i + 3] = _mm256_shuffle_ps(t[i + 1], t[i + 3], _MM_SHUFFLE(3, 2, 3, 2)); // column 3 | 7
    }
    for (int i = 0; i < 4; ++i) {
        r[i] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x20);
        r[i + 4] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x31);
    }
}

// Eight floats of each of eight rows from column x on, turned into eight
// vectors of the rows' samples at one column each.
DC120_AVX2_INLINE void LoadColumns8(const float *const rows[8], int x, Float8 out[8])
{
    __m256 r[8];
    for (int i = 0; i < 8; ++i) r[i] = _mm256_loadu_ps(rows[i] + x);
    Transpose8(r);
    for (int i = 0; i < 8; ++i) out[i] = Float8(r[i]);
}

DC120_AVX2_INLINE void ToOutput(const float k[9], const float *knots, Float8 cr, Float8 cg, Float8 cb, Float8 &red,
                                Float8 &green, Float8 &blue)
{
    red = Tone8(k[0] * cr + k[1] * cg + k[2] * cb, knots);
    green = Tone8(k[3] * cr + k[4] * cg + k[5] * cb, knots);
    blue = Tone8(k[6] * cr + k[7] * cg + k[8] * cb, knots);
}

// Rows y .. y+7 (the last repeated when fewer remain) in output colour:
// eight positions at a time from plain loads, the rest gathered.
DC120_AVX2_INLINE void FillBlocks8(const CameraPlanes &in, const float k[9], const float *knots, int y, int n,
                                   Float8 *red, Float8 *green, Float8 *blue)
{
    const float *rowsR[8], *rowsG[8], *rowsB[8];
    Int8 index;
    for (int r = 0; r < 8; ++r) {
        const size_t offset = size_t(y - in.firstRow + std::min(r, n - 1)) * size_t(in.width);
        rowsR[r] = in.red + offset;
        rowsG[r] = in.green + offset;
        rowsB[r] = in.blue + offset;
        index[r] = int32_t(offset);
    }
    int x = 0;
    for (; x + 8 <= in.width; x += 8) {
        Float8 cr[8], cg[8], cb[8];
        LoadColumns8(rowsR, x, cr);
        LoadColumns8(rowsG, x, cg);
        LoadColumns8(rowsB, x, cb);
        for (int j = 0; j < 8; ++j) ToOutput(k, knots, cr[j], cg[j], cb[j], red[x + j], green[x + j], blue[x + j]);
    }
    for (index += x; x < in.width; ++x, index += 1)
        ToOutput(k, knots, Gather(in.red, index), Gather(in.green, index), Gather(in.blue, index), red[x], green[x],
                 blue[x]);
}

template <int TAPS, typename Sink>
DC120_AVX2_INLINE void Filter8(const Float8 *red, const Float8 *green, const Float8 *blue, const ResampleKernel &kernel,
                               Sink &sink)
{
    const int taps = TAPS > 0 ? TAPS : kernel.taps;
    const float *w = kernel.weights.data();
    for (int o = 0; o < kernel.outSize; ++o, w += taps) {
        const size_t first = size_t(kernel.first[size_t(o)]);
        const Float8 *r = red + first, *g = green + first, *bl = blue + first;
        Float8 ar = r[0] * w[0], ag = g[0] * w[0], ab = bl[0] * w[0];
        for (int t = 1; t < taps; ++t) {
            ar += r[t] * w[t];
            ag += g[t] * w[t];
            ab += bl[t] * w[t];
        }
        sink(o, ar, ag, ab);
    }
}

template <typename Sink>
DC120_AVX2_INLINE void Run8(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                            const ResampleKernel &kernel, int rowBegin, int rowEnd, Sink &&sink)
{
    float k[9];
    for (int i = 0; i < 9; ++i) k[i] = float(matrix[size_t(i)]);
    const size_t width = size_t(in.width);
    const std::unique_ptr<Float8[]> blocks(new Float8[width * 3]);
    Float8 *red = blocks.get(), *green = red + width, *blue = green + width;
    for (int y = rowBegin; y < rowEnd; y += 8) {
        const int n = std::min(8, rowEnd - y);
        FillBlocks8(in, k, tone.knots(), y, n, red, green, blue);
        auto rowSink = [&](int o, Float8 r, Float8 g, Float8 b) DC120_AVX2_LAMBDA { sink(y, n, o, r, g, b); };
        switch (kernel.taps) {
        case 7: Filter8<7>(red, green, blue, kernel, rowSink); break;
        case 9: Filter8<9>(red, green, blue, kernel, rowSink); break;
        default: Filter8<0>(red, green, blue, kernel, rowSink); break;
        }
    }
}

DC120_AVX2_INLINE Int8 To8(Float8 v)
{
    const Float8 zero{}, top = zero + 255.0f;
    v = v * 255.0f + 0.5f;
    v = v > zero ? v : zero;
    v = v < top ? v : top;
    return __builtin_convertvector(v, Int8);
}

DC120_TARGET_AVX2 void RowsTo8(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                               const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd)
{
    const int last = kernel.outSize - 1;
    uint8_t *rows[8] = {};
    int rowsOf = -1; // the group `rows` points into
    auto sink = [&](int y, int n, int o, Float8 r, Float8 g, Float8 b) DC120_AVX2_LAMBDA {
        if (y != rowsOf) {
            for (int row = 0; row < 8; ++row) rows[row] = out.row(y + std::min(row, n - 1));
            rowsOf = y;
        }
        // Red, green and blue bytes of each row's pixel in one 32-bit lane;
        // each row takes four bytes, the fourth overwritten by the next
        // pixel's red (the row's last pixel takes exactly three).
        const Int8 pixels = To8(r) | (To8(g) << 8) | (To8(b) << 16);
        const size_t at = size_t(o) * 3;
        if (o < last && n == 8) {
            for (int row = 0; row < 8; ++row) {
                const uint32_t pixel = uint32_t(pixels[row]);
                std::memcpy(rows[row] + at, &pixel, 4);
            }
        } else {
            for (int row = 0; row < n; ++row) {
                const uint32_t pixel = uint32_t(pixels[row]);
                std::memcpy(rows[row] + at, &pixel, o < last ? 4 : 3);
            }
        }
    };
    Run8(in, matrix, tone, kernel, rowBegin, rowEnd, sink);
}

DC120_TARGET_AVX2 void RowsToFloat(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                                   const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd)
{
    auto sink = [&](int y, int n, int o, Float8 r, Float8 g, Float8 b) DC120_AVX2_LAMBDA {
        for (int row = 0; row < n; ++row) {
            out.row(0, y + row)[o] = r[row];
            out.row(1, y + row)[o] = g[row];
            out.row(2, y + row)[o] = b[row];
        }
    };
    Run8(in, matrix, tone, kernel, rowBegin, rowEnd, sink);
}

} // namespace avx2
#endif

} // namespace

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd)
{
#if DC120_AVX2_VARIANTS
    if (UseAvx2Kernels()) return avx2::RowsTo8(in, matrix, tone, kernel, out, rowBegin, rowEnd);
#endif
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
#if DC120_AVX2_VARIANTS
    if (UseAvx2Kernels()) return avx2::RowsToFloat(in, matrix, tone, kernel, out, rowBegin, rowEnd);
#endif
    Run(in, matrix, tone, kernel, rowBegin, rowEnd, [&](int y, int n, int o, Float4 r, Float4 g, Float4 b) {
        for (int row = 0; row < n; ++row) {
            out.row(0, y + row)[o] = r[row];
            out.row(1, y + row)[o] = g[row];
            out.row(2, y + row)[o] = b[row];
        }
    });
}

} // namespace dc120
