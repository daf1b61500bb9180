/*
 * Tracks the output paths one conversion run has written and picks a numbered free path when a
 * name is taken.
 */
#include "conversion/RunNames.h"

#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

#include <utility>

RunNames::RunNames(std::function<bool(const QString &)> exists) : exists_(std::move(exists))
{
    // Without a test given, a file, a dangling link or a folder at the path's bytes counts as
    // taken.
    if (!exists_)
        exists_ = [](const QString &path) {
            const std::string bytes = FileNameBytes(path).toStdString();
            return disk::FileExists(bytes) || disk::IsFolder(bytes);
        };
}

QString RunNames::Free(const QString &path) const
{
    if (!WrittenInThisRun(path)) return path;
    // The number goes before the extension, which stays the format's.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // E.g. "out/a.jpg" gives "out/a-2.jpg"; "out/.rc" has no extension and gives "out/.rc-2".
    if (dot <= slash + 1) dot = path.size(); // no extension, or a name starting with "."
    const QString stem = path.left(dot), extension = path.mid(dot);
    for (int n = 2;; ++n) {
        const QString candidate = stem + QLatin1Char('-') + QString::number(n) + extension;
        if (!WrittenInThisRun(candidate) && !exists_(candidate)) return candidate;
    }
}
