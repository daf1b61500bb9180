// What the kdctool subcommands share: reading a file image, the opened
// camera library, error messages that name the file, atomic output files.
#pragma once

#include "picture/KdcFileImage.h"

#include <dc120.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kdctool {

// Opens the library's driver and camera for the life of the object.
class Library {
public:
    Library();
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
    bool ok() const { return ok_; }
    DCCameraInfo *camera() { return &camera_; }

private:
    DCDriverInfo driver_{};
    DCCameraInfo camera_{};
    bool ok_ = false;
};

// Opens the library into the program-wide records (`CameraInfo`,
// `DriverInfo`) that the development calls use; prints why and returns
// false when it cannot.
bool OpenProgramCamera();
void CloseProgramCamera();

// "kdctool: FILE: text" on standard error, FILE made printable.
void PrintError(const std::string &file, const std::string &text);

// Text from a file or a file name made safe for a terminal: control
// characters and backslashes as \xNN escapes; other bytes unchanged.
std::string Printable(const std::string &text);

// True, after printing why, when output names the input file itself (the
// same file under any name, through links included): writing it would
// destroy the picture being read.
bool OutputIsInput(const std::string &input, const std::string &output);

// A picture's sensor samples, row by row.
struct SensorSamples {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> samples;
};

// The file image's sensor samples, from the library; nothing, with the
// library's reason in *reason ("not a DC120 picture (...)", "cannot unpack the
// picture data (...)"), when they cannot be read.
std::optional<SensorSamples> ReadSensorSamples(const std::vector<uint8_t> &image, Library &library,
                                               std::string &reason);

// Why a file (its head or whole image) is not a DC120 picture, from the
// library: "not a DC120 picture (not a big-endian TIFF file)", "not a DC120
// picture (camera type 50)".
std::string NotAPictureReason(const DCNativePicture &picture, Library &library);

// Why the library failed on the file, given the first failing status: the
// library's text for it; for a picture it cannot read, what is wrong with
// the file (read again, as raw reads it, to tell).
std::string LibraryFailureReason(const std::string &path, DCStatus status);

// Collects the first failing status of a development's library calls
// (LibraryFailureHandler), for one error line after it.
struct FirstFailure {
    DCStatus status = DC_OK;
    void operator()(const char *, DCStatus failed)
    {
        if (status == DC_OK) status = failed;
    }
};

// Runs work(); what it throws (a file error, lack of memory, any other
// exception) is printed as an error naming path. False when it threw.
bool RunReportingErrors(const std::string &path, const std::function<void()> &work);

// The whole file, or nothing after printing why (I/O error, too large).
std::optional<std::vector<uint8_t>> ReadFileImage(const std::string &path);
// The file's head, as far as the library needs it for the type, the
// information and the thumbnail; nothing after printing why, or with why in
// *reason.
std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library);
std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library, std::string &reason);

// Writes the parts one after the other to path atomically (temporary file,
// fsync, rename); prints the error and returns false on failure, leaving any
// old file in place.
bool WriteFileReportingErrors(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts);

DCNativePicture NativePicture(const std::vector<uint8_t> &image);

} // namespace kdctool
