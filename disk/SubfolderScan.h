// The folders inside one folder, read from the system as bytes so that a
// folder whose name is not valid UTF-8 is found too and its path keeps those
// bytes (see FileNameBytes.h); QDir would hand back a name with the bytes
// replaced, naming no folder. Hidden folders and links to folders count.
#pragma once

#include <QString>
#include <QStringList>

// Their names, sorted as a folder tree shows them (by locale, ignoring case);
// none when the folder cannot be read.
QStringList SubfolderNames(const QString &folder);

// Whether the folder holds a folder: stops at the first one found.
bool HasSubfolders(const QString &folder);
