// Small decisions of a conversion run that need no window.
#pragma once

#include <QString>

// OutPutMode values: 0 BMP, 1-3 JPEG (high, standard, snapshot quality),
// 4 DNG. Any other stored value writes a JPEG, as every nonzero value did
// before DNG was added.
inline constexpr int kOutputModeDng = 4;
inline constexpr int kOutputModes = 5; // the choices the dialogs offer

enum class OutputFormat { Bmp, Jpeg, Dng };
inline OutputFormat OutputFormatOf(int outPutMode)
{
    return outPutMode == 0 ? OutputFormat::Bmp : outPutMode == kOutputModeDng ? OutputFormat::Dng : OutputFormat::Jpeg;
}

// ".bmp", ".jpg" or ".dng" by the output format.
QString OutputExtension(int outPutMode);
inline bool IsJpegOutput(int outPutMode) { return outPutMode != 0; }
