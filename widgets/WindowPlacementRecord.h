// The platform's placement record of a top-level window: what the window
// layer reads and applies, and what the settings store keeps.
#pragma once

#include <cstdint>

// Length is set to 44 before each use and never stored.
struct WindowPlacementRecord {
    int32_t Length = 44;
    int32_t Flags = 0;
    int32_t ShowCmd = 1;       // 1 normal, 2 minimised, 3 maximised
    int32_t MinPosX = -1, MinPosY = -1;
    int32_t MaxPosX = -1, MaxPosY = -1;
    int32_t NormalLeft = 0, NormalTop = 0, NormalRight = 0, NormalBottom = 0;
};
