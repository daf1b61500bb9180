// One TIFF image file directory of a big-endian file image. Entries are read
// through ByteReader; an entry's value bytes are located and checked against
// the file when the directory is read, so lookups never leave the file.
#pragma once

#include "ByteReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dc120 {

enum TiffType : uint16_t {
    kTiffByte = 1, kTiffAscii = 2, kTiffShort = 3, kTiffLong = 4, kTiffRational = 5,
    kTiffSByte = 6, kTiffUndefined = 7, kTiffSShort = 8, kTiffSLong = 9, kTiffSRational = 10,
};

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    std::span<const uint8_t> value; // count values of the type; empty for unknown types
};

class TiffIfd {
public:
    std::vector<TiffEntry> entries;

    const TiffEntry *find(uint16_t tag) const;
    // The index-th value of a BYTE, SHORT or LONG entry.
    std::optional<uint32_t> unsignedValue(uint16_t tag, uint32_t index = 0) const;
    // The index-th value of a RATIONAL or SRATIONAL entry as a number; nothing
    // for a zero denominator.
    std::optional<double> rationalValue(uint16_t tag, uint32_t index = 0) const;
    // An ASCII entry up to its first NUL (or its whole count without one).
    std::optional<std::string> asciiValue(uint16_t tag) const;
};

// Most entries a directory may hold; DC120 directories hold about 40.
inline constexpr uint32_t kMaxIfdEntries = 512;

// Reads the directory at offset. Nothing (and *error set) when the directory
// or any entry's value lies outside the file, or it claims too many entries.
std::optional<TiffIfd> ReadIfd(const ByteReader &file, uint64_t offset, std::string *error = nullptr);

// Offset of the first directory of a big-endian ("MM", 42) TIFF file image.
std::optional<uint32_t> BigEndianTiffFirstIfd(const ByteReader &file);

} // namespace dc120
