#include "AreaShrink.h"

#include <algorithm>
#include <cmath>

namespace kdctool {
namespace {

// For one axis: the source pixels each output pixel covers and by how much.
struct Tap {
    int source;
    float weight;
};

std::vector<std::vector<Tap>> Taps(int from, int to)
{
    auto taps = std::vector<std::vector<Tap>>(size_t(to));
    const double scale = double(from) / to;
    for (int o = 0; o < to; ++o) {
        const double begin = o * scale, end = (o + 1) * scale;
        for (int s = int(begin); s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            if (covered > 1e-9) taps[size_t(o)].push_back({s, float(covered / scale)});
        }
    }
    return taps;
}

} // namespace

Rgb8Image AreaShrink(const Rgb8Image &source, int width, int height)
{
    width = std::clamp(width, 1, source.width);
    height = std::clamp(height, 1, source.height);
    const auto columns = Taps(source.width, width);
    const auto rows = Taps(source.height, height);

    // Across first, into floats, then down.
    std::vector<float> across(size_t(source.height) * width * 3);
    for (int y = 0; y < source.height; ++y) {
        const uint8_t *in = &source.rgb[size_t(y) * source.width * 3];
        float *out = &across[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x)
            for (const Tap &t : columns[size_t(x)])
                for (int c = 0; c < 3; ++c) out[x * 3 + c] += t.weight * in[t.source * 3 + c];
    }
    Rgb8Image result{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    std::vector<float> sum(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (const Tap &t : rows[size_t(y)]) {
            const float *in = &across[size_t(t.source) * width * 3];
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += t.weight * in[i];
        }
        for (size_t i = 0; i < sum.size(); ++i)
            result.rgb[size_t(y) * width * 3 + i] = uint8_t(std::clamp(std::lround(sum[i]), 0L, 255L));
    }
    return result;
}

Rgb8Image FromBottomUpBgr(const uint8_t *pixels, int width, int height)
{
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    Rgb8Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        const uint8_t *in = pixels + size_t(height - 1 - y) * stride;
        uint8_t *out = &image.rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            out[x * 3] = in[x * 3 + 2];
            out[x * 3 + 1] = in[x * 3 + 1];
            out[x * 3 + 2] = in[x * 3];
        }
    }
    return image;
}

} // namespace kdctool
