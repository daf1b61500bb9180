/*
 * Turns the program's path into file-system bytes for disk::WriteAtomically, and rethrows any
 * FileError as OutputWriteError naming that path.
 */
#include "conversion/OutputFile.h"

#include "base/Errors.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    try {
        disk::WriteAtomically(FileNameBytes(path).toStdString(), parts);
    } catch (const FileError &error) {
        throw OutputWriteError(error, path);
    }
}
