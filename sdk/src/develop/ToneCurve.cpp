/*
 * Fills the camera curve's knot table once, behind the shared instance from Camera(). inverse()
 * solves the same power law in closed form instead of searching the table.
 */
#include "develop/ToneCurve.h"

#include <algorithm>
#include <cmath>

namespace dc120 {

ToneCurve::ToneCurve()
{
    for (int i = 0; i < kSize; ++i) {
        const float x = float(i) / float(kSize - 1);
        forward_[size_t(i)] = std::pow(std::max(0.0f, (x - kBlackPoint) / (1.0f - kBlackPoint)), kExponent);
    }
    forward_[kSize] = 1.0f; // lets apply() read one past the last knot
}

const ToneCurve &ToneCurve::Camera()
{
    static const ToneCurve curve;
    return curve;
}

double ToneCurve::inverse(double y) const
{
    const double b = kBlackPoint;
    // Examples: y = 0 gives 0.01 (the black point), and y = 1 gives 1.
    return b + (1.0 - b) * std::pow(std::clamp(y, 0.0, 1.0), 1.0 / double(kExponent));
}

} // namespace dc120
