// The file-system layer: names up to the file system's limit, leftovers of
// killed runs, what counts as an existing file, and empty files filled in
// place.
#include "disk/FileError.h"
#include "disk/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

std::span<const uint8_t> bytes(const char *text) { return {reinterpret_cast<const uint8_t *>(text), strlen(text)}; }

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every legal length up to the limit: the temporary name must not grow with
// the name written (".name.XXXXXX" failed from 248 bytes on).
class LongNames : public ::testing::TestWithParam<int> {};

TEST_P(LongNames, AreWrittenReplacedAndCopiedLeavingNoTemporary)
{
    QTemporaryDir dir;
    const QString name = QString(GetParam() - 4, QLatin1Char('n')) + QStringLiteral(".jpg");
    const QString path = dir.filePath(name);
    const QString copy = dir.filePath(QStringLiteral("c") + name.mid(1));

    disk::WriteAtomically(native(path), {bytes("first")});
    disk::WriteAtomically(native(path), {bytes("second")});
    disk::CopyReplacing(native(path), native(copy));
    disk::WriteAtomically(native(path), {bytes("third")});
    disk::CopyReplacing(native(path), native(copy));

    EXPECT_EQ(readAll(path), QByteArray("third"));
    EXPECT_EQ(readAll(copy), QByteArray("third"));
    EXPECT_EQ(entries(dir.path()), (QStringList{copy.mid(dir.path().size() + 1), name}));
}

INSTANTIATE_TEST_SUITE_P(Bytes, LongNames, ::testing::Values(247, 248, 251, 255));

// A file in the folder before our first write there.
struct LeftoverRow {
    std::string name;
    int ageSeconds; // since it was last written
    bool locked;    // another instance holds its lock: still being written
    bool removed;
};

// Ours as a killed process 4242 would have left it.
const std::string kOurs = disk::TemporaryName(4242, "a1B2c3");

std::string withLastCharacter(std::string name, char last)
{
    name.back() = last;
    return name;
}

const LeftoverRow kLeftoverRows[] = {
    {kOurs, 3600, false, true},                                // a killed run's
    {kOurs, 3600, true, false},                                // slow writer, still alive
    {kOurs, 5, false, false},                                  // just made, not locked yet
    {".pictarn-tmp-a1B2c3", 3600, false, false},               // the user's, named as ours once were
    {".pictarn-tmp-4242-a1B2c3-00000000", 3600, false, false}, // our form, not our check
    {withLastCharacter(kOurs, kOurs.back() == '0' ? '1' : '0'), 3600, false, false},
    {kOurs + "x", 3600, false, false},
    {"x" + kOurs, 3600, false, false},
    {"P0000001.kdc", 3600, false, false},
};

class Leftovers : public ::testing::TestWithParam<LeftoverRow> {};

TEST_P(Leftovers, AreRemovedByTheFirstWriteIntoTheirFolderOnlyWhenDead)
{
    const LeftoverRow &row = GetParam();
    QTemporaryDir dir; // a folder this process has not written into yet
    const QString leftover = dir.filePath(QString::fromStdString(row.name));
    const int fd = ::open(QFile::encodeName(leftover).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "half a picture", 14), 14);
    if (row.locked) {
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - row.ageSeconds, 0}};
    ASSERT_EQ(::futimens(fd, times), 0);

    disk::WriteAtomically(native(dir.filePath(QStringLiteral("out.bmp"))), {bytes("picture")});
    ::close(fd);

    EXPECT_EQ(QFile::exists(leftover), !row.removed);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("out.bmp"))), QByteArray("picture"));
}

INSTANTIATE_TEST_SUITE_P(Rows, Leftovers, ::testing::ValuesIn(kLeftoverRows));

TEST(Leftovers, FolderIsSweptOnlyAtTheFirstWrite)
{
    QTemporaryDir dir;
    const std::string out = native(dir.filePath(QStringLiteral("out.bmp")));
    disk::WriteAtomically(out, {bytes("1")});
    const QString leftover = dir.filePath(QString::fromStdString(disk::TemporaryName(1, "zzzzzz")));
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), old, 0), 0);

    disk::WriteAtomically(out, {bytes("2")}); // a 9,900-picture run must not list its folder each time
    EXPECT_TRUE(QFile::exists(leftover));
    EXPECT_EQ(disk::RemoveLeftoverTemporaries(native(dir.path())), 1u);
    EXPECT_FALSE(QFile::exists(leftover));
}

// A writer killed in the middle of its file (here by the file size limit)
// leaves a temporary that the sweep knows for ours once it has aged.
TEST(Leftovers, AKilledWritersTemporaryIsOursAndSwept)
{
    QTemporaryDir dir;
    const std::string out = native(dir.filePath(QStringLiteral("out.bmp")));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct rlimit noCore {
            0, 0
        }, small{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        const std::vector<uint8_t> picture(65536, 0x42);
        disk::WriteAtomically(out, {picture}); // SIGXFSZ ends the process here
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const QStringList left = entries(dir.path());
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_TRUE(disk::IsOurTemporaryName(left[0].toStdString()));
    EXPECT_TRUE(left[0].startsWith(QStringLiteral(".pictarn-tmp-%1-").arg(child)));

    EXPECT_EQ(disk::RemoveLeftoverTemporaries(native(dir.path())), 0u); // too young to tell from a writer
    const QString leftover = dir.filePath(left[0]);
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), old, 0), 0);
    EXPECT_EQ(disk::RemoveLeftoverTemporaries(native(dir.path())), 1u);
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// What has a name for the replace question, and what a write does with it.
struct ExistingRow {
    const char *what;
    bool exists;
    int writeError; // 0: the write replaces it
};

