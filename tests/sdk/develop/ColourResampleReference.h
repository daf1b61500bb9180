// The colour and row resampling pass written plainly, one sample at a time,
// for the tests to hold the vector variants against: every camera sample
// goes through the matrix and then the tone curve, and each output sample is
// the weighted sum of its taps, in tap order. The float operations are the
// ones the pass defines, in its order, so the variants must give exactly
// these bytes.
#pragma once

#include "develop/ColourResample.h"

namespace dc120::testing_reference {

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd);
void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd);

} // namespace dc120::testing_reference
