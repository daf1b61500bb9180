#include "develop/DevelopPipeline.h"

#include "develop/BitmapWriter.h"
#include "develop/ColourFringe.h"
#include "develop/ColourResample.h"
#include "develop/DefectRepair.h"
#include "develop/Demosaic.h"
#include "develop/FloatCfa.h"
#include "develop/Resample.h"
#include "develop/Rotation.h"

#include <atomic>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace dc120 {
namespace {

// Stages in running order, with their share of the work (measured).
enum Stage { kUnpack, kRepair, kBalance, kScale, kGreen, kRedBlue, kDifferences, kFringes, kRows, kColumns, kRotate, kOutput,
             kStageCount };

constexpr int kMaxSide = 4096;
constexpr int kJpegBands = 24;

std::vector<double> Weights(const DevelopSettings &s, OutputKind kind)
{
    const double outPixels = double(s.width) * s.height / (1280.0 * 960.0);
    std::vector<double> w(kStageCount);
    w[kUnpack] = 2;
    w[kRepair] = 6;
    w[kBalance] = 1;
    w[kScale] = 1;
    w[kGreen] = 8;
    w[kRedBlue] = 5;
    w[kDifferences] = 1;
    w[kFringes] = 5;
    w[kRows] = 12 * outPixels + 6; // with colour and tone
    w[kColumns] = s.height == 960 ? 0.1 : 10 * outPixels;
    w[kRotate] = s.rotation == 0 ? 0.1 : 2 * outPixels;
    w[kOutput] = kind == OutputKind::Jpeg ? 30 * outPixels : 2 * outPixels;
    return w;
}

// The stages after unpacking; returns the turned 8-bit picture, or nothing
// when stopped.
std::optional<Rgb8Image> DevelopStages(CfaImage &raw, const DevelopInput &input, const DevelopSettings &settings,
                                       StageRunner &runner)
{
    const Region crop{kCropMargin, kCropMargin, raw.width - 2 * kCropMargin, raw.height - 2 * kCropMargin};

    CfaImage repaired = raw;
    if (!runner.parallelRows(kRepair, raw.height,
                             [&](int y0, int y1) { RepairDefects(raw, repaired, y0, y1); }))
        return std::nullopt;
    raw = CfaImage{};

    Gains gains{};
    if (!runner.serialSteps(kBalance, 1, [&](int) {
            gains = GainsForMode(settings.whiteBalance, repaired, crop, input.matrix, ToneCurve::Camera());
        }))
        return std::nullopt;

    FloatCfa cfa(repaired.width, repaired.height);
    const double clip = ClipLevel(gains);
    if (!runner.parallelRows(kScale, repaired.height,
                             [&](int y0, int y1) { ToFloatCfa(repaired, gains, clip, cfa, y0, y1); }))
        return std::nullopt;
    repaired = CfaImage{};

    BigVector<float> green(size_t(cfa.width) * size_t(cfa.height));
    if (!runner.parallelRows(kGreen, crop.height,
                             [&](int y0, int y1) { InterpolateGreenRows(cfa, crop, green.data(), y0, y1); }))
        return std::nullopt;
    PlanarImage colour(crop.width, crop.height);
    if (!runner.parallelRows(kRedBlue, crop.height, [&](int y0, int y1) {
            InterpolateRedBlueRows(cfa, crop, green.data(), colour, y0, y1);
        }))
        return std::nullopt;

    if (!runner.parallelRows(kDifferences, colour.height,
                             [&](int y0, int y1) { ToColourDifferences(colour, y0, y1); }))
        return std::nullopt;
    // The samples and the sensor-sized green are no longer needed: their
    // memory takes the filtered red and blue (fresh memory costs page faults).
    float *red = cfa.samples.data(), *blue = green.data();
    if (!runner.parallelRows(kFringes, colour.height,
                             [&](int y0, int y1) { MedianColourRows(colour, red, blue, y0, y1); }))
        return std::nullopt;
    // Colour, tone and the resampling along the rows in one pass (the crop
    // stretched to square pixels and sized); a resampling down the columns
    // follows for the smaller sizes. The last pass gives 8-bit pixels.
    const CameraPlanes camera{red, colour.plane(1), blue, colour.width, colour.height};
    const ResampleKernel kx = MakeLanczosKernel(colour.width, settings.width);
    Rgb8Image picture(settings.width, settings.height);
    if (settings.height == colour.height) {
        if (!runner.parallelRows(kRows, colour.height, [&](int y0, int y1) {
                ColourResampleRows(camera, input.matrix, ToneCurve::Camera(), kx, picture, y0, y1);
            }))
            return std::nullopt;
        if (!runner.serialSteps(kColumns, 1, [](int) {})) return std::nullopt;
    } else {
        PlanarImage wide(settings.width, colour.height);
        if (!runner.parallelRows(kRows, colour.height, [&](int y0, int y1) {
                ColourResampleRows(camera, input.matrix, ToneCurve::Camera(), kx, wide, y0, y1);
            }))
            return std::nullopt;
        cfa = FloatCfa{};
        BigVector<float>().swap(green);
        colour = PlanarImage{};
        const ResampleKernel ky = MakeLanczosKernel(wide.height, settings.height);
        if (!runner.parallelRows(kColumns, settings.height,
                                 [&](int y0, int y1) { ResampleColumns(wide, ky, picture, y0, y1); }))
            return std::nullopt;
    }
    cfa = FloatCfa{};
    BigVector<float>().swap(green);
    colour = PlanarImage{};

    if (settings.rotation == 0) {
        if (!runner.serialSteps(kRotate, 1, [](int) {})) return std::nullopt;
        return picture;
    }
    Rgb8Image turned = SwapsSides(settings.rotation) ? Rgb8Image(picture.height, picture.width)
                                                     : Rgb8Image(picture.width, picture.height);
    if (!runner.parallelRows(kRotate, turned.height,
                             [&](int y0, int y1) { RotateRows(picture, settings.rotation, turned, y0, y1); }))
        return std::nullopt;
    return turned;
}

bool ValidSettings(const DevelopSettings &s)
{
    return s.width > 0 && s.height > 0 && s.width <= kMaxSide && s.height <= kMaxSide && ValidRotation(s.rotation) &&
           s.whiteBalance.mode >= 0 && s.whiteBalance.mode <= 5;
}

} // namespace

