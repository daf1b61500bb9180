/*
 * Builds a thumbnail's BMP file image by handing both headers and the picture's thumbnail bytes to
 * BmpFileImage.
 */
#include "picture/ThumbnailBitmap.h"

QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader)
{
    return BmpFileImage(fileHeader, infoHeader, pictInfo.Thumbnail, DC_THUMB_BYTES);
}
