// A picture as a BMP file, the Qt-free half: the Windows BMP headers as they
// are written to files (14 and 40 bytes, little-endian, no padding), filled
// for a developed picture or for the 80 x 60 thumbnail. The file image as
// bytes in a QByteArray is BmpFileImage.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <dc120.h>

#pragma pack(push, 1)
struct BitmapFileHeader {
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint16_t bfReserved1 = 0;
    uint16_t bfReserved2 = 0;
    uint32_t bfOffBits = 0;
};

struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
#pragma pack(pop)

static_assert(sizeof(BitmapFileHeader) == 14);
static_assert(sizeof(BitmapInfoHeader) == 40);

inline constexpr size_t kBmpHeaderBytes = sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader); // 54

// Headers of a 24-bit picture, rows bottom to top: "BM", bfSize = pixel bytes
// + 54, pixels at 54; biSize 40, one plane, 24 bits, everything else 0.
void FillBitmapHeaders(int32_t width, int32_t height, uint32_t pixelBytes, BitmapFileHeader &fileHeader,
                       BitmapInfoHeader &infoHeader);

// The thumbnail's headers: 80 x 60, 24-bit, bottom row first, ahead of the
// 14400 pixel bytes the camera library writes.
inline constexpr uint32_t kThumbnailBmpBytes = 14 + 40 + DC_THUMB_BYTES; // 14454
void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader);

// The two headers as the first 54 bytes of a BMP file (little-endian).
std::array<uint8_t, kBmpHeaderBytes> BmpHeaderBytes(const BitmapFileHeader &fileHeader,
                                                    const BitmapInfoHeader &infoHeader);
