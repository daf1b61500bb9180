#include "CameraState.h"

#include <cstring>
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

uint64_t ContentsKey(const uint8_t *data, size_t size)
{
    // Four independent lanes of a multiply-xor hash over 8-byte words.
    uint64_t lane[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0x27D4EB2F165667C5u};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int l = 0; l < 4; ++l) {
            uint64_t word;
            std::memcpy(&word, data + i + 8 * size_t(l), 8);
            lane[l] = (lane[l] ^ word) * 0x100000001B3u;
        }
    uint64_t key = size;
    for (; i < size; ++i) key = (key ^ data[i]) * 0x100000001B3u;
    for (uint64_t l : lane) key = (key ^ l ^ (l >> 29)) * 0x9E3779B97F4A7C15u;
    return key;
}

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
    return it == states().end() ? nullptr : &it->second;
}

void OpenCameraState(const DCCameraInfo *camera)
{
    std::lock_guard lock(stateMutex);
    CameraState &state = states()[camera];
    state.window = {};
    state.processing = DefaultImageProcessing();
    state.prepared = std::make_shared<PreparedSamples>();
}

void CloseCameraState(const DCCameraInfo *camera)
{
    std::lock_guard lock(stateMutex);
    states().erase(camera);
}

} // namespace dc120
