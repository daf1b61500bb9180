/*
 * Works out white-balance gains for each mode. GainsForMode dispatches the request. In automatic
 * mode it uses 80 x 60 cell means, from MeasureCells or from the caller, and fits them to the
 * thumbnail with ThumbnailGuidedGains; if that gives nothing it falls back to GreyWorldGains.
 * Presets come from PresetGains. Plausible bounds both measured results. ColourForSamples then
 * splits a set of gains into gains on the stored samples and one colour matrix.
 */
#include "develop/WhiteBalance.h"

#include "develop/Kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dc120 {
namespace {

// The grid matches the thumbnail, so cell k pairs with thumbnail pixel k (three bytes at 3k).
constexpr int kThumbW = kCellColumns, kThumbH = kCellRows;

struct WhitePoint {
    double x, y;
};

// An enum value the switch does not list falls through to the D65 white, which the sRGB matrix
// maps to about 1, 1, 1.
WhitePoint WhitePointOf(Illuminant illuminant)
{
    switch (illuminant) {
    case Illuminant::Daylight: return {0.33242, 0.34743};     // D55
    case Illuminant::Incandescent: return {0.44757, 0.40745}; // A
    case Illuminant::Fluorescent: return {0.37208, 0.37529};  // F2
    }
    return {0.31271, 0.32902}; // D65
}

// Each gain must be finite and within 0.2..5. A NaN fails isfinite, so it never slips past the
// comparisons.
bool Plausible(const Gains &g)
{
    for (double v : g)
        if (!std::isfinite(v) || v < 0.2 || v > 5.0) return false;
    return true;
}

// The matrix is row-major: r[i] is row i of m dotted with v.
std::array<double, 3> Times(const ColourMatrix &m, const std::array<double, 3> &v)
{
    std::array<double, 3> r{};
    for (size_t i = 0; i < 3; ++i) r[i] = m[i * 3] * v[0] + m[i * 3 + 1] * v[1] + m[i * 3 + 2] * v[2];
    return r;
}

} // namespace

