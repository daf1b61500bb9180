// A developed picture as a displayable image, decoded from the same BMP file
// bytes a written .bmp file would hold (14-byte header, 40-byte header,
// pixels), in memory: no file is written.
#pragma once

#include "picture/BmpFileImage.h"

#include <QImage>
#include <cstdint>

// Null image when the bytes do not form a picture.
QImage ImageFromBitmap(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                       const uint8_t *pixels, uint32_t size);
