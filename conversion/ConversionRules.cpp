#include "conversion/ConversionRules.h"


QString OutputExtension(int outPutMode)
{
    return IsJpegOutput(outPutMode) ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}
