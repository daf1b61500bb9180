#include "viewing/PreviewZoom.h"

#include <cmath>

namespace {
// A fitted picture's scale that lies within this of a step counts as that
// step: + and - then move on from it rather than land on it.
constexpr double kSameStep = 0.5;
} // namespace

int NextZoomStep(double percent, int direction)
{
    if (direction > 0) {
        for (int step : kZoomSteps)
            if (step > percent + kSameStep) return step;
        return kZoomSteps.back();
    }
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
        if (*step < percent - kSameStep) return *step;
    return kZoomSteps.front();
}

int UsableZoom(int stored)
{
    if (stored == kZoomFit) return kZoomFit;
    return stored >= kZoomSteps.front() && stored <= kZoomSteps.back() ? stored : kZoomActual;
}
