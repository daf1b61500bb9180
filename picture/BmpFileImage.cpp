/*
 * Joins BmpHeaderBytes' 54 bytes and the pixels into one QByteArray; ThumbnailBmpImage applies
 * this to a picture's thumbnail buffer.
 */
#include "picture/BmpFileImage.h"

QByteArray BmpFileImage(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                        const uint8_t *pixels, size_t pixelBytes)
{
    const auto headers = BmpHeaderBytes(fileHeader, infoHeader);
    QByteArray out;
    // Reserving the whole size first lets both appends fill the array without reallocating.
    out.reserve(qsizetype(headers.size() + pixelBytes));
    out.append(reinterpret_cast<const char *>(headers.data()), qsizetype(headers.size()));
    if (pixels)
        out.append(reinterpret_cast<const char *>(pixels), qsizetype(pixelBytes));
    else
        out.append(qsizetype(pixelBytes), '\0');
    return out;
}

QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader)
{
    // A null Thumbnail takes the null branch above and gives DC_THUMB_BYTES zero bytes.
    return BmpFileImage(fileHeader, infoHeader, pictInfo.Thumbnail, DC_THUMB_BYTES);
}
