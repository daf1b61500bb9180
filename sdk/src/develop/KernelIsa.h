// Which instruction set the pixel kernels run on. Each kernel is compiled
// twice from one body: for baseline x86-64 (SSE2) and for AVX2; the AVX2
// variant is taken when the processor (and the system) supports it. Both
// compute the same float operations in the same order (no FMA contraction,
// no reassociation), so their results are bit-identical: AVX2 only handles
// more samples per instruction.
#pragma once

namespace dc120 {

enum class KernelIsa { Baseline, Avx2 };

// The variant in use: chosen once from the processor unless overridden.
KernelIsa ActiveKernelIsa();

// Whether this processor and system can run the AVX2 variants.
bool CpuHasAvx2();

// Makes the kernels run `isa` from now on (tests compare the variants);
// false, leaving the choice unchanged, when the processor cannot run it.
bool SelectKernelIsa(KernelIsa isa);

inline bool UseAvx2Kernels() { return ActiveKernelIsa() == KernelIsa::Avx2; }

} // namespace dc120

// Marks the AVX2 variant of a kernel. Only AVX2, not the "x86-64-v3" level:
// that would also allow FMA, whose contraction changes rounding.
#if defined(__x86_64__) || defined(__i386__)
#define DC120_AVX2_VARIANTS 1
#define DC120_TARGET_AVX2 __attribute__((noinline, target("avx2")))
#else
#define DC120_AVX2_VARIANTS 0
#define DC120_TARGET_AVX2 __attribute__((noinline))
#endif
// Marks the baseline variant: kept out of line like the AVX2 one, so the
// dispatcher stays a small call through one of two functions.
#define DC120_TARGET_BASELINE __attribute__((noinline))
// The shared body of both variants, inlined into each so it is compiled
// for each instruction set.
#define DC120_KERNEL_BODY [[gnu::always_inline]] inline
