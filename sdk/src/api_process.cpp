// C entry points of the camera library: image-processing settings and
// development of a picture to bitmap pixels or a JPEG file.
#include "dc120.h"

#include "CameraState.h"
#include "KdcPicture.h"
#include "PictureExif.h"
#include "develop/DefectRepair.h"
#include "develop/DevelopPipeline.h"

#include <algorithm>
#include <new>
#include <span>

namespace {

using namespace dc120;

constexpr int kPreviewMaxWidth = 1280, kPreviewMaxHeight = 960;

DCStatus StatusOf(DevelopOutcome outcome)
{
    switch (outcome) {
    case DevelopOutcome::Done: return DC_OK;
    case DevelopOutcome::Stopped: return DC_ERR_STOPPED;
    case DevelopOutcome::BadSettings: return DC_ERR_BAD_ARGUMENT;
    case DevelopOutcome::BufferTooSmall: return DC_ERR_BUFFER_SMALL;
    case DevelopOutcome::Unreadable: return DC_ERR_NOT_A_PICTURE;
    case DevelopOutcome::Failed: return DC_ERR_OUT_OF_MEMORY;
    }
    return DC_ERR_BAD_ARGUMENT;
}

// The samples of `picture` when they were unpacked ahead (taken from the
// slot, with their cell means), else unpacked now into the memory of an
// earlier picture.
bool UnpackFor(PreparedSamples &slot, const DCNativePicture &picture, const KdcPicture &kdc, CfaImage &cfa,
               CellMeans &cells, const RowBands &bands)
{
    {
        std::lock_guard lock(slot.mutex);
        for (PreparedPicture &prepared : slot.pictures) {
            const bool same = prepared.samples && prepared.data == picture.Data && prepared.size == picture.Size;
            if (same && prepared.contents == ContentsKey(kdc.pictureData.data(), kdc.pictureData.size())) {
                cfa = std::move(*prepared.samples);
                prepared.samples.reset();
                cells = std::move(prepared.cells);
                return true;
            }
        }
        cfa = std::move(slot.spare);
        slot.spare = CfaImage{};
    }
    return UnpackCfa(kdc, cfa, nullptr, bands);
}

void KeepSpare(PreparedSamples &slot, CfaImage &&cfa)
{
    std::lock_guard lock(slot.mutex);
    if (slot.spare.samples.capacity() < cfa.samples.capacity()) slot.spare = std::move(cfa);
}

// Shared by both processing calls: reads the camera's settings, parses the
// picture and develops it into `output`.
DCStatus Process(DCCameraInfo *camera, const DCNativePicture *picture, DevelopOutput &output,
                 const DCProgress *progress)
{
    if (!camera || !picture) return DC_ERR_BAD_ARGUMENT;
    const CameraState *state = StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    const DCOutputWindow window = state->window;
    const DCImageProcessing processing = state->processing;
    if (!picture->Data && picture->Size > 0) return DC_ERR_BAD_ARGUMENT;
    try {
        const std::span<const uint8_t> file(picture->Data, picture->Size);
        std::optional<KdcPicture> kdc = ParseKdc(file);
        if (!kdc || kdc->cameraType != DC_CAMERA_DC120) return DC_ERR_NOT_A_PICTURE;
        DevelopInput input;
        const std::shared_ptr<PreparedSamples> slot = state->prepared;
        CellMeans cellsAhead;
        input.unpack = [&](CfaImage &cfa, const RowBands &bands) {
            return UnpackFor(*slot, *picture, *kdc, cfa, cellsAhead, bands);
        };
        input.cellsAhead = &cellsAhead;
        input.giveBack = [&](CfaImage &&cfa) { KeepSpare(*slot, std::move(cfa)); };
        if (kdc->colourMatrix) input.matrix = *kdc->colourMatrix;
        input.thumbnailRgb = kdc->thumbnailRgb;
        input.exif = ExifOf(*kdc);

        DevelopRequest settings;
        settings.width = window.Width;
        settings.height = window.Height;
        settings.rotation = processing.Rotation;
        settings.whiteBalance.mode = processing.WhiteBalanceMode;
        settings.whiteBalance.manual = {processing.ManualGainR, processing.ManualGainG, processing.ManualGainB};
        settings.whiteBalance.thumbnailRgb = kdc->thumbnailRgb;

        StageRunner::ProgressFn report;
        if (progress && progress->Callback) {
            const DCProgressProc callback = progress->Callback;
            const int32_t value = progress->Value;
            report = [callback, value](int percent) { return callback(value, percent, 0, 0) != 0; };
        }
        return StatusOf(Develop(input, settings, output, report));
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

} // namespace

extern "C" {

DCStatus DCPrepareNativePicture(DCCameraInfo *camera, const DCNativePicture *picture)
{
    if (!camera || !picture) return DC_ERR_BAD_ARGUMENT;
    const CameraState *state = StateFor(camera);
    if (!state) return DC_ERR_NOT_OPEN;
    if (!picture->Data && picture->Size > 0) return DC_ERR_BAD_ARGUMENT;
    const std::shared_ptr<PreparedSamples> slot = state->prepared;
    try {
        std::optional<KdcPicture> kdc = ParseKdc(std::span<const uint8_t>(picture->Data, picture->Size));
        if (!kdc || kdc->cameraType != DC_CAMERA_DC120) return DC_ERR_NOT_A_PICTURE;
        const uint64_t contents = ContentsKey(kdc->pictureData.data(), kdc->pictureData.size());
        CfaImage cfa;
        {
            std::lock_guard lock(slot->mutex);
            PreparedPicture &replaced = slot->replaced();
            if (replaced.samples) cfa = std::move(*replaced.samples); // an unused preparation: its memory
            else std::swap(cfa, slot->spare);
            replaced.samples.reset();
            replaced.cells.clear();
        }
        if (!UnpackCfa(*kdc, cfa)) return DC_ERR_NOT_A_PICTURE;
        // Defect repair asks nothing of the settings: done here too, off
        // the developing threads.
        RepairDefects(cfa);
        cfa.defectsRepaired = true;
        // So are the cell means automatic white balance (the default)
        // compares with the thumbnail.
        CellMeans cells(size_t(kCellColumns) * kCellRows);
        const Region frame = PictureFrame(cfa.width, cfa.height);
        if (frame.width >= kCellColumns && frame.height >= kCellRows &&
            cfa.samples.size() == size_t(cfa.width) * size_t(cfa.height))
            MeasureCells(cfa, frame, 0, kCellRows, cells);
        else
            cells.clear();
        std::lock_guard lock(slot->mutex);
        PreparedPicture &kept = slot->replaced();
        kept.data = picture->Data;
        kept.size = picture->Size;
        kept.contents = contents;
        kept.order = ++slot->preparations;
        kept.samples = std::move(cfa);
        kept.cells = std::move(cells);
        return DC_OK;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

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

DCStatus DCProcNativePicture(DCCameraInfo *camera, DCPictInfo *, const DCNativePicture *picture,
                             DCOutputBuffer *output, const DCProgress *progress)
{
    if (!output) return DC_ERR_BAD_ARGUMENT;
    DevelopOutput out;
    out.kind = OutputKind::Bitmap;
    out.data = output->Data;
    out.capacity = output->Capacity;
    return Process(camera, picture, out, progress);
}

DCStatus DCProcNativePictureAsJPEG(DCCameraInfo *camera, DCPictInfo *, int32_t quality, uint32_t *length,
                                   const DCNativePicture *picture, DCOutputBuffer *output, const DCProgress *progress)
{
    if (!output || !length) return DC_ERR_BAD_ARGUMENT;
    DevelopOutput out;
    out.kind = OutputKind::Jpeg;
    out.data = output->Data;
    // The smaller of the two capacities the caller gave.
    out.capacity = std::min<size_t>(output->Capacity, *length);
    out.jpegQuality = quality;
    const DCStatus status = Process(camera, picture, out, progress);
    *length = status == DC_OK ? uint32_t(out.length) : 0;
    return status;
}

DCStatus DCProcNativePictureAsPreview(DCCameraInfo *camera, const DCNativePicture *picture, const DCOutputWindow *size,
                                      DCOutputBuffer *output)
{
    if (!camera || !picture || !size || !output) return DC_ERR_BAD_ARGUMENT;
    if (!StateFor(camera)) return DC_ERR_NOT_OPEN;
    if (!picture->Data && picture->Size > 0) return DC_ERR_BAD_ARGUMENT;
    if (size->Width < 1 || size->Height < 1 || size->Width > kPreviewMaxWidth || size->Height > kPreviewMaxHeight)
        return DC_ERR_BAD_ARGUMENT;
    const size_t bytes = size_t(size->Width) * size->Height * 3;
    if (!output->Data || output->Capacity < bytes) return DC_ERR_BUFFER_SMALL;
    try {
        const std::optional<KdcPicture> kdc = ParseKdc(std::span<const uint8_t>(picture->Data, picture->Size));
        if (!kdc || kdc->cameraType != DC_CAMERA_DC120) return DC_ERR_NOT_A_PICTURE;
        // A JPEG-packed picture decoded at half scale keeps 240 cell rows
        // (each the mean of two cells one above the other): enough for
        // previews below 240 rows, at about half the decoding's cost and
        // half the samples; taller ones decode every row (at 240 rows
        // each cell row would reach the output unfiltered).
        const JpegDetail detail = size->Height < 240 ? JpegDetail::Halved : JpegDetail::Full;
        DevelopInput input;
        input.unpack = [&](CfaImage &cfa, const RowBands &bands) {
            return UnpackCfa(*kdc, cfa, nullptr, bands, detail);
        };
        if (kdc->colourMatrix) input.matrix = *kdc->colourMatrix;
        input.thumbnailRgb = kdc->thumbnailRgb;
        DevelopRequest settings;
        settings.width = size->Width;
        settings.height = size->Height;
        // Half-resolution cells even for JPEG-packed pictures (well within
        // a thumbnail's distance of the camera's rendering), binned below
        // 240 rows, on the caller's thread.
        settings.variant = DevelopVariant::QuickPreview;
        settings.whiteBalance.mode = 0; // automatic, guided by the camera's thumbnail
        settings.whiteBalance.thumbnailRgb = kdc->thumbnailRgb;
        // Straight into the caller's buffer (unturned, so Width x Height).
        if (!DevelopToPixels(input, settings, output->Data)) return DC_ERR_NOT_A_PICTURE;
        return DC_OK;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

} // extern "C"
