/*
 * Builds BMP file images in memory: FillBitmapHeaders sets up both headers for a 24-bit picture,
 * and BmpFileImage writes them field by field, little-endian, ahead of the pixel bytes.
 */
#include "picture/Bitmap.h"

namespace {

void put16(QByteArray &out, uint16_t v)
{
    // Low byte first: 0x4D42 goes out as 0x42 then 0x4D, the letters "BM".
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

void FillBitmapHeaders(int32_t width, int32_t height, uint32_t pixelBytes, BitmapFileHeader &fileHeader,
                       BitmapInfoHeader &infoHeader)
{
    fileHeader = BitmapFileHeader{};
    fileHeader.bfType = 0x4D42;
    // 54 is the 14-byte file header plus the 40-byte info header; for 14400 pixel bytes bfSize is
    // 14454.
    fileHeader.bfSize = pixelBytes + 54;
    fileHeader.bfOffBits = 54;
    infoHeader = BitmapInfoHeader{};
    infoHeader.biSize = 40;
    infoHeader.biWidth = width;
    infoHeader.biHeight = height;
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 24;
}

QByteArray BmpFileImage(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                        const uint8_t *pixels, size_t pixelBytes)
{
    QByteArray out;
    out.reserve(qsizetype(54 + pixelBytes));
    put16(out, fileHeader.bfType);
    put32(out, fileHeader.bfSize);
    put16(out, fileHeader.bfReserved1);
    put16(out, fileHeader.bfReserved2);
    put32(out, fileHeader.bfOffBits);
    put32(out, infoHeader.biSize);
    // The signed fields are cast so their two's-complement bits go out unchanged; a negative
    // height keeps its sign in the file.
    put32(out, uint32_t(infoHeader.biWidth));
    put32(out, uint32_t(infoHeader.biHeight));
    put16(out, infoHeader.biPlanes);
    put16(out, infoHeader.biBitCount);
    put32(out, infoHeader.biCompression);
    put32(out, infoHeader.biSizeImage);
    put32(out, uint32_t(infoHeader.biXPelsPerMeter));
    put32(out, uint32_t(infoHeader.biYPelsPerMeter));
    put32(out, infoHeader.biClrUsed);
    put32(out, infoHeader.biClrImportant);
    if (pixels)
        out.append(reinterpret_cast<const char *>(pixels), qsizetype(pixelBytes));
    else
        out.append(qsizetype(pixelBytes), '\0');
    return out;
}
