// The EXIF segment of a developed JPEG: the shooting data the camera
// recorded, so a converted picture keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dc120 {

struct ExifFields {
    std::string description; // the picture name
    std::string make;
    std::string model;
    struct Time {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0; // month 1-12
    };
    std::optional<Time> original;
    double exposureSeconds = 0; // 0: not recorded
    double fNumber = 0;
    int flash = -1;             // EXIF Flash value, -1: not recorded
    double focalLengthMm = 0;
    int pixelWidth = 0;         // the picture's size as stored in the JPEG file
    int pixelHeight = 0;
};

// The APP1 payload ("Exif\0\0" and a little-endian TIFF structure), without
// the marker and length. Orientation is always 1: the pixels are turned
// already. Shooting data without a value is left out; the tags EXIF requires
// of a JPEG file are always there (resolution 72 dpi, centred chroma, Y Cb Cr
// components, FlashPix 1.0, the sRGB colour space the development writes, the
// pixel size).
std::vector<uint8_t> BuildExifPayload(const ExifFields &fields);

} // namespace dc120
