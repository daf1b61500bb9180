// The column sums of the white balance's cell means (WhiteBalance.h):
// integer sums, the same in both compilations; AVX2 adds twice the samples
// per instruction.
#include "develop/kernels/KernelSet.h"

namespace dc120::DC120_KERNELS {

void AddColumnSums(const uint16_t *__restrict row, int32_t *__restrict sums, int begin, int end)
{
    for (int x = begin; x < end; ++x) sums[x] += row[x];
}

} // namespace dc120::DC120_KERNELS
