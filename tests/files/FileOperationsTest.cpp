// Single-file copy, move and delete: results on disk, refusals, and the
// guarantees that a failure never empties, truncates or loses a file.
#include "files/FileOperations.h"

#include "tests/files/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary root holding empty "src" and "dst" folders and one source file
// in "src"; the QTemporaryDir removes everything when the fixture is destroyed.
class FileOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An invalid temporary folder makes every later path meaningless, so SetUp stops here.
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("src")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("dst")));
        source = path(QStringLiteral("src/P0000001.kdc"));
        writeFile(source, content);
    }
    // Joins the parts with a single '/' and does no normalising, so spellings such as "src/./x" or
    // "src//x" reach the code under test exactly as written.
    QString path(const QString &relative) const { return root.path() + QLatin1Char('/') + relative; }
    QStringList leftovers(const QString &folder) const
    {
        // Hidden and system entries are listed too, so a hidden temporary file left by a copy
        // would show up in the checks.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir root;
    QString source;
    // 200000 'k' bytes then "END", 200003 bytes in all: twice the 100000-byte size limit used
    // below, and a truncated copy would lose the "END" tail.
    const QByteArray content = QByteArray(200000, 'k') + "END";
};

TEST_F(FileOperations, CopyWritesWholeFileKeepsTimeAndLeavesNoTemporary)
{
    const QDateTime shot(QDate(1998, 3, 5), QTime(9, 7, 2));
    {
        // The block closes the file before the copy reads it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(shot, QFileDevice::FileModificationTime));
    }
    const QString destination = path(QStringLiteral("dst/P0000001.kdc"));
    // A shorter existing destination turns the copy into a replacement.
    writeFile(destination, "old picture");

    ASSERT_TRUE(CopyFileReplacing(source, destination));
    EXPECT_EQ(readAll(destination), content);
    EXPECT_EQ(readAll(source), content);
    EXPECT_EQ(QFileInfo(destination).lastModified(), shot);
    // Only the target's own name in "dst" shows that no temporary file was left.
    EXPECT_EQ(leftovers(QStringLiteral("dst")), QStringList{QStringLiteral("P0000001.kdc")});
}

TEST_F(FileOperations, MoveWithinFileSystemRenames)
{
    const QString destination = path(QStringLiteral("dst/P0000001.kdc"));
    ASSERT_TRUE(MoveFileReplacing(source, destination));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readAll(destination), content);
}

TEST_F(FileOperations, MoveByCopyingRemovesSourceOnlyAfterCompleteCopy)
{
    const QString destination = path(QStringLiteral("dst/P0000001.kdc"));
    ASSERT_TRUE(MoveByCopying(source, destination));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readAll(destination), content);
}

TEST_F(FileOperations, MoveByCopyingThatFailsKeepsSource)
{
    // The destination folder does not exist, so the copy cannot start and the source must stay
    // whole.
    EXPECT_FALSE(MoveByCopying(source, path(QStringLiteral("missing-folder/P0000001.kdc"))));
    EXPECT_EQ(readAll(source), content);
}

