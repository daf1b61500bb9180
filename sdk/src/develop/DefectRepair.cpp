#include "develop/DefectRepair.h"

#include "develop/Kernels.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dc120 {
namespace {

// Same-colour neighbours: the eight samples two steps away along rows,
// columns and diagonals (two steps keep the filter colour for every colour).
constexpr std::array<std::array<int, 2>, 8> kNeighbours{{
    {-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}};

uint16_t Replacement(std::array<int, 8> v)
{
    std::nth_element(v.begin(), v.begin() + 4, v.end());
    const int upper = v[4];
    const int lower = *std::max_element(v.begin(), v.begin() + 4);
    return uint16_t((upper + lower + 1) / 2);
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
    const KernelTable &kernels = Kernels();
    for (int y = std::max(rowBegin, 2); y < std::min(rowEnd, in.height - 2); ++y) {
        // Vectorised passes find the candidates, the rare ones found are
        // then repaired one by one.
        const uint16_t *c = in.samples.data() + size_t(y) * size_t(w);
        if (!kernels.anyDefectAlongRow(c, w, margin) ||
            !kernels.flagDefects(c - 2 * size_t(w), c, c + 2 * size_t(w), flagged.data(), w, margin))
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
