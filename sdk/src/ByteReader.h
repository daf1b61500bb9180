// Bounds-checked big-endian reads over a file image. Every read says whether
// it fit; nothing here ever touches a byte outside the span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace dc120 {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t size() const { return data_.size(); }

    // True when [offset, offset + length) lies inside the data, without overflow.
    bool contains(uint64_t offset, uint64_t length) const
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }

    std::optional<uint8_t> u8(uint64_t offset) const
    {
        if (!contains(offset, 1)) return std::nullopt;
        return data_[offset];
    }

    std::optional<uint16_t> u16(uint64_t offset) const
    {
        if (!contains(offset, 2)) return std::nullopt;
        return uint16_t((data_[offset] << 8) | data_[offset + 1]);
    }

    std::optional<uint32_t> u32(uint64_t offset) const
    {
        if (!contains(offset, 4)) return std::nullopt;
        return (uint32_t(data_[offset]) << 24) | (uint32_t(data_[offset + 1]) << 16) |
               (uint32_t(data_[offset + 2]) << 8) | uint32_t(data_[offset + 3]);
    }

    // The bytes [offset, offset + length), or nothing when they do not fit.
    std::optional<std::span<const uint8_t>> bytes(uint64_t offset, uint64_t length) const
    {
        if (!contains(offset, length)) return std::nullopt;
        return data_.subspan(size_t(offset), size_t(length));
    }

private:
    std::span<const uint8_t> data_;
};

} // namespace dc120
