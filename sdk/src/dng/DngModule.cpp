// The DNG module's one entry: WriteDng into the caller's buffer. Nothing of
// the module but this is visible outside it.
#include "dng/DngModule.h"

#include "dng/DngWriter.h"

#include <cstring>
#include <new>
#include <type_traits>

// Any exception that reached a C caller would be undefined, so every failure becomes a status
// instead.
extern "C" __attribute__((visibility("default"))) int Dc120WriteDng(const Dc120DngInput *input, uint8_t *out,
                                                                    size_t capacity, size_t *length)
{
    *length = 0;
    // A null record, or one shorter than this build's, is refused before any field is read;
    // *length stays 0 on every failure.
    if (!input || input->size < sizeof(Dc120DngInput)) return DC120_DNG_NOT_WRITABLE;
    try {
        const std::optional<std::vector<uint8_t>> file = dc120::WriteDng(*input);
        if (!file) return DC120_DNG_NOT_WRITABLE;
        // A null out also counts as too small; nothing is copied unless the whole file fits.
        if (!out || file->size() > capacity) return DC120_DNG_TOO_SMALL;
        std::memcpy(out, file->data(), file->size());
        *length = file->size();
        return DC120_DNG_WRITTEN;
    } catch (const std::bad_alloc &) {
        return DC120_DNG_OUT_OF_MEMORY;
    } catch (...) {
        return DC120_DNG_NOT_WRITABLE;
    }
}

// Fails the build if the entry's signature drifts from Dc120DngEntry.
static_assert(std::is_same_v<decltype(&Dc120WriteDng), Dc120DngEntry>, "the entry is what the library calls");
