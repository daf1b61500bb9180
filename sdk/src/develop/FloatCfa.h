// Sensor samples as floats after white balance: 0 black, 1 the clip level.
#pragma once

#include "CfaImage.h"
#include "develop/BigBuffer.h"

#include <array>
#include <cstddef>
#include <vector>

namespace dc120 {

struct FloatCfa {
    int width = 0;
    int height = 0;
    BigVector<float> samples;

    FloatCfa() = default;
    FloatCfa(int w, int h) : width(w), height(h), samples(size_t(w) * size_t(h)) {}
    const float *row(int y) const { return samples.data() + size_t(y) * size_t(width); }
    float *row(int y) { return samples.data() + size_t(y) * size_t(width); }
};

// Scales rows [rowBegin, rowEnd) of the samples by the white-balance gains
// (camera red, green, blue) into 0..1 and clips them at `clip`, so that
// samples saturated on the sensor stay neutral after balancing.
void ToFloatCfa(const CfaImage &in, const std::array<double, 3> &gains, double clip, FloatCfa &out, int rowBegin,
                int rowEnd);

} // namespace dc120
