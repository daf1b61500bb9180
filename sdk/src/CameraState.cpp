/*
 * Keeps one process-wide table of per-camera state, keyed by the address of the camera record and
 * guarded by a single mutex. OpenCameraState creates or resets an entry, StateFor looks one up,
 * and CloseCameraState removes it.
 */
#include "CameraState.h"

#include <map>
#include <mutex>

namespace dc120 {
namespace {
std::mutex stateMutex;
std::map<const DCCameraInfo *, CameraState> &states()
{
    static std::map<const DCCameraInfo *, CameraState> table;
    return table;
}
} // namespace

DCImageProcessing DefaultImageProcessing()
{
    DCImageProcessing p{};
    p.Enable0 = 1;
    p.Enable8 = 1;
    p.Enable12 = 1;
    p.ManualGainR = p.ManualGainG = p.ManualGainB = 1.0;
    return p;
}

CameraState *StateFor(const DCCameraInfo *camera)
{
    std::lock_guard lock(stateMutex);
    auto it = states().find(camera);
    // std::map nodes do not move when other cameras are added, so the pointer stays valid until
    // this camera's entry is erased.
    return it == states().end() ? nullptr : &it->second;
}

void OpenCameraState(const DCCameraInfo *camera)
{
    std::lock_guard lock(stateMutex);
    // operator[] inserts the entry when it is absent, so opening a camera a second time resets its
    // window and settings.
    CameraState &state = states()[camera];
    state.window = {};
    state.processing = DefaultImageProcessing();
}

void CloseCameraState(const DCCameraInfo *camera)
{
    std::lock_guard lock(stateMutex);
    states().erase(camera);
}

} // namespace dc120
