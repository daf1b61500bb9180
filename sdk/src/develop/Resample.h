// Separable windowed-sinc (Lanczos, three lobes) resampling. When shrinking,
// the kernel is widened by the shrink factor so every source sample
// contributes (no aliasing); when enlarging it interpolates. The last pass
// can write 8-bit pixels directly (rounded, clipped to 0..1).
#pragma once

#include "develop/Images.h"

#include <vector>

namespace dc120 {

// Weights mapping a run of `inSize` samples onto `outSize` samples, the
// output covering the input's whole extent (pixel centres aligned).
struct ResampleKernel {
    int inSize = 0;
    int outSize = 0;
    int taps = 0;               // weights per output sample
    std::vector<int> first;     // first source index per output sample (clamped)
    std::vector<float> weights; // outSize * taps, each run summing to 1
};

ResampleKernel MakeLanczosKernel(int inSize, int outSize);

// Rows [rowBegin, rowEnd) resampled along the row: `out` is kernel.outSize
// wide and in.height high.
void ResampleRows(const PlanarImage &in, const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd);
void ResampleRows(const PlanarImage &in, const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd);
// Down the columns to 8-bit pixels: KernelTable::resampleColumns.

// Whole picture convenience: width x height, kept as floats.
PlanarImage Resample(const PlanarImage &in, int width, int height);

} // namespace dc120