Gains PresetGains(Illuminant illuminant, const ColourMatrix &matrix)
{
    const WhitePoint wp = WhitePointOf(illuminant);
    // xy to XYZ with Y fixed at 1. For D65: X = 0.31271 / 0.32902 ≈ 0.950, and Z = 0.35827 /
    // 0.32902 ≈ 1.089.
    const double X = wp.x / wp.y, Y = 1.0, Z = (1.0 - wp.x - wp.y) / wp.y;
    const double lin[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                           0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    double encoded[3];
    // The clamp to 1e-6 keeps pow away from negative linear values, which would give NaN. The
    // exponent is about 0.568.
    for (int c = 0; c < 3; ++c) encoded[c] = std::pow(std::max(lin[c], 1e-6), kSampleEncoding);
    ColourMatrix inv;
    if (!InvertMatrix(matrix, inv)) return {1.0, 1.0, 1.0};
    Gains gains{};
    for (int c = 0; c < 3; ++c) {
        const double camera = inv[size_t(c * 3)] * encoded[0] + inv[size_t(c * 3 + 1)] * encoded[1] +
                              inv[size_t(c * 3 + 2)] * encoded[2];
        // A zero, negative or NaN camera value would give an infinite or negative reciprocal, so
        // the neutral gains are returned instead.
        if (!(camera > 1e-6)) return {1.0, 1.0, 1.0};
        gains[size_t(c)] = 1.0 / camera;
    }
    // Scaling by the smallest gain makes it exactly 1. For example, 2, 1, 0.5 becomes 4, 2, 1.
    const double smallest = std::min({gains[0], gains[1], gains[2]});
    for (double &g : gains) g /= smallest;
    return gains;
}

// Each cell row first sums its columns, even and odd sensor rows apart (a
// loop along the row that vectorises); the cells then add up their stretch
// of those column sums, even and odd columns apart.
void MeasureCells(const CfaImage &cfa, const Region &crop, int cellRowBegin, int cellRowEnd, CellMeans &cells)
{
    // With the wrong size, nothing is written.
    if (cells.size() != size_t(kThumbW) * kThumbH) return;
    // Means are scaled to 0..1; a maxValue of 0 makes every mean 0.
    const double scale = cfa.maxValue > 0 ? 1.0 / cfa.maxValue : 0.0;
    // Index 0 sums even sensor rows and index 1 odd ones. Both are indexed by absolute column, and
    // only the crop's stretch is used.
    std::vector<int32_t> columnSums[2];
    for (auto &c : columnSums) c.resize(size_t(cfa.width));
    const auto addColumnSums = Kernels().addColumnSums;
    for (int j = cellRowBegin; j < cellRowEnd; ++j) {
        // Integer division makes adjacent cells share boundaries, so no row is skipped or counted
        // twice. For a crop 600 high, cell row 3 covers crop rows 30..39.
        const int y0 = crop.y + j * crop.height / kThumbH, y1 = crop.y + (j + 1) * crop.height / kThumbH;
        int rowsOf[2] = {0, 0};
        // Only the crop's columns are cleared, since only they are added to and read.
        for (auto &c : columnSums) std::fill(c.begin() + crop.x, c.begin() + crop.x + crop.width, 0);
        for (int y = y0; y < y1; ++y) {
            const uint16_t *row = cfa.samples.data() + size_t(y) * size_t(cfa.width);
            addColumnSums(row, columnSums[y & 1].data(), crop.x, crop.x + crop.width);
            ++rowsOf[y & 1];
        }
        for (int i = 0; i < kThumbW; ++i) {
            const int x0 = crop.x + i * crop.width / kThumbW, x1 = crop.x + (i + 1) * crop.width / kThumbW;
            // The cell's stretch of both column sums in one pass, even and
            // odd columns apart.
            int64_t s[2][2] = {{0, 0}, {0, 0}};
            for (int x = x0; x < x1; ++x) {
                s[0][x & 1] += columnSums[0][size_t(x)];
                s[1][x & 1] += columnSums[1][size_t(x)];
            }
            double sum[3] = {0, 0, 0};
            int64_t count[3] = {0, 0, 0};
            for (int rowParity = 0; rowParity < 2; ++rowParity)
                for (int colParity = 0; colParity < 2; ++colParity) {
                    // first is the first column in [x0, x1) with this parity, and n is how many
                    // there are. For x0 = 5 and x1 = 10: parity 0 gives 6, 8 (n = 2); parity 1
                    // gives 5, 7, 9 (n = 3).
                    const int first = x0 + ((x0 & 1) != colParity ? 1 : 0);
                    const int64_t n = first < x1 ? (x1 - first + 1) / 2 : 0;
                    // Two parity pairs can map to the same colour, so sums and counts accumulate
                    // per colour.
                    const int c = CfaColour(rowParity, colParity);
                    sum[c] += double(s[rowParity][colParity]);
                    count[c] += n * rowsOf[rowParity];
                }
            // A colour with no samples in the cell gets a mean of 0.
            for (int c = 0; c < 3; ++c)
                cells[size_t(j * kThumbW + i)][size_t(c)] = count[c] ? sum[c] / double(count[c]) * scale : 0.0;
        }
    }
}

std::optional<Gains> ThumbnailGuidedGains(const CellMeans &cells, std::span<const uint8_t> thumbnailRgb,
                                          const ColourMatrix &matrix, const ToneCurve &tone,
                                          const ColourMatrix &storedToSensor)
{
    // 80 x 60 x 3 = 14400 bytes are required; an empty span fails here.
    if (thumbnailRgb.size() < size_t(kThumbW) * kThumbH * 3) return std::nullopt;
    ColourMatrix inv;
    if (!InvertMatrix(matrix, inv)) return std::nullopt;
    if (cells.size() != size_t(kThumbW) * kThumbH) return std::nullopt;
    // The thumbnail's 256 levels taken back through the tone curve, once.
    std::array<double, 256> linear{};
    // Level 0 maps to the black point 0.01, and level 255 maps to 1.
    for (size_t level = 0; level < linear.size(); ++level) linear[level] = tone.inverse(double(level) / 255.0);
    double num[3] = {0, 0, 0}, den[3] = {0, 0, 0};
    int used = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
        const uint8_t *t = thumbnailRgb.data() + k * 3;
        // Only cells that neither the thumbnail nor the sensor clipped, and
        // that are not so dark that rounding dominates.
        if (std::max({t[0], t[1], t[2]}) >= 250 || std::min({t[0], t[1], t[2]}) < 4) continue;
        // A cell whose brightest colour mean is above 0.97 counts as clipped by the sensor.
        if (std::max({cells[k][0], cells[k][1], cells[k][2]}) > 0.97) continue;
        // Cell means hold stored colours; they are taken to sensor colours before being compared.
        const std::array<double, 3> cam = Times(storedToSensor, cells[k]);
        double lin[3];
        for (int c = 0; c < 3; ++c) lin[c] = linear[t[c]];
        // The least-squares gain for each channel, minimising the sum of (g·cam − target)², is Σ
        // target·cam / Σ cam², accumulated here as num and den.
        for (int c = 0; c < 3; ++c) {
            const double target = inv[size_t(c * 3)] * lin[0] + inv[size_t(c * 3 + 1)] * lin[1] +
                                  inv[size_t(c * 3 + 2)] * lin[2];
            num[c] += target * cam[size_t(c)];
            den[c] += cam[size_t(c)] * cam[size_t(c)];
        }
        ++used;
    }
    // At least a twentieth of the cells must pass, which is 240 of the 4800.
    if (used < int(cells.size()) / 20) return std::nullopt;
    Gains gains{};
    for (int c = 0; c < 3; ++c) {
        // A zero den means the channel had no signal in any cell used; NaN is caught by the
        // negated test as well.
        if (!(den[c] > 0)) return std::nullopt;
        gains[size_t(c)] = num[c] / den[c];
    }
    if (!Plausible(gains)) return std::nullopt;
    return gains;
}

