#include "conversion/OutputFile.h"

#include "platform/Errors.h"
#include "platform/FileNameBytes.h"
#include "platform/FileSystem.h"

void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        disk::WriteAtomically(FileNameBytes(path).toStdString(), parts);
    } catch (const FileError &error) {
        throw OutputWriteError(error, path);
    }
}
