// What a DCPictureHandle holds: the file's bytes (copied, or borrowed for
// the length of one call), what the parser found in them, and the sensor
// samples once unpacked.
#pragma once

#include "CfaImage.h"
#include "KdcPicture.h"
#include "dc120.h"
#include "develop/WhiteBalance.h"

#include <cstdint>
#include <optional>
#include <vector>

struct DCOpenedPicture {
    const DCCameraInfo *camera = nullptr; // whose window and settings apply when a call gives none
    std::vector<uint8_t> file;            // empty when the bytes are borrowed
    dc120::KdcPicture kdc;                // its spans point into the bytes
    // Unpacked with their defects repaired (defectsRepaired set), or none
    // yet. Lent to each development and taken back after it.
    std::optional<dc120::CfaImage> samples;
    // Their cell means for automatic white balance when measured on
    // unpacking, else empty (the development measures them).
    dc120::CellMeans cells;
};

namespace dc120 {

// DCOpenPicture without the copy, for the one-shot calls: the handle reads
// the caller's bytes, which must outlive it. A thumbnail process saves the
// copy's page faults (a tenth of its time).
DCStatus OpenPictureBorrowing(DCCameraInfo *camera, const uint8_t *bytes, uint32_t size, DCPictureHandle *handle);

// Why a preview of size into output cannot be made (DC_OK when it can): the
// checks that come before the picture is read.
DCStatus PreviewRequestStatus(const DCOutputWindow &size, const DCOutputBuffer &output);

} // namespace dc120
