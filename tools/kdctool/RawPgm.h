// Sensor samples as a 16-bit binary PGM (maximum 65535, big-endian samples,
// unscaled): the form the reference raw decoder writes with -D -4.
#pragma once

#include "ToolSupport.h"

#include <cstdint>
#include <vector>

namespace kdctool {

std::vector<uint8_t> RawPgm(const SensorSamples &sensor);

} // namespace kdctool
