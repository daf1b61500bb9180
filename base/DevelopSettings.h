// What a development takes from a conversion profile: all of it but the
// output file name. The program's profile (UDefSub, settings/RegUnit.h) is
// one of these with its name pattern added; kdctool fills one from its
// options. Free of Qt, for kdctool.
#pragma once

#include <cstdint>

struct DevelopSettings {
    int32_t OutPutWidth = 0;  // 1280, 960, 640, 320 (OutputSizes.h)
    int32_t RotateAngle = 0;  // 0 none, 1 left, 2 half, 3 right
    int32_t WhiteBalance = 0; // 0 auto .. 5 manual factors
    double WBManualR = 0;
    double WBManualG = 0;
    double WBManualB = 0;
    int32_t OutPutMode = 0; // 0 BMP, 1..3 JPEG high / standard / snap, 4 DNG
};

// OutPutMode values: 0 BMP, 1-3 JPEG (high, standard, snapshot quality),
// 4 DNG. Any other stored value writes a JPEG, as every nonzero value did
// before DNG was added.
inline constexpr int kOutputModeDng = 4;
inline constexpr int kOutputModes = 5; // the choices the dialogs offer
