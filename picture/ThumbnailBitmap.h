// The thumbnail as a complete BMP file image: the two headers ahead of the
// 14400 pixel bytes the camera library writes (80 x 60, 24-bit, bottom row first).
#pragma once

#include "picture/Bitmap.h"
#include "picture/ThumbnailHeaders.h"

#include <QByteArray>
#include <dc120.h>

// The 14454-byte thumbnail BMP of an accepted picture; a black thumbnail
// when pictInfo.Thumbnail is null.
QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader);
