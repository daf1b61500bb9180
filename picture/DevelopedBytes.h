// The bytes of a developed picture, always handed out zero-filled. They come
// from calloc, so pages the library never writes (past the end of a JPEG,
// say) are never touched; or they are reused: the memory of the last such
// buffer released, cleared again as far as it was written, so a run of
// developments writes into pages already in place instead of faulting in (or
// clearing) a fresh picture-sized buffer each time. The deleter also takes
// arrays made with new[], so a stand-in developer in tests may hand back a
// plain std::unique_ptr<uint8_t[]>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct DevelopedBytesDeleter {
    enum class From { Malloc, New, Reused };
    From from = From::Malloc;
    size_t capacity = 0; // of a reused buffer
    size_t written = 0;  // of a reused buffer: how far from its start it may hold nonzero bytes
    DevelopedBytesDeleter() = default;
    DevelopedBytesDeleter(From f, size_t c) : from(f), capacity(c) {}
    DevelopedBytesDeleter(std::default_delete<uint8_t[]>) : from(From::New) {}
    void operator()(uint8_t *bytes) const;
};

using DevelopedBytes = std::unique_ptr<uint8_t[], DevelopedBytesDeleter>;

// size zero bytes (at least one, so never a null buffer); throws
// std::bad_alloc when memory runs out.
DevelopedBytes ZeroFilledBytes(size_t size);

// At least size zero bytes (at least one): the buffer released last by an
// earlier ReusedBytes when it is large enough, else a new one. Whoever
// writes into it sets get_deleter().written to the extent it wrote (the
// whole capacity when unsure): that much is cleared when it is released.
// One idle buffer is kept for the process. Throws std::bad_alloc.
DevelopedBytes ReusedBytes(size_t size);
