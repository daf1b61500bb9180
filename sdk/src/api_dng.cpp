// C entry point of the camera library: a picture's sensor samples as a DNG
// file image.
#include "dc120.h"

#include "CameraState.h"
#include "KdcPicture.h"
#include "OpenedPicture.h"
#include "develop/DevelopPipeline.h"
#include "dng/DngModule.h"
#include "PictureExif.h"

#include <algorithm>
#include <new>
#include <span>

static_assert(DC_DNG_MAX_BYTES >= dc120::kDngMaxBytes, "the header's DNG bound must hold every DNG");

namespace {

using namespace dc120;

// Reports percent; false when the caller asked to stop.
bool Report(const DCProgress *progress, int percent)
{
    return !progress || !progress->Callback || progress->Callback(progress->Value, percent, 0, 0) != 0;
}

// Writes the DNG into output (capacity bytes), its size into length. The
// samples are unpacked afresh: the DNG holds them unrepaired.
DCStatus MakeDng(const KdcPicture *kdc, uint8_t *output, size_t capacity, size_t &length, const DCProgress *progress)
{
    const DngModuleEntry writeDng = LoadDngModule();
    if (!writeDng) return DC_ERR_NO_DNG_WRITER;
    if (!Report(progress, 0)) return DC_ERR_STOPPED;

    CfaImage samples;
    if (!UnpackCfa(*kdc, samples)) return DC_ERR_NOT_A_PICTURE;
    if (!Report(progress, 30)) return DC_ERR_STOPPED;

    // The as-shot white balance is the one the development's automatic mode
    // finds, from the same samples.
    DevelopInput input;
    input.unpack = [&samples](CfaImage &cfa, const RowBands &) {
        cfa = samples;
        return true;
    };
    if (kdc->colourMatrix) input.matrix = *kdc->colourMatrix;
    input.thumbnailRgb = kdc->thumbnailRgb;
    WhiteBalanceRequest automatic;
    automatic.mode = 0;
    automatic.thumbnailRgb = kdc->thumbnailRgb;
    const std::optional<Gains> gains = DevelopmentGains(input, automatic);
    if (!gains) return DC_ERR_NOT_A_PICTURE;
    if (!Report(progress, 70)) return DC_ERR_STOPPED;

    DngInput dng;
    dng.samples = &samples;
    dng.cameraToSrgb = input.matrix;
    dng.asShotGains = *gains;
    dng.previewRgb = kdc->thumbnailRgb;
    dng.shot = ExifOf(*kdc);
    switch (writeDng(&dng, output, capacity, &length)) {
    case kDngWritten: break;
    case kDngTooSmall: return DC_ERR_BUFFER_SMALL;
    case kDngOutOfMemory: return DC_ERR_OUT_OF_MEMORY;
    default: return DC_ERR_NOT_A_PICTURE;
    }
    if (Report(progress, 100)) return DC_OK;
    length = 0;
    return DC_ERR_STOPPED;
}

} // namespace

extern "C" {

DCStatus DCDevelopPictureAsDNG(DCPictureHandle picture, uint32_t *length, DCOutputBuffer *output,
                               const DCProgress *progress)
{
    if (!picture || !output || !length) return DC_ERR_BAD_ARGUMENT;
    const size_t capacity = std::min<size_t>(output->Capacity, *length);
    *length = 0;
    try {
        size_t length64 = 0;
        const DCStatus status = MakeDng(&picture->kdc, output->Data, output->Data ? capacity : 0, length64, progress);
        if (status == DC_OK) *length = uint32_t(length64);
        return status;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

DCStatus DCProcNativePictureAsDNG(DCCameraInfo *camera, DCPictInfo *, uint32_t *length,
                                  const DCNativePicture *picture, DCOutputBuffer *output, const DCProgress *progress)
{
    if (!camera || !picture || !output || !length) return DC_ERR_BAD_ARGUMENT;
    if (!StateFor(camera)) return DC_ERR_NOT_OPEN;
    DCPictureHandle handle = nullptr;
    DCStatus status = DCOpenPicture(camera, picture->Data, picture->Size, &handle);
    if (status == DC_OK) status = DCDevelopPictureAsDNG(handle, length, output, progress);
    else *length = 0;
    DCReleasePicture(&handle);
    return status;
}

} // extern "C"
