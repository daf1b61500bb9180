// The JPEG-packed storage as the camera writes it.
#pragma once

#include <cstdint>
#include <vector>

namespace kdcsynth {

// The three components of the 848 x 488 JPEG picture: luma a sample a pixel,
// the two chroma components one sample per pixel pair.
struct JpegPlanes {
    std::vector<uint8_t> y, cb, cr;
};

// Encodes the planes as they are (no colour conversion) as baseline JPEG
// with component 0 sampled 2 x 1, then makes it look like the camera's:
// component ids 0, 1, 2, no JFIF segment, padded with 0xFF to an even
// length, 16-bit words swapped.
std::vector<uint8_t> PackJpeg(const JpegPlanes &planes, int jpegQuality);

// The marker rewrite alone, on a standard JPEG stream (for tests).
std::vector<uint8_t> CameraStyleMarkers(const std::vector<uint8_t> &jpeg);

} // namespace kdcsynth
