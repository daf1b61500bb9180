// Shrinking a picture by area averaging: each output pixel is the mean of the
// source area it covers, partly covered source pixels weighed by the part.
#pragma once

#include <cstdint>
#include <vector>

namespace kdctool {

// A whole picture as the tool's PNG and shrinking take it: 8-bit RGB, every
// row held, top row first.
struct TopDownRgb {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3, rows top to bottom
};

// The picture shrunk to width x height (each at most the source's and at
// least 1).
TopDownRgb AreaShrink(const TopDownRgb &source, int width, int height);

// A 24-bit bottom-up BGR bitmap (rows padded to 4 bytes) as top-down RGB.
TopDownRgb FromBottomUpBgr(const uint8_t *pixels, int width, int height);

} // namespace kdctool
