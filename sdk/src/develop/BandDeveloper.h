// The development from white-balanced sensor samples to 8-bit output rows,
// one band of output rows at a time: a band is made from just the sensor
// rows it needs (the filters' reach above and below it is worked out
// again by the neighbouring band), through buffers of a few rows that stay
// in the processor's cache and are reused from band to band. Picture-sized
// intermediate buffers would each cost a pass through main memory and
// thousands of freshly faulted pages.
//
// Per band: samples to floats (white balance), green, red and blue
// (demosaic), colour differences and their median (fringes), colour, tone
// and the resampling along the rows, then down the columns for the smaller
// sizes.
#pragma once

#include "CfaImage.h"
#include "develop/ColourTone.h"
#include "develop/Demosaic.h"
#include "develop/Images.h"
#include "develop/Resample.h"
#include "develop/WhiteBalance.h"


namespace dc120 {

// One thread's buffers, kept from band to band of a development.
struct BandScratch {
    FloatPlane cfa, green, red, blue;
    PlanarImage colour, wide;
    Rgb8Image band; // the developed rows, for the caller
};

class BandDeveloper {
public:
    // `repaired` must outlive the developer; the output is width x height,
    // made from `crop` stretched to square pixels.
    BandDeveloper(const CfaImage &repaired, const Gains &gains, const Region &crop, const ColourMatrix &matrix,
                  int width, int height);

    // Output rows [rowBegin, rowEnd) of the width x height picture, in
    // scratch.band (a window of just those rows). Safe to call from several
    // threads at once, each with its own scratch.
    const Rgb8Image &developRows(int rowBegin, int rowEnd, BandScratch &scratch) const;

private:
    struct CropRows {
        int begin, end;
    };
    CropRows cropRowsFor(int rowBegin, int rowEnd) const;

    const CfaImage &repaired_;
    Gains gains_;
    double clip_;
    Region crop_;
    ColourMatrix matrix_;
    int width_, height_;
    ResampleKernel alongRows_;
    ResampleKernel downColumns_; // used when the height changes
};

} // namespace dc120
