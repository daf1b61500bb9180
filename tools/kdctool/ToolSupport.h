// What the kdctool subcommands share: reading a file image, the opened
// camera library, error messages that name the file, atomic output files.
#pragma once

#include "picture/KdcFileImage.h"

#include <dc120.h>

#include <cstdint>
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

// "kdctool: FILE: text" on standard error.
void PrintError(const std::string &file, const std::string &text);

// The whole file, or nothing after printing why (I/O error, too large).
std::optional<std::vector<uint8_t>> ReadFileImage(const std::string &path);
// The file's head, as far as the library needs it for the type, the
// information and the thumbnail; nothing after printing why.
std::optional<KdcFileHead> ReadFileHead(const std::string &path, Library &library);

// Writes the parts one after the other to path atomically (temporary file,
// fsync, rename); prints the error and returns false on failure, leaving any
// old file in place.
bool WriteFileAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts);

DCNativePicture NativePicture(const std::vector<uint8_t> &image);

} // namespace kdctool
