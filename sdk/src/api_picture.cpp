// C entry points of the camera library: a picture handle, opened once and
// developed as often as asked.
#include "dc120.h"

#include "CameraState.h"
#include "OpenedPicture.h"
#include "PictureExif.h"
#include "develop/DefectRepair.h"
#include "develop/DevelopPipeline.h"

#include <algorithm>
#include <memory>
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

// One development's input: the handle's samples lent to it (unpacked first,
// through its bands, when no call has done so), and taken back after it.
// Samples it unpacked itself are kept only when it got past their repair.
class Loan {
public:
    explicit Loan(DCOpenedPicture &picture) : picture_(picture)
    {
        input.unpack = [this](CfaImage &cfa, const RowBands &bands) {
            if (!picture_.samples) return UnpackCfa(picture_.kdc, cfa, nullptr, bands);
            cfa = std::move(*picture_.samples);
            picture_.samples.reset();
            return true;
        };
        input.giveBack = [this](CfaImage &&cfa) { back_ = std::move(cfa); };
        input.cellsAhead = &picture_.cells;
        if (picture_.kdc.colourMatrix) input.matrix = *picture_.kdc.colourMatrix;
        input.thumbnailRgb = picture_.kdc.thumbnailRgb;
    }
    Loan(const Loan &) = delete;
    Loan &operator=(const Loan &) = delete;

    // After the development; done: it ended well.
    void settle(bool done)
    {
        if (!back_) return;
        if (done) back_->defectsRepaired = true;
        if (back_->defectsRepaired) picture_.samples = std::move(back_);
    }

    DevelopInput input;

private:
    DCOpenedPicture &picture_;
    std::optional<CfaImage> back_;
};

// The call's own size and settings, else the camera's as they are now.
DCStatus SettingsFor(const DCOpenedPicture &picture, const DCOutputWindow *size, const DCImageProcessing *processing,
                     DevelopRequest &settings)
{
    DCOutputWindow window{};
    DCImageProcessing chosen{};
    if (!size || !processing) {
        const CameraState *state = StateFor(picture.camera);
        if (!state) return DC_ERR_NOT_OPEN;
        window = state->window;
        chosen = state->processing;
    }
    if (size) window = *size;
    if (processing) chosen = *processing;
    settings.width = window.Width;
    settings.height = window.Height;
    settings.rotation = chosen.Rotation;
    settings.whiteBalance.mode = chosen.WhiteBalanceMode;
    settings.whiteBalance.manual = {chosen.ManualGainR, chosen.ManualGainG, chosen.ManualGainB};
    settings.whiteBalance.thumbnailRgb = picture.kdc.thumbnailRgb;
    return DC_OK;
}

