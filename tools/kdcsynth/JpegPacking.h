// The JPEG-packed storage as the camera writes it.
#pragma once

#include <cstdint>
#include <vector>

namespace kdcsynth {

// Encodes the 848 x 488 RGB picture as baseline JPEG, YCbCr with component 0
// sampled 2 x 1, then makes it look like the camera's: component ids 0, 1, 2,
// no JFIF segment, padded with 0xFF to an even length, 16-bit words swapped.
std::vector<uint8_t> PackJpeg(const std::vector<uint8_t> &rgb, int jpegQuality);

// The marker rewrite alone, on a standard JPEG stream (for tests).
std::vector<uint8_t> CameraStyleMarkers(const std::vector<uint8_t> &jpeg);

} // namespace kdcsynth
