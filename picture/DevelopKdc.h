// Developing a KDC file through the camera library, free of Qt: to bitmap
// pixels with their two BMP headers, or to a JPEG file image. The program
// wraps these for its own paths and profiles (DCSubSrc.h); kdctool calls them
// directly.
#pragma once

#include "picture/BmpFile.h"
#include "picture/DCLibSrc.h"
#include "picture/DevelopedBytes.h"
#include "picture/PictureReadAhead.h"

#include <cstdint>
#include <functional>
#include <string>

// What a development makes: a conversion profile without its file name.
struct DevelopSettings {
    int32_t OutPutWidth = 0;  // 1280, 960, 640, 320
    int32_t RotateAngle = 0;  // 0 none, 1 left, 2 half, 3 right
    int32_t WhiteBalance = 0; // 0 auto .. 5 manual factors
    double WBManualR = 0;
    double WBManualG = 0;
    double WBManualB = 0;
    int32_t OutPutMode = 0;   // 0 BMP, 1..3 JPEG high / standard / snap, 4 DNG
};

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
