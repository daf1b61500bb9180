// Colour, tone and the resampling along the rows in one pass
// (KernelTable::colourResampleRows8 and colourResampleRowsFloat): a few rows at
// a time (four in the baseline variant, eight in the AVX2 one) are turned to
// output colour straight into a small interleaved block (one vector lane per
// row) just ahead of the row filter that reads it, so the picture-sized
// colour planes are neither written nor read again; the filtered samples go
// back into rows, 8-bit pixels or floats, with vector instructions.
#pragma once

#include "develop/ColourTone.h"
#include "develop/Images.h"
#include "develop/Resample.h"

namespace dc120 {

// The demosaicked camera colour of a picture's rows from `firstRow` on:
// three planes `width` floats wide (red, green and blue may live in
// separate buffers), each pointer at row `firstRow`.
struct CameraPlanes {
    const float *red = nullptr;
    const float *green = nullptr;
    const float *blue = nullptr;
    int width = 0;
    int firstRow = 0;
};

} // namespace dc120