Gains GreyWorldGains(const CfaImage &cfa, const Region &crop)
{
    double sum[3] = {0, 0, 0};
    int64_t count[3] = {0, 0, 0};
    // In integer arithmetic: a maxValue of 4095 gives 397215 / 100 = 3972. Samples at or above
    // this are skipped.
    const int saturated = cfa.maxValue * 97 / 100;
    for (int y = crop.y; y < crop.y + crop.height; ++y)
        for (int x = crop.x; x < crop.x + crop.width; ++x) {
            const int v = cfa.at(y, x);
            if (v >= saturated) continue;
            const int c = CfaColour(y, x);
            sum[c] += v;
            ++count[c];
        }
    std::array<double, 3> stored{};
    for (size_t c = 0; c < 3; ++c) stored[c] = count[c] ? sum[c] / double(count[c]) : 0.0;
    // Means of stored colours are taken to sensor colours before gains are formed relative to
    // green.
    const std::array<double, 3> mean = Times(cfa.storedToSensor, stored);
    Gains gains{1.0, 1.0, 1.0};
    // If any mean is not positive, the gains stay at 1, 1, 1.
    if (mean[0] > 0 && mean[1] > 0 && mean[2] > 0) gains = {mean[1] / mean[0], 1.0, mean[1] / mean[2]};
    if (!Plausible(gains)) return {1.0, 1.0, 1.0};
    return gains;
}

Gains GainsForMode(const WhiteBalanceRequest &request, const CfaImage &cfa, const Region &crop,
                   const ColourMatrix &matrix, const ToneCurve &tone, const CellMeans *cells)
{
    switch (request.mode) {
    case 0: {
        // This buffer is allocated even when the caller supplied cells; it is used only when cells
        // is null.
        CellMeans measured(size_t(kCellColumns) * kCellRows);
        if (!cells) {
            // All 60 cell rows are measured on the calling thread.
            MeasureCells(cfa, crop, 0, kCellRows, measured);
            cells = &measured;
        }
        if (auto g = ThumbnailGuidedGains(*cells, request.thumbnailRgb, matrix, tone, cfa.storedToSensor)) return *g;
        return GreyWorldGains(cfa, crop);
    }
    case 1: return PresetGains(Illuminant::Daylight, matrix);
    case 2: return PresetGains(Illuminant::Incandescent, matrix);
    case 3: return PresetGains(Illuminant::Fluorescent, matrix);
    case 5: {
        Gains g = request.manual;
        // NaN or infinite gains become 1, and negative ones become 0; there is no upper bound.
        for (double &v : g) v = std::isfinite(v) ? std::max(v, 0.0) : 1.0;
        return g;
    }
    // Mode 4 and any unknown mode leave the picture unbalanced.
    default: return {1.0, 1.0, 1.0};
    }
}

SampleColour ColourForSamples(const Gains &gains, const ColourMatrix &toSrgb, const ColourMatrix &storedToSensor)
{
    ColourMatrix sensorToStored;
    // Returns gains and toSrgb unchanged when samples already hold sensor colours, or when the
    // mixing cannot be inverted.
    if (storedToSensor == kSensorColours || !InvertMatrix(storedToSensor, sensorToStored)) return {gains, toSrgb};
    // A neutral surface: sensor colour 1 / gains, stored colour `neutral`.
    std::array<double, 3> neutral{0, 0, 0};
    // The neutral is computed only for positive, finite gains; otherwise it stays 0, 0, 0 and
    // fails the test below.
    if (std::min({gains[0], gains[1], gains[2]}) > 0 && std::isfinite(gains[0] + gains[1] + gains[2]))
        neutral = Times(sensorToStored, {1.0 / gains[0], 1.0 / gains[1], 1.0 / gains[2]});
    // Zero gains, or a neutral the mixing cannot store: the samples are
    // unmixed after the balance instead (exact for equal gains only).
    const bool neutralStored = std::min({neutral[0], neutral[1], neutral[2]}) > 1e-3;
    SampleColour colour{gains, {}};
    if (neutralStored)
        for (size_t c = 0; c < 3; ++c) colour.sampleGains[c] = 1.0 / neutral[c];
    // toSrgb x diag(gains) x storedToSensor x diag(1 / sampleGains), or
    // toSrgb x storedToSensor.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            double sum = 0;
            for (size_t k = 0; k < 3; ++k)
                sum += toSrgb[i * 3 + k] * (neutralStored ? gains[k] : 1.0) * storedToSensor[k * 3 + j];
            // Dividing column j by sampleGains[j] undoes the gain applied to stored channel j
            // before demosaicking.
            colour.matrix[i * 3 + j] = neutralStored ? sum / colour.sampleGains[j] : sum;
        }
    return colour;
}

} // namespace dc120
