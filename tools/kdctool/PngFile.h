// PNG files from 8-bit RGB pictures, through libpng.
#pragma once

#include "AreaShrink.h"

#include <cstdint>
#include <vector>

namespace kdctool {

// The PNG file image of the picture; empty when libpng fails.
std::vector<uint8_t> EncodePng(const Rgb8Image &image);

} // namespace kdctool
