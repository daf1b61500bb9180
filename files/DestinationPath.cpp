/*
 * Builds a destination path from a folder and a file name ("/x" and "a.kdc" give "/x/a.kdc") and
 * tests folders through disk::IsFolder.
 */
#include "files/DestinationPath.h"

#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

QString DestinationPath(const QString &folder, const QString &fileName)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + fileName;
}

bool IsExistingFolder(const QString &path)
{
    return disk::IsFolder(FileNameBytes(path).toStdString());
}
