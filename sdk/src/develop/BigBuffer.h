// Allocator for the development's picture-sized buffers. Each buffer is
// touched once from end to end right after allocation, so with 4 KiB pages
// the first touch costs thousands of page faults per picture; buffers of
// 2 MiB or more are therefore mapped on 2 MiB boundaries and offered to
// the kernel for transparent huge pages (where the system allows it;
// otherwise nothing changes). Elements are default-initialised, not zeroed: every
// stage writes its whole output, and zeroing would touch each buffer twice.
#pragma once

#include <cstddef>
#include <cstdint>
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

    static constexpr size_t kPopulated = size_t(128) << 10; // and up: mapped and faulted in at once
    static constexpr size_t kPage = size_t(4) << 10;

    static size_t roundedSize(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
    static size_t pageRounded(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

    BigBufferAllocator() = default;
    template <typename U>
    BigBufferAllocator(const BigBufferAllocator<U> &) {}

    T *allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T) - 2 * kHugePage) throw std::bad_alloc();
        const size_t bytes = n * sizeof(T);
        if (bytes < kPopulated) {
            if (void *p = std::malloc(bytes ? bytes : 1)) return static_cast<T *>(p);
            throw std::bad_alloc();
        }
        if (bytes < kHugePage) {
            // Faulted in by one call rather than page by page: a short
            // process (a file manager's thumbnail) spends a third of its
            // time in page faults, most of them on these buffers.
            void *p = mmap(nullptr, pageRounded(bytes), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T *>(p);
        }
        // Mapped directly rather than through malloc: freed picture buffers go
        // back to the system at once, so a long run of developments keeps a
        // flat footprint instead of a growing pile of cached arenas.
        const size_t rounded = roundedSize(bytes);
        void *raw = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        // Trim to a 2 MiB-aligned range so the kernel can back it with huge pages.
        const auto start = reinterpret_cast<uintptr_t>(raw);
        const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
        if (aligned > start) munmap(raw, aligned - start);
        const size_t tail = (start + rounded + kHugePage) - (aligned + rounded);
        if (tail) munmap(reinterpret_cast<void *>(aligned + rounded), tail);
#ifdef MADV_HUGEPAGE
        madvise(reinterpret_cast<void *>(aligned), rounded, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<T *>(aligned);
    }
    void deallocate(T *p, size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kPopulated) std::free(p);
        else if (bytes < kHugePage) munmap(p, pageRounded(bytes));
        else munmap(p, roundedSize(bytes));
    }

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
