// The pixel kernels: the loops that touch every sample of a development.
// Their one source (develop/kernels/) is compiled twice, for baseline
// x86-64 (SSE2) and with AVX2, into two tables of the same functions;
// Kernels() gives the one this processor runs. Both compute the same float
// operations in the same order (no FMA contraction, no reassociation), so
// their results are bit-identical: AVX2 only handles more samples per
// instruction.
#pragma once

#include "CfaImage.h"
#include "develop/ColourResample.h"
#include "develop/ColourTone.h"
#include "develop/Demosaic.h"
#include "develop/FloatCfa.h"
#include "develop/Images.h"
#include "develop/Resample.h"

#include <array>
#include <cstdint>

namespace dc120 {

// Rows are [rowBegin, rowEnd) of the whole picture; a window of rows (see
// Images.h) must hold those written and those read.
struct KernelTable {
    // The samples scaled by the white-balance gains (camera red, green,
    // blue) into 0..1 and clipped at `clip`, so that samples saturated on
    // the sensor stay neutral after balancing.
    using ToFloatCfa = void(const CfaImage &in, const std::array<double, 3> &gains, double clip, FloatCfa &out,
                            int rowBegin, int rowEnd);
    ToFloatCfa *toFloatCfa;

    // Green everywhere in region rows [rowBegin, rowEnd), from one sample
    // left of the region to one right of it (red and blue read the green
    // around them). Rows are region-relative and may run from -1 to
    // region.height + 1; `green` holds sensor rows and `cfa` two more rows
    // on each side of those written.
    using InterpolateGreenRows = void(const FloatCfa &cfa, const Region &region, FloatPlane &green, int rowBegin,
                                      int rowEnd);
    InterpolateGreenRows *interpolateGreenRows;

    // Red, green and blue of region rows into `out` (region coordinates),
    // from the samples and the green of interpolateGreenRows for one more
    // row above and below.
    using InterpolateRedBlueRows = void(const FloatCfa &cfa, const Region &region, const FloatPlane &green,
                                        PlanarImage &out, int rowBegin, int rowEnd);
    InterpolateRedBlueRows *interpolateRedBlueRows;

    // Colour fringe suppression, first step, in place: red and blue become
    // their differences to green.
    using ToColourDifferences = void(PlanarImage &image, int rowBegin, int rowEnd);
    ToColourDifferences *toColourDifferences;

    // Second step: the differences' median over 3 x 3 neighbours added back
    // to green, as the planes `red` and `blue`. Colour differences are
    // smooth in real scenes, so isolated false colour along edges and in
    // noise goes while green (the detail) is untouched. The picture's edges
    // repeat their row; a window of `differences` must hold one more row on
    // each side unless at an edge.
    using MedianColourRows = void(const PlanarImage &differences, FloatPlane &red, FloatPlane &blue, int rowBegin,
                                  int rowEnd);
    MedianColourRows *medianColourRows;

    // out = resampled along the row (kernel from in.width to out.width) of
    // tone(matrix * camera colour), as 8-bit pixels or as floats (see
    // ColourResample.h).
    using ColourResampleRows8 = void(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                                     const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd);
    ColourResampleRows8 *colourResampleRows8;
    using ColourResampleRowsFloat = void(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                                         const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd);
    ColourResampleRowsFloat *colourResampleRowsFloat;

    // Output rows resampled down the columns: `out` is in.width wide and
    // kernel.outSize high.
    using ResampleColumns = void(const PlanarImage &in, const ResampleKernel &kernel, Rgb8Image &out, int rowBegin,
                                 int rowEnd);
    ResampleColumns *resampleColumns;

    // Defect search (DefectRepair.h), first pass over one row `c` of
    // `width` samples: whether any of samples [2, width - 2) stands out by
    // `margin` from its two same-colour neighbours along the row alone.
    using AnyDefectAlongRow = bool(const uint16_t *c, int width, uint16_t margin);
    AnyDefectAlongRow *anyDefectAlongRow;

    // Second pass: flags (non-zero) the samples among [2, width - 2) of row
    // c that stand out from all eight same-colour neighbours, with the rows
    // two above (u) and two below (d); whether any was flagged.
    using FlagDefects = bool(const uint16_t *u, const uint16_t *c, const uint16_t *d, uint16_t *flagged, int width,
                             uint16_t margin);
    FlagDefects *flagDefects;

    // sums[x] += row[x] for x in [begin, end) (the white balance's cell sums).
    using AddColumnSums = void(const uint16_t *row, int32_t *sums, int begin, int end);
    AddColumnSums *addColumnSums;

    // Camera red, green and blue of half-resolution cell rows [cellBegin,
    // cellEnd) of `crop` (cell row j at rows crop.y + 2j and the one below;
    // binned, the mean of the cells of rows crop.y + 4j to crop.y + 4j + 3):
    // each colour scaled by its gain into 0..1 and clipped like toFloatCfa's
    // samples, the greens then averaged.
    using CellsToColour = void(const CfaImage &in, const std::array<double, 3> &gains, float clip, const Region &crop,
                               bool binned, FloatPlane &red, FloatPlane &green, FloatPlane &blue, int cellBegin,
                               int cellEnd);
    CellsToColour *cellsToColour;
};

// The table this process runs: AVX2 where the processor and the system
// support it, else baseline; DC120_KERNELS=baseline in the environment
// forces baseline (to compare whole developments). Chosen at first use.
const KernelTable &Kernels();

enum class KernelIsa { Baseline, Avx2 };

// The table of `isa`, or null when this processor cannot run it (tests and
// benchmarks compare the two).
const KernelTable *KernelTableFor(KernelIsa isa);

} // namespace dc120
