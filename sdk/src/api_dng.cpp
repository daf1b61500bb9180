// C entry point of the camera library: a picture's sensor samples as a DNG
// file image.
#include "dc120.h"

#include "CameraState.h"
#include "KdcPicture.h"
#include "develop/DevelopPipeline.h"
#include "dng/DngWriter.h"
#include "PictureExif.h"

#include <algorithm>
#include <cstring>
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

DCStatus MakeDng(const DCNativePicture &picture, std::vector<uint8_t> &file, const DCProgress *progress)
{
    if (!picture.Data && picture.Size > 0) return DC_ERR_BAD_ARGUMENT;
    const std::span<const uint8_t> bytes(picture.Data, picture.Size);
    std::optional<KdcPicture> kdc = ParseKdc(bytes);
    if (!kdc || kdc->cameraType != DC_CAMERA_DC120) return DC_ERR_NOT_A_PICTURE;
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
    std::optional<std::vector<uint8_t>> written = WriteDng(dng);
    if (!written) return DC_ERR_NOT_A_PICTURE;
    file = std::move(*written);
    return Report(progress, 100) ? DC_OK : DC_ERR_STOPPED;
}

} // namespace

extern "C" {

DCStatus DCProcNativePictureAsDNG(DCCameraInfo *camera, DCPictInfo *, uint32_t *length,
                                  const DCNativePicture *picture, DCOutputBuffer *output, const DCProgress *progress)
{
    if (!camera || !picture || !output || !length) return DC_ERR_BAD_ARGUMENT;
    if (!StateFor(camera)) return DC_ERR_NOT_OPEN;
    const size_t capacity = std::min<size_t>(output->Capacity, *length);
    *length = 0;
    try {
        std::vector<uint8_t> file;
        const DCStatus status = MakeDng(*picture, file, progress);
        if (status != DC_OK) return status;
        if (!output->Data || file.size() > capacity) return DC_ERR_BUFFER_SMALL;
        std::memcpy(output->Data, file.data(), file.size());
        *length = uint32_t(file.size());
        return DC_OK;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

} // extern "C"
