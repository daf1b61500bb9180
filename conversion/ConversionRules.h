// Small decisions of a conversion run that need no window.
#pragma once

#include <QString>

// ".jpg" for any JPEG output mode (not 0), ".bmp" for BMP (0).
QString OutputExtension(int outPutMode);
inline bool IsJpegOutput(int outPutMode) { return outPutMode != 0; }
