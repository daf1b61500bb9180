// The lines kdctool info prints for one file.
#pragma once

#include <dc120.h>

#include <string>

namespace kdctool {

struct PictureReport {
    std::string file;
    bool typeKnown = false;
    int32_t cameraType = 0;
    bool readable = false; // a DC120 picture whose information was read
    std::string error;     // why not, when it is not
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
};

// {"file": ..., "camera_type": ..., then the shooting data for a DC120
// picture, or "error": why not}. File names are bytes: one that is not UTF-8
// is given with U+FFFD for each byte outside a UTF-8 sequence, and its bytes
// exactly as "file_bytes", in hexadecimal.
std::string InfoJsonLine(const PictureReport &report);
// "FILE: NAME YYYY/MM/DD hh:mm:ss quality N 1/n fN.N flash ..." for people,
// with control characters in FILE and NAME escaped (see Printable); "FILE:
// why" for a file that is not a picture.
std::string InfoTextLine(const PictureReport &report);

// The picture name: up to 9 bytes, ending at the first NUL.
std::string PictureName(const DCShotInfo &shotInfo);
// "YYYY/MM/DD hh:mm:ss"
std::string ShotText(const DCPictInfo &pictInfo);

} // namespace kdctool
