/*
 * Helpers for the SDK tests. They read a file into bytes (empty when it cannot be opened), capture
 * a shell command's standard output, check that a command exists and quote a path for the shell.
 * OpenedCamera holds a driver and a camera opened through the C interface for one scope.
 * GetSensorSamples opens its own camera and prefills both the sample buffer and the reason text,
 * so a test can see exactly what the call wrote.
 */
#include "SdkTestSupport.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sdktest {

std::vector<uint8_t> ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

std::optional<std::vector<uint8_t>> CommandOutput(const std::string &command)
{
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
    // A non-zero exit status discards output that was already read, so a failing command is never
    // mistaken for a short answer.
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

bool HaveCommand(const char *name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ShellQuote(const QString &path)
{
    std::string quoted = "'";
    // Each single quote closes the quoted span, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : path.toStdString()) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

OpenedCamera::OpenedCamera()
{
    // The driver is opened before the camera and closed after it in the destructor. camera.Driver
    // points at this object's own driver member.
    const uint16_t version = DC_INTERFACE_VERSION;
    camera.Driver = &driver;
    DCOpenDriver(&version, &driver);
    DCOpenCamera(&camera);
}

OpenedCamera::~OpenedCamera()
{
    DCCloseCamera(&camera);
    DCCloseDriver(&driver);
}

DCNativePicture NativePicture(const std::vector<uint8_t> &image)
{
    DCNativePicture picture{};
    // The picture borrows the vector's bytes, so the vector must outlive every use of the picture.
    picture.Data = image.data();
    picture.Size = uint32_t(image.size());
    return picture;
}

SensorAnswer GetSensorSamples(const DCNativePicture &picture, uint32_t capacity)
{
    OpenedCamera opened;
    SensorAnswer answer;
    answer.samples.assign(capacity, kUntouched);
    answer.record.Data = answer.samples.data();
    answer.record.Capacity = capacity;
    // The reason is filled with 'x' and no terminator, so a test can check that the call wrote a
    // NUL-terminated reason.
    std::fill(std::begin(answer.record.Reason), std::end(answer.record.Reason), 'x');
    answer.status = DCGetNativeSensorSamples(&opened.camera, &picture, &answer.record);
    return answer;
}

} // namespace sdktest
