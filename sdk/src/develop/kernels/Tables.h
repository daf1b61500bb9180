// The kernel tables of the two compilations of develop/kernels/, for the
// choice in Kernels.cpp.
#pragma once

#include "develop/Kernels.h"

namespace dc120 {
namespace kernels_baseline {
extern const KernelTable kTable;
}
namespace kernels_avx2 {
extern const KernelTable kTable;
}
} // namespace dc120
