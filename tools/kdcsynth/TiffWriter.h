// Builds big-endian TIFF directories: entries collected by tag, written with
// their out-of-line values right after the directory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kdcsynth {

class IfdBuilder {
public:
    void addShort(uint16_t tag, uint16_t value);
    void addShorts(uint16_t tag, const std::vector<uint16_t> &values);
    void addLong(uint16_t tag, uint32_t value);
    void addByte(uint16_t tag, const std::vector<uint8_t> &values);
    void addAscii(uint16_t tag, const std::string &text); // NUL appended
    void addRational(uint16_t tag, uint32_t numerator, uint32_t denominator);
    void addSRationals(uint16_t tag, const std::vector<std::pair<int32_t, int32_t>> &values);

    // Bytes the directory and its values take (even).
    uint32_t byteSize() const;
    // Writes the directory at offset (file grows as needed); next-IFD 0.
    void writeAt(std::vector<uint8_t> &file, uint32_t offset) const;

private:
    struct Entry {
        uint16_t tag, type;
        uint32_t count;
        std::vector<uint8_t> bytes;
    };
    void add(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> bytes);
    std::vector<Entry> entries_;
};

void PutU16(std::vector<uint8_t> &file, size_t at, uint16_t value);
void PutU32(std::vector<uint8_t> &file, size_t at, uint32_t value);

} // namespace kdcsynth
