// ReadPictureInfo over real files: acceptance, the thumbnail BMP, silent
// rejection, one error box for a failing library call, I/O errors; and the
// reasons TryReadPictureInfo gives instead.
#include "picture/DCSubSrc.h"
#include "picture/KdcFileImage.h"
#include "picture/BmpFileImage.h"
#include "picture/LibraryStatusText.h"
#include "disk/FailureText.h"
#include "base/Errors.h"
#include "tests/support/BmpFields.h"
#include "tests/support/CameraSessionTest.h"
#include "tests/support/TestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

// Fixture sharing one temporary folder and the four records that every reader call fills. Tests
// reuse them across their cases, so a case that gets a thumbnail releases it before the next case.
class ReadPictureInfoTest : public CameraSessionTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; a folder that could not be made then stops the test before
        // any file is written into it.
        CameraSessionTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Writes the bytes to a file of that name in the test folder and returns its path. The path is
    // returned even when the open failed, with that failure left recorded by the expectation.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
};

// Gives the whole contents of a file, or an empty array when the file cannot be opened, so a
// missing sample reads as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Synthesized picture bytes copied into a QByteArray. The default options give a picture the
// readers accept, which the huge-file and quiet-reader tests rely on.
QByteArray synthetic(const kdcsynth::SynthOptions &options = {})
{
    const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

TEST_F(ReadPictureInfoTest, AcceptsADc120PictureWithAThumbnailBitmapRightSideUp)
{
    SKIP_WITHOUT_SAMPLES();
    // Records every message box asked during the loop; the last check requires none for pictures
    // that read.
    testsupport::MessageAnswers boxes;
    for (const char *name : {"DC120-flash-raw.kdc", "DC120-flash-low.kdc"}) {
        SCOPED_TRACE(name);
        const QString path = testsupport::SamplePath(QString::fromLatin1(name));
        ASSERT_TRUE(ReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader));
        ASSERT_NE(pictInfo.Thumbnail, nullptr);
        EXPECT_EQ(pictInfo.ShotYear, 94);
        EXPECT_EQ(pictInfo.ShotMonth, 0);
        EXPECT_EQ(CameraInfo.CameraType, DC_CAMERA_DC120);
        EXPECT_EQ(CameraInfo.CameraType2, DC_CAMERA_DC120);
        // The image is 80 by 60 pixels at 3 bytes each, which gives 14400 bytes of image data.
        EXPECT_EQ(testsupport::FieldsOf(fileHeader, infoHeader), testsupport::Bmp24Fields(80, 60, 80 * 60 * 3));

        const QByteArray bmp = ThumbnailBmpImage(pictInfo, fileHeader, infoHeader);
        // 14454 is the 14-byte file header, plus the 40-byte info header, plus 14400 pixel bytes.
        // Each 240-byte row is already a multiple of 4, so no row padding is added.
        ASSERT_EQ(bmp.size(), 14454);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bmp, "BMP"));
        ASSERT_EQ(image.size(), QSize(80, 60));

        // Compare with the RGB thumbnail stored in the file (top row first).
        const QByteArray file = readAll(path);
        // The file is parsed apart from the library to get the stored RGB thumbnail, which serves
        // as the reference.
        auto parsed = dc120::ParseKdc(std::span(reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size())));
        ASSERT_TRUE(parsed);
        for (int y : {0, 1, 30, 59})
            for (int x : {0, 40, 79}) {
                // Stored rows run top row first, 80 pixels of 3 bytes each: for x 40, y 1 the
                // pixel starts at (1*80+40)*3 = 360. Matching image row y against file row y shows
                // that the bitmap is not upside down.
                const uint8_t *rgb = parsed->thumbnailRgb.data() + (y * 80 + x) * 3;
                EXPECT_EQ(image.pixel(x, y), qRgb(rgb[0], rgb[1], rgb[2])) << x << "," << y;
            }
        // Releasing must null the pointer, so the next sample's read starts from a null thumbnail.
        ReleaseThumbnail(pictInfo);
        EXPECT_EQ(pictInfo.Thumbnail, nullptr);
    }
    EXPECT_TRUE(boxes.asked().empty());
}