TEST_F(FileOperations, MoveToAnotherFileSystemKeepsContent)
{
    // The temporary folder is made under /dev/shm in the hope that it sits on another file system.
    QTemporaryDir other(QStringLiteral("/dev/shm/pictarn-move-XXXXXX"));
    struct stat here, there;
    // The test runs only when both folders exist and have different st_dev values, i.e. lie on
    // different devices, so the move cannot be a plain rename.
    if (!other.isValid() || ::stat(QFile::encodeName(root.path()), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString destination = other.path() + QStringLiteral("/P0000001.kdc");
    ASSERT_TRUE(MoveFileReplacing(source, destination));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readAll(destination), content);
}

// A copy that fails while writing (here the file-size limit stops it half
// way) leaves the old destination whole and no temporary file behind.
TEST_F(FileOperations, CopyFailingMidwayLeavesDestinationIntact)
{
    const QString destination = path(QStringLiteral("dst/P0000001.kdc"));
    writeFile(destination, "old picture");

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignoring it makes the over-limit write fail with an
    // error that CopyFileReplacing can see instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // With a 100000-byte limit, writing the 200003-byte content stops about half way.
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool copied = CopyFileReplacing(source, destination);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(copied);
    EXPECT_EQ(readAll(destination), QByteArray("old picture"));
    // Only the original name remains in "dst": no temporary survived the failure.
    EXPECT_EQ(leftovers(QStringLiteral("dst")), QStringList{QStringLiteral("P0000001.kdc")});
}

// The same file under another spelling of its path must never be emptied
// or removed, whether copied or moved onto itself.
struct SelfSpelling {
    // Becomes the test's name suffix through the instantiation's name lambda.
    const char *name;
    const char *destination; // relative to the test root; "link" is a symlink to "src"
    // True runs MoveFileReplacing, false runs CopyFileReplacing.
    bool move;
};

// Adds the SelfSpelling parameter to the fixture, so each case starts with the same src/dst
// layout.
class OntoItself : public FileOperations, public ::testing::WithParamInterface<SelfSpelling> {};

TEST_P(OntoItself, FileStaysIntact)
{
    // "link" is a symlink to the "src" folder, so "link/P0000001.kdc" reaches the source file
    // through another folder name.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("src")), path(QStringLiteral("link"))));
    // "src/hard.kdc" is a hard link sharing the source's inode, a second name with no symlink
    // involved.
    ASSERT_EQ(::link(QFile::encodeName(source).constData(),
                     QFile::encodeName(path(QStringLiteral("src/hard.kdc"))).constData()),
              0);
    const QString destination = path(QString::fromLatin1(GetParam().destination));
    // The premise of every case: IsSameFile must recognise the spelling, otherwise refusing it
    // would prove nothing.
    ASSERT_TRUE(IsSameFile(source, destination));

    const bool done = GetParam().move ? MoveFileReplacing(source, destination) : CopyFileReplacing(source, destination);
    // Each operation onto the same file must refuse rather than truncate or remove it.
    EXPECT_FALSE(done);
    EXPECT_EQ(readAll(source), content);
    // "src" must still hold exactly two files, the source and its hard link; the symlink sits in
    // the root, not in "src".
    EXPECT_EQ(leftovers(QStringLiteral("src")).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, OntoItself,
    ::testing::Values(SelfSpelling{"CopySamePath", "src/P0000001.kdc", false},
                      SelfSpelling{"CopyDotSegment", "src/./P0000001.kdc", false},
                      SelfSpelling{"CopyDoubleSlash", "src//P0000001.kdc", false},
                      SelfSpelling{"CopyThroughSymlinkedFolder", "link/P0000001.kdc", false},
                      SelfSpelling{"CopyOntoHardLink", "src/hard.kdc", false},
                      SelfSpelling{"MoveSamePath", "src/P0000001.kdc", true},
                      SelfSpelling{"MoveThroughSymlinkedFolder", "link/P0000001.kdc", true},
                      SelfSpelling{"MoveOntoHardLink", "src/hard.kdc", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Destinations the file system refuses: nothing changes on either side.
TEST_F(FileOperations, RefusedDestinationsChangeNothing)
{
    // A folder with the target's name is in the way of both copy and move.
    ASSERT_TRUE(QDir(path(QStringLiteral("dst"))).mkdir(QStringLiteral("P0000001.kdc")));
    const QString folderInTheWay = path(QStringLiteral("dst/P0000001.kdc"));
    EXPECT_FALSE(CopyFileReplacing(source, folderInTheWay));
    EXPECT_FALSE(MoveFileReplacing(source, folderInTheWay));
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());

    const QString readOnly = path(QStringLiteral("dst/readonly.kdc"));
    writeFile(readOnly, "keep me");
    // Mode 0444 takes away write permission from everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    EXPECT_FALSE(CopyFileReplacing(source, readOnly));
    EXPECT_FALSE(MoveFileReplacing(source, readOnly));
    EXPECT_EQ(readAll(readOnly), QByteArray("keep me"));

    // A source that does not exist is refused, and the real source stays untouched.
    EXPECT_FALSE(CopyFileReplacing(path(QStringLiteral("src/gone.kdc")), path(QStringLiteral("dst/gone.kdc"))));
    EXPECT_EQ(readAll(source), content);
}

TEST_F(FileOperations, DeleteRemovesFilesButRefusesFoldersAndReadOnlyFiles)
{
    const QString readOnly = path(QStringLiteral("src/readonly.kdc"));
    writeFile(readOnly, "keep me");
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);

    EXPECT_TRUE(DeleteFileNow(source));
    EXPECT_FALSE(QFileInfo::exists(source));
    // A second delete of the same path fails, because the file is already gone.
    EXPECT_FALSE(DeleteFileNow(source));
    EXPECT_FALSE(DeleteFileNow(readOnly));
    EXPECT_TRUE(QFileInfo::exists(readOnly));
    // A folder path is refused and the folder is left in place.
    EXPECT_FALSE(DeleteFileNow(path(QStringLiteral("dst"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dst"))).isDir());
}

TEST(FileNamePart, TakesWhatFollowsTheLastSlash)
{
    EXPECT_EQ(FileNamePart(QStringLiteral("/a/b/P1.kdc")), QStringLiteral("P1.kdc"));
    // With no slash in the path, the whole string is the name.
    EXPECT_EQ(FileNamePart(QStringLiteral("P1.kdc")), QStringLiteral("P1.kdc"));
}

} // namespace
