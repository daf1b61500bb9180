// File names are bytes; most are UTF-8, but not all. These map them to text
// and back without loss: a byte that is not part of a valid UTF-8 sequence
// becomes the unpaired surrogate U+DC00 + byte (which valid UTF-8 never
// decodes to), and goes back to that byte. Qt's own file-name encoding
// replaces such bytes, so a file named "bad\xff.kdc" could not be opened
// again by the text of its name: every path the program hands to the system
// goes through FileNameBytes.
#pragma once

#include <QByteArray>
#include <QString>

QString FileNameFromBytes(const QByteArray &bytes);
QByteArray FileNameBytes(const QString &name);

// The name as it is shown: each byte that is not valid UTF-8 as U+FFFD, the
// way the toolkit shows such names elsewhere (never used as a path).
QString FileNameShown(const QString &name);

// The process's current directory by the same rule (QDir::currentPath() would
// lose such bytes); empty when it cannot be read.
QString CurrentFolderPath();
