// Where a file goes in a destination folder, and whether a folder exists.
#pragma once

#include <QString>

// The folder text, with "/" appended when it is not empty and does not end
// in one, followed by the file name.
QString DestinationPath(const QString &folder, const QString &fileName);

// True when path names an existing folder (whatever its permissions).
bool IsExistingFolder(const QString &path);
