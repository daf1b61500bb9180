/*
 * Gives the kdctool subcommands shared helpers around the camera library: opening its driver and
 * camera, reading a file's whole image or its head, asking the library for sensor samples, and
 * turning failures into one standard-error line that names the file. The readers catch file errors
 * and lack of memory and turn them into a reason text. The three-argument ReadFileHead hands that
 * reason back, while ReadFileImage and the two-argument ReadFileHead print it. Text that comes
 * from a file or from the library goes through Printable before it reaches the terminal.
 * NativePicture only points at a vector's bytes, so the vector must outlive the picture record
 * built from it.
 */
#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/KdcFileImage.h"
#include "picture/NativeHead.h"
#include "disk/FileError.h"
#include "disk/FileSystem.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace kdctool {

namespace {

// Clears camera and points it at driver before either is opened, and opens the camera only when
// the driver opened, so the status printed is the first one that failed. Nothing is closed here on
// failure; ~Library closes both whether or not this succeeded.
bool OpenInto(DCDriverInfo &driver, DCCameraInfo &camera)
{
    const uint16_t version = DC_INTERFACE_VERSION;
    camera = DCCameraInfo{};
    camera.Driver = &driver;
    DCStatus status = DCOpenDriver(&version, &driver);
    if (status == DC_OK) status = DCOpenCamera(&camera);
    if (status != DC_OK) std::fprintf(stderr, "kdctool: cannot open the camera library: %s\n", DCStatusText(status));
    return status == DC_OK;
}

} // namespace

// ok_ is declared after driver_ and camera_, so both are already value-initialised when OpenInto
// fills them; reordering the members would break this.
Library::Library() : ok_(OpenInto(driver_, camera_)) {}

// Closes in the reverse order of opening, and does so even when ok_ is false.
Library::~Library()
{
    DCCloseCamera(&camera_);
    DCCloseDriver(&driver_);
}

// Does the same opening as Library, but into the program-wide DriverInfo and CameraInfo records;
// CloseProgramCamera closes them in the same order as ~Library.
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

// Works byte by byte. Bytes 0x80 and above pass unchanged, so UTF-8 names stay readable, and
// escaping the backslash too keeps an escape apart from a literal backslash. Example: a tab in
// "a<TAB>b" gives a\x09b, and "c:\d" gives c:\x5cd.
std::string Printable(const std::string &text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char escape[8];
            // The five characters plus the terminator fit in eight bytes, and the unsigned char
            // keeps the value within 00 to ff.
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
    // The input is the file this line names; the output name is escaped separately because it sits
    // inside the text.
    PrintError(input, "the output " + Printable(output) + " is this input file; not written");
    return true;
}

// Lends the library a buffer of DC_SENSOR_SAMPLES entries to fill, then shrinks the vector to the
// width × height the library reports. Example: a picture reported as 848 x 976 keeps 827,648
// samples.
std::optional<SensorSamples> ReadSensorSamples(const std::vector<uint8_t> &image, Library &library, std::string &reason)
{
    SensorSamples out;
    out.samples.resize(DC_SENSOR_SAMPLES);
    DCSensorSamples samples{};
    samples.Data = out.samples.data();
    samples.Capacity = uint32_t(out.samples.size());
    const DCNativePicture picture = NativePicture(image);
    if (DCStatus status = DCGetNativeSensorSamples(library.camera(), &picture, &samples)) {
        // The library's text, made printable like anything else not ours.
        reason = samples.Reason[0] ? Printable(samples.Reason) : DCStatusText(status);
        return std::nullopt;
    }
    out.width = samples.Width;
    out.height = samples.Height;
    // The size_t casts keep width × height from overflowing int before the unused tail is dropped.
    out.samples.resize(size_t(out.width) * size_t(out.height));
    return out;
}

// FileError is caught first for its system text, and bad_alloc before std::exception because it
// derives from it and its what() text is not fixed. Anything not derived from std::exception
// passes through to the caller.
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

// read(), or nothing with why in reason.
template <typename Read>
auto ReadGivingReason(Read read, std::string &reason) -> decltype(read())
{
    // A read that returns empty without throwing is taken to mean the file is too large. Thrown
    // file errors and lack of memory also end empty with a reason, and any other exception leaves
    // this function.
    try {
        auto image = read();
        if (!image) reason = "file too large to be a DC120 picture";
        return image;
    } catch (const FileError &error) {
        reason = error.systemText();
    } catch (const std::bad_alloc &) {
        reason = "out of memory";
    }
    return std::nullopt;
}

} // namespace

// Prints at most one line, with the reason ReadGivingReason set when the image came back empty.
std::optional<std::vector<uint8_t>> ReadFileImage(const std::string &path)
{
    std::string reason;
    auto image = ReadGivingReason([&] { return ReadKdcFileImage(path); }, reason);
    if (!image) PrintError(path, reason);
    return image;
}

std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library, std::string &reason)
{
    // Passes the Library's camera record to ReadNativeHead and prints nothing; the caller decides
    // what to do with reason.
    return ReadGivingReason([&] { return ReadNativeHead(path, *library.camera()); }, reason);
}

std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library)
{
    std::string reason;
    auto head = ReadFileHead(path, library, reason);
    if (!head) PrintError(path, reason);
    return head;
}

// Only FileError is caught, so lack of memory and other exceptions reach the caller. The line
// names the path the error carries rather than the path argument.
bool WriteFileReportingErrors(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts)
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

// Asks the library to unpack the picture only to get its reason text, and throws the samples away.
// The library's reason is used only when it begins with the not-a-picture prefix; the 19 compared
// characters are exactly that prefix, so reasons with details after it still match.
std::string NotAPictureReason(const DCNativePicture &picture, Library &library)
{
    std::vector<uint16_t> buffer(DC_SENSOR_SAMPLES);
    DCSensorSamples samples{};
    samples.Data = buffer.data();
    samples.Capacity = uint32_t(buffer.size());
    const DCStatus status = DCGetNativeSensorSamples(library.camera(), &picture, &samples);
    // A picture's head alone parses as a picture and says nothing more.
    if (status == DC_OK || !samples.Reason[0] || std::strncmp(samples.Reason, "not a DC120 picture", 19) != 0)
        return DCStatusText(DC_ERR_NOT_A_PICTURE);
    return Printable(samples.Reason);
}

// Any status other than not-a-picture is answered by its own text. For not-a-picture the file is
// read whole again and put through the sample reader in a scoped Library of its own, to learn why.
std::string LibraryFailureReason(const std::string &path, DCStatus status)
{
    if (status != DC_ERR_NOT_A_PICTURE) return DCStatusText(status);
    std::optional<std::vector<uint8_t>> image;
    try {
        image = ReadKdcFileImage(path);
    } catch (const FileError &error) {
        return error.systemText();
    } catch (const std::bad_alloc &) {
        return DCStatusText(DC_ERR_OUT_OF_MEMORY);
    }
    // Same wording as ReadGivingReason uses for an empty read.
    if (!image) return "file too large to be a DC120 picture";
    Library library;
    std::string reason;
    // If this second library cannot open, or the samples now read without error (leaving reason
    // empty), the plain status text stands.
    if (!library.ok() || ReadSensorSamples(*image, library, reason)) return DCStatusText(status);
    return reason;
}

// Borrows image's bytes: the record stays valid only while image lives and is not resized.
DCNativePicture NativePicture(const std::vector<uint8_t> &image)
{
    DCNativePicture picture{};
    picture.Data = image.data();
    picture.Size = uint32_t(image.size());
    return picture;
}

} // namespace kdctool
