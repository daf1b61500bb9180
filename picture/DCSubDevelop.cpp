// Developing KDC pictures through the camera library.
#include "picture/DCSubSrc.h"

std::unique_ptr<uint8_t[]> DevelopToBitmap(const QString &, UDefSub, DCPictInfo &, DCShotInfo &, BitmapFileHeader &,
                                           BitmapInfoHeader &, uint32_t &size, DCProgressProc)
{
    size = 0;
    return nullptr;
}

std::unique_ptr<uint8_t[]> DevelopToJpeg(const QString &, UDefSub, DCPictInfo &, DCShotInfo &, uint32_t &size,
                                         DCProgressProc)
{
    size = 0;
    return nullptr;
}
