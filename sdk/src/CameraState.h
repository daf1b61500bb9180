// Per-camera state the library keeps between calls: the output window and
// the image-processing settings set by the caller.
#pragma once

#include "CfaImage.h"
#include "dc120.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dc120 {

// A picture unpacked ahead of its development (DCPrepareNativePicture, on
// any thread).
struct PreparedPicture {
    const uint8_t *data = nullptr; // the picture it was unpacked from
    uint32_t size = 0;
    uint64_t contents = 0;         // ContentsKey of its picture data
    uint64_t order = 0;            // larger: prepared later
    std::optional<CfaImage> samples;
    // Their cell means for automatic white balance (MeasureCells over the
    // picture frame), or empty.
    std::vector<std::array<double, 3>> cells;
};

// The last two pictures unpacked ahead: a batch prepares its next picture
// while the current one may not yet have taken its own samples. And the
// sensor memory of the last development, kept so that the next picture is
// unpacked into pages already in place.
struct PreparedSamples {
    std::mutex mutex;
    std::array<PreparedPicture, 2> pictures;
    uint64_t preparations = 0;
    CfaImage spare;

    // The one a new preparation replaces: an empty one, else the older.
    PreparedPicture &replaced()
    {
        PreparedPicture &a = pictures[0], &b = pictures[1];
        if (!a.samples) return a;
        if (!b.samples) return b;
        return a.order < b.order ? a : b;
    }
};

struct CameraState {
    DCOutputWindow window{};
    DCImageProcessing processing{};
    std::shared_ptr<PreparedSamples> prepared = std::make_shared<PreparedSamples>();
};

// A fingerprint of a picture's data: a prepared picture is used only for the
// very bytes it was unpacked from, even when a later file image reuses the
// same memory and size.
uint64_t ContentsKey(const uint8_t *data, size_t size);

// The state of an opened camera record, or null when it was not opened.
CameraState *StateFor(const DCCameraInfo *camera);
void OpenCameraState(const DCCameraInfo *camera);
void CloseCameraState(const DCCameraInfo *camera);

// The settings a newly opened camera starts with.
DCImageProcessing DefaultImageProcessing();

} // namespace dc120
