// The colour and row resampling pass (ColourResample.h), one body over the
// number of rows handled together, one row per lane of a GCC vector: four
// in the baseline compilation (SSE2 registers), eight in the AVX2 one.
#include "develop/kernels/KernelSet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace dc120::DC120_KERNELS {
namespace {

// The lanes of this compilation.
using Floats = float __attribute__((vector_size(kVectorBytes)));

// Exactly a > b ? a : b and a < b ? a : b (a NaN in a gives b): one max or
// min instruction each, where GCC 12 makes of the generic form a compare
// and a blend (an eighth more instructions in the pass).
[[gnu::always_inline]] inline Floats Max(Floats a, Floats b)
{
#if defined(__AVX2__)
    return Floats(_mm256_max_ps(__m256(a), __m256(b)));
#elif defined(__SSE__)
    return Floats(_mm_max_ps(__m128(a), __m128(b)));
#else
    return a > b ? a : b;
#endif
}

[[gnu::always_inline]] inline Floats Min(Floats a, Floats b)
{
#if defined(__AVX2__)
    return Floats(_mm256_min_ps(__m256(a), __m256(b)));
#elif defined(__SSE__)
    return Floats(_mm_min_ps(__m128(a), __m128(b)));
#else
    return a < b ? a : b;
#endif
}

// What differs with the lane count: the vector types, the transpose of an
// N x N block, the fetch of the tone curve's knots and the packing of
// pixels.
template <int N>
struct Lanes;

// lo = knots[i], hi = knots[i + 1], lane by lane.
template <typename F, typename I, size_t... Lane>
[[gnu::always_inline]] inline void KnotsByLane(const float *knots, const I &i, F &lo, F &hi,
                                               std::index_sequence<Lane...>)
{
    int32_t at[sizeof...(Lane)];
    std::memcpy(at, &i, sizeof at);
    lo = F{knots[at[Lane]]...};
    hi = F{knots[at[Lane] + 1]...};
}

template <>
struct Lanes<4> {
    using F = float __attribute__((vector_size(16)));
    using I = int32_t __attribute__((vector_size(16)));

