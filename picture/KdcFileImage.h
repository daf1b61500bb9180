// Reading a KDC file into memory for the camera library: whole for a
// development, or only its head for the information and thumbnail.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// No DC120 picture comes near this size (the largest is 843328 bytes).
inline constexpr uint64_t kMaxKdcFileBytes = 16u * 1024 * 1024;

// The whole file at path (local 8-bit bytes), zero-filled then read in;
// nothing for a file over kMaxKdcFileBytes, which is left unread so a huge
// file cannot exhaust memory. Throws FileError (system text and path) when it
// cannot be read or is not a regular file; never blocks opening a FIFO.
std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path);
// The same, read into the memory of `reuse` (an earlier file image).
std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path, std::vector<uint8_t> &&reuse);

// The first bytes of a DC120 file: its directories, shooting data and
// thumbnail end at 15,680, where the picture data begins.
inline constexpr size_t kKdcHeadBytes = 16 * 1024;

struct KdcFileHead {
    std::vector<uint8_t> bytes; // the file's first bytes
    uint64_t fileSize = 0;      // the whole file's size
};

// How many leading bytes of the file the reader of the head needs, given
// the head read so far: head.size() when it is enough.
using KdcHeadNeeds = std::function<uint64_t(std::span<const uint8_t> head, uint64_t fileSize)>;

// The head of the file at path: its first kKdcHeadBytes (or all of a shorter
// file), grown while `needs` asks for more (a directory pointing further),
// never past the file's end. Nothing for a file over kMaxKdcFileBytes, which
// is left unread. Throws FileError like ReadKdcFileImage.
std::optional<KdcFileHead> ReadKdcFileHead(const std::string &path, const KdcHeadNeeds &needs);
