// The shooting data of a parsed picture as the EXIF fields of the files the
// library writes (developed JPEG files, DNG files).
#pragma once

#include "KdcPicture.h"
#include "develop/ExifBlock.h"

namespace dc120 {

ExifFields ExifOf(const KdcPicture &picture);

} // namespace dc120
