#include "Unpackers.h"

namespace dc120 {

bool UnpackUncompressed(std::span<const uint8_t> data, CfaImage &out, std::string *error)
{
    if (data.size() < kUncompressedBytes) {
        if (error) *error = "uncompressed picture data too short";
        return false;
    }
    out.width = kSensorWidth;
    out.height = kSensorHeight;
    out.maxValue = 255;
    out.samples.assign(kUncompressedBytes, 0);
    for (int row = 0; row < kSensorHeight; ++row) {
        const uint8_t *stored = data.data() + size_t(row) * kSensorWidth;
        const int shift = RowRotation(row);
        uint16_t *sensor = out.samples.data() + size_t(row) * kSensorWidth;
        for (int col = 0; col < kSensorWidth; ++col) sensor[col] = stored[(col + shift) % kSensorWidth];
    }
    return true;
}

} // namespace dc120
