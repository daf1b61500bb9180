/*
 * Reads a big-endian TIFF directory into entries whose value spans point into the file image, then
 * answers typed lookups from those spans. ReadIfd checks the entry table and every value's bytes
 * against the file up front, so the accessors read only within an entry's span.
 * BigEndianTiffFirstIfd gives the offset to pass to ReadIfd first.
 */
#include "TiffIfd.h"

namespace dc120 {
namespace {

// Bytes per value of each type; 0 for unknown types, whose entries ReadIfd leaves with no value
// bytes.
uint32_t typeSize(uint16_t type)
{
    switch (type) {
    case kTiffByte: case kTiffAscii: case kTiffSByte: case kTiffUndefined: return 1;
    case kTiffShort: case kTiffSShort: return 2;
    case kTiffLong: case kTiffSLong: case 11 /* FLOAT */: case 13 /* IFD */: return 4;
    case kTiffRational: case kTiffSRational: case 12 /* DOUBLE */: return 8;
    default: return 0;
    }
}

void setError(std::string *error, const char *text)
{
    if (error) *error = text;
}

} // namespace

const TiffEntry *TiffIfd::find(uint16_t tag) const
{
    // Linear scan; if a tag is repeated, the first entry wins.
    for (const auto &entry : entries)
        if (entry.tag == tag) return &entry;
    return nullptr;
}

std::optional<uint32_t> TiffIfd::unsignedValue(uint16_t tag, uint32_t index) const
{
    const TiffEntry *entry = find(tag);
    // index < count and count values were read, so index * 2 or index * 4 stays inside value; it
    // is widened to 64 bits before multiplying.
    if (!entry || index >= entry->count) return std::nullopt;
    ByteReader value(entry->value);
    switch (entry->type) {
    case kTiffByte: return value.u8(index);
    case kTiffShort: return value.u16(uint64_t(index) * 2);
    case kTiffLong: case 13 /* IFD */: return value.u32(uint64_t(index) * 4);
    default: return std::nullopt;
    }
}

std::optional<double> TiffIfd::rationalValue(uint16_t tag, uint32_t index) const
{
    const TiffEntry *entry = find(tag);
    if (!entry || index >= entry->count) return std::nullopt;
    if (entry->type != kTiffRational && entry->type != kTiffSRational) return std::nullopt;
    ByteReader value(entry->value);
    // Value index occupies eight bytes, numerator then denominator; SRATIONAL reinterprets both as
    // signed, e.g. 0xFFFFFFFF / 2 gives -0.5.
    auto numerator = value.u32(uint64_t(index) * 8);
    auto denominator = value.u32(uint64_t(index) * 8 + 4);
    if (!numerator || !denominator || *denominator == 0) return std::nullopt;
    if (entry->type == kTiffSRational)
        return double(int32_t(*numerator)) / double(int32_t(*denominator));
    return double(*numerator) / double(*denominator);
}

std::optional<std::string> TiffIfd::asciiValue(uint16_t tag) const
{
    const TiffEntry *entry = find(tag);
    if (!entry || entry->type != kTiffAscii) return std::nullopt;
    std::string text;
    for (uint8_t c : entry->value) {
        if (c == 0) break;
        text.push_back(char(c));
    }
    return text;
}

std::optional<TiffIfd> ReadIfd(const ByteReader &file, uint64_t offset, std::string *error)
{
    auto count = file.u16(offset);
    // u16 fails only when the count word itself lies outside the file.
    if (!count) {
        setError(error, "directory outside the file");
        return std::nullopt;
    }
    // After the count come 12 bytes per entry and a 4-byte next-directory offset, e.g. 40 entries
    // need 484 bytes past the count.
    if (*count > kMaxIfdEntries || !file.contains(offset + 2, uint64_t(*count) * 12 + 4)) {
        setError(error, "directory entries run past the end of the file");
        return std::nullopt;
    }
    TiffIfd ifd;
    ifd.entries.reserve(*count);
    for (uint32_t i = 0; i < *count; ++i) {
        const uint64_t at = offset + 2 + uint64_t(i) * 12;
        TiffEntry entry;
        // These reads cannot fail: the check above covered every entry's bytes.
        entry.tag = *file.u16(at);
        entry.type = *file.u16(at + 2);
        entry.count = *file.u32(at + 4);
        const uint32_t size = typeSize(entry.type);
        if (size != 0) {
            // Computed in 64 bits, so a huge count times 8 cannot wrap; such a length fails
            // file.bytes instead.
            const uint64_t length = uint64_t(entry.count) * size;
            // Values of up to four bytes sit in the entry itself.
            const uint64_t valueAt = length <= 4 ? at + 8 : *file.u32(at + 8);
            auto bytes = file.bytes(valueAt, length);
            if (!bytes) {
                setError(error, "a directory entry's value runs past the end of the file");
                return std::nullopt;
            }
            entry.value = *bytes;
        }
        ifd.entries.push_back(entry);
    }
    return ifd;
}

std::optional<uint32_t> BigEndianTiffFirstIfd(const ByteReader &file)
{
    auto order = file.u16(0);
    auto magic = file.u16(2);
    auto first = file.u32(4);
    // Only "MM" order with magic 42 is accepted; little-endian files are refused.
    if (!order || *order != 0x4D4D || !magic || *magic != 42 || !first) return std::nullopt;
    return *first;
}

} // namespace dc120
