// White-balance gains on the sensor's red, green and blue, for each
// white-balance mode:
//   0 automatic: matched to the camera's own automatically balanced
//     rendering of the scene, its 80 x 60 thumbnail (grey world when the
//     thumbnail is unusable); this also carries the camera's brightness;
//   1 daylight or flash, 2 incandescent, 3 fluorescent: presets from the
//     illuminant's white point (PresetGains);
//   4 no adjustment: 1, 1, 1;
//   5 the caller's three gains as they are.
#pragma once

#include "CfaImage.h"
#include "develop/ColourTone.h"
#include "develop/Demosaic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dc120 {

using Gains = std::array<double, 3>;

enum class Illuminant { Daylight, Incandescent, Fluorescent };

// Gains that make a white surface lit by the illuminant come out neutral.
// The illuminant's white point (CIE 1931 xy: D55 for daylight and flash,
// A for incandescent lamps, F2 cool-white for fluorescent tubes) is turned
// into linear sRGB through the XYZ-to-sRGB matrix (D65 white gives 1, 1, 1),
// gamma-encoded the way the camera stores its samples (kSampleEncoding),
// and taken back to camera values through the inverse of the picture's
// matrix. The gains are the reciprocals, scaled so that the smallest is 1
// (a preset never darkens the picture). Falls back to 1, 1, 1 when the matrix
// cannot be inverted.
Gains PresetGains(Illuminant illuminant, const ColourMatrix &matrix);

// The samples behave as linear light raised to this power: the thumbnail
// follows them with tone exponent 0.8 where linear data would need the
// display's 1 / 2.2.
inline constexpr double kSampleEncoding = (1.0 / 2.2) / 0.8;

// The mean of each colour's samples (0..1) in every cell of an 80 x 60 grid
// over the crop, row by row, like the thumbnail's pixels.
inline constexpr int kCellColumns = 80, kCellRows = 60;
using CellMeans = std::vector<std::array<double, 3>>;

// Cell rows [cellRowBegin, cellRowEnd) into `cells`, which must hold
// kCellColumns x kCellRows entries; bands of cell rows may be measured in
// parallel.
void MeasureCells(const CfaImage &cfa, const Region &crop, int cellRowBegin, int cellRowEnd, CellMeans &cells);

// Per-channel gains that bring the picture's cell means (of stored colours,
// taken to the sensor's through `storedToSensor`) closest, in least
// squares, to the thumbnail taken back through the tone curve and the
// inverse matrix. Nothing when the thumbnail is missing, black, mostly
// clipped, or gives implausible gains.
std::optional<Gains> ThumbnailGuidedGains(const CellMeans &cells, std::span<const uint8_t> thumbnailRgb,
                                          const ColourMatrix &matrix, const ToneCurve &tone,
                                          const ColourMatrix &storedToSensor = kSensorColours);

// Grey world over the unsaturated samples of `crop`, green gain 1.
Gains GreyWorldGains(const CfaImage &cfa, const Region &crop);

struct WhiteBalanceRequest {
    int mode = 0;                                   // 0-5 as above
    Gains manual{1.0, 1.0, 1.0};                    // mode 5
    std::span<const uint8_t> thumbnailRgb;          // 80 x 60 x 3, may be empty
};

// `cells`: the picture's cell means when already measured (automatic mode
// needs them), or null to measure them here.
Gains GainsForMode(const WhiteBalanceRequest &request, const CfaImage &cfa, const Region &crop,
                   const ColourMatrix &matrix, const ToneCurve &tone, const CellMeans *cells = nullptr);

// How a development applies white-balance `gains` (on the sensor's colours)
// to samples whose colours are stored mixed: gains on the stored samples
// before demosaicking, then a colour matrix that unmixes them, finishes the
// balance and takes them to sRGB. The sample gains are those that make a
// neutral surface's stored colour neutral, so that clipped highlights stay
// white; elsewhere the two together give toSrgb x gains x storedToSensor.
// Samples that store the sensor's own colours get `gains` and `toSrgb`
// exactly.
struct SampleColour {
    Gains sampleGains;
    ColourMatrix matrix;
};
SampleColour ColourForSamples(const Gains &gains, const ColourMatrix &toSrgb, const ColourMatrix &storedToSensor);

// The level samples are clipped at after balancing: sensor-saturated samples
// then stay neutral, and no gain ever clips unsaturated detail below 1.
inline double ClipLevel(const Gains &g) { return std::max(1.0, std::min({g[0], g[1], g[2]})); }

} // namespace dc120