const ExistingRow kExistingRows[] = {
    {"absent", false, 0},       {"file", true, 0},          {"link-to-file", true, 0},
    {"link-to-nothing", true, 0}, {"folder", false, EISDIR}, {"link-to-folder", false, EISDIR},
    {"fifo", true, EEXIST},
};

class Existing : public ::testing::TestWithParam<ExistingRow> {};

TEST_P(Existing, FileExistsAndWriteAgree)
{
    const ExistingRow &row = GetParam();
    QTemporaryDir dir;
    const std::string path = native(dir.filePath(QStringLiteral("out.jpg")));
    const std::string what = row.what;
    const std::string file = native(dir.filePath(QStringLiteral("f")));
    const std::string folder = native(dir.filePath(QStringLiteral("d")));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    disk::WriteAtomically(file, {bytes("other")});
    if (what == "file") {
        disk::WriteAtomically(path, {bytes("old")});
    }
    if (what == "link-to-file") {
        ASSERT_EQ(::symlink("f", path.c_str()), 0);
    }
    if (what == "link-to-nothing") {
        ASSERT_EQ(::symlink("none", path.c_str()), 0);
    }
    if (what == "folder") {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    }
    if (what == "link-to-folder") {
        ASSERT_EQ(::symlink("d", path.c_str()), 0);
    }
    if (what == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }

    EXPECT_EQ(disk::FileExists(path), row.exists);
    try {
        disk::WriteAtomically(path, {bytes("new")});
        EXPECT_EQ(row.writeError, 0);
        EXPECT_EQ(readAll(QFile::decodeName(path.c_str())), QByteArray("new"));
        EXPECT_EQ(readAll(QFile::decodeName(file.c_str())), QByteArray("other")); // the link itself was replaced
    } catch (const FileError &error) {
        EXPECT_EQ(error.error(), row.writeError);
        EXPECT_EQ(error.path(), path);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Existing, ::testing::ValuesIn(kExistingRows),
                         [](const auto &info) {
                             std::string name = info.param.what;
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// A file handed over empty and kept open by its maker is filled in place;
// anything else is left to the atomic writer, untouched.
struct FillRow {
    const char *what;
    bool filled;
};

const FillRow kFillRows[] = {
    {"empty", true},          {"absent", false}, {"holding-data", false}, {"link-to-empty", false},
    {"read-only-empty", false}, {"fifo", false},
};

class FillEmpty : public ::testing::TestWithParam<FillRow> {};

TEST_P(FillEmpty, FillsOnlyAnEmptyRegularFileKeepingItsInode)
{
    const FillRow &row = GetParam();
    QTemporaryDir dir;
    const std::string path = native(dir.filePath(QStringLiteral("thumb.png")));
    const std::string target = native(dir.filePath(QStringLiteral("target")));
    const std::string what = row.what;
    const auto create = [](const std::string &name, const char *text, mode_t mode) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, text, strlen(text)), ssize_t(strlen(text)));
        ::close(fd);
    };
    if (what == "empty") create(path, "", 0600);
    if (what == "holding-data") create(path, "old", 0600);
    if (what == "read-only-empty") create(path, "", 0400);
    if (what == "link-to-empty") {
        create(target, "", 0600);
        ASSERT_EQ(::symlink("target", path.c_str()), 0);
    }
    if (what == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    // The maker's own descriptor, opened before the write.
    const int held = what == "fifo" || what == "absent" ? -1 : ::open(path.c_str(), O_RDONLY);

    EXPECT_EQ(disk::FillEmptyFile(path, {bytes("new "), bytes("png")}), row.filled);

    char seen[16] = {};
    if (held >= 0) {
        const ssize_t got = ::pread(held, seen, sizeof seen - 1, 0);
        EXPECT_GE(got, 0);
        ::close(held);
    }
    // What the maker reads: the data when filled, else what was there.
    const std::string expected = what == "empty" ? "new png" : what == "holding-data" ? "old" : "";
    EXPECT_EQ(std::string(seen), expected);
    if (what == "absent") {
        EXPECT_FALSE(QFile::exists(QFile::decodeName(path.c_str())));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FillEmpty, ::testing::ValuesIn(kFillRows), [](const auto &info) {
    std::string name = info.param.what;
    for (char &c : name)
        if (c == '-') c = '_';
    return name;
});

TEST(CopyReplacing, FifoSourceIsRefusedWithoutBlocking)
{
    QTemporaryDir dir;
    const std::string fifo = native(dir.filePath(QStringLiteral("x.kdc")));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        disk::CopyReplacing(fifo, native(dir.filePath(QStringLiteral("y.kdc"))));
        FAIL() << "copied a FIFO";
    } catch (const FileError &error) {
        EXPECT_EQ(error.error(), EINVAL);
        EXPECT_EQ(error.path(), fifo);
    }
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("x.kdc")});
}

} // namespace
