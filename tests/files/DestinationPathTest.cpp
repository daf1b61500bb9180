// The destination path rule and the folder existence check.
#include "files/DestinationPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(DestinationPath, AppendsOneSeparator)
{
    // A separator is added only when the folder does not already end with one, so "/" gives
    // "/P0000001.KDC" rather than "//P0000001.KDC".
    EXPECT_EQ(DestinationPath(QStringLiteral("/"), QStringLiteral("P0000001.KDC")), QStringLiteral("/P0000001.KDC"));
    EXPECT_EQ(DestinationPath(QStringLiteral("/photos"), QStringLiteral("P0000001.KDC")),
              QStringLiteral("/photos/P0000001.KDC"));
    EXPECT_EQ(DestinationPath(QStringLiteral("/photos/"), QStringLiteral("a.jpg")), QStringLiteral("/photos/a.jpg"));
    // With an empty folder, the name comes back unchanged as a relative path.
    EXPECT_EQ(DestinationPath(QString(), QStringLiteral("a.jpg")), QStringLiteral("a.jpg"));
    // A name that holds a slash is appended as it stands, without any check of its parts.
    EXPECT_EQ(DestinationPath(QStringLiteral("/p"), QStringLiteral("sub/a.jpg")), QStringLiteral("/p/sub/a.jpg"));
}

TEST(IsExistingFolder, FoldersWhateverTheirPermissionsButNotFiles)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    ::chmod(QFile::encodeName(locked).constData(), 0500);
    const QString hidden = dir.filePath(QStringLiteral(".hidden"));
    ASSERT_TRUE(QDir().mkdir(hidden));
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(IsExistingFolder(QStringLiteral("/")));
    EXPECT_TRUE(IsExistingFolder(locked));
    EXPECT_TRUE(IsExistingFolder(hidden));
    EXPECT_FALSE(IsExistingFolder(file.fileName()));
    EXPECT_FALSE(IsExistingFolder(dir.filePath(QStringLiteral("none"))));
    // An empty path is not a folder.
    EXPECT_FALSE(IsExistingFolder(QString()));
    ::chmod(QFile::encodeName(locked).constData(), 0700);
}

} // namespace
