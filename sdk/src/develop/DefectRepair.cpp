#include "develop/DefectRepair.h"

#include "develop/KernelIsa.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace dc120 {
namespace {

// Same-colour neighbours: the eight samples two steps away along rows,
// columns and diagonals (two steps keep the filter colour for every colour).
constexpr std::array<std::array<int, 2>, 8> kNeighbours{{
    {-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}};

// The margin a sample must clear: an eighth of full scale plus half the
// neighbour level, so a defect must be clearly isolated in shadows and
// stand out strongly in bright areas where noise and texture are larger.
// Sixteen samples at a time in 16-bit lanes, and without a sum that could
// pass 65535: centre > hi + margin + hi / 2 is centre - margin - hi > hi / 2,
// where a difference that would fall below zero stops at zero (no hot
// sample then: it must clear hi + margin); the dead test likewise. The same
// tests one sample at a time finish each row.
using Lanes = uint16_t __attribute__((vector_size(32)));
// The baseline variant takes these 32-byte vectors as pairs of SSE2
// registers; every function passing one is inlined, so the calling
// convention GCC warns about (such vectors passed without AVX) is never used.
#pragma GCC diagnostic ignored "-Wpsabi"

template <typename T>
[[gnu::always_inline]] inline T Lesser(T a, T b) { return a < b ? a : b; }
template <typename T>
[[gnu::always_inline]] inline T Greater(T a, T b) { return a > b ? a : b; }
template <typename T>
[[gnu::always_inline]] inline T LessOrZero(T a, T b) { return T(a - Lesser(a, b)); }

// Non-zero (all bits, in vectors) where centre is hot or dead.
template <typename T>
[[gnu::always_inline]] inline T Defective(T centre, T hi, T lo, T margin)
{
    const T hot = T(LessOrZero(LessOrZero(centre, margin), hi) > T(hi >> 1));
    const T dead = T(LessOrZero(LessOrZero(lo, centre), margin) > T(centre >> 1));
    return T(hot | dead);
}

[[gnu::always_inline]] inline Lanes Load(const uint16_t *p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

constexpr int kLanes = int(sizeof(Lanes) / sizeof(uint16_t));

uint16_t Replacement(std::array<int, 8> v)
{
    std::nth_element(v.begin(), v.begin() + 4, v.end());
    const int upper = v[4];
    const int lower = *std::max_element(v.begin(), v.begin() + 4);
    return uint16_t((upper + lower + 1) / 2);
}

// Whether any of samples [2, w - 2) of a row stands out from its two
// neighbours along the row alone: a sample that stands out from all eight
// stands out from these two (the tests only grow easier to meet as hi
// falls and lo rises), so a row with none has no defect. Reads one row
// where FlagRow reads three, and most rows have none.
DC120_KERNEL_BODY bool AnyAlongRow(const uint16_t *__restrict c, int w, uint16_t margin)
{
    Lanes any{};
    int x = 2;
    for (; x + kLanes <= w - 2; x += kLanes) {
        const Lanes left = Load(c + x - 2), right = Load(c + x + 2);
        any |= Defective(Load(c + x), Greater(left, right), Lesser(left, right), Lanes{} + margin);
    }
    uint16_t rest = 0;
    for (; x < w - 2; ++x)
        rest |= Defective<uint16_t>(c[x], std::max(c[x - 2], c[x + 2]), std::min(c[x - 2], c[x + 2]), margin);
    for (int i = 0; i < kLanes; ++i) rest |= any[i];
    return rest != 0;
}

DC120_TARGET_BASELINE bool AnyAlongRowBaseline(const uint16_t *c, int w, uint16_t margin)
{
    return AnyAlongRow(c, w, margin);
}

DC120_TARGET_AVX2 bool AnyAlongRowAvx2(const uint16_t *c, int w, uint16_t margin)
{
    return AnyAlongRow(c, w, margin);
}

// Flags (non-zero) the defective samples among [2, w - 2) of a row, judged
// with the rows two above (u) and two below (d); returns whether any was
// flagged.
DC120_KERNEL_BODY bool FlagRow(const uint16_t *__restrict u, const uint16_t *__restrict c,
                               const uint16_t *__restrict d, uint16_t *__restrict flagged, int w, uint16_t margin)
{
    Lanes any{};
    int x = 2;
    for (; x + kLanes <= w - 2; x += kLanes) {
        const Lanes v[8] = {Load(u + x - 2), Load(u + x),     Load(u + x + 2), Load(c + x - 2),
                            Load(c + x + 2), Load(d + x - 2), Load(d + x),     Load(d + x + 2)};
        const Lanes hi = Greater(Greater(Greater(v[0], v[1]), Greater(v[2], v[3])),
                                 Greater(Greater(v[4], v[5]), Greater(v[6], v[7])));
        const Lanes lo = Lesser(Lesser(Lesser(v[0], v[1]), Lesser(v[2], v[3])),
                                Lesser(Lesser(v[4], v[5]), Lesser(v[6], v[7])));
        const Lanes flags = Defective(Load(c + x), hi, lo, Lanes{} + margin);
        std::memcpy(flagged + x, &flags, sizeof flags);
        any |= flags;
    }
    uint16_t rest = 0;
    for (; x < w - 2; ++x) {
        const uint16_t hi = std::max({u[x - 2], u[x], u[x + 2], c[x - 2], c[x + 2], d[x - 2], d[x], d[x + 2]});
        const uint16_t lo = std::min({u[x - 2], u[x], u[x + 2], c[x - 2], c[x + 2], d[x - 2], d[x], d[x + 2]});
        flagged[x] = Defective<uint16_t>(c[x], hi, lo, margin);
        rest |= flagged[x];
    }
    for (int i = 0; i < kLanes; ++i) rest |= any[i];
    return rest != 0;
}

DC120_TARGET_BASELINE bool FlagRowBaseline(const uint16_t *u, const uint16_t *c, const uint16_t *d,
                                           uint16_t *flagged, int w, uint16_t margin)
{
    return FlagRow(u, c, d, flagged, w, margin);
}

DC120_TARGET_AVX2 bool FlagRowAvx2(const uint16_t *u, const uint16_t *c, const uint16_t *d, uint16_t *flagged, int w,
                                   uint16_t margin)
{
    return FlagRow(u, c, d, flagged, w, margin);
}

} // namespace

void FindDefects(const CfaImage &in, int rowBegin, int rowEnd, std::vector<SampleRepair> &repairs)
{
    // Samples within two of an edge keep their values: mirrored by whole
    // filter periods, one of their neighbours is the sample itself, which
    // it can neither stand above nor fall below.
    const auto margin = uint16_t(std::clamp(in.maxValue / 8, 1, 0xFFFF));
    const int w = in.width;
    if (w < 5) return;
    std::vector<uint16_t> flagged(static_cast<size_t>(w));
    const bool avx2 = UseAvx2Kernels();
    const auto anyAlongRow = avx2 ? AnyAlongRowAvx2 : AnyAlongRowBaseline;
    const auto flagRow = avx2 ? FlagRowAvx2 : FlagRowBaseline;
    for (int y = std::max(rowBegin, 2); y < std::min(rowEnd, in.height - 2); ++y) {
        // Vectorised passes find the candidates, the rare ones found are
        // then repaired one by one.
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        if (!anyAlongRow(c, w, margin) || !flagRow(c - 2 * size_t(w), c, c + 2 * size_t(w), flagged.data(), w, margin))
            continue;
        for (int x = 2; x < w - 2; ++x)
            if (flagged[size_t(x)]) {
                std::array<int, 8> v{};
                for (size_t i = 0; i < kNeighbours.size(); ++i)
                    v[i] = in.at(y + kNeighbours[i][0], x + kNeighbours[i][1]);
                repairs.push_back({uint32_t(size_t(y) * size_t(w) + size_t(x)), Replacement(v)});
            }
    }
}

void ApplyRepairs(CfaImage &image, const std::vector<SampleRepair> &repairs)
{
    for (const SampleRepair &r : repairs)
        if (r.index < image.samples.size()) image.samples[r.index] = r.value;
}

int RepairDefects(CfaImage &image)
{
    std::vector<SampleRepair> repairs;
    FindDefects(image, 0, image.height, repairs);
    ApplyRepairs(image, repairs);
    return int(repairs.size());
}

} // namespace dc120
