// The preview window's placement and display mode, kept like the main
// window's: section "TPreForm" of the placement key, the window's placement
// values, and "PreviewZoom" (0 fit, otherwise the zoom in percent). Settings
// written before the preview remembered anything have neither, and the
// window opens as designed: its own size, centred, at actual size.
#pragma once

#include "settings/Winplace.h"

#include <cstdint>

inline constexpr int32_t kPreviewFit = 0;
inline constexpr int32_t kPreviewActualSize = 100;

// Restores the placement (defaults: the window as it is) and returns the
// stored display mode as stored, actual size when none is.
int32_t LoadPreviewPlacement(PlacementTarget &form);
void SavePreviewPlacement(PlacementTarget &form, int32_t zoom);
