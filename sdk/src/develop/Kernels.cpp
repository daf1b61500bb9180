#include "develop/Kernels.h"

#include "develop/kernels/Tables.h"

#include <cstdlib>
#include <cstring>

#if DC120_AVX2_KERNELS
#include <cpuid.h>
#endif

namespace dc120 {
namespace {

bool CpuHasAvx2()
{
#if DC120_AVX2_KERNELS
    // Asked directly rather than through __builtin_cpu_supports, whose
    // set-up queries every feature leaf: each CPUID is slow in a virtual
    // machine, and this is paid by every short kdctool run.
    // Leaf 1 always exists on x86-64; a processor with AVX (and XSAVE
    // enabled) also has leaf 7, so two CPUIDs answer.
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid(1, a, b, c, d);
    if (!(c & bit_OSXSAVE) || !(c & bit_AVX)) return false;
    // The system must save the SSE and AVX registers on task switches.
    unsigned xcr0Low = 0, xcr0High = 0;
    __asm__ volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    if ((xcr0Low & 0x6) != 0x6) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX2) != 0;
#else
    return false;
#endif
}

const KernelTable &Choose()
{
    const char *forced = std::getenv("DC120_KERNELS");
    if (forced && std::strcmp(forced, "baseline") == 0) return kernels_baseline::kTable;
    const KernelTable *avx2 = KernelTableFor(KernelIsa::Avx2);
    return avx2 ? *avx2 : kernels_baseline::kTable;
}

} // namespace

const KernelTable &Kernels()
{
    static const KernelTable &chosen = Choose();
    return chosen;
}

const KernelTable *KernelTableFor(KernelIsa isa)
{
    if (isa == KernelIsa::Baseline) return &kernels_baseline::kTable;
#if DC120_AVX2_KERNELS
    if (CpuHasAvx2()) return &kernels_avx2::kTable;
#endif
    return nullptr;
}

} // namespace dc120