// Shared by the bitmap and JPEG developments.
DCStatus DevelopHandle(DCOpenedPicture &picture, const DCOutputWindow *size, const DCImageProcessing *processing,
                       DevelopOutput &output, const DCProgress *progress)
{
    try {
        DevelopRequest settings;
        if (const DCStatus status = SettingsFor(picture, size, processing, settings); status != DC_OK) return status;
        Loan loan(picture);
        loan.input.exif = ExifOf(picture.kdc);
        StageRunner::ProgressFn report;
        if (progress && progress->Callback) {
            const DCProgressProc callback = progress->Callback;
            const int32_t value = progress->Value;
            report = [callback, value](int percent) { return callback(value, percent, 0, 0) != 0; };
        }
        const DevelopOutcome outcome = Develop(loan.input, settings, output, report);
        loan.settle(outcome == DevelopOutcome::Done);
        return StatusOf(outcome);
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

// Opens bytes into a handle, keeping a copy of them when copy is set.
DCStatus OpenPicture(DCCameraInfo *camera, const uint8_t *bytes, uint32_t size, DCPictureHandle *handle, bool copy)
{
    if (handle) *handle = nullptr;
    if (!camera || !handle) return DC_ERR_BAD_ARGUMENT;
    if (!StateFor(camera)) return DC_ERR_NOT_OPEN;
    if (!bytes && size > 0) return DC_ERR_BAD_ARGUMENT;
    try {
        auto picture = std::make_unique<DCOpenedPicture>();
        picture->camera = camera;
        std::span<const uint8_t> file(bytes, bytes ? size : 0);
        if (copy && bytes) {
            picture->file.assign(bytes, bytes + size);
            file = picture->file;
        }
        std::optional<KdcPicture> kdc = ParseKdc(file);
        if (!kdc || kdc->cameraType != DC_CAMERA_DC120) return DC_ERR_NOT_A_PICTURE;
        picture->kdc = std::move(*kdc);
        *handle = picture.release();
        return DC_OK;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}


} // namespace

namespace dc120 {

DCStatus OpenPictureBorrowing(DCCameraInfo *camera, const uint8_t *bytes, uint32_t size, DCPictureHandle *handle)
{
    return OpenPicture(camera, bytes, size, handle, false);
}

DCStatus PreviewRequestStatus(const DCOutputWindow &size, const DCOutputBuffer &output)
{
    if (size.Width < 1 || size.Height < 1 || size.Width > kPreviewMaxWidth || size.Height > kPreviewMaxHeight)
        return DC_ERR_BAD_ARGUMENT;
    if (!output.Data || output.Capacity < size_t(size.Width) * size.Height * 3) return DC_ERR_BUFFER_SMALL;
    return DC_OK;
}

} // namespace dc120

extern "C" {

DCStatus DCOpenPicture(DCCameraInfo *camera, const uint8_t *bytes, uint32_t size, DCPictureHandle *handle)
{
    return OpenPicture(camera, bytes, size, handle, true);
}

DCStatus DCUnpackPicture(DCPictureHandle picture)
{
    if (!picture) return DC_ERR_BAD_ARGUMENT;
    if (picture->samples) return DC_OK;
    try {
        CfaImage cfa;
        if (!UnpackCfa(picture->kdc, cfa)) return DC_ERR_NOT_A_PICTURE;
        // Neither defect repair nor the cell means automatic white balance
        // compares with the thumbnail depend on the settings: done here,
        // perhaps on another thread than the developments'.
        RepairDefects(cfa);
        cfa.defectsRepaired = true;
        CellMeans cells(size_t(kCellColumns) * kCellRows);
        const Region frame = PictureFrame(cfa.width, cfa.height);
        if (frame.width >= kCellColumns && frame.height >= kCellRows &&
            cfa.samples.size() == size_t(cfa.width) * size_t(cfa.height))
            MeasureCells(cfa, frame, 0, kCellRows, cells);
        else
            cells.clear();
        picture->samples = std::move(cfa);
        picture->cells = std::move(cells);
        return DC_OK;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

DCStatus DCReleasePicture(DCPictureHandle *handle)
{
    if (handle) {
        delete *handle;
        *handle = nullptr;
    }
    return DC_OK;
}

DCStatus DCDevelopPicture(DCPictureHandle picture, const DCOutputWindow *size, const DCImageProcessing *processing,
                          DCOutputBuffer *output, const DCProgress *progress)
{
    if (!picture || !output) return DC_ERR_BAD_ARGUMENT;
    DevelopOutput out;
    out.kind = OutputKind::Bitmap;
    out.data = output->Data;
    out.capacity = output->Capacity;
    return DevelopHandle(*picture, size, processing, out, progress);
}

DCStatus DCDevelopPictureAsJPEG(DCPictureHandle picture, const DCOutputWindow *size,
                                const DCImageProcessing *processing, int32_t quality, uint32_t *length,
                                DCOutputBuffer *output, const DCProgress *progress)
{
    if (!picture || !output || !length) return DC_ERR_BAD_ARGUMENT;
    DevelopOutput out;
    out.kind = OutputKind::Jpeg;
    out.data = output->Data;
    // The smaller of the two capacities the caller gave.
    out.capacity = std::min<size_t>(output->Capacity, *length);
    out.jpegQuality = quality;
    const DCStatus status = DevelopHandle(*picture, size, processing, out, progress);
    *length = status == DC_OK ? uint32_t(out.length) : 0;
    return status;
}

DCStatus DCDevelopPictureAsPreview(DCPictureHandle picture, const DCOutputWindow *size, DCOutputBuffer *output)
{
    if (!picture || !size || !output) return DC_ERR_BAD_ARGUMENT;
    if (const DCStatus status = PreviewRequestStatus(*size, *output); status != DC_OK) return status;
    try {
        const KdcPicture &kdc = picture->kdc;
        DevelopRequest settings;
        settings.width = size->Width;
        settings.height = size->Height;
        // Half-resolution cells even for JPEG-packed pictures (well within
        // a thumbnail's distance of the camera's rendering), binned below
        // 240 rows, on the caller's thread: file managers make thumbnails
        // in many short processes, often several at once.
        settings.variant = DevelopVariant::QuickPreview;
        settings.whiteBalance.mode = 0; // automatic, guided by the camera's thumbnail
        settings.whiteBalance.thumbnailRgb = kdc.thumbnailRgb;
        // Straight into the caller's buffer (unturned, so Width x Height).
        Loan loan(*picture);
        // A JPEG-packed picture decoded at half scale keeps 240 cell rows
        // (each the mean of two cells one above the other): enough for
        // previews below 240 rows, at about half the decoding's cost and
        // half the samples; decoded so each time, and not kept. Taller ones
        // take every row (at 240 rows each cell row would reach the output
        // unfiltered).
        if (kdc.storage == Storage::JpegPacked && size->Height < 240) {
            DevelopInput halved = loan.input;
            halved.unpack = [&kdc](CfaImage &cfa, const RowBands &bands) {
                return UnpackCfa(kdc, cfa, nullptr, bands, JpegDetail::Halved);
            };
            halved.giveBack = nullptr;
            halved.cellsAhead = nullptr;
            return DevelopToPixels(halved, settings, output->Data) ? DC_OK : DC_ERR_NOT_A_PICTURE;
        }
        const bool done = DevelopToPixels(loan.input, settings, output->Data);
        loan.settle(done);
        return done ? DC_OK : DC_ERR_NOT_A_PICTURE;
    } catch (const std::bad_alloc &) {
        return DC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return DC_ERR_NOT_A_PICTURE;
    }
}

} // extern "C"
