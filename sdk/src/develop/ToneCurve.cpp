#include "develop/ToneCurve.h"

#include <algorithm>
#include <cmath>

namespace dc120 {

ToneCurve::ToneCurve()
{
    for (int i = 0; i < kSize; ++i) forward_[size_t(i)] = std::pow(float(i) / float(kSize - 1), kExponent);
    forward_[kSize] = 1.0f; // lets apply() read one past the last knot
}

const ToneCurve &ToneCurve::Camera()
{
    static const ToneCurve curve;
    return curve;
}

double ToneCurve::inverse(double y) const
{
    return std::pow(std::clamp(y, 0.0, 1.0), 1.0 / double(kExponent));
}

} // namespace dc120
