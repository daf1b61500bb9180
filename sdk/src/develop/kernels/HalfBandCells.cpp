// The camera colour of the half-resolution development's cells
// (HalfBandDeveloper.h): each 2 x 2 cell of the colour filter pattern gives
// one pixel.
#include "develop/kernels/KernelSet.h"

#include <algorithm>

namespace dc120::DC120_KERNELS {

void CellsToColour(const CfaImage &in, const std::array<double, 3> &gains, float clip, const Region &crop,
                   bool binned, FloatPlane &red, FloatPlane &green, FloatPlane &blue, int cellBegin, int cellEnd)
{
    const float inv = in.maxValue > 0 ? 1.0f / float(in.maxValue) : 0.0f;
    const int cells = crop.width / 2;
    for (int j = cellBegin; j < cellEnd; ++j) {
        const int row = crop.y + (binned ? 4 : 2) * j;
        const uint16_t *top = in.samples.data() + size_t(row) * size_t(in.width) + size_t(crop.x);
        const uint16_t *bottom = top + in.width;
        // Where each colour sits in the cell: top or bottom row, left or right.
        const uint16_t *site[4] = {top, top + 1, bottom, bottom + 1};
        const int colour[4] = {CfaColour(row, crop.x), CfaColour(row, crop.x + 1), CfaColour(row + 1, crop.x),
                               CfaColour(row + 1, crop.x + 1)};
        const uint16_t *r = nullptr, *b = nullptr, *g0 = nullptr, *g1 = nullptr;
        for (int s = 0; s < 4; ++s) {
            if (colour[s] == 0) r = site[s];
            else if (colour[s] == 2) b = site[s];
            else (g0 ? g1 : g0) = site[s];
        }
        if (!r || !b || !g1) return; // not a G R / B G pattern: CfaColour always gives one
        const float rs = float(gains[0]) * inv, gs = float(gains[1]) * inv, bs = float(gains[2]) * inv;
        float *__restrict outR = red.row(j), *__restrict outG = green.row(j), *__restrict outB = blue.row(j);
        if (binned) {
            const size_t below = 2 * size_t(in.width); // the same site in the cell below
            for (int i = 0; i < cells; ++i) {
                const size_t x = size_t(2 * i), y = x + below;
                outR[i] = (std::min(float(r[x]) * rs, clip) + std::min(float(r[y]) * rs, clip)) * 0.5f;
                outG[i] = ((std::min(float(g0[x]) * gs, clip) + std::min(float(g1[x]) * gs, clip)) +
                           (std::min(float(g0[y]) * gs, clip) + std::min(float(g1[y]) * gs, clip))) *
                          0.25f;
                outB[i] = (std::min(float(b[x]) * bs, clip) + std::min(float(b[y]) * bs, clip)) * 0.5f;
            }
            continue;
        }
        for (int i = 0; i < cells; ++i) {
            const size_t x = size_t(2 * i);
            outR[i] = std::min(float(r[x]) * rs, clip);
            outG[i] = (std::min(float(g0[x]) * gs, clip) + std::min(float(g1[x]) * gs, clip)) * 0.5f;
            outB[i] = std::min(float(b[x]) * bs, clip);
        }
    }
}

} // namespace dc120::DC120_KERNELS