    // v[r][c] becomes v[c][r]: data movement only.
    template <typename V>
    [[gnu::always_inline]] static void Transpose(V v[4])
    {
        const V t0 = __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5),
                t1 = __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
        const V t2 = __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5),
                t3 = __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
        v[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        v[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        v[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        v[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }

    [[gnu::always_inline]] static void Knots(const float *knots, const I &i, F &lo, F &hi)
    {
        KnotsByLane(knots, i, lo, hi, std::make_index_sequence<4>());
    }

    // Four pixels, one per 32-bit lane (red in the low byte), as 12 bytes
    // at dst, and kPackSpill bytes of no meaning after them. Two pixels'
    // six bytes in each 64-bit lane, stored eight bytes at a time (SSE2
    // has no byte shuffle).
    static constexpr int kPackSpill = 2;
    [[gnu::always_inline]] static void PackPixels(I pixels, uint8_t *dst)
    {
        using Pairs = uint64_t __attribute__((vector_size(16)));
        Pairs q = (Pairs)pixels; // the same bits
        q = (q & 0xFFFFFF) | ((q >> 8) & 0xFFFFFF000000);
        const uint64_t low = q[0], high = q[1]; // clang takes no address of a vector element
        std::memcpy(dst, &low, 8);
        std::memcpy(dst + 6, &high, 8);
    }

};

#if defined(__AVX2__)
template <>
struct Lanes<8> {
    using F = float __attribute__((vector_size(32)));
    using I = int32_t __attribute__((vector_size(32)));

    // Unpacks within each 128-bit half, then an exchange of halves: the
    // shuffles AVX does in one instruction each.
    template <typename V>
    [[gnu::always_inline]] static void Transpose(V v[8])
    {
        V t[8], s[8];
#pragma GCC unroll 8
        for (int i = 0; i < 8; i += 2) {
            t[i] = __builtin_shufflevector(v[i], v[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);       // columns 0 1 | 4 5
            t[i + 1] = __builtin_shufflevector(v[i], v[i + 1], 2, 10, 3, 11, 6, 14, 7, 15); // columns 2 3 | 6 7
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; i += 4) {
            s[i] = __builtin_shufflevector(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);           // column 0 | 4
            s[i + 1] = __builtin_shufflevector(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);     // column 1 | 5
            s[i + 2] = __builtin_shufflevector(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);   // column 2 | 6
            s[i + 3] = __builtin_shufflevector(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15); // column 3 | 7
        }
#pragma GCC unroll 8
        for (int i = 0; i < 4; ++i) {
            v[i] = __builtin_shufflevector(s[i], s[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
            v[i + 4] = __builtin_shufflevector(s[i], s[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
        }
    }

    // Eight pixels as 24 bytes at dst, and 4 of no meaning after them: a
    // byte shuffle packs each 128-bit half's four pixels into its first 12
    // bytes, and the halves are stored 12 bytes apart.
    static constexpr int kPackSpill = 4;
    [[gnu::always_inline]] static void PackPixels(I pixels, uint8_t *dst)
    {
        using Bytes = uint8_t __attribute__((vector_size(32)));
        const Bytes b = __builtin_shufflevector(Bytes(pixels), Bytes(pixels), 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 3,
                                                7, 11, 15, 16, 17, 18, 20, 21, 22, 24, 25, 26, 28, 29, 30, 19, 23, 27,
                                                31);
        std::memcpy(dst, &b, 16);
        std::memcpy(dst + 12, reinterpret_cast<const uint8_t *>(&b) + 16, 16);
    }

    // Each pair fetched as one 64-bit element: two gathers of four elements
    // (a third of the pass's instructions fewer than eight loads and
    // inserts). Lanes 0 1 4 5 in one gather and 2 3 6 7 in the other put
    // every pair back in its lane with one shuffle per half.
    [[gnu::always_inline]] static void Knots(const float *knots, const I &i, F &lo, F &hi)
    {
        const __m256i order = _mm256_permutevar8x32_epi32(__m256i(i), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
        const auto *pairs = reinterpret_cast<const long long *>(knots);
        const __m256 a = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(order), 4));
        const __m256 b = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(order, 1), 4));
        lo = F(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        hi = F(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
};
#endif

// Rows y .. y+N-1 of the pass (the last repeated when fewer remain) go
// through together: their camera colour, a few columns at a time, into a
// block of output colour (one lane per row), and that block, as soon as it
// holds an output sample's taps, through the row filter. The block is
// written just before it is read, so it stays in the nearest cache; the
// filtered samples are turned back into rows N at a time.
template <int N>
struct ColourPass {
    using L = Lanes<N>;
    using F = typename L::F;
    using I = typename L::I;

    struct Colour {
        F red, green, blue;
    };

    // The tone curve on N values at once: the interpolation of
    // ToneCurve::apply, the knot look-ups being the only scalar part.
    [[gnu::always_inline]] static F Tone(F v, const float *knots)
    {
        const F zero{}, one = zero + 1.0f;
        v = Min(Max(v, zero), one); // NaN becomes 0
        const F pos = v * float(ToneCurve::kKnots - 1);
        const I i = __builtin_convertvector(pos, I);
        const F t = pos - __builtin_convertvector(i, F);
        F lo, hi;
        L::Knots(knots, i, lo, hi);
        return lo + (hi - lo) * t;
    }

    [[gnu::always_inline]] static Colour ToOutput(const float k[9], const float *knots, F cr, F cg, F cb)
    {
        return {Tone(k[0] * cr + k[1] * cg + k[2] * cb, knots), Tone(k[3] * cr + k[4] * cg + k[5] * cb, knots),
                Tone(k[6] * cr + k[7] * cg + k[8] * cb, knots)};
    }

    // block[x] for x in [x0, x1): N columns at a time from plain loads
    // turned on their side, the rest lane by lane.
    [[gnu::always_inline]] static void Fill(const float *const rows[3][N], const float k[9], const float *knots, int x0,
                                            int x1, Colour *block)
    {
        int x = x0;
        for (; x + N <= x1; x += N) {
            F c[3][N];
#pragma GCC unroll 8
            for (int p = 0; p < 3; ++p) {
#pragma GCC unroll 8
                for (int r = 0; r < N; ++r) std::memcpy(&c[p][r], rows[p][r] + x, sizeof(F));
                L::Transpose(c[p]);
            }
            for (int j = 0; j < N; ++j) block[x + j] = ToOutput(k, knots, c[0][j], c[1][j], c[2][j]);
        }
        for (; x < x1; ++x) {
            float lanes[3][N];
            for (int p = 0; p < 3; ++p)
                for (int r = 0; r < N; ++r) lanes[p][r] = rows[p][r][x];
            F c[3];
            std::memcpy(c, lanes, sizeof c);
            block[x] = ToOutput(k, knots, c[0], c[1], c[2]);
        }
    }

    // Output samples o0 .. o0+count-1 of the N rows into r, g and b (lanes
    // from count on zero).
    template <int TAPS>
    [[gnu::always_inline]] static void Filter(const Colour *block, const ResampleKernel &kernel, int o0, int count,
                                              F r[N], F g[N], F b[N])
    {
        if (count == N) return FilterSamples<TAPS, N>(block, kernel, o0, N, r, g, b);
        FilterSamples<TAPS, 0>(block, kernel, o0, count, r, g, b);
        for (int j = count; j < N; ++j) r[j] = g[j] = b[j] = F{};
    }

    // COUNT, when not 0, is count known when compiling.
    template <int TAPS, int COUNT>
    [[gnu::always_inline]] static void FilterSamples(const Colour *block, const ResampleKernel &kernel, int o0,
                                                     int count, F r[N], F g[N], F b[N])
    {
        const int taps = TAPS > 0 ? TAPS : kernel.taps;
        const int n = COUNT > 0 ? COUNT : count;
        const float *w = kernel.weights.data() + size_t(o0) * size_t(taps);
        const int *first = kernel.first.data() + o0;
        for (int j = 0; j < n; ++j, w += taps) {
            const Colour *s = block + first[j];
            F ar = s[0].red * w[0], ag = s[0].green * w[0], ab = s[0].blue * w[0];
            for (int t = 1; t < taps; ++t) {
                ar += s[t].red * w[t];
                ag += s[t].green * w[t];
                ab += s[t].blue * w[t];
            }
            r[j] = ar;
            g[j] = ag;
            b[j] = ab;
        }
    }

    [[gnu::always_inline]] static I To8(F v)
    {
        const F zero{}, top = zero + 255.0f;
        v = Min(Max(v * 255.0f + 0.5f, zero), top);
        return __builtin_convertvector(v, I);
    }

    // Where the rows of a group go: row r of the group at rows[r] (8-bit
    // pixels) or planes[c][r] (floats), for the n rows that exist.
    struct Rows8 {
        uint8_t *rows[N];
        int width;
        Rows8(Rgb8Image &out, int y, int n) : width(out.width)
        {
            for (int r = 0; r < n; ++r) rows[r] = out.row(y + r);
        }
    };
    struct RowsFloat {
        float *planes[3][N];
        RowsFloat(PlanarImage &out, int y, int n)
        {
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < n; ++r) planes[c][r] = out.row(c, y + r);
        }
    };
    static Rows8 RowsOf(Rgb8Image &out, int y, int n) { return {out, y, n}; }
    static RowsFloat RowsOf(PlanarImage &out, int y, int n) { return {out, y, n}; }

    // Writes the samples o0 .. o0+count-1 of the group's n rows (r[j], g[j]
    // and b[j] hold sample o0+j of every row) as 8-bit pixels.
    [[gnu::always_inline]] static void Store(const Rows8 &out, int n, int o0, int count, F r[N], F g[N], F b[N])
    {
        // Red, green and blue bytes of a pixel in one 32-bit lane, N pixels
        // of a row in one vector after the transpose.
        I pixels[N];
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j) pixels[j] = To8(r[j]) | (To8(g[j]) << 8) | (To8(b[j]) << 16);
        L::Transpose(pixels);
        if (count == N && (o0 + N) * 3 + L::kPackSpill <= out.width * 3) {
            if (n == N) {
#pragma GCC unroll 8
                for (int row = 0; row < N; ++row) L::PackPixels(pixels[row], out.rows[row] + size_t(o0) * 3);
            } else {
                for (int row = 0; row < n; ++row) L::PackPixels(pixels[row], out.rows[row] + size_t(o0) * 3);
            }
            return;
        }
        for (int row = 0; row < n; ++row)
            for (int j = 0; j < count; ++j) {
                const uint32_t pixel = uint32_t(pixels[row][j]);
                std::memcpy(out.rows[row] + size_t(o0 + j) * 3, &pixel, 3);
            }
    }

    // The same as floats.
    [[gnu::always_inline]] static void Store(const RowsFloat &out, int n, int o0, int count, F r[N], F g[N], F b[N])
    {
        F *planes[3] = {r, g, b};
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            L::Transpose(planes[c]);
            if (count == N && n == N) {
#pragma GCC unroll 8
                for (int row = 0; row < N; ++row) std::memcpy(out.planes[c][row] + o0, &planes[c][row], sizeof(F));
            } else {
                for (int row = 0; row < n; ++row)
                    std::memcpy(out.planes[c][row] + o0, &planes[c][row], size_t(count) * sizeof(float));
            }
        }
    }

    template <int TAPS, typename Out>
    [[gnu::always_inline]] static void Rows(const CameraPlanes &in, const float k[9], const float *knots,
                                            const ResampleKernel &kernel, Out &out, int rowBegin, int rowEnd)
    {
        const std::unique_ptr<Colour[]> block(new Colour[size_t(in.width)]);
        const float *planes[3] = {in.red, in.green, in.blue};
        for (int y = rowBegin; y < rowEnd; y += N) {
            const int n = std::min(N, rowEnd - y);
            const float *rows[3][N];
            for (int p = 0; p < 3; ++p)
                for (int r = 0; r < N; ++r)
                    rows[p][r] = planes[p] + size_t(y - in.firstRow + std::min(r, n - 1)) * size_t(in.width);
            const auto target = RowsOf(out, y, n);
            int filled = 0;
            for (int o0 = 0; o0 < kernel.outSize; o0 += N) {
                const int count = std::min(N, kernel.outSize - o0);
                const int needed = kernel.first[size_t(o0 + count - 1)] + kernel.taps;
                if (needed > filled) {
                    const int upTo = std::min(in.width, (needed + N - 1) / N * N);
                    Fill(rows, k, knots, filled, upTo, block.get());
                    filled = upTo;
                }
                F r[N], g[N], b[N];
                Filter<TAPS>(block.get(), kernel, o0, count, r, g, b);
                Store(target, n, o0, count, r, g, b);
            }
        }
    }
};

constexpr int kRowsTogether = kVectorBytes / int(sizeof(float));

template <typename Out>
void Run(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone, const ResampleKernel &kernel,
         Out &out, int rowBegin, int rowEnd)
{
    if (rowBegin >= rowEnd || in.width <= 0 || kernel.outSize <= 0 || kernel.taps <= 0) return;
    float k[9];
    for (int i = 0; i < 9; ++i) k[i] = float(matrix[size_t(i)]);
    using Pass = ColourPass<kRowsTogether>;
    switch (kernel.taps) {
    case 7: Pass::Rows<7>(in, k, tone.knots(), kernel, out, rowBegin, rowEnd); break;
    case 9: Pass::Rows<9>(in, k, tone.knots(), kernel, out, rowBegin, rowEnd); break;
    default: Pass::Rows<0>(in, k, tone.knots(), kernel, out, rowBegin, rowEnd); break;
    }
}

} // namespace

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd)
{
    Run(in, matrix, tone, kernel, out, rowBegin, rowEnd);
}

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd)
{
    Run(in, matrix, tone, kernel, out, rowBegin, rowEnd);
}

} // namespace dc120::DC120_KERNELS
