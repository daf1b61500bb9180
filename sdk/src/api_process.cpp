// C entry points of the camera library: image-processing settings and
// development. Not wired in yet.
#include "dc120.h"

#include "CameraState.h"

extern "C" {

DCStatus DCGetImageProcessing(DCCameraInfo *camera, DCImageProcessing *processing)
{
    if (!camera || !processing) return DC_ERR_BAD_ARGUMENT;
    auto *state = dc120::StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    *processing = state->processing;
    return DC_OK;
}

DCStatus DCSetImageProcessing(DCCameraInfo *camera, const DCImageProcessing *processing)
{
    if (!camera || !processing) return DC_ERR_BAD_ARGUMENT;
    auto *state = dc120::StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    state->processing = *processing;
    return DC_OK;
}

DCStatus DCProcNativePicture(DCCameraInfo *, DCPictInfo *, const DCNativePicture *, DCOutputBuffer *,
                             const DCProgress *)
{
    return DC_ERR_NOT_A_PICTURE;
}

DCStatus DCProcNativePictureAsJPEG(DCCameraInfo *, DCPictInfo *, int32_t, uint32_t *, const DCNativePicture *,
                                   DCOutputBuffer *, const DCProgress *)
{
    return DC_ERR_NOT_A_PICTURE;
}

} // extern "C"
