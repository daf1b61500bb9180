// libFuzzer target over the container parser and both unpackers. The first
// byte picks what the rest is fed to, so the JPEG-packed and uncompressed
// unpackers are also reached without a valid container around them. A whole
// file also goes through a picture handle, as the program's developments
// do: opened, unpacked, developed to a small preview, released.
#include "KdcPicture.h"
#include "ShotInfoMapping.h"
#include "Thumbnail.h"
#include "Unpackers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// One camera for the whole run, opened at the first input.
DCCameraInfo *Camera()
{
    static DCDriverInfo driver{};
    static DCCameraInfo camera{};
    static const bool opened = [] {
        const uint16_t version = DC_INTERFACE_VERSION;
        camera.Driver = &driver;
        return DCOpenDriver(&version, &driver) == DC_OK && DCOpenCamera(&camera) == DC_OK;
    }();
    (void)opened;
    return &camera;
}

void ThroughHandle(std::span<const uint8_t> file)
{
    DCPictureHandle handle = nullptr;
    if (DCOpenPicture(Camera(), file.data(), uint32_t(file.size()), &handle) != DC_OK) return;
    if (DCUnpackPicture(handle) == DC_OK) {
        DCOutputWindow size{};
        size.Width = 64;
        size.Height = 48;
        std::vector<uint8_t> rgb(size_t(size.Width) * size.Height * 3);
        DCOutputBuffer output{rgb.data(), uint32_t(rgb.size()), {}};
        DCDevelopPictureAsPreview(handle, &size, &output);
    }
    DCReleasePicture(&handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    dc120::CfaImage cfa;
    switch (data[0] % 3) {
    case 0: {
        (void)dc120::DetectCameraType(rest);
        auto picture = dc120::ParseKdc(rest);
        if (!picture) break;
        DCPictInfo info{};
        DCShotInfo shot{};
        std::vector<uint8_t> thumb(DC_THUMB_BYTES);
        info.Thumbnail = thumb.data();
        dc120::FillShotTime(*picture, info);
        dc120::FillShotInfo(*picture, shot);
        dc120::ThumbnailToBgrBottomUp(picture->thumbnailRgb, info.Thumbnail);
        dc120::UnpackCfa(*picture, cfa);
        ThroughHandle(rest);
        break;
    }
    case 1: dc120::UnpackJpegPacked(rest, cfa, nullptr); break;
    case 2: dc120::UnpackUncompressed(rest, cfa, nullptr); break;
    }
    return 0;
}
