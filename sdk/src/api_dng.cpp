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
#include <string>

namespace {

using namespace dc120;

// Reports percent; false when the caller asked to stop.
bool Report(const DCProgress *progress, int percent)
{
    // With no progress or no callback, the call always continues; a callback result of 0 means
    // stop.
    return !progress || !progress->Callback || progress->Callback(progress->Value, percent, 0, 0) != 0;
}

// The view borrows the string's storage, so the string must outlive the module call.
Dc120DngText TextOf(const std::string &text) { return {text.data(), text.size()}; }

// What the DNG module is told; points into samples, preview and shot, which
// must outlive the call.
Dc120DngInput ModuleInput(const CfaImage &samples, const ColourMatrix &cameraToSrgb, const Gains &gains,
                          std::span<const uint8_t> preview, const ExifFields &shot)
{
    Dc120DngInput in{};
    in.size = sizeof in;
    in.samples = samples.samples.data();
    in.sampleCount = samples.samples.size();
    in.width = samples.width;
    in.height = samples.height;
    in.maxValue = samples.maxValue;
    std::copy(samples.storedToSensor.begin(), samples.storedToSensor.end(), in.storedToSensor);
    std::copy(cameraToSrgb.begin(), cameraToSrgb.end(), in.cameraToSrgb);
    std::copy(gains.begin(), gains.end(), in.asShotGains);
    in.previewRgb = preview.data();
    in.previewLength = preview.size();
    in.description = TextOf(shot.description);
    in.make = TextOf(shot.make);
    in.model = TextOf(shot.model);
    // When the shot has no original time, hasOriginal and original stay zero from in{}.
    if (shot.original) {
        const ExifFields::Time &t = *shot.original;
        in.hasOriginal = 1;
        const int32_t original[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
        std::copy(original, original + 6, in.original);
    }
    in.exposureSeconds = shot.exposureSeconds;
    in.fNumber = shot.fNumber;
    in.focalLengthMm = shot.focalLengthMm;
    in.flash = shot.flash;
    return in;
}

// Writes the DNG into output (capacity bytes), its size into length. The
// samples are unpacked afresh: the DNG holds them unrepaired.
DCStatus MakeDng(const KdcPicture *kdc, uint8_t *output, size_t capacity, size_t &length, const DCProgress *progress)
{
    // With no writer available, the call fails before any unpacking or progress report.
    const Dc120DngEntry writeDng = LoadDngModule();
    if (!writeDng) return DC_ERR_NO_DNG_WRITER;
    // Progress goes 0, 30, 70, 100 around unpacking, white balance and writing; any report that
    // asks to stop ends the call.
    if (!Report(progress, 0)) return DC_ERR_STOPPED;

    CfaImage samples;
    if (!UnpackCfa(*kdc, samples)) return DC_ERR_NOT_A_PICTURE;
    if (!Report(progress, 30)) return DC_ERR_STOPPED;

    // The as-shot white balance is the one the development's automatic mode
    // finds, from the same samples.
    DevelopInput input;
    // The development works on its own copy, so the samples the DNG is written from stay as
    // unpacked; bands are ignored.
    input.unpack = [&samples](CfaImage &cfa, const RowBands &) {
        cfa = samples;
        return true;
    };
    // Without a file matrix, input.matrix keeps its default, and that same matrix is written to
    // the DNG as cameraToSrgb.
    if (kdc->colourMatrix) input.matrix = *kdc->colourMatrix;
    input.thumbnailRgb = kdc->thumbnailRgb;
    WhiteBalanceRequest automatic;
    // Mode 0 is the automatic balance, guided by the camera's thumbnail.
    automatic.mode = 0;
    automatic.thumbnailRgb = kdc->thumbnailRgb;
    const std::optional<Gains> gains = DevelopmentGains(input, automatic);
    if (!gains) return DC_ERR_NOT_A_PICTURE;
    if (!Report(progress, 70)) return DC_ERR_STOPPED;

    const ExifFields shot = ExifOf(*kdc);
    const Dc120DngInput dng = ModuleInput(samples, input.matrix, *gains, kdc->thumbnailRgb, shot);
    // Any module result other than the three known ones counts as an unreadable picture.
    switch (writeDng(&dng, output, capacity, &length)) {
    case DC120_DNG_WRITTEN: break;
    case DC120_DNG_TOO_SMALL: return DC_ERR_BUFFER_SMALL;
    case DC120_DNG_OUT_OF_MEMORY: return DC_ERR_OUT_OF_MEMORY;
    default: return DC_ERR_NOT_A_PICTURE;
    }
    // A stop asked for at 100 discards the written DNG by setting length to 0.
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
    // The smaller of the buffer's capacity and the caller's *length; *length is zeroed first, so
    // every failure leaves it 0.
    const size_t capacity = std::min<size_t>(output->Capacity, *length);
    *length = 0;
    try {
        size_t length64 = 0;
        const DCStatus status = MakeDng(&picture->kdc, output->Data, output->Data ? capacity : 0, length64, progress);
        // The size is narrowed to 32 bits only on success.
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
    // The handle borrows the caller's bytes instead of copying them; it is released on every path,
    // and a failed open has already set it to null.
    DCStatus status = OpenPictureBorrowing(camera, picture->Data, picture->Size, &handle);
    if (status == DC_OK) status = DCDevelopPictureAsDNG(handle, length, output, progress);
    else *length = 0;
    DCReleasePicture(&handle);
    return status;
}

} // extern "C"
