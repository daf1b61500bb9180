// One development from sensor samples to the output the caller asked for,
// stage by stage: defect repair, white balance, demosaic, colour and tone,
// geometry (crop, stretch to square pixels, resample to the output size),
// rotation, then bitmap pixels or a JPEG file. Progress goes through a
// StageRunner (caller's thread only) and a stop ends the work between steps.
#pragma once

#include "CfaImage.h"
#include "develop/ColourTone.h"
#include "develop/ExifBlock.h"
#include "develop/JpegWriter.h"
#include "develop/StageRunner.h"
#include "develop/WhiteBalance.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace dc120 {

// The 8 samples cropped off every side before the stretch to 1280 x 960.
inline constexpr int kCropMargin = 8;

struct DevelopInput {
    // Fills the sensor samples; false when they cannot be read or the work
    // was stopped. Rows stored one by one may go through the bands given.
    std::function<bool(CfaImage &, const RowBands &)> unpack;
    ColourMatrix matrix = kDefaultColourMatrix;
    std::span<const uint8_t> thumbnailRgb;   // the camera's 80 x 60 rendering, may be empty
    ExifFields exif;                          // for JPEG output
};

struct DevelopSettings {
    int width = 1280;   // output size before rotation
    int height = 960;
    int rotation = 0;   // 0-3
    WhiteBalanceRequest whiteBalance;
};

enum class OutputKind { Bitmap, Jpeg };

struct DevelopOutput {
    OutputKind kind = OutputKind::Bitmap;
    uint8_t *data = nullptr;
    size_t capacity = 0;
    int jpegQuality = 0;   // 0 high, 1 standard, 2 snap
    size_t length = 0;     // out: bytes written (JPEG length, or the bitmap size)
};

enum class DevelopOutcome { Done, Stopped, BadSettings, BufferTooSmall, Unreadable, Failed };

DevelopOutcome Develop(const DevelopInput &input, const DevelopSettings &settings, DevelopOutput &output,
                       const StageRunner::ProgressFn &progress, bool useWorkerThread = true);

// The picture only (turned, 8-bit), for tests and tools; no progress.
bool DevelopToImage(const DevelopInput &input, const DevelopSettings &settings, Rgb8Image &out);

// The gains on camera red, green and blue that a development with this white
// balance applies to the picture, found the way Develop finds them (after
// defect repair, for the automatic mode against the thumbnail); a raw file's
// as-shot white balance. Nothing when the samples cannot be read.
std::optional<Gains> DevelopmentGains(const DevelopInput &input, const WhiteBalanceRequest &whiteBalance);

} // namespace dc120
