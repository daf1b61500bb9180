// Included by every kernel source: the namespace of this compilation
// (kernels_baseline, or kernels_avx2 when built with -mavx2), so that the
// two copies of each function never meet at link time, and the kernels it
// holds, declared by their types in KernelTable.
#pragma once

#include "develop/Kernels.h"

#if defined(__AVX2__)
#define DC120_KERNELS kernels_avx2
#else
#define DC120_KERNELS kernels_baseline
#endif

namespace dc120::DC120_KERNELS {

// The widest vector this compilation's instruction set holds, in bytes.
#if defined(__AVX2__)
inline constexpr int kVectorBytes = 32;
#else
inline constexpr int kVectorBytes = 16;
#endif

KernelTable::ToFloatCfa ToFloatCfa;
KernelTable::InterpolateGreenRows InterpolateGreenRows;
KernelTable::InterpolateRedBlueRows InterpolateRedBlueRows;
KernelTable::ToColourDifferences ToColourDifferences;
KernelTable::MedianColourRows MedianColourRows;
KernelTable::ColourResampleRows8 ColourResampleRows;
KernelTable::ColourResampleRowsFloat ColourResampleRows;
KernelTable::ResampleColumns ResampleColumns;
KernelTable::AnyDefectAlongRow AnyDefectAlongRow;
KernelTable::FlagDefects FlagDefects;
KernelTable::AddColumnSums AddColumnSums;
KernelTable::CellsToColour CellsToColour;

} // namespace dc120::DC120_KERNELS
