/*
 * Builds each output row by first turning the whole camera row into output colour (matrix, then
 * tone curve) and then forming every output sample as its taps' weighted sum. The 8-bit overload
 * rounds and clamps each sum into interleaved RGB bytes. The float overload stores the raw sums in
 * three planes. Only rows rowBegin to rowEnd are written.
 */
#include "ColourResampleReference.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace dc120::testing_reference {
namespace {

using Rgb = std::array<float, 3>;

// Row y of the picture in output colour, before resampling.
std::vector<Rgb> OutputColourRow(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone, int y)
{
    // The camera planes begin at row in.firstRow, so y is taken relative to it.
    const size_t offset = size_t(y - in.firstRow) * size_t(in.width);
    std::vector<Rgb> row(size_t(in.width));
    for (size_t x = 0; x < row.size(); ++x) {
        const Rgb camera{in.red[offset + x], in.green[offset + x], in.blue[offset + x]};
        for (size_t c = 0; c < 3; ++c) {
            // Output colour c uses matrix entries 3c to 3c+2, converted to float so each product
            // is a float one.
            const float mixed = float(matrix[3 * c]) * camera[0] + float(matrix[3 * c + 1]) * camera[1] +
                                float(matrix[3 * c + 2]) * camera[2];
            row[x][c] = tone.apply(mixed);
        }
    }
    return row;
}

// Output sample o of one colour of a row.
float Resampled(const std::vector<Rgb> &row, size_t c, const ResampleKernel &kernel, int o)
{
    const size_t first = size_t(kernel.first[size_t(o)]);
    const float *weights = kernel.weights.data() + size_t(o) * size_t(kernel.taps);
    // Starting from the first product rather than 0 keeps a negative-zero result negative, which
    // byte comparisons would see.
    float sum = row[first][c] * weights[0];
    for (size_t t = 1; t < size_t(kernel.taps); ++t) sum += row[first + t][c] * weights[t];
    return sum;
}

// The conversion truncates, so the +0.5 rounds: 0.5 gives 127.5 + 0.5 = 128, and anything past 1
// clamps to 255.
uint8_t To8(float v) { return uint8_t(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

} // namespace

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, Rgb8Image &out, int rowBegin, int rowEnd)
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        const std::vector<Rgb> row = OutputColourRow(in, matrix, tone, y);
        for (int o = 0; o < kernel.outSize; ++o)
            for (size_t c = 0; c < 3; ++c) out.row(y)[size_t(o) * 3 + c] = To8(Resampled(row, c, kernel, o));
    }
}

void ColourResampleRows(const CameraPlanes &in, const ColourMatrix &matrix, const ToneCurve &tone,
                        const ResampleKernel &kernel, PlanarImage &out, int rowBegin, int rowEnd)
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        const std::vector<Rgb> row = OutputColourRow(in, matrix, tone, y);
        for (int o = 0; o < kernel.outSize; ++o)
            for (size_t c = 0; c < 3; ++c) out.row(int(c), y)[o] = Resampled(row, c, kernel, o);
    }
}

} // namespace dc120::testing_reference
