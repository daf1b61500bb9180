// Repairs isolated defective sensor samples (hot or stuck bright, dead or
// stuck dark) in place.
#pragma once

#include "CfaImage.h"

namespace dc120 {

// A sample is defective when it stands above the brightest (or below the
// darkest) of its eight nearest same-colour neighbours by a clear margin;
// it is replaced by the median of those neighbours. Real detail (lines,
// edges, texture) always has a neighbour of similar value along it and is
// left alone. Rows [rowBegin, rowEnd) are repaired; the other rows are only
// read, so bands may run in parallel when they write to separate images.
// Returns the number of samples replaced.
int RepairDefects(const CfaImage &in, CfaImage &out, int rowBegin, int rowEnd);

// Whole picture convenience.
int RepairDefects(CfaImage &image);

} // namespace dc120
