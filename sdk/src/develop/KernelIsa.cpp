#include "develop/KernelIsa.h"

#include <atomic>

#if DC120_AVX2_VARIANTS
#include <cpuid.h>
#endif

namespace dc120 {
namespace {

KernelIsa Detect() { return CpuHasAvx2() ? KernelIsa::Avx2 : KernelIsa::Baseline; }

std::atomic<KernelIsa> &Active()
{
    static std::atomic<KernelIsa> active{Detect()};
    return active;
}

} // namespace

bool CpuHasAvx2()
{
#if DC120_AVX2_VARIANTS
    // Asked directly rather than through __builtin_cpu_supports, whose
    // set-up queries every feature leaf: each CPUID is slow in a virtual
    // machine, and this is paid by every short kdctool run.
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return false;
    // The system must save the SSE and AVX registers on task switches.
    unsigned xcr0Low = 0, xcr0High = 0;
    __asm__ volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    if ((xcr0Low & 0x6) != 0x6) return false;
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX2) != 0;
#else
    return false;
#endif
}

KernelIsa ActiveKernelIsa() { return Active().load(std::memory_order_relaxed); }

bool SelectKernelIsa(KernelIsa isa)
{
    if (isa == KernelIsa::Avx2 && !CpuHasAvx2()) return false;
    Active().store(isa, std::memory_order_relaxed);
    return true;
}

} // namespace dc120
