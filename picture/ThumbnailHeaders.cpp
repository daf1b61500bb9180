/*
 * Fills both BMP headers with the thumbnail's fixed width, height and pixel byte count.
 */
#include "picture/ThumbnailHeaders.h"

void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader)
{
    FillBitmapHeaders(DC_THUMB_WIDTH, DC_THUMB_HEIGHT, DC_THUMB_BYTES, fileHeader, infoHeader);
}
