#include "develop/HalfBandDeveloper.h"

#include "develop/ColourResample.h"
#include "develop/Kernels.h"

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

void HalfBandDeveloper::cellRows(int cellBegin, int cellEnd, BandScratch &s) const
{
    FloatPlane &red = Shape(s.red, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    FloatPlane &green = Shape(s.green, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    FloatPlane &blue = Shape(s.blue, cellsWide_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    Kernels().cellsToColour(repaired_, gains_, clip_, crop_, binned_, red, green, blue, cellBegin, cellEnd);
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
        Kernels().colourResampleRows8(camera, matrix_, ToneCurve::Camera(), alongRows_, out, rowBegin, rowEnd);
        return out;
    }
    PlanarImage &wide = Shape(s.wide, width_, cellsHigh_, cellBegin, cellEnd - cellBegin);
    Kernels().colourResampleRowsFloat(camera, matrix_, ToneCurve::Camera(), alongRows_, wide, cellBegin, cellEnd);
    Kernels().resampleColumns(wide, downColumns_, out, rowBegin, rowEnd);
    return out;
}

} // namespace dc120
