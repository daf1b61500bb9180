/*
 * Builds the messages of input/output failures: every constructor ends in the three-argument one,
 * which gives "<reason>: <path>", or the reason alone when the path is empty.
 */
#include "base/Errors.h"

#include "disk/FailureText.h"

namespace {

QString messageFor(const QString &reason, const QString &path)
{
    return path.isEmpty() ? reason : reason + QStringLiteral(": ") + path;
}

} // namespace

InOutError::InOutError(const QString &reason, const QString &path, int error)
    : PictarnError(messageFor(reason, path)), reason_(reason), path_(path), error_(error)
{
}

InOutError::InOutError(int error, const QString &path) : InOutError(SystemErrorText(error), path, error) {}

InOutError::InOutError(const FileError &error, const QString &path)
    : InOutError(FileErrorReason(error), path, error.error())
{
}
