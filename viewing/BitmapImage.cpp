#include "viewing/BitmapImage.h"

QByteArray BitmapFileBytes(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                           const uint8_t *pixels, uint32_t size)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(sizeof fileHeader + sizeof infoHeader) + qsizetype(size));
    bytes.append(reinterpret_cast<const char *>(&fileHeader), sizeof fileHeader);
    bytes.append(reinterpret_cast<const char *>(&infoHeader), sizeof infoHeader);
    if (pixels && size) bytes.append(reinterpret_cast<const char *>(pixels), qsizetype(size));
    return bytes;
}

QImage ImageFromBitmap(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                       const uint8_t *pixels, uint32_t size)
{
    return QImage::fromData(BitmapFileBytes(fileHeader, infoHeader, pixels, size), "BMP");
}
