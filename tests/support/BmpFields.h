// The BMP header fields a test checks, copied out of the packed headers:
// comparing a packed field directly binds a misaligned reference, which
// UndefinedBehaviorSanitizer rightly reports.
#pragma once

#include "picture/BitmapHeaders.h"

#include <cstdint>
#include <ostream>

namespace testsupport {

struct BmpFields {
    uint16_t type = 0;
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    bool operator==(const BmpFields &) const = default;
};

inline BmpFields FieldsOf(const BitmapFileHeader &file, const BitmapInfoHeader &info)
{
    return {file.bfType,  file.bfSize,     file.bfOffBits,     info.biSize,        info.biWidth,
            info.biHeight, info.biPlanes,  info.biBitCount,    info.biCompression, info.biSizeImage};
}

// The fields of a 24-bit picture as FillBitmapHeaders writes them.
inline BmpFields Bmp24Fields(int32_t width, int32_t height, uint32_t pixelBytes)
{
    return {0x4D42, pixelBytes + 54, 54, 40, width, height, 1, 24, 0, 0};
}

inline std::ostream &operator<<(std::ostream &out, const BmpFields &f)
{
    return out << "{type " << f.type << ", fileSize " << f.fileSize << ", pixelOffset " << f.pixelOffset
               << ", infoSize " << f.infoSize << ", " << f.width << " x " << f.height << ", planes " << f.planes
               << ", bits " << f.bitCount << ", compression " << f.compression << ", imageSize " << f.imageSize
               << "}";
}

} // namespace testsupport
