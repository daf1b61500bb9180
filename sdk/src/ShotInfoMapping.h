// How the values stored in a DC120 file become the fields of DCPictInfo and
// DCShotInfo. Each rule is its own function so it can be tested alone.
#pragma once

#include "KdcPicture.h"
#include "dc120.h"

#include <string_view>

namespace dc120 {

int QualityClass(Storage storage, double compressedBitsPerPixel);
int ShutterMicroseconds(double exposureSeconds);
int16_t ApertureTimesTen(double fNumber);
int FlashFired(int exifFlash);
int FlashMode(int exifFlash);
int ZoomPosition(double focalLengthMm);
int ExposureMode(int exposureProgram);
int BatteryState(bool stored, std::string_view text);
int FocusMillimetres(double subjectDistanceM);

// Fills the shooting-time fields of pictInfo (other fields untouched).
void FillShotTime(const KdcPicture &picture, DCPictInfo &pictInfo);
// Fills the listed fields of shotInfo (the library's own bytes untouched).
void FillShotInfo(const KdcPicture &picture, DCShotInfo &shotInfo);

} // namespace dc120
