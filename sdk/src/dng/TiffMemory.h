// libtiff writing into memory: a TIFF handle over a growing byte buffer, its
// errors collected as text instead of printed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct tiff TIFF;

namespace dc120 {

class TiffMemoryWriter {
public:
    // Bytes beyond this limit make every later write fail.
    explicit TiffMemoryWriter(size_t limit);
    ~TiffMemoryWriter();
    TiffMemoryWriter(const TiffMemoryWriter &) = delete;
    TiffMemoryWriter &operator=(const TiffMemoryWriter &) = delete;

    // The open handle (little-endian, classic TIFF), or null when libtiff
    // could not start.
    TIFF *tiff() const { return tiff_; }
    // Closes the handle, which writes what libtiff still holds; the file
    // image, or nothing when anything failed.
    std::optional<std::vector<uint8_t>> finish();
    // libtiff's first error message, if any.
    const std::string &error() const;

    struct Stream;

private:
    std::unique_ptr<Stream> stream_;
    TIFF *tiff_ = nullptr;
};

} // namespace dc120
