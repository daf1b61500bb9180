// Making folders for the folder chooser: a new folder inside the chosen one,
// and a missing destination folder with its missing parents.
#pragma once

#include <QString>

// Why name cannot be a new folder's name (Japanese), or empty when it can:
// empty, ".", "..", or holding "/".
QString NewFolderNameProblem(const QString &name);

// Makes the folder path; 0, or the errno of the failure (EEXIST when
// something is already there).
int MakeFolder(const QString &path);

// Makes the folder path and the folders above it that are missing; 0 when it
// exists afterwards, or the errno of the first failure (ENOTDIR when a part
// of the path is a file).
int MakeFolderWithParents(const QString &path);

// The user's text for a failure of the two above, naming the folder.
QString MakeFolderFailureText(const QString &path, int error);
