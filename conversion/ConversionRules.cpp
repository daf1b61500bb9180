#include "conversion/ConversionRules.h"

#include "platform/FileNameBytes.h"

#include <sys/stat.h>

QString OutputExtension(int outPutMode)
{
    switch (OutputFormatOf(outPutMode)) {
    case OutputFormat::Bmp: return QStringLiteral(".bmp");
    case OutputFormat::Jpeg: return QStringLiteral(".jpg");
    case OutputFormat::Dng: return QStringLiteral(".dng");
    }
    return QStringLiteral(".jpg");
}

bool NeedsReplaceQuestion(int existOption, const QString &path)
{
    if (existOption != 1) return false;
    struct stat info {};
    return ::lstat(FileNameBytes(path).constData(), &info) == 0;
}
