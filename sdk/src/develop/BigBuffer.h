// Allocator for the development's picture-sized buffers. Each buffer is
// touched once from end to end right after allocation, so with 4 KiB pages
// the first touch costs thousands of page faults per picture; buffers of
// 2 MiB or more are therefore aligned to 2 MiB and offered to the kernel
// for transparent huge pages (where the system allows it; otherwise
// nothing changes). Elements are default-initialised, not zeroed: every
// stage writes its whole output, and zeroing would touch each buffer twice.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace dc120 {

template <typename T>
struct BigBufferAllocator {
    using value_type = T;
    static constexpr size_t kHugePage = size_t(2) << 20;

    BigBufferAllocator() = default;
    template <typename U>
    BigBufferAllocator(const BigBufferAllocator<U> &) {}

    T *allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T) - kHugePage) throw std::bad_alloc();
        const size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) {
            if (void *p = std::malloc(bytes ? bytes : 1)) return static_cast<T *>(p);
            throw std::bad_alloc();
        }
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void *p = std::aligned_alloc(kHugePage, rounded);
        if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t) { std::free(p); }

    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        if constexpr (sizeof...(Args) == 0) ::new (static_cast<void *>(p)) U;
        else ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const BigBufferAllocator<U> &) const { return true; }
};

template <typename T>
using BigVector = std::vector<T, BigBufferAllocator<T>>;

} // namespace dc120
