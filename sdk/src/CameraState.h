// Per-camera state the library keeps between calls: the output window and
// the image-processing settings set by the caller.
#pragma once

#include "dc120.h"

namespace dc120 {

struct CameraState {
    DCOutputWindow window{};
    DCImageProcessing processing{};
};

// The state of an opened camera record, or null when it was not opened.
CameraState *StateFor(const DCCameraInfo *camera);
void OpenCameraState(const DCCameraInfo *camera);
void CloseCameraState(const DCCameraInfo *camera);

// The settings a newly opened camera starts with.
DCImageProcessing DefaultImageProcessing();

} // namespace dc120
