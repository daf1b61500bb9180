// The preview's zoom: the steps of its + and - keys and which stored modes
// it takes. 0 is fit (the picture fills the window), any other value the
// shown size in percent of the picture's own.
#pragma once

#include <array>

inline constexpr int kZoomFit = 0;
inline constexpr int kZoomActual = 100;
inline constexpr std::array<int, 9> kZoomSteps{25, 33, 50, 67, 100, 150, 200, 300, 400};

// The first step above (direction > 0) or below (direction < 0) percent, the
// scale shown now (fit shows some scale between the steps); the last step in
// that direction when there is none further.
int NextZoomStep(double percent, int direction);

// A stored mode as the window shows it: fit, or a zoom within the steps'
// range; anything else is actual size.
int UsableZoom(int stored);
