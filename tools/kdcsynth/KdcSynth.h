// Our writer of synthetic DC120 pictures (KDC files), for tests and demo
// folders. It writes both storage layouts the way the camera does: the
// uncompressed rows rotated, the JPEG-packed stream as 848 x 488 YCbCr with
// component 0 sampled 2 x 1, component ids 0-2, no JFIF segment, its 16-bit
// words byte-swapped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kdcsynth {

enum class Storage { Uncompressed, JpegPacked };

struct SynthOptions {
    Storage storage = Storage::Uncompressed;
    // Quality class 1-3 of a JPEG-packed picture: sets CompressedBitsPerPixel
    // (2.24, 1.25, 0.75) and the JPEG quality. Ignored when uncompressed (8.00).
    int quality = 1;
    std::string name = "P000001";            // ImageDescription, written as given
    std::string dateTime = "1998:07:14 10:30:00";
    bool writeDateTimeOriginal = true;       // else only DateTime carries the date
    std::string model = "Kodak DC120 ZOOM Digital Camera";
    int flash = 24;                          // EXIF Flash: 31 auto fired, 24 auto, 16 off, 9 forced on fired
    uint32_t focalLengthTenthsMm = 370;      // 37.0 mm
    uint32_t exposureHundredThousandths = 449; // 449/100000 s
    uint32_t fNumberTenths = 25;             // f/2.5
    uint32_t subjectDistanceTenthsM = 45;    // 4.5 m
    int exposureProgram = 2;
    int selfTimerMode = 0;
    std::optional<std::string> batteryLevel = std::string("Full");
    int scene = 0;                           // which demo scene to draw (any number)
};

// A complete KDC file image.
std::vector<uint8_t> SynthesizeKdc(const SynthOptions &options);

// The 80 x 60 thumbnail a picture of this scene carries, RGB, top row first.
std::vector<uint8_t> SceneThumbnailRgb(int scene);

// The focal lengths of the seven zoom steps, in tenths of a millimetre.
uint32_t ZoomStepTenthsMm(int step);

} // namespace kdcsynth
