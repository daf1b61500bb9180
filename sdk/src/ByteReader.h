// Bounds-checked big-endian reads over a file image. Every read says whether
// it fit; nothing here ever touches a byte outside the span.
//
// The span may hold only the head of a longer file (fileSize bytes): a read
// past the head but inside the file fails like any other, and the reader
// remembers how far into the file such reads reached, so the caller can
// read more of the file and try again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace dc120 {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data), fileSize_(data.size()) {}
    // `head` is the first head.size() bytes of a file of fileSize bytes.
    ByteReader(std::span<const uint8_t> head, uint64_t fileSize)
        : data_(head), fileSize_(fileSize > head.size() ? fileSize : head.size())
    {
    }

    size_t size() const { return data_.size(); }
    uint64_t fileSize() const { return fileSize_; }
    // The end of the furthest read that fell past the head inside the file;
    // 0 when none did.
    uint64_t wanted() const { return wanted_; }

    // True when [offset, offset + length) lies inside the data, without overflow.
    bool contains(uint64_t offset, uint64_t length) const
    {
        if (Fits(offset, length, data_.size())) return true;
        if (Fits(offset, length, fileSize_) && offset + length > wanted_) wanted_ = offset + length;
        return false;
    }
    // True when [offset, offset + length) lies inside the file, read or not.
    bool inFile(uint64_t offset, uint64_t length) const { return Fits(offset, length, fileSize_); }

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
    static bool Fits(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

    std::span<const uint8_t> data_;
    uint64_t fileSize_;
    mutable uint64_t wanted_ = 0;
};

} // namespace dc120
