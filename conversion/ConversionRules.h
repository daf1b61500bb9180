// Small decisions of a conversion run that need no window.
#pragma once

#include "base/DevelopSettings.h" // the OutPutMode values

#include <QString>

enum class OutputFormat { Bmp, Jpeg, Dng };
inline OutputFormat OutputFormatOf(int outPutMode)
{
    return outPutMode == 0 ? OutputFormat::Bmp : outPutMode == kOutputModeDng ? OutputFormat::Dng : OutputFormat::Jpeg;
}

// ".bmp", ".jpg" or ".dng" by the output format.
QString OutputExtension(int outPutMode);
inline bool IsJpegOutput(int outPutMode) { return outPutMode != 0; }
