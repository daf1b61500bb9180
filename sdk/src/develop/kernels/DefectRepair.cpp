// The vector passes of the defect search (DefectRepair.h), sixteen-bit
// lanes a vector at a time. The margin a sample must clear is an eighth of
// full scale plus half the neighbour level, so a defect must be clearly
// isolated in shadows and stand out strongly in bright areas where noise
// and texture are larger. It is tested without a sum that could pass
// 65535: centre > hi + margin + hi / 2 is centre - margin - hi > hi / 2,
// where a difference that would fall below zero stops at zero (no hot
// sample then: it must clear hi + margin); the dead test likewise. The same
// tests one sample at a time finish each row.
#include "develop/kernels/KernelSet.h"

#include <algorithm>
#include <cstring>

namespace dc120::DC120_KERNELS {
namespace {

using Lanes = uint16_t __attribute__((vector_size(kVectorBytes)));
constexpr int kLanes = int(sizeof(Lanes) / sizeof(uint16_t));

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

} // namespace

// A sample that stands out from all eight neighbours stands out from these
// two (the tests only grow easier to meet as hi falls and lo rises), so a
// row with none has no defect. Reads one row where FlagDefects reads three,
// and most rows have none.
bool AnyDefectAlongRow(const uint16_t *__restrict c, int w, uint16_t margin)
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

bool FlagDefects(const uint16_t *__restrict u, const uint16_t *__restrict c, const uint16_t *__restrict d,
                 uint16_t *__restrict flagged, int w, uint16_t margin)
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

} // namespace dc120::DC120_KERNELS
