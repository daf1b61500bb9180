#include "develop/DefectRepair.h"

#include <algorithm>
#include <array>

namespace dc120 {
namespace {

// Same-colour neighbours: for every colour the samples two steps away along
// rows, columns and diagonals; green also has diagonal neighbours one step away
// which are closer, so it uses those instead of the far diagonals.
constexpr std::array<std::array<int, 2>, 8> kRedBlueNeighbours{{
    {-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}};
constexpr std::array<std::array<int, 2>, 8> kGreenNeighbours{{
    {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-2, 0}, {0, -2}, {0, 2}, {2, 0}}};

int Reflect(int v, int size, int period)
{
    // Mirror by whole filter periods so the neighbour keeps the same colour.
    while (v < 0) v += period;
    while (v >= size) v -= period;
    return v;
}

} // namespace

int RepairDefects(const CfaImage &in, CfaImage &out, int rowBegin, int rowEnd)
{
    // Margin: an eighth of full scale plus half the neighbour level, so a
    // defect must be clearly isolated in shadows and stand out strongly in
    // bright areas where noise and fine texture are larger.
    const int absMargin = std::max(1, in.maxValue / 8);
    int replaced = 0;
    std::array<int, 8> v{};
    for (int y = rowBegin; y < rowEnd; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const auto &offsets = CfaColour(y, x) == 1 ? kGreenNeighbours : kRedBlueNeighbours;
            const bool inside = y >= 2 && x >= 2 && y < in.height - 2 && x < in.width - 2;
            for (size_t i = 0; i < offsets.size(); ++i) {
                const int ny = inside ? y + offsets[i][0] : Reflect(y + offsets[i][0], in.height, 2);
                const int nx = inside ? x + offsets[i][1] : Reflect(x + offsets[i][1], in.width, 2);
                v[i] = in.at(ny, nx);
            }
            const int centre = in.at(y, x);
            const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            const bool hot = centre > *hi + absMargin + *hi / 2;
            const bool dead = centre + absMargin + centre / 2 < *lo;
            if (hot || dead) {
                std::nth_element(v.begin(), v.begin() + 4, v.end());
                const int upper = v[4];
                const int lower = *std::max_element(v.begin(), v.begin() + 4);
                out.at(y, x) = uint16_t((upper + lower + 1) / 2);
                ++replaced;
            } else {
                out.at(y, x) = uint16_t(centre);
            }
        }
    }
    return replaced;
}

int RepairDefects(CfaImage &image)
{
    const CfaImage copy = image;
    return RepairDefects(copy, image, 0, image.height);
}

} // namespace dc120
