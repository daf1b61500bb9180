// C entry point of the camera library: a picture's sensor samples as stored,
// with the reason in words when they cannot be read.
#include "dc120.h"

#include "CameraState.h"
#include "KdcPicture.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

// Ties the header's sample count to the unpackers' size, so the capacity check in Unpack and the
// size check after unpacking agree.
static_assert(DC_SENSOR_WIDTH == dc120::kSensorWidth && DC_SENSOR_HEIGHT == dc120::kSensorHeight,
              "the header's sensor size must be the unpackers'");

namespace {

using namespace dc120;

// Returns the status it is given, so each failure path is a single return Fail(...) statement.
DCStatus Fail(DCSensorSamples &samples, DCStatus status, const std::string &reason)
{
    // Cut to the field, always terminated.
    const size_t n = std::min(reason.size(), sizeof samples.Reason - 1);
    std::memcpy(samples.Reason, reason.data(), n);
    samples.Reason[n] = '\0';
    return status;
}

DCStatus Unpack(const DCNativePicture &picture, DCSensorSamples &samples)
{
    if (!picture.Data && picture.Size > 0) return Fail(samples, DC_ERR_BAD_ARGUMENT, "no picture data");
    // Every picture's sensor has the same size: a short buffer is refused
    // before any work.
    if (!samples.Data || samples.Capacity < DC_SENSOR_SAMPLES)
        return Fail(samples, DC_ERR_BUFFER_SMALL, "the buffer holds fewer than 848 x 976 samples");
    // Without data, the reader gets an empty span and a file size of 0 instead of the caller's
    // sizes.
    const ByteReader file(std::span<const uint8_t>(picture.Data, picture.Data ? picture.Size : 0),
                          picture.Data ? picture.FileSize : 0);
    std::string error;
    const std::optional<KdcPicture> kdc = ParseKdc(file, &error);
    if (!kdc) return Fail(samples, DC_ERR_NOT_A_PICTURE, "not a DC120 picture (" + error + ")");
    // A file from another camera parses but is refused, with its camera type number put in the
    // reason.
    if (kdc->cameraType != DC_CAMERA_DC120)
        return Fail(samples, DC_ERR_NOT_A_PICTURE,
                    "not a DC120 picture (camera type " + std::to_string(kdc->cameraType) + ")");
    CfaImage cfa;
    if (!UnpackCfa(*kdc, cfa, &error))
        return Fail(samples, DC_ERR_NOT_A_PICTURE, "cannot unpack the picture data (" + error + ")");
    // The copy below writes all of cfa.samples into a buffer checked only against
    // DC_SENSOR_SAMPLES, so any other sensor size is refused first.
    if (cfa.width != kSensorWidth || cfa.height != kSensorHeight || cfa.samples.size() != size_t(DC_SENSOR_SAMPLES))
        return Fail(samples, DC_ERR_NOT_A_PICTURE, "cannot unpack the picture data (unexpected sensor size)");
    std::copy(cfa.samples.begin(), cfa.samples.end(), samples.Data);
    // Width, Height and MaxValue are set only on success; every failure leaves the zeros set by
    // the entry point.
    samples.Width = uint16_t(cfa.width);
    samples.Height = uint16_t(cfa.height);
    samples.MaxValue = uint16_t(cfa.maxValue);
    return DC_OK;
}

} // namespace

extern "C" {

DCStatus DCGetNativeSensorSamples(DCCameraInfo *camera, const DCNativePicture *picture, DCSensorSamples *samples)
{
    if (!samples) return DC_ERR_BAD_ARGUMENT;
    // Cleared first, so that every later failure, including those inside Unpack, leaves zero sizes
    // with only the reason filled.
    samples->Width = samples->Height = samples->MaxValue = 0;
    samples->Reason[0] = '\0';
    if (!camera || !picture) return Fail(*samples, DC_ERR_BAD_ARGUMENT, "no camera or picture record");
    if (!StateFor(camera)) return Fail(*samples, DC_ERR_NOT_OPEN, "the camera record is not open");
    // No exception crosses the C boundary: running out of memory becomes DC_ERR_OUT_OF_MEMORY, and
    // any other exception becomes DC_ERR_NOT_A_PICTURE.
    try {
        return Unpack(*picture, *samples);
    } catch (const std::bad_alloc &) {
        return Fail(*samples, DC_ERR_OUT_OF_MEMORY, "out of memory");
    } catch (...) {
        return Fail(*samples, DC_ERR_NOT_A_PICTURE, "cannot unpack the picture data");
    }
}

} // extern "C"
