// The two storage layouts of DC120 picture data, each unpacked to the
// 848 x 976 sensor samples on its own.
#pragma once

#include "CfaImage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace dc120 {

inline constexpr size_t kUncompressedBytes = size_t(kSensorWidth) * kSensorHeight;
inline constexpr int kJpegPackedWidth = kSensorWidth;       // 848
inline constexpr int kJpegPackedHeight = kSensorHeight / 2; // 488: each JPEG row carries two sensor rows

// Uncompressed storage rotates every row: sensor sample (row, col) is stored
// at (col + RowRotation(row)) mod 848 of the stored row.
inline int RowRotation(int row)
{
    static constexpr int kMul[4] = {162, 192, 187, 92};
    static constexpr int kAdd[4] = {0, 636, 424, 212};
    return (row * kMul[row & 3] + kAdd[row & 3]) % kSensorWidth;
}

// 976 rotated rows of 848 8-bit samples; samples 0-255. The rows go
// through `bands` when given (false then when it says stop).
bool UnpackUncompressed(std::span<const uint8_t> data, CfaImage &out, std::string *error,
                        const RowBands &bands = {});

// The camera packs green as the JPEG's luma and half of red minus green and
// of blue minus green as its chroma. The samples follow the standard (JFIF)
// decoding to red, green and blue, as other readers of these files do, which
// mixes the sensor's colours with JFIF's weights; this takes them back:
// green is the JFIF luma of the decoded colour, red and blue are green plus
// twice their chroma. (Matched without that assumption to the camera's own
// renderings of JPEG-packed pictures, a free 3 x 3 correction came out as
// this one to within a few hundredths.)
inline constexpr std::array<double, 9> kJpegPackedToSensor{
    1.299, -0.250376, -0.048624,     // Y + 2 Cr
    0.299, 0.587, 0.114,             // Y
    -0.038472, -0.075528, 1.114,     // Y + 2 Cb
};

// A baseline JPEG stream with its 16-bit words byte-swapped, 848 x 488 with
// 3 components; samples 0-510 (their colours mixed as kJpegPackedToSensor
// undoes, when the stream is YCbCr). JpegDetail::Halved decodes it at half
// scale, for small previews: the mean of every two cells one above the
// other, held once (CfaImage::halfHeight).
bool UnpackJpegPacked(std::span<const uint8_t> data, CfaImage &out, std::string *error,
                      JpegDetail detail = JpegDetail::Full);

// Swaps the two bytes of every 16-bit word (a trailing odd byte stays);
// in and out must not overlap.
void SwapWordBytes(std::span<const uint8_t> in, std::span<uint8_t> out);

} // namespace dc120
