#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/KdcFileImage.h"
#include "picture/NativeHead.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <new>
#include <sys/stat.h>

namespace kdctool {

namespace {

bool OpenInto(DCDriverInfo &driver, DCCameraInfo &camera)
{
    const uint16_t version = DC_INTERFACE_VERSION;
    camera = DCCameraInfo{};
    camera.Driver = &driver;
    const bool ok = DCOpenDriver(&version, &driver) == DC_OK && DCOpenCamera(&camera) == DC_OK;
    if (!ok) std::fprintf(stderr, "kdctool: cannot open the camera library\n");
    return ok;
}

} // namespace

Library::Library() : ok_(OpenInto(driver_, camera_)) {}

Library::~Library()
{
    DCCloseCamera(&camera_);
    DCCloseDriver(&driver_);
}

bool OpenProgramCamera()
{
    return OpenInto(DriverInfo, CameraInfo);
}

void CloseProgramCamera()
{
    DCCloseCamera(&CameraInfo);
    DCCloseDriver(&DriverInfo);
}

void PrintError(const std::string &file, const std::string &text)
{
    std::fprintf(stderr, "kdctool: %s: %s\n", Printable(file).c_str(), text.c_str());
}

std::string Printable(const std::string &text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool OutputIsInput(const std::string &input, const std::string &output)
{
    if (!disk::IsSameFile(input, output)) return false;
    PrintError(input, "the output " + Printable(output) + " is this input file; not written");
    return true;
}

std::optional<SensorSamples> ReadSensorSamples(const std::string &path, const std::vector<uint8_t> &image,
                                               Library &library)
{
    SensorSamples out;
    out.samples.resize(DC_SENSOR_SAMPLES);
    DCSensorSamples samples{};
    samples.Data = out.samples.data();
    samples.Capacity = uint32_t(out.samples.size());
    const DCNativePicture picture = NativePicture(image);
    if (DCStatus status = DCGetNativeSensorSamples(library.camera(), &picture, &samples)) {
        // The library's text, made printable like anything else not ours.
        PrintError(path, samples.Reason[0] ? Printable(samples.Reason) : "status " + std::to_string(status));
        return std::nullopt;
    }
    out.width = samples.Width;
    out.height = samples.Height;
    out.samples.resize(size_t(out.width) * size_t(out.height));
    return out;
}

bool RunReportingErrors(const std::string &path, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const FileError &error) {
        PrintError(path, error.systemText());
    } catch (const std::bad_alloc &) {
        PrintError(path, "out of memory");
    } catch (const std::exception &error) {
        PrintError(path, error.what());
    }
    return false;
}

namespace {

// read() or nothing after printing why.
template <typename Read>
auto ReadReporting(const std::string &path, Read read) -> decltype(read())
{
    try {
        auto image = read();
        if (!image) PrintError(path, "file too large to be a DC120 picture");
        return image;
    } catch (const FileError &error) {
        PrintError(path, error.systemText());
    } catch (const std::bad_alloc &) {
        PrintError(path, "out of memory");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<uint8_t>> ReadFileImage(const std::string &path)
{
    return ReadReporting(path, [&] { return ReadKdcFileImage(path); });
}

std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library)
{
    return ReadReporting(path, [&] { return ReadNativeHead(path, *library.camera()); });
}

bool WriteFileAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        // Same writer as the program's conversions: temporary, rename.
        disk::WriteAtomically(path, parts);
    } catch (const FileError &error) {
        PrintError(error.path(), error.systemText());
        return false;
    }
    return true;
}

bool ExplainFailedDevelopment(const std::string &path)
{
    const auto image = ReadFileImage(path);
    if (!image) return true; // it printed why
    Library library;
    return !library.ok() || !ReadSensorSamples(path, *image, library);
}

DCNativePicture NativePicture(const std::vector<uint8_t> &image)
{
    DCNativePicture picture{};
    picture.Data = image.data();
    picture.Size = uint32_t(image.size());
    return picture;
}

} // namespace kdctool
