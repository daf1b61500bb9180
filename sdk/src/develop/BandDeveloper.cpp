/*
 * Develops output rows band by band from one repaired sensor image. The constructor builds the
 * resampling kernels once. developRows then maps its output rows to crop rows, widens that range
 * for each stage working backwards, and runs the stages forwards through windows of the calling
 * thread's scratch. After construction the developer itself is only read.
 */
#include "develop/BandDeveloper.h"

#include "develop/ColourResample.h"
#include "develop/FloatCfa.h"
#include "develop/Kernels.h"

#include <algorithm>

namespace dc120 {

BandDeveloper::BandDeveloper(const CfaImage &repaired, const Gains &gains, const Region &crop,
                             const ColourMatrix &matrix, int width, int height)
    : repaired_(repaired), gains_(gains), clip_(ClipLevel(gains)), crop_(crop), matrix_(matrix), width_(width),
      height_(height), alongRows_(MakeLanczosKernel(crop.width, width))
{
    // Left empty when the height is kept; cropRowsFor and developRows compare the heights before
    // they use it.
    if (height != crop.height) downColumns_ = MakeLanczosKernel(crop.height, height);
}

BandDeveloper::CropRows BandDeveloper::cropRowsFor(int rowBegin, int rowEnd) const
{
    if (height_ == crop_.height) return {rowBegin, rowEnd};
    const ResampleKernel &k = downColumns_;
    // The band runs from the first crop row its first output row reads to the last output row's
    // first row plus the tap count: with first values 10 and 40 and 7 taps, that is crop rows [10,
    // 47).
    return {k.first[size_t(rowBegin)], k.first[size_t(rowEnd - 1)] + k.taps};
}

const Rgb8Image &BandDeveloper::developRows(int rowBegin, int rowEnd, BandScratch &s) const
{
    // Working back from the output: the crop rows to colour and resample;
    // the median reaches one row further (not past the picture's edges,
    // which repeat their row); red and blue read the green of one more row,
    // and green the samples two rows away.
    const CropRows c = cropRowsFor(rowBegin, rowEnd);
    const int demosaicBegin = std::max(c.begin - 1, 0), demosaicEnd = std::min(c.end + 1, crop_.height);
    const int greenBegin = demosaicBegin - 1, greenEnd = demosaicEnd + 1; // crop-relative
    // Example: crop rows [0, 16) with crop_.y = 8 and a crop taller than 17 rows give demosaic
    // rows [0, 17), green rows [-1, 18) and sensor rows [5, 28).
    const int sensorBegin = crop_.y + greenBegin - 2, sensorEnd = crop_.y + greenEnd + 2;
    const int sensorW = repaired_.width, sensorH = repaired_.height;

    FloatCfa &cfa = Shape(s.cfa, sensorW, sensorH, sensorBegin, sensorEnd - sensorBegin);
    Kernels().toFloatCfa(repaired_, gains_, clip_, cfa, sensorBegin, sensorEnd);
    FloatPlane &green = Shape(s.green, sensorW, sensorH, crop_.y + greenBegin, greenEnd - greenBegin);
    Kernels().interpolateGreenRows(cfa, crop_, green, greenBegin, greenEnd);
    PlanarImage &colour = Shape(s.colour, crop_.width, crop_.height, demosaicBegin, demosaicEnd - demosaicBegin);
    Kernels().interpolateRedBlueRows(cfa, crop_, green, colour, demosaicBegin, demosaicEnd);
    Kernels().toColourDifferences(colour, demosaicBegin, demosaicEnd);

    FloatPlane &red = Shape(s.red, crop_.width, crop_.height, c.begin, c.end - c.begin);
    FloatPlane &blue = Shape(s.blue, crop_.width, crop_.height, c.begin, c.end - c.begin);
    Kernels().medianColourRows(colour, red, blue, c.begin, c.end);

    // Green comes straight from the demosaicked plane, which the colour differences leave alone,
    // while red and blue come from the median.
    const CameraPlanes camera{red.row(c.begin), colour.row(1, c.begin), blue.row(c.begin), crop_.width, c.begin};
    Rgb8Image &out = Shape(s.band, width_, height_, rowBegin, rowEnd - rowBegin);
    if (height_ == crop_.height) {
        Kernels().colourResampleRows8(camera, matrix_, ToneCurve::Camera(), alongRows_, out, rowBegin, rowEnd);
        return out;
    }
    PlanarImage &wide = Shape(s.wide, width_, crop_.height, c.begin, c.end - c.begin);
    Kernels().colourResampleRowsFloat(camera, matrix_, ToneCurve::Camera(), alongRows_, wide, c.begin, c.end);
    Kernels().resampleColumns(wide, downColumns_, out, rowBegin, rowEnd);
    return out;
}

} // namespace dc120
