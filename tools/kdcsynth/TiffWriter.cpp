/*
 * Builds big-endian TIFF directories. Each typed add call encodes its value as big-endian bytes
 * and passes them to add, which keeps one entry per tag in ascending tag order. byteSize then
 * gives the space needed for the directory and its out-of-line values, and writeAt lays out, at
 * the given offset, the entry count, the 12-byte entries, a zero next-directory link and the
 * values after them. PutU16 and PutU32 patch big-endian numbers into a file buffer and grow it
 * when the position lies past its end, so a caller can write a directory anywhere in the buffer.
 */
#include "TiffWriter.h"

#include <algorithm>

namespace kdcsynth {
namespace {

// High byte first, matching the big-endian layout that PutU16 and PutU32 write.
void append16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void append32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

} // namespace

void PutU16(std::vector<uint8_t> &file, size_t at, uint16_t value)
{
    // Growing first lets a caller patch a position beyond the current end; resize fills the bytes
    // in between with zeros.
    if (file.size() < at + 2) file.resize(at + 2);
    file[at] = uint8_t(value >> 8);
    file[at + 1] = uint8_t(value);
}

void PutU32(std::vector<uint8_t> &file, size_t at, uint32_t value)
{
    if (file.size() < at + 4) file.resize(at + 4);
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (24 - 8 * i));
}

void IfdBuilder::add(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> bytes)
{
    // A tag added again replaces its earlier value.
    std::erase_if(entries_, [tag](const Entry &e) { return e.tag == tag; });
    entries_.push_back({tag, type, count, std::move(bytes)});
    // After the erase no two entries share a tag, so the sort leaves tags strictly ascending,
    // which is the order a TIFF directory lists them in.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
}

void IfdBuilder::addShort(uint16_t tag, uint16_t value) { addShorts(tag, {value}); }

void IfdBuilder::addShorts(uint16_t tag, const std::vector<uint16_t> &values)
{
    std::vector<uint8_t> bytes;
    for (uint16_t v : values) append16(bytes, v);
    add(tag, 3, uint32_t(values.size()), std::move(bytes)); // count from values, not the moved bytes
}

void IfdBuilder::addLong(uint16_t tag, uint32_t value)
{
    std::vector<uint8_t> bytes;
    append32(bytes, value);
    add(tag, 4, 1, std::move(bytes));
}

void IfdBuilder::addByte(uint16_t tag, const std::vector<uint8_t> &values)
{
    add(tag, 1, uint32_t(values.size()), values);
}

void IfdBuilder::addAscii(uint16_t tag, const std::string &text)
{
    // The count includes the appended NUL, so "P000001" gives count 8, which is more than 4 bytes
    // and is therefore stored out of line.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    const auto count = uint32_t(bytes.size());
    add(tag, 2, count, std::move(bytes));
}

void IfdBuilder::addRational(uint16_t tag, uint32_t numerator, uint32_t denominator)
{
    std::vector<uint8_t> bytes;
    append32(bytes, numerator);
    append32(bytes, denominator);
    add(tag, 5, 1, std::move(bytes));
}

void IfdBuilder::addSRationals(uint16_t tag, const std::vector<std::pair<int32_t, int32_t>> &values)
{
    std::vector<uint8_t> bytes;
    for (auto [n, d] : values) {
        // A negative value is stored as its two's-complement bit pattern through the uint32_t
        // cast, so -1 becomes FF FF FF FF.
        append32(bytes, uint32_t(n));
        append32(bytes, uint32_t(d));
    }
    add(tag, 10, uint32_t(values.size()), std::move(bytes));
}

uint32_t IfdBuilder::byteSize() const
{
    // The fixed part is a 2-byte entry count, 12 bytes per entry and a 4-byte next-directory link.
    // Values longer than 4 bytes are stored out of line, each rounded up to an even length. For
    // example, two entries of which one holds 7 ASCII bytes take 2 + 24 + 4 + 8 = 38 bytes.
    uint32_t size = 2 + 12 * uint32_t(entries_.size()) + 4;
    for (const Entry &e : entries_)
        if (e.bytes.size() > 4) size += uint32_t((e.bytes.size() + 1) & ~size_t(1));
    return size;
}

void IfdBuilder::writeAt(std::vector<uint8_t> &file, uint32_t offset) const
{
    // The buffer is sized once up front because the std::copy calls below write into existing
    // bytes and cannot grow the vector.
    if (file.size() < offset + byteSize()) file.resize(offset + byteSize());
    PutU16(file, offset, uint16_t(entries_.size()));
    // This is the cursor for out-of-line values. It starts right after the next-directory link, so
    // values follow the directory in entry order.
    uint32_t values = offset + 2 + 12 * uint32_t(entries_.size()) + 4;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry &e = entries_[i];
        const size_t at = offset + 2 + 12 * i;
        PutU16(file, at, e.tag);
        PutU16(file, at + 2, e.type);
        PutU32(file, at + 4, e.count);
        // A value of at most 4 bytes sits left-justified in the entry's own value field; zeroing
        // the field first pads, for example, a single SHORT's two bytes with zeros.
        if (e.bytes.size() <= 4) {
            PutU32(file, at + 8, 0);
            std::copy(e.bytes.begin(), e.bytes.end(), file.begin() + long(at + 8));
        } else {
            // The stored offset is the position in the buffer, counted from its start. The cursor
            // advances by the even-rounded length, which keeps it in step with byteSize.
            PutU32(file, at + 8, values);
            std::copy(e.bytes.begin(), e.bytes.end(), file.begin() + long(values));
            values += uint32_t((e.bytes.size() + 1) & ~size_t(1));
        }
    }
    // A zero link means no directory follows this one.
    PutU32(file, offset + 2 + 12 * entries_.size(), 0);
}

} // namespace kdcsynth
