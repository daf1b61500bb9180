// C entry points of the camera library: image-processing settings, and the
// one-shot developments, each a picture handle opened, developed and
// released (api_picture.cpp).
#include "dc120.h"

#include "CameraState.h"
#include "OpenedPicture.h"

namespace {

using namespace dc120;

// Opens picture's bytes, hands the handle to develop and releases it.
template <typename Develop>
DCStatus OneShot(DCCameraInfo *camera, const DCNativePicture *picture, Develop develop)
{
    // A missing camera or picture is refused before anything is opened; the output buffer and the
    // other arguments are left to each caller to check.
    if (!camera || !picture) return DC_ERR_BAD_ARGUMENT;
    DCPictureHandle handle = nullptr;
    // The handle is released on every path, including a failed open or development, so no handle
    // outlives the call; develop runs only after a successful open, and its status becomes the
    // result.
    DCStatus status = OpenPictureBorrowing(camera, picture->Data, picture->Size, &handle);
    if (status == DC_OK) status = develop(handle);
    DCReleasePicture(&handle);
    return status;
}

} // namespace

extern "C" {

// A camera record that has not been opened has no state and is refused.
DCStatus DCGetImageProcessing(DCCameraInfo *camera, DCImageProcessing *processing)
{
    if (!camera || !processing) return DC_ERR_BAD_ARGUMENT;
    auto *state = StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    *processing = state->processing;
    return DC_OK;
}

DCStatus DCSetImageProcessing(DCCameraInfo *camera, const DCImageProcessing *processing)
{
    if (!camera || !processing) return DC_ERR_BAD_ARGUMENT;
    auto *state = StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    // The settings are stored as given and replace the previous ones whole; their fields are not
    // checked here.
    state->processing = *processing;
    return DC_OK;
}

DCStatus DCProcNativePicture(DCCameraInfo *camera, DCPictInfo *, const DCNativePicture *picture,
                             DCOutputBuffer *output, const DCProgress *progress)
{
    // OneShot checks the camera and the picture; only the output, which OneShot does not see, is
    // checked here.
    if (!output) return DC_ERR_BAD_ARGUMENT;
    return OneShot(camera, picture, [&](DCPictureHandle handle) {
        return DCDevelopPicture(handle, nullptr, nullptr, output, progress);
    });
}

DCStatus DCProcNativePictureAsJPEG(DCCameraInfo *camera, DCPictInfo *, int32_t quality, uint32_t *length,
                                   const DCNativePicture *picture, DCOutputBuffer *output, const DCProgress *progress)
{
    if (!output || !length) return DC_ERR_BAD_ARGUMENT;
    const DCStatus status = OneShot(camera, picture, [&](DCPictureHandle handle) {
        return DCDevelopPictureAsJPEG(handle, nullptr, nullptr, quality, length, output, progress);
    });
    // Any failure, including an argument refused inside OneShot, reports a length of 0 rather than
    // whatever the development left.
    if (status != DC_OK) *length = 0;
    return status;
}

DCStatus DCProcNativePictureAsPreview(DCCameraInfo *camera, const DCNativePicture *picture, const DCOutputWindow *size,
                                      DCOutputBuffer *output)
{
    if (!camera || !picture || !size || !output) return DC_ERR_BAD_ARGUMENT;
    // The request is checked before the picture is read.
    if (!StateFor(camera)) return DC_ERR_NOT_OPEN;
    // Null data is accepted only with a size of 0.
    if (!picture->Data && picture->Size > 0) return DC_ERR_BAD_ARGUMENT;
    if (const DCStatus status = PreviewRequestStatus(*size, *output); status != DC_OK) return status;
    return OneShot(camera, picture,
                   [&](DCPictureHandle handle) { return DCDevelopPictureAsPreview(handle, size, output); });
}

} // extern "C"
