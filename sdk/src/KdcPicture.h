// What the container parser finds in a KDC file: the camera type, the
// shooting data, where the thumbnail and the picture data are, and the
// colour matrix. Offsets are already checked against the file.
#pragma once

#include "ByteReader.h"
#include "CfaImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dc120 {

enum class Storage { Uncompressed, JpegPacked };

struct ShotTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0; // month 1-12
};

struct KdcPicture {
    int cameraType = 0;                       // DC_CAMERA_* of dc120.h
    Storage storage = Storage::Uncompressed;
    std::span<const uint8_t> pictureData;     // uncompressed rows or the byte-swapped JPEG stream
    bool pictureDataHeld = true;              // false when parsed from a head that ends before it
    std::span<const uint8_t> thumbnailRgb;    // 80 x 60 x 3, RGB, rows top to bottom
    double compressedBitsPerPixel = 0;
    std::optional<std::array<double, 9>> colourMatrix; // camera RGB -> sRGB, row-major

    std::string name;                         // ImageDescription, at most 9 bytes
    std::string make;                         // Make
    std::string model;                        // Model
    std::optional<ShotTime> shotTime;
    double exposureSeconds = 0;
    double fNumber = 0;
    int flash = -1;                           // EXIF Flash value, -1 when absent
    double focalLengthMm = 0;
    int exposureProgram = 0;
    int selfTimerMode = 0;
    std::string batteryLevel;
    bool batteryLevelStored = false;          // false when the BatteryLevel tag is absent
    double subjectDistanceM = 0;
};

// Parses a whole KDC file image. Returns nothing (and sets *error when given)
// for data that is not a DC120 picture or cannot be read safely. The spans
// in the result point into `file`.
std::optional<KdcPicture> ParseKdc(std::span<const uint8_t> file, std::string *error = nullptr);
// The same from a reader that may hold only the file's head: everything but
// the picture data must lie in the head (reads past it are remembered in
// file.wanted()); the picture data must lie inside the file.
std::optional<KdcPicture> ParseKdc(const ByteReader &file, std::string *error = nullptr);

// Camera type of a file image; never fails (bad data is simply not a DC120).
int DetectCameraType(std::span<const uint8_t> file);
int DetectCameraType(const ByteReader &file);

// Unpacks the sensor samples of a parsed DC120 picture. Returns false (and
// sets *error) for picture data that cannot be unpacked, or when `bands`
// (which, where given, runs the rows of a layout stored row by row) says
// the work was stopped. `detail` applies to JPEG-packed pictures only.
bool UnpackCfa(const KdcPicture &picture, CfaImage &out, std::string *error = nullptr, const RowBands &bands = {},
               JpegDetail detail = JpegDetail::Full);

} // namespace dc120
