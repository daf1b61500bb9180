// Placeholder until the library's reader lands.
#include "picture/DCSubSrc.h"

bool ReadPictureInfo(const QString &, DCPictInfo &pictInfo, DCShotInfo &, BitmapFileHeader &, BitmapInfoHeader &)
{
    pictInfo.Thumbnail = nullptr;
    return false;
}

void ReleaseThumbnail(DCPictInfo &pictInfo)
{
    delete[] pictInfo.Thumbnail;
    pictInfo.Thumbnail = nullptr;
}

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
