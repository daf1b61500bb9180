// Repairs isolated defective sensor samples (hot or stuck bright, dead or
// stuck dark) in place.
#pragma once

#include "CfaImage.h"

#include <cstdint>
#include <vector>

namespace dc120 {

// A sample is defective when it stands above the brightest (or below the
// darkest) of its eight nearest same-colour neighbours by a clear margin;
// it is replaced by the median of those neighbours. Real detail (lines,
// edges, texture) always has a neighbour of similar value along it and is
// left alone.
struct SampleRepair {
    uint32_t index; // row * width + column
    uint16_t value;
};

// The repairs of rows [rowBegin, rowEnd), judged on the unrepaired samples
// and appended to `repairs` in sample order. The image is only read, so
// bands may be searched in parallel; the repairs are then applied together,
// which gives the same result as repairing into a copy.
void FindDefects(const CfaImage &image, int rowBegin, int rowEnd, std::vector<SampleRepair> &repairs);
void ApplyRepairs(CfaImage &image, const std::vector<SampleRepair> &repairs);

// The whole picture, in place. Returns the number of samples replaced.
int RepairDefects(CfaImage &image);

} // namespace dc120