TEST_F(ReadPictureInfoTest, RejectsOtherFilesSilentlyAndLeavesTheRecordsAlone)
{
    struct Case {
        QString name;
        QByteArray bytes;
    };
    kdcsynth::SynthOptions dc50;
    dc50.model = "Kodak DC50 Zoom Digital Camera";
    std::vector<Case> cases = {{"empty.kdc", QByteArray()},
                               {"text.kdc", QByteArray("not a picture at all\n")},
                               {"other-camera.kdc", synthetic(dc50)}};
    // The sample-file case is added only when a sample folder is configured.
    if (!testsupport::SamplesDir().isEmpty())
        cases.push_back({"dc50.kdc", readAll(testsupport::SamplePath("DC50-1.kdc"))});
    testsupport::MessageAnswers boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Every byte of the shot record is set to 0x33, so an untouched 32-bit Quality still reads
        // 0x33333333. Any write by a rejecting read would change it.
        std::memset(&shotInfo, 0x33, sizeof shotInfo);
        pictInfo.Thumbnail = reinterpret_cast<uint8_t *>(&shotInfo); // must come back null
        // A year a successful read would overwrite; it must still be 77 after the rejection.
        pictInfo.ShotYear = 77;
        EXPECT_FALSE(ReadPictureInfo(writeFile(c.name, c.bytes), pictInfo, shotInfo, fileHeader, infoHeader));
        EXPECT_EQ(pictInfo.Thumbnail, nullptr);
        EXPECT_EQ(pictInfo.ShotYear, 77);
        EXPECT_EQ(shotInfo.Quality, 0x33333333);
    }
    EXPECT_TRUE(boxes.asked().empty());
}

// A file larger than any DC120 picture is rejected without being read, even
// when it starts as a picture; one byte less is a picture.
TEST_F(ReadPictureInfoTest, HugeFileIsRejectedUnread)
{
    testsupport::MessageAnswers boxes;
    // The same path is used first one byte over the limit, then exactly at the limit. Resize sets
    // the length either way, and the bytes past the synthesized picture are zeros.
    for (const qint64 size : {qint64(kMaxKdcFileBytes) + 1, qint64(kMaxKdcFileBytes)}) {
        SCOPED_TRACE(size);
        const QString path = dir.filePath("huge.kdc");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(synthetic());
        ASSERT_TRUE(file.resize(size)); // sparse: costs no disk
        file.close();
        // Only the size at the limit is accepted; the decision rests on the file size alone, since
        // both files begin with the same picture.
        const bool accepted = size <= qint64(kMaxKdcFileBytes);
        EXPECT_EQ(ReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader), accepted);
        EXPECT_EQ(pictInfo.Thumbnail != nullptr, accepted);
        // Frees the thumbnail from the accepted case; after the rejected case it is already null.
        ReleaseThumbnail(pictInfo);
    }
    EXPECT_TRUE(boxes.asked().empty());
}

TEST_F(ReadPictureInfoTest, UnreadableFileRaisesTheSystemsErrorWithThePath)
{
    const QString missing = dir.filePath("missing.kdc");
    try {
        ReadPictureInfo(missing, pictInfo, shotInfo, fileHeader, infoHeader);
        FAIL() << "no exception";
    } catch (const InOutError &error) {
        // The message is the system's text for the error, then a colon and a space, then the path
        // as it was given.
        EXPECT_EQ(error.message(), SystemErrorText(ENOENT) + ": " + missing);
        EXPECT_EQ(error.path(), missing);
        EXPECT_EQ(error.error(), ENOENT);
    }
    EXPECT_EQ(pictInfo.Thumbnail, nullptr);
    try {
        // A folder path fails with EISDIR and a message of the same form.
        ReadPictureInfo(dir.path(), pictInfo, shotInfo, fileHeader, infoHeader);
        FAIL() << "no exception";
    } catch (const InOutError &error) {
        EXPECT_EQ(error.message(), SystemErrorText(EISDIR) + ": " + dir.path());
    }
    // A FIFO is refused at once: opening it to read would wait for a writer.
    const QString fifo = dir.filePath("fifo.kdc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        ReadPictureInfo(fifo, pictInfo, shotInfo, fileHeader, infoHeader);
        FAIL() << "no exception";
    } catch (const InOutError &error) {
        // This message is fixed text rather than a system error text, followed by the path.
        EXPECT_EQ(error.message(), QStringLiteral("通常のﾌｧｲﾙではありません: ") + fifo);
    }
}

