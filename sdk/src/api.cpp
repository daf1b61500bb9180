// C entry points of the camera library: driver and camera, picture type and
// information. The processing calls are in api_process.cpp.
#include "dc120.h"

#include "CameraState.h"
#include "KdcPicture.h"
#include "ShotInfoMapping.h"
#include "Thumbnail.h"

#include <cstring>

namespace {
constexpr uint32_t kDriverSignature = 0x44433132; // "DC12"

std::span<const uint8_t> pictureBytes(const DCNativePicture &picture)
{
    if (!picture.Data) return {};
    return {picture.Data, picture.Size};
}

// The picture's bytes: the whole file, or its head when FileSize says the
// file goes on.
dc120::ByteReader pictureReader(const DCNativePicture &picture)
{
    return dc120::ByteReader(pictureBytes(picture), picture.Data ? picture.FileSize : 0);
}
} // namespace

extern "C" {

DCStatus DCOpenDriver(const uint16_t *version, DCDriverInfo *driver)
{
    if (!version || !driver) return DC_ERR_BAD_ARGUMENT;
    if (*version != DC_INTERFACE_VERSION) return DC_ERR_BAD_VERSION;
    std::memset(driver, 0, sizeof *driver);
    driver->Signature = kDriverSignature;
    driver->Version = *version;
    return DC_OK;
}

DCStatus DCOpenCamera(DCCameraInfo *camera)
{
    if (!camera) return DC_ERR_BAD_ARGUMENT;
    if (!camera->Driver || camera->Driver->Signature != kDriverSignature) return DC_ERR_NOT_OPEN;
    dc120::OpenCameraState(camera);
    return DC_OK;
}

DCStatus DCCloseCamera(DCCameraInfo *camera)
{
    if (!camera) return DC_ERR_BAD_ARGUMENT;
    dc120::CloseCameraState(camera);
    return DC_OK;
}

DCStatus DCCloseDriver(DCDriverInfo *driver)
{
    if (!driver) return DC_ERR_BAD_ARGUMENT;
    driver->Signature = 0;
    return DC_OK;
}

DCStatus DCGetNativeCameraType(DCCameraInfo *camera, const DCNativePicture *picture, int32_t *type)
{
    if (!camera || !picture || !type) return DC_ERR_BAD_ARGUMENT;
    if (!dc120::StateFor(camera)) return DC_ERR_NOT_OPEN;
    // Bad data is not an error here: it is simply not a DC120 picture.
    *type = dc120::DetectCameraType(pictureReader(*picture));
    return DC_OK;
}

DCStatus DCGetNativeHeadSize(DCCameraInfo *camera, const DCNativePicture *picture, uint32_t *needed)
{
    if (!camera || !picture || !needed) return DC_ERR_BAD_ARGUMENT;
    if (!dc120::StateFor(camera)) return DC_ERR_NOT_OPEN;
    const dc120::ByteReader file = pictureReader(*picture);
    *needed = picture->Data ? picture->Size : 0;
    // Whatever the type test reads is what the information calls read too.
    if (dc120::DetectCameraType(file) == DC_CAMERA_UNKNOWN && file.wanted() > file.size())
        *needed = uint32_t(file.wanted());
    return DC_OK;
}

DCStatus DCSetOutputWindow(DCCameraInfo *camera, const DCOutputWindow *window)
{
    if (!camera || !window) return DC_ERR_BAD_ARGUMENT;
    auto *state = dc120::StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    state->window = *window;
    return DC_OK;
}

DCStatus DCGetNativePictInfo(DCCameraInfo *camera, const DCNativePicture *picture, int32_t /*flag*/,
                             DCPictInfo *pictInfo, DCShotInfo *shotInfo)
{
    if (!camera || !picture || !pictInfo || !shotInfo) return DC_ERR_BAD_ARGUMENT;
    if (!dc120::StateFor(camera)) return DC_ERR_NOT_OPEN;
    auto parsed = dc120::ParseKdc(pictureReader(*picture));
    if (!parsed) return DC_ERR_NOT_A_PICTURE;
    dc120::FillShotTime(*parsed, *pictInfo);
    if (pictInfo->Thumbnail) dc120::ThumbnailToBgrBottomUp(parsed->thumbnailRgb, pictInfo->Thumbnail);
    dc120::FillShotInfo(*parsed, *shotInfo);
    return DC_OK;
}

} // extern "C"
