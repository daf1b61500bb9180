#include "files/DestinationPath.h"

#include "platform/FileNameBytes.h"

#include <sys/stat.h>

QString DestinationPath(const QString &folder, const QString &fileName)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + fileName;
}

bool IsExistingFolder(const QString &path)
{
    if (path.isEmpty()) return false;
    struct stat info {};
    return ::stat(FileNameBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}
