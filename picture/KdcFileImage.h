// Reading a KDC file whole into memory for the camera library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// No DC120 picture comes near this size (the largest is 843328 bytes).
inline constexpr uint64_t kMaxKdcFileBytes = 16u * 1024 * 1024;

// The whole file at path (local 8-bit bytes), zero-filled then read in;
// nothing for a file over kMaxKdcFileBytes, which is left unread so a huge
// file cannot exhaust memory. Throws FileError (system text and path) when it
// cannot be read or is not a regular file; never blocks opening a FIFO.
std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path);
