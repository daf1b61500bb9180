// BMP file images for the program: the Qt-free headers plus a QByteArray
// holding a whole file.
#pragma once

#include "picture/BitmapHeaders.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A BMP file image: the headers (little-endian, as in a file) followed by
// pixelBytes from pixels, or that many zero bytes when pixels is null.
QByteArray BmpFileImage(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader,
                        const uint8_t *pixels, size_t pixelBytes);
