/*
 * Wraps the byte-path file layer for QString paths: each operation converts its paths with
 * FileNameBytes and turns a thrown FileError into false.
 */
#include "files/FileOperations.h"

#include "disk/FileError.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

namespace {

std::string native(const QString &path) { return FileNameBytes(path).toStdString(); }

// Runs one operation of the file layer; its refusal is our false.
template <typename Operation> bool tookPlace(Operation operation)
{
    try {
        operation();
        return true;
    } catch (const FileError &) {
        return false;
    }
}

} // namespace

// lastIndexOf gives -1 when there is no "/", so mid(0) returns the whole path.
QString FileNamePart(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool IsSameFile(const QString &first, const QString &second) { return disk::IsSameFile(native(first), native(second)); }

bool CopyFileReplacing(const QString &source, const QString &destination)
{
    return tookPlace([&] { disk::CopyReplacing(native(source), native(destination)); });
}

bool MoveByCopying(const QString &source, const QString &destination)
{
    return tookPlace([&] { disk::MoveByCopying(native(source), native(destination)); });
}

bool MoveFileReplacing(const QString &source, const QString &destination)
{
    return tookPlace([&] { disk::MoveReplacing(native(source), native(destination)); });
}

bool DeleteFileNow(const QString &path)
{
    return tookPlace([&] { disk::RemoveFile(native(path)); });
}
