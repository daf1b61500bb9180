#include "ToolSupport.h"

#include "picture/KdcFileImage.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace kdctool {

Library::Library()
{
    const uint16_t version = DC_INTERFACE_VERSION;
    camera_.Driver = &driver_;
    ok_ = DCOpenDriver(&version, &driver_) == DC_OK && DCOpenCamera(&camera_) == DC_OK;
    if (!ok_) std::fprintf(stderr, "kdctool: cannot open the camera library\n");
}

Library::~Library()
{
    DCCloseCamera(&camera_);
    DCCloseDriver(&driver_);
}

void PrintError(const std::string &file, const std::string &text)
{
    std::fprintf(stderr, "kdctool: %s: %s\n", file.c_str(), text.c_str());
}

std::optional<std::vector<uint8_t>> ReadFileImage(const std::string &path)
{
    try {
        auto image = ReadKdcFileImage(path);
        if (!image) PrintError(path, "file too large to be a DC120 picture");
        return image;
    } catch (const FileError &error) {
        // The message already names the path.
        std::fprintf(stderr, "kdctool: %s\n", error.what());
    } catch (const std::bad_alloc &) {
        PrintError(path, "out of memory");
    }
    return std::nullopt;
}

bool WriteFileAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        // Same writer as the program's conversions: temporary, fsync, rename.
        disk::WriteAtomically(path, parts);
    } catch (const FileError &error) {
        std::fprintf(stderr, "kdctool: %s\n", error.what());
        return false;
    }
    return true;
}

DCNativePicture NativePicture(const std::vector<uint8_t> &image)
{
    DCNativePicture picture{};
    picture.Data = image.data();
    picture.Size = uint32_t(image.size());
    return picture;
}

} // namespace kdctool
