// Reading a KDC file whole into memory for the camera library.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// No DC120 picture comes near this size (the largest is 843328 bytes).
inline constexpr uint64_t kMaxKdcFileBytes = 16u * 1024 * 1024;

// The whole file, zero-filled then read in; nothing for a file over
// kMaxKdcFileBytes, which is left unread so a huge file cannot exhaust
// memory. Throws InOutError (system text and path) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadKdcFileImage(const QString &path);
