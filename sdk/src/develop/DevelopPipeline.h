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

// The samples left off each side of the sensor before the stretch to the
// picture's 4:3: the camera's own framing, that of the 80 x 60 rendering it
// stores in every file. Measured by matching developments to those
// renderings (every sample picture, both storage layouts, gave the same
// frame): it sits a little left of and above the sensor's centre, and is
// 820 samples wide and 960 high. A 1280-wide picture is then stretched
// 1.561 times along the rows where the pixels' shape alone asks 1.535: the
// camera's rendering is that 1.7 % wider, imperceptibly.
struct SensorMargins {
    int left, top, right, bottom;
};
inline constexpr SensorMargins kCameraFrame{13, 7, 15, 9};

// The part of a width x height sensor that a developed picture shows.
inline Region PictureFrame(int sensorWidth, int sensorHeight)
{
    return Region{kCameraFrame.left, kCameraFrame.top, sensorWidth - kCameraFrame.left - kCameraFrame.right,
                  sensorHeight - kCameraFrame.top - kCameraFrame.bottom};
}

// The frame of samples as unpacked. Held at half height (each row pair
// four sensor rows), the row pairs of the groups of four sensor rows whose
// first two lie in the frame: they start at most three sensor rows below
// its top (a third of an output row at the tallest size they serve).
inline Region FrameOf(const CfaImage &cfa)
{
    if (!cfa.halfHeight) return PictureFrame(cfa.width, cfa.height);
    const Region sensor = PictureFrame(cfa.width, 2 * cfa.height);
    const int first = (sensor.y + 3) / 4, end = sensor.y + sensor.height;
    const int groups = end - 4 * first >= 2 ? (end - 4 * first - 2) / 4 + 1 : 0;
    return Region{sensor.x, 2 * first, sensor.width, 2 * groups};
}

struct DevelopInput {
    // Fills the sensor samples; false when they cannot be read or the work
    // was stopped. Rows stored one by one may go through the bands given.
    std::function<bool(CfaImage &, const RowBands &)> unpack;
    // Given the sensor samples when the development is over, whatever its
    // outcome, so their memory can serve the next picture; may be empty.
    std::function<void(CfaImage &&)> giveBack;
    // The cell means of the samples unpack gave, when they were measured
    // ahead with them (MeasureCells over the picture frame); may be null or
    // left empty.
    const CellMeans *cellsAhead = nullptr;
    ColourMatrix matrix = kDefaultColourMatrix;
    std::span<const uint8_t> thumbnailRgb;   // the camera's 80 x 60 rendering, may be empty
    ExifFields exif;                          // for JPEG output
};

// How the picture is developed.
enum class DevelopVariant {
    // Sizes within half the sensor's resolution from its 2 x 2 cells when
    // the picture keeps the sensor's colours; pictures stored with mixed
    // colours (JPEG-packed) and larger sizes from the full development.
    // Conversions and previews.
    Standard,
    // The cells wherever they serve, mixed colours too (a level further from
    // the camera's rendering), each two cells one above the other taken as
    // one below 240 rows (half the colour and resampling work, a little
    // softer down the columns), all on the calling thread: thumbnails for
    // file managers, made in many short processes, often several at once.
    QuickPreview,
    // The full development at every size; only to compare.
    Full,
};

// What a development makes.
struct DevelopRequest {
    int width = 1280;   // output size before rotation
    int height = 960;
    int rotation = 0;   // 0-3
    WhiteBalanceRequest whiteBalance;
    DevelopVariant variant = DevelopVariant::Standard;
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

DevelopOutcome Develop(const DevelopInput &input, const DevelopRequest &request, DevelopOutput &output,
                       const StageRunner::ProgressFn &progress);

// The picture only (turned, 8-bit, red-green-blue rows top to bottom), for
// previews, tests and tools; no progress.
bool DevelopToImage(const DevelopInput &input, const DevelopRequest &request, Rgb8Image &out);
// The same into the caller's rgb (the turned picture's width x height x 3
// bytes), written only once the samples are unpacked and balanced: a
// picture that cannot be read leaves it untouched.
bool DevelopToPixels(const DevelopInput &input, const DevelopRequest &request, uint8_t *rgb);

// The gains on camera red, green and blue that a development with this white
// balance applies to the picture, found the way Develop finds them (after
// defect repair, for the automatic mode against the thumbnail); a raw file's
// as-shot white balance. Nothing when the samples cannot be read.
std::optional<Gains> DevelopmentGains(const DevelopInput &input, const WhiteBalanceRequest &whiteBalance);

} // namespace dc120
