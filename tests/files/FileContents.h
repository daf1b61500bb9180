// Reading and writing the contents of the small files the file-operation
// tests work on.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes, or "<missing>" when it cannot be read, so a missing file
// never compares equal to an empty one.
QByteArray readAll(const QString &path);

// Writes bytes as the whole file; a failure fails the calling test.
void writeFile(const QString &path, const QByteArray &bytes);
