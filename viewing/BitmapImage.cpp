/*
 * Decodes the headers and pixels as in-memory BMP bytes; null pixels count as size zero.
 */
#include "viewing/BitmapImage.h"

QImage ImageFromBitmap(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                       const uint8_t *pixels, uint32_t size)
{
    return QImage::fromData(BmpFileImage(fileHeader, infoHeader, pixels, pixels ? size : 0), "BMP");
}
