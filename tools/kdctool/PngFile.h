// PNG files from 8-bit RGB pictures, stored uncompressed. Written here
// rather than through libpng, which with zlib would be two more libraries
// for every kdctool process to load.
#pragma once

#include "AreaShrink.h"

#include <cstdint>
#include <vector>

namespace kdctool {

// The PNG file image of the picture; empty for an empty or malformed one.
std::vector<uint8_t> EncodePng(const TopDownRgb &image);

} // namespace kdctool
