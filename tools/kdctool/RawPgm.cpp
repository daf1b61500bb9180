/*
 * Writes a P5 header with width, height and maximum 65535, then each sample high byte first: a 2 x
 * 1 picture of 0x1234 and 0x00FF ends in 12 34 00 FF.
 */
#include "RawPgm.h"

#include <string>

namespace kdctool {

std::vector<uint8_t> RawPgm(const SensorSamples &sensor)
{
    const std::string header =
        "P5\n" + std::to_string(sensor.width) + " " + std::to_string(sensor.height) + "\n65535\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    out.reserve(header.size() + sensor.samples.size() * 2);
    for (uint16_t sample : sensor.samples) {
        out.push_back(uint8_t(sample >> 8));
        out.push_back(uint8_t(sample & 0xFF));
    }
    return out;
}

} // namespace kdctool
