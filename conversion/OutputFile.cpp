#include "conversion/OutputFile.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <QFile>

void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        disk::WriteAtomically(QFile::encodeName(path).toStdString(), parts);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}
