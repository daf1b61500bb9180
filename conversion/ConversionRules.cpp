/*
 * Maps an output mode to its extension through OutputFormatOf, so BMP, DNG and every JPEG mode
 * agree.
 */
#include "conversion/ConversionRules.h"


QString OutputExtension(int outPutMode)
{
    switch (OutputFormatOf(outPutMode)) {
    case OutputFormat::Bmp: return QStringLiteral(".bmp");
    case OutputFormat::Jpeg: return QStringLiteral(".jpg");
    case OutputFormat::Dng: return QStringLiteral(".dng");
    }
    return QStringLiteral(".jpg");
}
