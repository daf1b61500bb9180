// The sensor samples of a DC120 picture in colour-filter-array order, as
// both storage layouts unpack to: 848 x 976, G R on even rows, B G on odd
// rows (even columns first).
#pragma once

#include "develop/BigBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace dc120 {

inline constexpr int kSensorWidth = 848;
inline constexpr int kSensorHeight = 976;

// Stored colours that are the sensor's own.
inline constexpr std::array<double, 9> kSensorColours{1, 0, 0, 0, 1, 0, 0, 0, 1};

struct CfaImage {
    int width = kSensorWidth;
    int height = kSensorHeight;
    int maxValue = 255;              // 255 uncompressed, 510 JPEG-packed
    BigVector<uint16_t> samples;     // width * height, row-major
    // The sensor's red, green and blue from the stored ones (row-major 3 x 3):
    // the identity, but for the colours that JPEG packing mixes.
    std::array<double, 9> storedToSensor = kSensorColours;
    // Isolated defective samples already replaced (RepairDefects): set by
    // whoever repaired them ahead of a development, cleared by unpacking.
    bool defectsRepaired = false;
    // Half the sensor's rows held (a JPEG-packed stream decoded at half
    // scale, whose rows 4i + 2 and 4i + 3 would only repeat rows 4i and
    // 4i + 1): row 2i is sensor row 4i, row 2i + 1 is sensor row 4i + 1, and
    // height is half the sensor's. Set by that decoding, cleared by any other.
    bool halfHeight = false;

    uint16_t at(int row, int col) const { return samples[size_t(row) * size_t(width) + size_t(col)]; }
    uint16_t &at(int row, int col) { return samples[size_t(row) * size_t(width) + size_t(col)]; }
};

// Runs fn(rowBegin, rowEnd) over rows [0, rows) in bands, perhaps on several
// threads at once; false when the work was asked to stop.
using RowBands = std::function<bool(int rows, const std::function<void(int, int)> &fn)>;

// How finely JPEG-packed samples are decoded: Full for every development
// that must keep its bytes, Halved (the mean of every two cells one above
// the other, held once: half the rows) for quick small previews.
enum class JpegDetail { Full, Halved };

// Colour of the filter at a sensor position: 0 red, 1 green, 2 blue.
inline int CfaColour(int row, int col)
{
    if ((row & 1) == 0) return (col & 1) == 0 ? 1 : 0;
    return (col & 1) == 0 ? 2 : 1;
}

} // namespace dc120
