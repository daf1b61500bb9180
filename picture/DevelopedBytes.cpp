/*
 * Zero-filled picture buffers; at most one released reused buffer waits idle for the next
 * ReusedBytes, guarded by a mutex since developments may run on several threads.
 */
#include "picture/DevelopedBytes.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

// The idle reused buffer, if any.
struct IdleBuffer {
    std::mutex mutex;
    uint8_t *bytes = nullptr;
    size_t capacity = 0;
};

IdleBuffer &Idle()
{
    // Never deleted, so a buffer released during static destruction still finds it.
    static auto *idle = new IdleBuffer; // outlives every static destructor that may release a buffer
    return *idle;
}

} // namespace

void DevelopedBytesDeleter::operator()(uint8_t *bytes) const
{
    switch (from) {
    case From::New: delete[] bytes; return;
    case From::Malloc: std::free(bytes); return;
    case From::Reused: {
        // Clearing only the written extent keeps the buffer all zero for its next user without
        // touching pages never written.
        std::memset(bytes, 0, std::min(written, capacity));
        IdleBuffer &idle = Idle();
        std::unique_lock lock(idle.mutex);
        // The larger of the two is kept.
        if (idle.capacity >= capacity) {
            lock.unlock();
            std::free(bytes);
            return;
        }
        // Example: idle 1 MB, released 2 MB: the 2 MB buffer stays idle and the 1 MB one is freed
        // outside the lock.
        uint8_t *older = std::exchange(idle.bytes, bytes);
        idle.capacity = capacity;
        lock.unlock();
        std::free(older);
        return;
    }
    }
}

DevelopedBytes ZeroFilledBytes(size_t size)
{
    void *bytes = std::calloc(size ? size : 1, 1);
    if (!bytes) throw std::bad_alloc();
    return DevelopedBytes(static_cast<uint8_t *>(bytes));
}

DevelopedBytes ReusedBytes(size_t size)
{
    size = size ? size : 1;
    IdleBuffer &idle = Idle();
    {
        std::lock_guard lock(idle.mutex);
        if (idle.bytes && idle.capacity >= size) {
            // The slot is emptied so a concurrent caller allocates its own; the deleter's written
            // starts at zero.
            const size_t capacity = std::exchange(idle.capacity, 0);
            return DevelopedBytes(std::exchange(idle.bytes, nullptr), {DevelopedBytesDeleter::From::Reused, capacity});
        }
    }
    void *bytes = std::calloc(size, 1);
    if (!bytes) throw std::bad_alloc();
    return DevelopedBytes(static_cast<uint8_t *>(bytes), {DevelopedBytesDeleter::From::Reused, size});
}
