// The BMP headers of a thumbnail: 80 x 60, 24-bit, bottom row first, ahead of
// the 14400 pixel bytes the camera library writes. Free of Qt.
#pragma once

#include "picture/BitmapHeaders.h"

#include <cstdint>
#include <dc120.h>

inline constexpr uint32_t kThumbnailBmpBytes = 14 + 40 + DC_THUMB_BYTES; // 14454

void FillThumbnailHeaders(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader);
