/*
 * Reads a whole file, giving a fixed marker when it cannot be opened, and overwrites a file with
 * given bytes, failing the current test on any error.
 */
#include "tests/files/FileContents.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
