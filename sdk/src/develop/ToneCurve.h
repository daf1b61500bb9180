// The tone curve that turns colour-corrected sensor values (0..1, already
// gamma-encoded by the camera) into output values (0..1).
//
// The camera's own rendering (the embedded 80 x 60 thumbnail) follows the
// matrix-corrected samples closely with a single power law of about 0.8 on
// every sample picture, from shadows to highlights; that is the curve. Its
// black lies a little above the sensor's zero: values under 1 % render
// black, and the deep shadows of the uncompressed samples (where nothing
// else moves them) match the camera's only with that black point.
#pragma once

#include <array>
#include <cstddef>

namespace dc120 {

class ToneCurve {
public:
    static constexpr float kExponent = 0.8f;
    static constexpr float kBlackPoint = 0.01f;
    static const ToneCurve &Camera();

    // x clipped to 0..1 first.
    float apply(float x) const
    {
        if (!(x > 0.0f)) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        const float pos = x * float(kSize - 1);
        const int i = int(pos);
        const float t = pos - float(i);
        return forward_[size_t(i)] + (forward_[size_t(i) + 1] - forward_[size_t(i)]) * t;
    }
    // The value whose tone is y (0..1); for 0, the black point.
    double inverse(double y) const;

    // For vector code: apply(x) interpolates knots()[i] and knots()[i + 1]
    // at x * (kKnots - 1); knots()[kKnots] repeats the last knot.
    static constexpr int kKnots = 4097;
    const float *knots() const { return forward_.data(); }

private:
    ToneCurve();
    static constexpr int kSize = kKnots;
    std::array<float, kSize + 1> forward_{};
};

} // namespace dc120
