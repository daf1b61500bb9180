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
