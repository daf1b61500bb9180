// Developing a KDC file through the camera library, free of Qt: to bitmap
// pixels with their two BMP headers, or to a JPEG file image. The program
// wraps these for its own paths and profiles (DCSubSrc.h); kdctool calls them
// directly.
#pragma once

#include "base/DevelopSettings.h"
#include "picture/BmpFile.h"
#include "picture/DCLibSrc.h"
#include "picture/DevelopedBytes.h"
#include "picture/PictureReadAhead.h"

#include <cstdint>
#include <functional>
#include <string>

// Told of each library call that fails, by the name the program shows
// ("DCGetPictInfo", "DCProcNativePicture", ...) and its status; the work goes on.
using LibraryFailureHandler = std::function<void(const char *operation, DCStatus status)>;

// Develops a KDC file read for it (ReadPictureFile, or a PictureReadAhead's)
// with the library's CameraInfo record, through the picture's handle (the one
// opened ahead, else one opened now). Returns the pixel bytes (24-bit,
// bottom row first; size set to their count) or, for JPEG, the JPEG file
// image (size set to its length, the rest of the buffer zero); null when
// progress asked to stop.
DevelopedBytes DevelopKdcToBitmap(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                                  DCShotInfo &shotInfo, BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader,
                                  uint32_t &size, DCProgressProc progress, const LibraryFailureHandler &failed);
DevelopedBytes DevelopKdcToJpeg(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                                DCShotInfo &shotInfo, uint32_t &size, DCProgressProc progress,
                                const LibraryFailureHandler &failed);
// The KDC file's sensor samples as a DNG file image (size set to its length,
// the rest of the buffer zero); the settings' size, rotation and white
// balance do not apply. Null when progress asked to stop.
DevelopedBytes DevelopKdcToDng(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                               DCShotInfo &shotInfo, uint32_t &size, DCProgressProc progress,
                               const LibraryFailureHandler &failed);
