// A picture as a BMP file, the Qt half: the whole file image (BmpFile.h's
// headers, then the pixels) in a QByteArray.
#pragma once

#include "picture/BmpFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A BMP file image: the headers (little-endian, as in a file) followed by
// pixelBytes from pixels, or that many zero bytes when pixels is null.
QByteArray BmpFileImage(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                        const uint8_t *pixels, size_t pixelBytes);

// The 14454-byte thumbnail BMP of an accepted picture; a black thumbnail
// when pictInfo.Thumbnail is null.
QByteArray ThumbnailBmpImage(const DCPictInfo &pictInfo, const BitmapFileHeader &fileHeader,
                             const BitmapInfoHeader &infoHeader);