// The first failing library call is shown as its reason with the file's name
// and ends the read: one box for one fault, no call name, no number.
TEST_F(ReadPictureInfoTest, FailingCallIsShownOnce)
{
    const QString path = writeFile("picture.kdc", synthetic());
    DCCloseCamera(&CameraInfo); // every call now fails with "not open"
    testsupport::MessageAnswers boxes;
    EXPECT_FALSE(ReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader));
    EXPECT_EQ(pictInfo.Thumbnail, nullptr);
    // Exactly one text is shown: the library's reason for DC_ERR_NOT_OPEN, a colon and a space,
    // and the file path.
    EXPECT_EQ(boxes.texts(), QStringList({LibraryStatusText(DC_ERR_NOT_OPEN) + QStringLiteral(": ") + path}));
    ASSERT_EQ(boxes.asked().size(), 1u);
    // The box is an error box with only an OK button and no help context.
    EXPECT_EQ(boxes.asked()[0].type, MsgType::Error);
    EXPECT_EQ(boxes.asked()[0].buttons, int(mbOK));
    EXPECT_EQ(boxes.asked()[0].helpContext, 0);
}

// The quiet reader, for listings: every fault is a reason, never a box or
// an exception; a picture it reads is what ReadPictureInfo reads.
TEST_F(ReadPictureInfoTest, TryReadGivesTheReasonWithoutBoxes)
{
    kdcsynth::SynthOptions dc50;
    dc50.model = "Kodak DC50 Zoom Digital Camera";
    QByteArray cut = synthetic();
    // A picture cut to its first 4000 bytes must give the same not-a-picture reason as plain text.
    cut.truncate(4000);
    const QString fifo = dir.filePath("fifo.kdc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = writeFile("huge.kdc", synthetic());
    // The file is one byte over the size limit, so it fails on size before its content is read.
    ASSERT_TRUE(QFile::resize(huge, qint64(kMaxKdcFileBytes) + 1));
    struct Case {
        QString path;
        QString reason;
    };
    const QString damaged = LibraryStatusText(DC_ERR_NOT_A_PICTURE);
    // An empty reason marks the one row that must read; every other row must give its reason text
    // exactly.
    const std::vector<Case> cases = {
        {writeFile("picture.kdc", synthetic()), QString()},
        {writeFile("empty.kdc", QByteArray()), "ﾌｧｲﾙが空です(0 ﾊﾞｲﾄ)"},
        {writeFile("text.kdc", QByteArray("not a picture at all\n")), damaged},
        {writeFile("cut.kdc", cut), damaged},
        {writeFile("dc50.kdc", synthetic(dc50)), "DC50で撮影された画像です(DC120の画像ではありません)"},
        {huge, "DC120の画像にしては大きすぎるﾌｧｲﾙです"},
        {dir.filePath("missing.kdc"), SystemErrorText(ENOENT)},
        {dir.path(), SystemErrorText(EISDIR)},
        {fifo, FileErrorReason(FileError(EINVAL, "not a regular file", ""))},
    };
    testsupport::MessageAnswers boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Seeded with text that no reader produces, so a success must clear it and a failure must
        // replace it.
        QString reason = "left over";
        const bool read = TryReadPictureInfo(c.path, pictInfo, shotInfo, fileHeader, infoHeader, reason);
        EXPECT_EQ(read, c.reason.isEmpty());
        EXPECT_EQ(reason, c.reason);
        // A thumbnail exists exactly when the read succeeded; it is freed before the next row.
        EXPECT_EQ(pictInfo.Thumbnail != nullptr, read);
        ReleaseThumbnail(pictInfo);
    }
    // A library that cannot be used is a reason too.
    DCCloseCamera(&CameraInfo);
    QString reason;
    // With the camera closed, even the good picture fails, and the reason is the library's
    // not-open text.
    EXPECT_FALSE(TryReadPictureInfo(cases[0].path, pictInfo, shotInfo, fileHeader, infoHeader, reason));
    EXPECT_EQ(reason, LibraryStatusText(DC_ERR_NOT_OPEN));
    // No row may open a message box, not even the missing-file or closed-camera ones.
    EXPECT_TRUE(boxes.asked().empty());
}

} // namespace
