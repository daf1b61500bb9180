// The file's thumbnail (RGB, rows top to bottom) in the library's output
// layout: 24-bit blue-green-red, rows bottom to top.
#pragma once

#include <cstdint>
#include <span>

namespace dc120 {

// rgb: 80 x 60 x 3 bytes; out: 14400 bytes.
void ThumbnailToBgrBottomUp(std::span<const uint8_t> rgb, uint8_t *out);

} // namespace dc120
