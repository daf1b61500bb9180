#include "conversion/OutputFile.h"

#include "platform/Errors.h"

#include <QFile>

void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        WriteFileAtomically(QFile::encodeName(path).toStdString(), parts);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}
