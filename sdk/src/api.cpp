// C entry points of the camera library: driver and camera, picture type and
// information. The processing calls are in api_process.cpp.
#include "dc120.h"

#include "CameraState.h"

#include <cstring>

namespace {
constexpr uint32_t kDriverSignature = 0x44433132; // "DC12"
}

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
    *type = DC_CAMERA_UNKNOWN;
    return DC_OK;
}

DCStatus DCSetOutputWindow(DCCameraInfo *camera, const DCOutputWindow *window)
{
    return camera && window ? DC_OK : DC_ERR_BAD_ARGUMENT;
}

DCStatus DCGetNativePictInfo(DCCameraInfo *, const DCNativePicture *, int32_t, DCPictInfo *, DCShotInfo *)
{
    return DC_ERR_NOT_A_PICTURE;
}

} // extern "C"
