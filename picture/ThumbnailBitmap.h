// The thumbnail as a complete BMP file image: the two headers ahead of the
// 14400 pixel bytes the camera library writes (80 x 60, 24-bit, bottom row first).
#pragma once

#include "picture/Bitmap.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <dc120.h>

inline constexpr uint32_t kThumbnailBmpBytes = 14 + 40 + DC_THUMB_BYTES; // 14454

void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader);

// The 14454-byte thumbnail BMP of an accepted picture; a black thumbnail
// when pictInfo.Thumbnail is null.
QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader);
