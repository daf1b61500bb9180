/*
 * Fills the BMP headers and turns them into the first 54 bytes of a file without Qt. HeaderWriter
 * moves a cursor across a fixed array, and BmpHeaderBytes writes each field in file order so that
 * the cursor ends exactly at 54.
 */
#include "picture/BmpFile.h"

namespace {

// Appends little-endian values to a fixed header.
struct HeaderWriter {
    std::array<uint8_t, kBmpHeaderBytes> &out;
    // at is the next index to write; nothing checks it against the array size, so the calls on one
    // writer must total 54 bytes.
    size_t at = 0;
    void put16(uint16_t v)
    {
        out[at++] = uint8_t(v & 0xFF);
        out[at++] = uint8_t(v >> 8);
    }
    void put32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t((v >> (8 * i)) & 0xFF);
    }
};

} // namespace

void FillBitmapHeaders(int32_t width, int32_t height, uint32_t pixelBytes, BitmapFileHeader &fileHeader,
                       BitmapInfoHeader &infoHeader)
{
    fileHeader = BitmapFileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfSize = pixelBytes + 54;
    fileHeader.bfOffBits = 54;
    infoHeader = BitmapInfoHeader{};
    infoHeader.biSize = 40;
    infoHeader.biWidth = width;
    infoHeader.biHeight = height;
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 24;
}

void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader)
{
    // The sizes come from the camera library's thumbnail constants, so bfSize counts the same
    // pixel bytes the library fills.
    FillBitmapHeaders(DC_THUMB_WIDTH, DC_THUMB_HEIGHT, DC_THUMB_BYTES, fileHeader, infoHeader);
}

std::array<uint8_t, kBmpHeaderBytes> BmpHeaderBytes(const BitmapFileHeader &fileHeader,
                                                    const BitmapInfoHeader &infoHeader)
{
    std::array<uint8_t, kBmpHeaderBytes> bytes{};
    HeaderWriter out{bytes};
    // These five calls (2+4+2+2+4 bytes) make the 14-byte file header; the eleven that follow make
    // the 40-byte info header.
    out.put16(fileHeader.bfType);
    out.put32(fileHeader.bfSize);
    out.put16(fileHeader.bfReserved1);
    out.put16(fileHeader.bfReserved2);
    out.put32(fileHeader.bfOffBits);
    out.put32(infoHeader.biSize);
    out.put32(uint32_t(infoHeader.biWidth));
    out.put32(uint32_t(infoHeader.biHeight));
    out.put16(infoHeader.biPlanes);
    out.put16(infoHeader.biBitCount);
    out.put32(infoHeader.biCompression);
    out.put32(infoHeader.biSizeImage);
    out.put32(uint32_t(infoHeader.biXPelsPerMeter));
    out.put32(uint32_t(infoHeader.biYPelsPerMeter));
    out.put32(infoHeader.biClrUsed);
    out.put32(infoHeader.biClrImportant);
    return bytes;
}
