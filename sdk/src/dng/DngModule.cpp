// The DNG module's one entry: WriteDng into the caller's buffer. Nothing of
// the module but this is visible outside it.
#include "dng/DngModule.h"

#include <cstring>
#include <new>

extern "C" __attribute__((visibility("default"))) int Dc120WriteDngV1(const dc120::DngInput *input, uint8_t *out,
                                                                      size_t capacity, size_t *length)
{
    *length = 0;
    try {
        const std::optional<std::vector<uint8_t>> file = dc120::WriteDng(*input);
        if (!file) return dc120::kDngNotWritable;
        if (!out || file->size() > capacity) return dc120::kDngTooSmall;
        std::memcpy(out, file->data(), file->size());
        *length = file->size();
        return dc120::kDngWritten;
    } catch (const std::bad_alloc &) {
        return dc120::kDngOutOfMemory;
    } catch (...) {
        return dc120::kDngNotWritable;
    }
}
