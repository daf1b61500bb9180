#include "picture/ThumbnailBitmap.h"

void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader)
{
    FillBitmapHeaders(DC_THUMB_WIDTH, DC_THUMB_HEIGHT, DC_THUMB_BYTES, fileHeader, infoHeader);
}

QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader)
{
    return BmpFileImage(fileHeader, infoHeader, pictInfo.Thumbnail, DC_THUMB_BYTES);
}
