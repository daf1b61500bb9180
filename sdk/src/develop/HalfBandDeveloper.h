// The development of the small sizes from half the sensor's resolution:
// each 2 x 2 cell of the colour filter pattern (one red, two greens, one
// blue) gives one camera-colour pixel, so there is no demosaicking at all.
// 416 x 480 cells cover the crop: enough for 320 x 240, not for 640 x 480
// (640 columns from 416 cells would lose the full development's detail
// along the rows). Quick previews below 240 rows may take each two cells
// one above the other as one (binRowPairs): half the colour and resampling
// work, a little softer down the columns; samples held at half height (a
// JPEG-packed stream decoded at half scale) hold such means already, and
// their 416 x 240 cells are developed as they are. White balance, the
// colour matrix, the tone curve
// and the resampling are the full development's own (ColourResampleRows,
// ResampleColumns), so the two paths render colour and tone alike.
#pragma once

#include "CfaImage.h"
#include "develop/BandDeveloper.h"

namespace dc120 {

class HalfBandDeveloper {
public:
    // Whether width x height is made this way.
    static bool Serves(const Region &crop, int width, int height);

    // `repaired` must outlive the developer; the output is width x height,
    // made from the cells of `crop` (whose size must be even).
    HalfBandDeveloper(const CfaImage &repaired, const Gains &gains, const Region &crop, const ColourMatrix &matrix,
                      int width, int height, bool binRowPairs = false);

    // Output rows [rowBegin, rowEnd) in scratch.band, as
    // BandDeveloper::developRows; safe on several threads, each with its
    // own scratch. Where the height changes, each band works out the
    // column filter's reach above and below it too (13 cell rows at 240
    // rows).
    const Rgb8Image &developRows(int rowBegin, int rowEnd, BandScratch &scratch) const;

    // Cell rows worked per output row, counting what bands work out twice.
    static double CellRowsPerOutputRow(int height, int rowsPerBand);

private:
    void cellRows(int cellBegin, int cellEnd, BandScratch &scratch) const;
    // The most cell rows a band of `rows` output rows works on, wherever it lies.
    int mostCellRows(int rows) const;
    // Whether each two cells one above the other are taken as one.
    static bool Binned(const Region &crop, int height, bool binRowPairs);
    void reserveFor(int rows, BandScratch &scratch) const;

    const CfaImage &repaired_;
    Gains gains_;
    float clip_;
    Region crop_;
    bool binned_ = false; // each cell row the mean of two one above the other
    ColourMatrix matrix_;
    int cellsWide_, cellsHigh_;
    int width_, height_;
    ResampleKernel alongRows_;
    ResampleKernel downColumns_; // used when the height changes
};

} // namespace dc120
