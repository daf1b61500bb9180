#include "develop/DefectRepair.h"

#include "develop/KernelIsa.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dc120 {
namespace {

// Same-colour neighbours: the eight samples two steps away along rows,
// columns and diagonals (two steps keep the filter colour for every colour).
constexpr std::array<std::array<int, 2>, 8> kNeighbours{{
    {-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}};

int Reflect(int v, int size)
{
    // Mirror by whole filter periods so the neighbour keeps the same colour.
    while (v < 0) v += 2;
    while (v >= size) v -= 2;
    return v;
}

// The margin a sample must clear: an eighth of full scale plus half the
// neighbour level, so a defect must be clearly isolated in shadows and
// stand out strongly in bright areas where noise and texture are larger.
inline bool IsHot(int centre, int hi, int margin) { return centre > hi + margin + hi / 2; }
inline bool IsDead(int centre, int lo, int margin) { return centre + margin + centre / 2 < lo; }

uint16_t Replacement(std::array<int, 8> v)
{
    std::nth_element(v.begin(), v.begin() + 4, v.end());
    const int upper = v[4];
    const int lower = *std::max_element(v.begin(), v.begin() + 4);
    return uint16_t((upper + lower + 1) / 2);
}

std::array<int, 8> Neighbours(const CfaImage &in, int y, int x)
{
    std::array<int, 8> v{};
    for (size_t i = 0; i < kNeighbours.size(); ++i)
        v[i] = in.at(Reflect(y + kNeighbours[i][0], in.height), Reflect(x + kNeighbours[i][1], in.width));
    return v;
}

// Flags the candidates among samples [2, w - 2) of a row from the rows two
// above (u) and two below (d): a plain loop the compiler vectorises.
// Returns whether any was flagged (most rows have none).
DC120_KERNEL_BODY bool FlagRow(const uint16_t *__restrict u, const uint16_t *__restrict c,
                               const uint16_t *__restrict d, uint8_t *__restrict flagged, int w, int margin)
{
    uint8_t any = 0;
    for (int x = 2; x < w - 2; ++x) {
        const int hi = std::max(std::max(std::max(u[x - 2], u[x]), std::max(u[x + 2], c[x - 2])),
                                std::max(std::max(c[x + 2], d[x - 2]), std::max(d[x], d[x + 2])));
        const int lo = std::min(std::min(std::min(u[x - 2], u[x]), std::min(u[x + 2], c[x - 2])),
                                std::min(std::min(c[x + 2], d[x - 2]), std::min(d[x], d[x + 2])));
        flagged[x] = uint8_t(IsHot(c[x], hi, margin) | IsDead(c[x], lo, margin));
        any |= flagged[x];
    }
    return any != 0;
}

DC120_TARGET_BASELINE bool FlagRowBaseline(const uint16_t *u, const uint16_t *c, const uint16_t *d, uint8_t *flagged,
                                           int w, int margin)
{
    return FlagRow(u, c, d, flagged, w, margin);
}

DC120_TARGET_AVX2 bool FlagRowAvx2(const uint16_t *u, const uint16_t *c, const uint16_t *d, uint8_t *flagged, int w,
                                   int margin)
{
    return FlagRow(u, c, d, flagged, w, margin);
}

// Samples whose row pairs repeat (CfaImage::rowPairsRepeated) each equal
// their same-colour neighbour two rows away, so the search below could find
// nothing there. The nearest distinct rows of a sample's colour are four
// rows away: each decoded row (4i, 4i + 1) is judged against those and its
// own row two steps aside, and a defect is repaired in both copies. Rows
// within four of an edge and the two columns at either side keep their
// samples, as the search below does (there a neighbour reflects onto the
// sample itself).
void FindDefectsInRepeatedRows(const CfaImage &in, int rowBegin, int rowEnd, std::vector<SampleRepair> &repairs)
{
    const int margin = std::max(1, in.maxValue / 8);
    const int w = in.width;
    if (w < 5) return;
    std::vector<uint8_t> flagged(static_cast<size_t>(w));
    const auto flagRow = UseAvx2Kernels() ? FlagRowAvx2 : FlagRowBaseline;
    for (int y = std::max(rowBegin, 4); y < rowEnd && y + 4 < in.height; ++y) {
        if ((y & 3) >= 2) continue; // a copy, repaired with its row
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        if (!flagRow(c - 4 * size_t(w), c, c + 4 * size_t(w), flagged.data(), w, margin)) continue;
        for (int x = 2; x < w - 2; ++x) {
            if (!flagged[size_t(x)]) continue;
            const std::array<int, 8> v{in.at(y - 4, x - 2), in.at(y - 4, x), in.at(y - 4, x + 2), in.at(y, x - 2),
                                       in.at(y, x + 2),     in.at(y + 4, x - 2), in.at(y + 4, x), in.at(y + 4, x + 2)};
            const uint16_t value = Replacement(v);
            for (int copy : {y, y + 2}) repairs.push_back({uint32_t(size_t(copy) * size_t(w) + size_t(x)), value});
        }
    }
}

} // namespace

void FindDefects(const CfaImage &in, int rowBegin, int rowEnd, std::vector<SampleRepair> &repairs)
{
    if (in.rowPairsRepeated) {
        FindDefectsInRepeatedRows(in, rowBegin, rowEnd, repairs);
        return;
    }
    const int margin = std::max(1, in.maxValue / 8);
    const int w = in.width;
    std::vector<uint8_t> flagged(size_t(std::max(w, 0)));
    const auto flagRow = UseAvx2Kernels() ? FlagRowAvx2 : FlagRowBaseline;
    for (int y = rowBegin; y < rowEnd; ++y) {
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        const auto repair = [&](int x, uint16_t value) {
            repairs.push_back({uint32_t(size_t(y) * size_t(w) + size_t(x)), value});
        };
        auto check = [&](int x) {
            const auto v = Neighbours(in, y, x);
            const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            if (IsHot(c[x], *hi, margin) || IsDead(c[x], *lo, margin)) repair(x, Replacement(v));
        };
        if (y < 2 || y >= in.height - 2 || w < 5) {
            for (int x = 0; x < w; ++x) check(x);
            continue;
        }
        // Interior: a vectorised pass finds candidates; the rare ones found
        // are then repaired one by one.
        const bool anyFlagged = flagRow(c - 2 * size_t(w), c, c + 2 * size_t(w), flagged.data(), w, margin);
        for (int x : {0, 1}) check(x);
        for (int x = 2; anyFlagged && x < w - 2; ++x)
            if (flagged[size_t(x)]) {
                std::array<int, 8> v{};
                for (size_t i = 0; i < kNeighbours.size(); ++i)
                    v[i] = in.at(y + kNeighbours[i][0], x + kNeighbours[i][1]);
                repair(x, Replacement(v));
            }
        for (int x : {w - 2, w - 1}) check(x);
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
