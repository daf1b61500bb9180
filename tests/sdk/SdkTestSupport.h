// Helpers for the camera library's tests.
#pragma once

#include <dc120.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdktest {

std::vector<uint8_t> ReadBytes(const QString &path);

// Standard output of a shell command, or nothing when it cannot run or fails.
std::optional<std::vector<uint8_t>> CommandOutput(const std::string &command);
bool HaveCommand(const char *name);
std::string ShellQuote(const QString &path);

// A driver and camera opened through the C interface for one test.
struct OpenedCamera {
    DCDriverInfo driver{};
    DCCameraInfo camera{};
    OpenedCamera();
    ~OpenedCamera();
};

DCNativePicture NativePicture(const std::vector<uint8_t> &image);

// What DCGetNativeSensorSamples answers for a picture, into a buffer of
// `capacity` samples that starts filled with kUntouched.
struct SensorAnswer {
    DCStatus status = 0;
    DCSensorSamples record{};
    std::vector<uint16_t> samples;
};
inline constexpr uint16_t kUntouched = 0xBEEF;
SensorAnswer GetSensorSamples(const DCNativePicture &picture, uint32_t capacity = DC_SENSOR_SAMPLES);

} // namespace sdktest
