/*
 * Shrinks an 8-bit RGB picture by area averaging in two separable passes. MakeTaps works out, for
 * one axis, which source pixels each output pixel covers and with what weight. AreaShrink applies
 * the column taps to every source row into a float buffer, then applies the row taps to that
 * buffer, rounding to bytes only once at the end. FromBottomUpBgr converts a padded, bottom-up BGR
 * bitmap into the top-down RGB layout that AreaShrink takes.
 */
#include "AreaShrink.h"

#include <algorithm>
#include <cmath>

namespace kdctool {
namespace {

// For one axis: output pixel o covers source pixels first[o] .. first[o] +
// count[o] - 1, with weights[o * stride + k] (summing to 1).
struct Taps {
    // These are indexed by output pixel and give its first covered source pixel and how many
    // source pixels follow.
    std::vector<int> first, count;
    std::vector<float> weights;
    // This is the number of weight slots reserved per output pixel, since the weights of output
    // pixel o start at o * stride.
    int stride = 0;
};

Taps MakeTaps(int from, int to)
{
    Taps taps;
    const double scale = double(from) / to;
    // An output pixel spans scale source pixels and touches at most ceil(scale) + 1 of them when
    // its span starts part-way into one. For example, shrinking 1280 to 320 gives scale 4 and
    // stride 5.
    taps.stride = int(std::ceil(scale)) + 1;
    taps.first.resize(size_t(to));
    taps.count.resize(size_t(to));
    taps.weights.assign(size_t(to) * taps.stride, 0.f);
    for (int o = 0; o < to; ++o) {
        // end is clipped to from, so floating rounding in (o + 1) * scale cannot step past the
        // last source pixel.
        const double begin = o * scale, end = std::min<double>((o + 1) * scale, from);
        const int first = int(begin);
        int count = 0;
        // For example, shrinking 3 to 2 gives scale 1.5. Output 0 covers pixel 0 fully and half of
        // pixel 1, giving weights 2/3 and 1/3; output 1 gets 1/3 and 2/3 for pixels 1 and 2.
        for (int s = first; s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            // Dividing by scale makes one output pixel's weights sum to 1, because the covered
            // lengths add up to scale.
            taps.weights[size_t(o) * taps.stride + count++] = float(covered / scale);
        }
        taps.first[size_t(o)] = first;
        taps.count[size_t(o)] = count;
    }
    return taps;
}

} // namespace

TopDownRgb AreaShrink(const TopDownRgb &source, int width, int height)
{
    // A size larger than the source is cut to the source's, and zero or a negative size becomes 1.
    // At equal size the scale is 1, and each output pixel copies one source pixel with weight 1.
    width = std::clamp(width, 1, source.width);
    height = std::clamp(height, 1, source.height);
    const Taps columns = MakeTaps(source.width, width);
    const Taps rows = MakeTaps(source.height, height);

    // Across first, into floats, then down.
    std::vector<float> across(size_t(source.height) * width * 3);
    for (int y = 0; y < source.height; ++y) {
        const uint8_t *in = &source.rgb[size_t(y) * source.width * 3];
        float *out = &across[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            // The pointer starts at the first covered column and moves 3 bytes per tap.
            const uint8_t *pixel = in + size_t(columns.first[size_t(x)]) * 3;
            const float *weight = &columns.weights[size_t(x) * columns.stride];
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < columns.count[size_t(x)]; ++k, pixel += 3) {
                r += weight[k] * pixel[0];
                g += weight[k] * pixel[1];
                b += weight[k] * pixel[2];
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }
    TopDownRgb result{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    const size_t rowValues = size_t(width) * 3;
    std::vector<float> sum(rowValues);
    // Each output row is the weighted sum of rows.count consecutive rows of the horizontal result,
    // starting at rows.first.
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int k = 0; k < rows.count[size_t(y)]; ++k) {
            const float weight = rows.weights[size_t(y) * rows.stride + k];
            const float *in = &across[size_t(rows.first[size_t(y)] + k) * rowValues];
            for (size_t i = 0; i < rowValues; ++i) sum[i] += weight * in[i];
        }
        // Adding 0.5 before the truncating conversion rounds each value to the nearest byte.
        uint8_t *out = &result.rgb[size_t(y) * rowValues];
        // Means of bytes with weights summing to one: never below 0, and
        // above 255 only by rounding.
        for (size_t i = 0; i < rowValues; ++i) out[i] = uint8_t(std::min(sum[i] + 0.5f, 255.f));
    }
    return result;
}

TopDownRgb FromBottomUpBgr(const uint8_t *pixels, int width, int height)
{
    // Source rows are padded to a multiple of 4 bytes, so a width of 5 gives 15 bytes of pixels in
    // a 16-byte row.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    TopDownRgb image{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        // Output row y is read from source row height - 1 - y, since the bitmap stores its bottom
        // row first.
        const uint8_t *in = pixels + size_t(height - 1 - y) * stride;
        uint8_t *out = &image.rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            // Blue and red swap places; green stays in the middle.
            out[x * 3] = in[x * 3 + 2];
            out[x * 3 + 1] = in[x * 3 + 1];
            out[x * 3 + 2] = in[x * 3];
        }
    }
    return image;
}

} // namespace kdctool
