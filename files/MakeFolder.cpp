/*
 * Checks a new folder's name, makes one folder, or a folder with its missing parents, through
 * mkdir, and turns the errno these return into a message that names the folder.
 */
#include "files/MakeFolder.h"

#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>

QString NewFolderNameProblem(const QString &name)
{
    // The checks run in order: empty first, then a slash, then the two special names.
    if (name.isEmpty()) return QCoreApplication::translate("MakeFolder", "ﾌｫﾙﾀﾞ名を入力してください");
    if (name.contains(QLatin1Char('/'))) return QCoreApplication::translate("MakeFolder", "ﾌｫﾙﾀﾞ名に \"/\" は使えません");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("MakeFolder", "\"%1\" はﾌｫﾙﾀﾞ名に使えません").arg(name);
    return {};
}

// Mode 0777 is reduced by the process umask; errno is read right after mkdir fails.
int MakeFolder(const QString &path) { return ::mkdir(FileNameBytes(path).constData(), 0777) == 0 ? 0 : errno; }

int MakeFolderWithParents(const QString &path)
{
    const QByteArray bytes = FileNameBytes(path);
    // An empty path has no folder to make.
    if (bytes.isEmpty()) return ENOENT;
    // Each prefix ending before a "/", then the whole path.
    for (qsizetype end = bytes.indexOf('/', 1);; end = bytes.indexOf('/', end + 1)) {
        // Starting the search at index 1 skips the root's slash: /a/b gives /a, then /a/b.
        const QByteArray part = end < 0 ? bytes : bytes.left(end);
        // Empty parts and parts ending in "/" (from doubled or trailing slashes) are skipped, and
        // existing folders are passed over.
        if (!part.isEmpty() && !part.endsWith('/') && !disk::IsFolder(part.toStdString())) {
            if (::mkdir(part.constData(), 0777) != 0) {
                const int error = errno;
                // Made meanwhile by someone else: fine; a file there: not a folder.
                if (error != EEXIST) return error;
                if (!disk::IsFolder(part.toStdString())) return ENOTDIR;
            }
        }
        // The whole path is the last part tried.
        if (end < 0) return 0;
    }
}

QString MakeFolderFailureText(const QString &path, int error)
{
    // EEXIST gets its own text; every other code uses the system's text.
    const QString reason = error == EEXIST ? QCoreApplication::translate("MakeFolder", "同じ名前のﾌｧｲﾙまたはﾌｫﾙﾀﾞが既にあります")
                                           : SystemErrorText(error);
    return QCoreApplication::translate("MakeFolder", "ﾌｫﾙﾀﾞを作成できませんでした。\n%1\n%2").arg(FileNameShown(path), reason);
}
