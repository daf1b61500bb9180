// The DNG writer lives in a module of its own (libdc120-dng.so, beside the
// library) because it needs libtiff and its many libraries: programs that
// never write a DNG, most runs of kdctool among them, then never load them.
// The library loads the module at its first DNG and calls its one entry.
#pragma once

#include "dng/DngWriter.h"

#include <cstddef>
#include <cstdint>

namespace dc120 {

inline constexpr const char *kDngModuleFile = "libdc120-dng.so";
// The entry's name carries its version: a module from another build of the
// library with another DngInput is never called.
inline constexpr const char *kDngModuleEntry = "Dc120WriteDngV1";

enum DngModuleStatus : int { kDngWritten = 0, kDngNotWritable = 1, kDngTooSmall = 2, kDngOutOfMemory = 3 };

// Writes the DNG of input into out (capacity bytes) and its size into
// *length; a DngModuleStatus.
using DngModuleEntry = int (*)(const DngInput *input, uint8_t *out, size_t capacity, size_t *length);

// The loaded module's entry, or null after putting the reason in *error.
// Loaded once per process; thread-safe.
DngModuleEntry LoadDngModule(std::string *error = nullptr);

} // namespace dc120
