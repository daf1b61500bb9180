// Small decisions of a conversion run that need no window.
#pragma once

#include <QString>

// ".jpg" for any JPEG output mode (not 0), ".bmp" for BMP (0).
QString OutputExtension(int outPutMode);
inline bool IsJpegOutput(int outPutMode) { return outPutMode != 0; }

// True when the user must be asked before the file at path is replaced:
// the Exist option is 1 and something already exists there.
bool NeedsReplaceQuestion(int existOption, const QString &path);
