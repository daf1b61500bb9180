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
    out.samples.resize(kUncompressedBytes); // every sample is written below
    for (int row = 0; row < kSensorHeight; ++row) {
        const uint8_t *stored = data.data() + size_t(row) * kSensorWidth;
        const int shift = RowRotation(row) % kSensorWidth;
        uint16_t *sensor = out.samples.data() + size_t(row) * kSensorWidth;
        // The stored row is the sensor row turned left by `shift`: two
        // straight runs (plain loops, which vectorise).
        const int firstRun = kSensorWidth - shift;
        for (int col = 0; col < firstRun; ++col) sensor[col] = stored[col + shift];
        for (int col = firstRun; col < kSensorWidth; ++col) sensor[col] = stored[col - firstRun];
    }
    return true;
}

} // namespace dc120
