#include "develop/DevelopPipeline.h"

#include "develop/BitmapWriter.h"
#include "develop/ColourFringe.h"
#include "develop/DefectRepair.h"
#include "develop/Demosaic.h"
#include "develop/FloatCfa.h"
#include "develop/Resample.h"
#include "develop/Rotation.h"

#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace dc120 {
namespace {

// Stages in running order, with their share of the work (measured).
enum Stage { kUnpack, kRepair, kBalance, kScale, kGreen, kRedBlue, kDifferences, kFringes, kColour, kRows, kColumns, kRotate, kOutput,
             kStageCount };

constexpr int kMaxSide = 8192;
constexpr int kJpegSteps = 24;

std::vector<double> Weights(const DevelopSettings &s, OutputKind kind)
{
    const double outPixels = double(s.width) * s.height / (1280.0 * 960.0);
    std::vector<double> w(kStageCount);
    w[kUnpack] = 4;
    w[kRepair] = 6;
    w[kBalance] = 1;
    w[kScale] = 1;
    w[kGreen] = 8;
    w[kRedBlue] = 5;
    w[kDifferences] = 1;
    w[kFringes] = 5;
    w[kColour] = 4;
    w[kRows] = 12 * outPixels + 2;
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

    std::vector<float> green(size_t(cfa.width) * size_t(cfa.height));
    if (!runner.parallelRows(kGreen, crop.height,
                             [&](int y0, int y1) { InterpolateGreenRows(cfa, crop, green.data(), y0, y1); }))
        return std::nullopt;
    PlanarImage colour(crop.width, crop.height);
    if (!runner.parallelRows(kRedBlue, crop.height, [&](int y0, int y1) {
            InterpolateRedBlueRows(cfa, crop, green.data(), colour, y0, y1);
        }))
        return std::nullopt;
    cfa = FloatCfa{};
    std::vector<float>().swap(green);

    if (!runner.parallelRows(kDifferences, colour.height,
                             [&](int y0, int y1) { ToColourDifferences(colour, y0, y1); }))
        return std::nullopt;
    std::vector<float> redBlue(colour.planeSize() * 2);
    float *red = redBlue.data(), *blue = redBlue.data() + colour.planeSize();
    if (!runner.parallelRows(kFringes, colour.height,
                             [&](int y0, int y1) { MedianColourRows(colour, red, blue, y0, y1); }))
        return std::nullopt;
    if (!runner.parallelRows(kColour, colour.height, [&](int y0, int y1) {
            ApplyColourAndTone(red, blue, colour, input.matrix, ToneCurve::Camera(), y0, y1);
        }))
        return std::nullopt;
    std::vector<float>().swap(redBlue);

    // Geometry: the crop stretched to square pixels and sized in one
    // resampling per direction; the last pass gives 8-bit pixels.
    const ResampleKernel kx = MakeLanczosKernel(colour.width, settings.width);
    Rgb8Image picture(settings.width, settings.height);
    if (settings.height == colour.height) {
        if (!runner.parallelRows(kRows, colour.height,
                                 [&](int y0, int y1) { ResampleRows(colour, kx, picture, y0, y1); }))
            return std::nullopt;
        if (!runner.serialSteps(kColumns, 1, [](int) {})) return std::nullopt;
    } else {
        PlanarImage wide(settings.width, colour.height);
        if (!runner.parallelRows(kRows, colour.height,
                                 [&](int y0, int y1) { ResampleRows(colour, kx, wide, y0, y1); }))
            return std::nullopt;
        colour = PlanarImage{};
        const ResampleKernel ky = MakeLanczosKernel(wide.height, settings.height);
        if (!runner.parallelRows(kColumns, settings.height,
                                 [&](int y0, int y1) { ResampleColumns(wide, ky, picture, y0, y1); }))
            return std::nullopt;
    }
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
            JpegWriter writer(output.data, output.capacity);
            bool ok = writer.begin(picture->width, picture->height, jpeg, BuildExifPayload(input.exif));
            const int rows = picture->height;
            if (!runner.serialSteps(kOutput, kJpegSteps, [&](int step) {
                    if (ok) ok = writer.writeRows(*picture, rows * step / kJpegSteps, rows * (step + 1) / kJpegSteps);
                }))
                return DevelopOutcome::Stopped;
            if (ok) ok = writer.finish();
            if (writer.overflowed()) return DevelopOutcome::BufferTooSmall;
            if (!ok) return DevelopOutcome::Failed;
            output.length = writer.length();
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
