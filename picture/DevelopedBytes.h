// The bytes of a developed picture. They come zero-filled from calloc, so
// pages the library never writes (past the end of a JPEG, say) are never
// touched. The deleter also takes arrays made with new[], so a stand-in
// developer in tests may hand back a plain std::unique_ptr<uint8_t[]>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct DevelopedBytesDeleter {
    bool fromNew = false;
    DevelopedBytesDeleter() = default;
    DevelopedBytesDeleter(std::default_delete<uint8_t[]>) : fromNew(true) {}
    void operator()(uint8_t *bytes) const
    {
        if (fromNew) delete[] bytes;
        else std::free(bytes);
    }
};

using DevelopedBytes = std::unique_ptr<uint8_t[], DevelopedBytesDeleter>;

// size zero bytes (at least one, so never a null buffer); throws
// std::bad_alloc when memory runs out.
DevelopedBytes ZeroFilledBytes(size_t size);