DevelopOutcome Develop(const DevelopInput &input, const DevelopSettings &settings, DevelopOutput &output,
                       const StageRunner::ProgressFn &progress, bool useWorkerThread)
{
    output.length = 0;
    if (!ValidSettings(settings) || !input.unpack) return DevelopOutcome::BadSettings;
    JpegSetting jpeg{};
    if (output.kind == OutputKind::Jpeg && !JpegSettingFor(output.jpegQuality, jpeg))
        return DevelopOutcome::BadSettings;
    const size_t pixelBytes = BitmapBytes(settings.width, settings.height);
    if (output.kind == OutputKind::Bitmap && (!output.data || output.capacity < pixelBytes))
        return DevelopOutcome::BufferTooSmall;
    if (output.kind == OutputKind::Jpeg && !output.data) return DevelopOutcome::BufferTooSmall;

    try {
        StageRunner runner(progress, Weights(settings, output.kind), useWorkerThread);
        if (!runner.start()) return DevelopOutcome::Stopped;

        CfaImage raw;
        bool unpacked = false;
        if (!runner.serialSteps(kUnpack, 1, [&](int) { unpacked = input.unpack(raw); }))
            return DevelopOutcome::Stopped;
        if (!unpacked || raw.width < 2 * kCropMargin + 2 * kDemosaicMargin ||
            raw.height < 2 * kCropMargin + 2 * kDemosaicMargin ||
            raw.samples.size() != size_t(raw.width) * size_t(raw.height) || raw.maxValue <= 0)
            return DevelopOutcome::Unreadable;

        std::optional<Rgb8Image> picture = DevelopStages(raw, input, settings, runner);
        if (!picture) return DevelopOutcome::Stopped;

        if (output.kind == OutputKind::Bitmap) {
            if (!runner.parallelRows(kOutput, picture->height, [&](int y0, int y1) {
                    WriteBgrBottomUpRows(*picture, output.data, y0, y1);
                }))
                return DevelopOutcome::Stopped;
            output.length = pixelBytes;
        } else {
            // Bands of the file are encoded on the worker threads, then joined.
            JpegBandWriter writer(picture->width, picture->height, jpeg, kJpegBands);
            if (!writer.valid()) return DevelopOutcome::Failed;
            const std::vector<uint8_t> exif = BuildExifPayload(input.exif);
            std::atomic<bool> ok{true};
            if (!runner.parallelRows(kOutput, writer.bands(), [&](int b0, int b1) {
                    for (int b = b0; b < b1; ++b)
                        if (!writer.encodeBand(*picture, b, exif)) ok = false;
                }))
                return DevelopOutcome::Stopped;
            if (!ok) return DevelopOutcome::Failed;
            size_t length = 0;
            switch (writer.join(output.data, output.capacity, length)) {
            case JpegBandWriter::Joined::Done: break;
            case JpegBandWriter::Joined::TooSmall: return DevelopOutcome::BufferTooSmall;
            case JpegBandWriter::Joined::Failed: return DevelopOutcome::Failed;
            }
            output.length = length;
        }
        if (!runner.finish()) {
            output.length = 0;
            return DevelopOutcome::Stopped;
        }
        return DevelopOutcome::Done;
    } catch (const std::bad_alloc &) {
        output.length = 0;
        return DevelopOutcome::Failed;
    }
}

bool DevelopToImage(const DevelopInput &input, const DevelopSettings &settings, Rgb8Image &out)
{
    if (!ValidSettings(settings) || !input.unpack) return false;
    StageRunner runner(nullptr, Weights(settings, OutputKind::Bitmap));
    CfaImage raw;
    if (!input.unpack(raw) || raw.width < 2 * kCropMargin + 2 * kDemosaicMargin ||
        raw.height < 2 * kCropMargin + 2 * kDemosaicMargin)
        return false;
    std::optional<Rgb8Image> picture = DevelopStages(raw, input, settings, runner);
    if (!picture) return false;
    out = std::move(*picture);
    return true;
}

} // namespace dc120
