#include "develop/HalfBandDeveloper.h"

#include "develop/ColourResample.h"
#include "develop/KernelIsa.h"

#include <algorithm>

namespace dc120 {

bool HalfBandDeveloper::Serves(const Region &crop, int width, int height)
{
    // No side longer than the cells along it: the cells then hold all the
    // detail the full development would bring to that size.
    return crop.width % 2 == 0 && crop.height % 2 == 0 && width <= crop.width / 2 && height <= crop.height / 2;
}

HalfBandDeveloper::HalfBandDeveloper(const CfaImage &repaired, const Gains &gains, const Region &crop,
                                     const ColourMatrix &matrix, int width, int height, bool binRowPairs)
    : repaired_(repaired), gains_(gains), clip_(float(ClipLevel(gains))), crop_(crop), matrix_(matrix),
      cellsWide_(crop.width / 2), cellsHigh_(crop.height / 2), width_(width), height_(height),
      alongRows_(MakeLanczosKernel(cellsWide_, width))
{
    // Samples held at half height are binned so already.
    if (Binned(crop, height, binRowPairs && !repaired.halfHeight)) {
        crop_.height = crop.height / 4 * 4;
        binned_ = true;
        cellsHigh_ = crop_.height / 4;
    }
    if (height != cellsHigh_) downColumns_ = MakeLanczosKernel(cellsHigh_, height);
}

bool HalfBandDeveloper::Binned(const Region &crop, int height, bool binRowPairs)
{
    // Half the cell rows to colour and resample, when they are still more
    // than the output rows (as many would reach the output unfiltered,
    // further from the full development than twice as many filtered down).
    return binRowPairs && crop.height / 4 > height;
}

double HalfBandDeveloper::CellRowsPerOutputRow(int height, int rowsPerBand)
{
    const double cellsHigh = 480.0;
    const double reach = height == 480 ? 0 : 6.0 * cellsHigh / height; // the column filter's taps
    return (rowsPerBand * cellsHigh / height + reach) / rowsPerBand;
}

namespace {

// Camera red, green and blue of cell rows [cellBegin, cellEnd) (cell row j
// at rows crop.y + 2j and the one below; binned, the mean of the cells of
// rows crop.y + 4j to crop.y + 4j + 3): each colour scaled by its gain into
// 0..1 and clipped like the full development's samples (ToFloatCfa), the
// greens then averaged.
DC120_KERNEL_BODY void CellsToColour(const CfaImage &in, const Gains &gains, float clip, const Region &crop,
                                     bool binned, FloatPlane &red, FloatPlane &green, FloatPlane &blue,
                                     int cellBegin, int cellEnd)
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

DC120_TARGET_BASELINE void CellsBaseline(const CfaImage &in, const Gains &gains, float clip, const Region &crop,
                                         bool binned, FloatPlane &red, FloatPlane &green, FloatPlane &blue, int b,
                                         int e)
{
    CellsToColour(in, gains, clip, crop, binned, red, green, blue, b, e);
}

DC120_TARGET_AVX2 void CellsAvx2(const CfaImage &in, const Gains &gains, float clip, const Region &crop,
                                 bool binned, FloatPlane &red, FloatPlane &green, FloatPlane &blue, int b, int e)
{
    CellsToColour(in, gains, clip, crop, binned, red, green, blue, b, e);
}

} // namespace

void HalfBandDeveloper::cellRows(int cellBegin, int cellEnd, BandScratch &s) const
{
    FloatPlane &red = Shape(s.red, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    FloatPlane &green = Shape(s.green, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    FloatPlane &blue = Shape(s.blue, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    (UseAvx2Kernels() ? CellsAvx2 : CellsBaseline)(repaired_, gains_, clip_, crop_, binned_, red, green, blue,
                                                   cellBegin, cellEnd);
}

int HalfBandDeveloper::mostCellRows(int rows) const
{
    if (height_ == cellsHigh_) return rows;
    int most = 0;
    for (int r = 0; r + rows <= height_; ++r)
        most = std::max(most, downColumns_.first[size_t(r + rows - 1)] + downColumns_.taps - downColumns_.first[size_t(r)]);
    return most;
}

void HalfBandDeveloper::reserveFor(int rows, BandScratch &s) const
{
    const size_t cells = size_t(cellsWide_) * size_t(mostCellRows(rows));
    for (FloatPlane *plane : {&s.red, &s.green, &s.blue}) plane->samples.reserve(cells);
    if (height_ != cellsHigh_) s.wide.data.reserve(size_t(width_) * (cells / size_t(cellsWide_)) * 3);
}

const Rgb8Image &HalfBandDeveloper::developRows(int rowBegin, int rowEnd, BandScratch &s) const
{
    const bool sameHeight = height_ == cellsHigh_;
    const int cellBegin = sameHeight ? rowBegin : downColumns_.first[size_t(rowBegin)];
    const int cellEnd = sameHeight ? rowEnd : downColumns_.first[size_t(rowEnd - 1)] + downColumns_.taps;
    // The first band, at the top edge, needs fewer cell rows than the later
    // ones: room for the most any band of this height needs is made at once,
    // or each buffer would grow at the second band and its pages be touched
    // twice (a fifth of a thumbnail process's page faults).
    if (s.red.samples.capacity() < size_t(cellsWide_) * size_t(cellEnd - cellBegin)) reserveFor(rowEnd - rowBegin, s);
    cellRows(cellBegin, cellEnd, s);
    const CameraPlanes camera{s.red.row(cellBegin), s.green.row(cellBegin), s.blue.row(cellBegin), cellsWide_,
                              cellBegin};
    Rgb8Image &out = Shape(s.band, width_, height_, rowBegin, rowEnd - rowBegin);
    if (sameHeight) {
        ColourResampleRows(camera, matrix_, ToneCurve::Camera(), alongRows_, out, rowBegin, rowEnd);
        return out;
    }
    PlanarImage &wide = Shape(s.wide, width_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    ColourResampleRows(camera, matrix_, ToneCurve::Camera(), alongRows_, wide, cellBegin, cellEnd);
    ResampleColumns(wide, downColumns_, out, rowBegin, rowEnd);
    return out;
}

} // namespace dc120
