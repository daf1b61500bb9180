#include "conversion/ConversionRules.h"

#include "platform/FileNameBytes.h"

#include <sys/stat.h>

QString OutputExtension(int outPutMode)
{
    return IsJpegOutput(outPutMode) ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}

bool NeedsReplaceQuestion(int existOption, const QString &path)
{
    if (existOption != 1) return false;
    struct stat info {};
    return ::lstat(FileNameBytes(path).constData(), &info) == 0;
}
