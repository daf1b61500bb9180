/*
 * Derives a DNG's colour tags from the development's camera-to-sRGB matrix and gains. The matrix
 * is composed with sRGB-to-XYZ and inverted for ColorMatrix1. The gains become a neutral
 * normalised by the smallest gain. The samples' gamma encoding is undone by a table, or per
 * colour.
 */
#include "dng/DngColour.h"

#include <algorithm>
#include <cmath>

namespace dc120 {
namespace {

// Linear sRGB (D65) to CIE XYZ, IEC 61966-2-1.
constexpr ColourMatrix kSrgbToXyz{0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                  0.0721750, 0.0193339, 0.1191920, 0.9503041};

ColourMatrix Multiply(const ColourMatrix &a, const ColourMatrix &b)
{
    // Must start at zero, since each entry sums three products: row r of a times column c of b.
    ColourMatrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[size_t(r * 3 + c)] += a[size_t(r * 3 + k)] * b[size_t(k * 3 + c)];
    return m;
}

} // namespace

std::optional<ColourMatrix> XyzToCameraMatrix(const ColourMatrix &cameraToSrgb)
{
    ColourMatrix xyzToCamera;
    // sRGB-to-XYZ after camera-to-sRGB gives camera-to-XYZ, and its inverse is the tag.
    if (!InvertMatrix(Multiply(kSrgbToXyz, cameraToSrgb), xyzToCamera)) return std::nullopt;
    for (double v : xyzToCamera)
        if (!std::isfinite(v)) return std::nullopt;
    return xyzToCamera;
}

std::array<double, 3> AsShotNeutral(const Gains &gains)
{
    // The negated test also rejects NaN, which fails g > 0.
    for (double g : gains)
        if (!(g > 0) || !std::isfinite(g)) return {1.0, 1.0, 1.0};
    const double smallest = std::min({gains[0], gains[1], gains[2]});
    // Gains 2, 1, 1.5 give 0.5, 1, 0.667: the colour with the smallest gain gets 1, and the others
    // fall below it.
    return {smallest / gains[0], smallest / gains[1], smallest / gains[2]};
}

std::optional<DngColourTags> ColourTagsForSamples(const ColourMatrix &cameraToSrgb, const Gains &gains,
                                                  const ColourMatrix &storedToSensor)
{
    // Stored samples go through storedToSensor first, then cameraToSrgb.
    const std::optional<ColourMatrix> xyzToCamera = XyzToCameraMatrix(Multiply(cameraToSrgb, storedToSensor));
    if (!xyzToCamera) return std::nullopt;
    return DngColourTags{*xyzToCamera,
                         AsShotNeutral(ColourForSamples(gains, cameraToSrgb, storedToSensor).sampleGains)};
}

std::vector<uint16_t> LinearizationTable(int maxValue)
{
    // The table has maxValue + 1 entries; a zero or negative maxValue gives a single entry, 0.
    std::vector<uint16_t> table(size_t(std::max(maxValue, 0)) + 1);
    for (size_t i = 0; i < table.size(); ++i) {
        const double stored = maxValue > 0 ? double(i) / maxValue : 0.0;
        // Stored 0 maps to 0, and stored maxValue maps to kLinearWhite.
        table[i] = uint16_t(std::lround(kLinearWhite * std::pow(stored, 1.0 / kSampleEncoding)));
    }
    return table;
}

std::array<double, 3> LinearColour(const std::array<double, 3> &stored)
{
    std::array<double, 3> linear{};
    // Clamped to 0..1, so pow never gets a negative base.
    for (size_t c = 0; c < 3; ++c) linear[c] = std::pow(std::clamp(stored[c], 0.0, 1.0), 1.0 / kSampleEncoding);
    return linear;
}

} // namespace dc120
