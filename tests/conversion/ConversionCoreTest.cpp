// Output files, the shooting-time stamp and the replace decision.
#include "conversion/ConversionRules.h"
#include "conversion/OutputFile.h"
#include "conversion/RunNames.h"
#include "conversion/RunProgress.h"
#include "conversion/ShotTimeStamp.h"
#include "base/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::span<const uint8_t> bytes(const QByteArray &data)
{
    return {reinterpret_cast<const uint8_t *>(data.constData()), static_cast<size_t>(data.size())};
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Each part is written straight after the previous one, so the empty middle part adds nothing and
// the result is "headpixels"; afterwards the folder holds only the target, with no temporary
// beside it.
TEST(WriteFileAtomically, WritesPartsWithoutGapAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bmp"));
    WriteFileAtomically(path, {bytes("head"), bytes(""), bytes("pixels")});
    EXPECT_EQ(readAll(path), QByteArray("headpixels"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("out.bmp")});
}

// The second write is shorter than the first, so any tail of the old content left behind would
// show; the mode set between the two writes must survive the replacement.
TEST(WriteFileAtomically, ReplacesAnExistingFileKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.jpg"));
    WriteFileAtomically(path, {bytes("an old and longer picture")});
    ::chmod(QFile::encodeName(path).constData(), 0640);
    WriteFileAtomically(path, {bytes("new")});
    EXPECT_EQ(readAll(path), QByteArray("new"));
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A 0444 target must raise InOutError and keep both its old content and a folder with no extra
// entry.
TEST(WriteFileAtomically, ReadOnlyFileIsRefusedAndKeptIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.bmp"));
    WriteFileAtomically(path, {bytes("good picture")});
    ::chmod(QFile::encodeName(path).constData(), 0444);
    EXPECT_THROW(WriteFileAtomically(path, {bytes("bad")}), InOutError);
    EXPECT_EQ(readAll(path), QByteArray("good picture"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("keep.bmp")});
}

// The error must carry the requested target path itself, and the missing subfolder must not be
// created.
TEST(WriteFileAtomically, MissingSubfolderRaisesWithThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nosuch/out.bmp"));
    try {
        WriteFileAtomically(path, {bytes("x")});
        FAIL() << "no error";
    } catch (const InOutError &error) {
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(WriteFileAtomically, FullDiskLeavesNeitherPartialFileNorTemporary)
{
    // A file-size limit makes the write fail part way, as a full disk would.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    WriteFileAtomically(path, {bytes("good")});
    // Saved so the original file-size limit can be put back straight after the failing write.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // A 16-byte limit lets the 1000-byte write below start but not finish, so the failure happens
    // part way through the data.
    small.rlim_cur = 16;
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray large(1000, 'x');
    // SIGXFSZ is ignored above so that crossing the limit fails the write call instead of ending
    // the test process.
    EXPECT_THROW(WriteFileAtomically(path, {bytes(large)}), InOutError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(readAll(path), QByteArray("good"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("big.bmp")});
}

// The fields take the struct tm convention: the year counts from 1900 and the month from zero, so
// 1998-03-05 is stored as 98, 2, 5.
DCPictInfo shotAt(int year, int month, int day, int hour, int minute, int second)
{
    DCPictInfo info{};
    info.ShotYear = static_cast<int16_t>(year - 1900);
    info.ShotMonth = static_cast<int16_t>(month - 1);
    info.ShotDay = static_cast<int16_t>(day);
    info.ShotHour = static_cast<int16_t>(hour);
    info.ShotMinute = static_cast<int16_t>(minute);
    info.ShotSecond = static_cast<int16_t>(second);
    return info;
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// An empty expected string means the modification time must stay as it was, and an empty error
// string means no ConvertError may be raised.
struct StampCase {
    DCPictInfo info;
    const char *expected; // local "yyyy-MM-dd hh:mm:ss", or "" when unchanged
    const char *error;    // "" when none
};

class StampTable : public ::testing::TestWithParam<StampCase> {};

// The file's modification time must follow the shooting time or stay unchanged, and its access
// time must never move.
TEST_P(StampTable, SetsLastModifiedTimeOnly)
{
    const StampCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    WriteFileAtomically(path, {bytes("x")});
    const QDateTime before = modified(path);
    const QDateTime accessedBefore = QFileInfo(path).fileTime(QFileDevice::FileAccessTime);
    // A non-empty error text selects the branch in which StampShootingTime must throw with exactly
    // that message.
    if (*c.error) {
        try {
            StampShootingTime(path, c.info);
            FAIL() << "no error";
        } catch (const ConvertError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
        }
    } else {
        StampShootingTime(path, c.info);
    }
    if (*c.expected)
        EXPECT_EQ(modified(path).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), c.expected);
    else
        EXPECT_EQ(modified(path), before);
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileAccessTime), accessedBefore);
}

// Odd seconds round down to the even second below (03 gives 02). 1980-01-01 and 2099-12-31 are the
// extremes that are still stamped, and dates outside them are skipped without an error. A
// zero-filled DCPictInfo has day 0, so it fails as a date, like February 30; hour 24 and minute 60
// fail as a time.
INSTANTIATE_TEST_SUITE_P(
    Times, StampTable,
    ::testing::Values(StampCase{shotAt(1998, 3, 5, 9, 7, 3), "1998-03-05 09:07:02", ""},
                      StampCase{shotAt(1998, 3, 5, 9, 7, 2), "1998-03-05 09:07:02", ""},
                      StampCase{shotAt(1980, 1, 1, 0, 0, 1), "1980-01-01 00:00:00", ""},
                      StampCase{shotAt(2099, 12, 31, 23, 59, 59), "2099-12-31 23:59:58", ""},
                      StampCase{shotAt(1979, 12, 31, 23, 59, 59), "", ""},
                      StampCase{shotAt(2100, 1, 1, 0, 0, 0), "", ""},
                      StampCase{DCPictInfo{}, "", "日付に変換できない値が渡されました"},
                      StampCase{shotAt(1998, 2, 30, 9, 0, 0), "", "日付に変換できない値が渡されました"},
                      StampCase{shotAt(1998, 3, 5, 24, 0, 0), "", "時刻に変換できない値が渡されました"},
                      StampCase{shotAt(1998, 3, 5, 9, 60, 0), "", "時刻に変換できない値が渡されました"}));

// Date bits are (year-1980)<<9 | month<<5 | day; time bits are hour<<11 | minute<<5 | second/2.
// For 09:07:03 the seconds field is 3/2 = 1, which unpacks to 09:07:02.
TEST(PackDateTime, PacksTwoSecondSteps)
{
    const auto packed = PackDateTime(QDate(1998, 3, 5), QTime(9, 7, 3));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->date, ((1998 - 1980) << 9) | (3 << 5) | 5);
    EXPECT_EQ(packed->time, (9 << 11) | (7 << 5) | 1);
    EXPECT_EQ(UnpackDateTime(*packed), QDateTime(QDate(1998, 3, 5), QTime(9, 7, 2)));
}

// Only mode 0 maps to .bmp and mode 4 to .dng; every other mode value, including the negative one,
// falls back to .jpg.
TEST(OutputExtension, JpegForEveryModeButBitmap)
{
    EXPECT_EQ(OutputExtension(0), QStringLiteral(".bmp"));
    EXPECT_EQ(OutputExtension(3), QStringLiteral(".jpg"));
    EXPECT_EQ(OutputExtension(-1), QStringLiteral(".jpg"));
    EXPECT_EQ(OutputExtension(4), QStringLiteral(".dng"));
    EXPECT_EQ(OutputExtension(5), QStringLiteral(".jpg")); // beyond the offered choices: JPEG as before
}

} // namespace

// The time left, from the average of the pictures done so far.
TEST(TimeLeftText, FromTheAverageOfThePicturesDone)
{
    struct Case {
        qint64 elapsed;
        int done, remaining;
        const char *text;
    };
    // Time left is elapsed/done times remaining: 4000/2×20 = 40 s, and 8000/1×10 = 80 s = 1 min 20
    // s. Once there are hours, the seconds are dropped: 7500 s is 2 h 5 min.
    const Case cases[] = {
        {5000, 0, 10, ""},                     // nothing done: nothing to go by
        {5000, 1, 0, ""},                      // nothing left
        {4000, 2, 20, "残り約 40 秒"},
        {0, 1, 3, "残り約 1 秒"},              // never "0 秒" while work remains
        {8000, 1, 10, "残り約 1 分 20 秒"},
        {1500, 1, 1, "残り約 2 秒"},           // rounded up
        {7500 * 1000, 1, 1, "残り約 2 時間 5 分"},
    };
    // The streamed values name the failing case in the assertion message.
    for (const Case &c : cases)
        EXPECT_EQ(TimeLeftText(c.elapsed, c.done, c.remaining), QString::fromUtf8(c.text))
            << c.elapsed << " " << c.done << " " << c.remaining;
    EXPECT_EQ(ProgressCountText(3, 12), QStringLiteral("3 / 12"));
}

// A name this run wrote gets the first number free in the run and on disk.
TEST(RunNames, NumberedNameFreeInTheRunAndOnDisk)
{
    // These paths stand for the files already on disk; the predicate given to RunNames sees
    // nothing else.
    QStringList onDisk{"/out/P1-2.jpg", "/out/sub/.hidden-2"};
    RunNames names([&](const QString &path) { return onDisk.contains(path); });
    // Numbering starts at -2, and the suffix goes before the extension.
    EXPECT_EQ(names.Free("/out/P1.jpg"), "/out/P1.jpg"); // not written in this run: as it is
    names.Written("/out/P1.jpg");
    EXPECT_EQ(names.Free("/out/P1.jpg"), "/out/P1-3.jpg"); // -2 is on disk
    names.Written("/out/P1-3.jpg");
    EXPECT_EQ(names.Free("/out/P1.jpg"), "/out/P1-4.jpg");
    names.Written("/out/a.b/P2");
    // Only the last path component is searched for an extension; with none, the suffix goes at the
    // end.
    EXPECT_EQ(names.Free("/out/a.b/P2"), "/out/a.b/P2-2"); // a dot in a folder is no extension
    names.Written("/out/sub/.hidden");
    // A leading dot does not start an extension, so the suffix follows ".hidden"; -2 is taken on
    // disk, so -3 is the first free number.
    EXPECT_EQ(names.Free("/out/sub/.hidden"), "/out/sub/.hidden-3");
}
