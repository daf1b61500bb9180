// Conversion runs over the real sample pictures with the real developer: the
// written BMP and JPEG files, the shooting-time stamp and a stop.
#include "conversion/BatchConversion.h"
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "picture/DCLibSrc.h"
#include "picture/DCSubSrc.h"
#include "widgets/Gauge.h"
#include "settings/RegUnit.h"
#include "tests/support/BmpFields.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// One sample picture: its file in the samples folder, the caption used as picture name, the
// quality class shown in the list and the shooting time text.
struct Sample {
    QString file, caption, quality, date;
};

// Row order differs from tab order: the quality text, not the row index, selects the profile, as
// the expected file names below show.
const Sample kSamples[] = {
    {"DC120-flash-raw.kdc", "P002035", "最高画質", "1994/01/03 14:34:05"},
    {"DC120-flash-medium.kdc", "P002033", "標準", "1994/01/03 14:33:04"},
    {"DC120-flash-high.kdc", "P002034", "高画質", "1994/01/03 14:33:35"},
    {"DC120-flash-low.kdc", "P002032", "ｽﾅｯﾌﾟ画質", "1994/01/03 14:32:31"},
};

// Presents every sample as a selected row, with no thumbnails, no status output and no owner
// widget.
class SampleRows : public PictureRows {
public:
    int RowCount() const override { return int(std::size(kSamples)); }
    bool RowSelected(int) const override { return true; }
    QString RowCaption(int row) const override { return kSamples[row].caption; }
    // Sub-item 0 is the picture file's full path, 1 the shooting time and 2 the quality; any other
    // index yields an empty string.
    QString RowSubItem(int row, int index) const override
    {
        switch (index) {
        case 0: return testsupport::SamplePath(kSamples[row].file);
        case 1: return kSamples[row].date;
        case 2: return kSamples[row].quality;
        default: return {};
        }
    }
    QImage RowThumbnail(int) const override { return {}; }
    void SetStatusText(const QString &) override {}
    QWidget *Owner() const override { return nullptr; }
};

UDefSub small(int mode)
{
    // A 320-wide profile with no rotation, white balance 0, factors of 1 and the name pattern
    // "$p", so each output file is named after the caption.
    return UDefSub{320, 0, 0, 1.0, 1.0, 1.0, mode, QStringLiteral("$p")};
}

} // namespace

class SampleConversionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the samples folder every test here is skipped, and the skip message names the
        // places that were searched.
        if (testsupport::SamplesDir().isEmpty()) QSKIP(qPrintable(QStringLiteral("samples absent (%1)").arg(testsupport::SamplesDirSearched())));
        DriverInfo = DCDriverInfo{};
        const uint16_t version = DC_INTERFACE_VERSION;
        // The driver is opened first because the camera record points at the driver record filled
        // here; cleanupTestCase closes them in reverse order.
        QCOMPARE(DCOpenDriver(&version, &DriverInfo), 0);
        CameraInfo = DCCameraInfo{};
        CameraInfo.Driver = &DriverInfo;
        QCOMPARE(DCOpenCamera(&CameraInfo), 0);
        // The global per-file dialog lives for the whole test run and is deleted in
        // cleanupTestCase.
        SetCnvSDlg = new TSetCnvSDlg;
        Options = UOption{};
        // With ConvDate set, written files are expected to carry the shooting time as their
        // modification time.
        Options.ConvDate = 1;
    }
    void cleanupTestCase()
    {
        delete SetCnvSDlg;
        SetCnvSDlg = nullptr;
        DCCloseCamera(&CameraInfo);
        DCCloseDriver(&DriverInfo);
    }

    void writesReadableFilesStampedWithTheShootingTime()
    {
        testsupport::MessageAnswers answers;
        // Profile 0 writes BMP and profiles 1 to 3 JPEG; profile 2 is then turned by RotateAngle 1
        // and profile 3 switched to DNG, and all are saved before the run.
        ConvProfiles = {small(0), small(1), small(1), small(1)};
        ConvProfiles[2].RotateAngle = 1;
        ConvProfiles[3].OutPutMode = 4; // DNG
        SaveConvProfiles();
        QTemporaryDir out;
        SampleRows rows;
        RunBatchConversion(rows, [&] { return out.path(); });
        // No message box may open during an undisturbed run.
        QCOMPARE(answers.texts(), QStringList());

        QFile bmp(out.filePath(QStringLiteral("P002035.bmp")));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const QByteArray bytes = bmp.readAll();
        // 54 bytes are the 14-byte file header and the 40-byte info header; 320 × 240 × 3 is the
        // 24-bit pixels, with no row padding since 960 bytes per row is a multiple of 4.
        QCOMPARE(bytes.size(), 54 + 320 * 240 * 3);
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        std::memcpy(&fileHeader, bytes.constData(), 14);
        std::memcpy(&infoHeader, bytes.constData() + 14, 40);
        QVERIFY(testsupport::FieldsOf(fileHeader, infoHeader) == testsupport::Bmp24Fields(320, 240, 320 * 240 * 3));

        QImage high(out.filePath(QStringLiteral("P002034.jpg")), "JPEG");
        QCOMPARE(high.size(), QSize(320, 240));
        QImage standard(out.filePath(QStringLiteral("P002033.jpg")), "JPEG");
        QCOMPARE(standard.size(), QSize(240, 320)); // the standard class turns a quarter

        const auto modified = [&](const char *name) {
            return QFileInfo(out.filePath(QLatin1String(name))).fileTime(QFileDevice::FileModificationTime);
        };
        // Each expected stamp lies one second before the listed shooting time, e.g. 14:34:05
        // becomes 14:34:04.
        QCOMPARE(modified("P002035.bmp"), QDateTime(QDate(1994, 1, 3), QTime(14, 34, 4)));
        QCOMPARE(modified("P002034.jpg"), QDateTime(QDate(1994, 1, 3), QTime(14, 33, 34)));

        // The snap class writes the library's DNG of the JPEG-packed samples.
        QFile dng(out.filePath(QStringLiteral("P002032.dng")));
        QVERIFY(dng.open(QIODevice::ReadOnly));
        const QByteArray raw = dng.readAll();
        // "II*\0" is the little-endian TIFF signature a DNG file starts with.
        QVERIFY(raw.startsWith(QByteArray("II*\0", 4)));
        QVERIFY(raw.size() > 848 * 976 * 2 && raw.size() <= int(DC_DNG_MAX_BYTES));
        QCOMPARE(modified("P002032.dng"), QDateTime(QDate(1994, 1, 3), QTime(14, 32, 30)));
    }

    // The run reads and unpacks each next picture while it develops the
    // current one: every file must be what a development of its own gives.
    void batchOutputsEqualSingleDevelopments()
    {
        testsupport::MessageAnswers answers;
        ConvProfiles = {small(1), small(0), small(2), small(1)};
        ConvProfiles[0].OutPutWidth = 1280;
        ConvProfiles[2].RotateAngle = 3;
        SaveConvProfiles();
        // Stamping is off for this run and switched back on afterwards, so later tests keep the
        // setting initTestCase chose.
        Options.ConvDate = 0;
        QTemporaryDir out;
        SampleRows rows;
        RunBatchConversion(rows, [&] { return out.path(); });
        Options.ConvDate = 1;
        QCOMPARE(answers.texts(), QStringList());
        const struct {
            int row, profile;
            const char *name;
        } expected[] = {{0, 0, "P002035.jpg"}, {1, 2, "P002033.jpg"}, {2, 1, "P002034.bmp"}};
        for (const auto &e : expected) {
            const UDefSub &profile = ConvProfiles[size_t(e.profile)];
            DCPictInfo pictInfo{};
            DCShotInfo shotInfo{};
            BitmapFileHeader fileHeader;
            BitmapInfoHeader infoHeader;
            uint32_t size = 0;
            // -1 is what the progress callback returns while a run goes on, so these single
            // developments are never stopped.
            const auto goOn = [](int32_t, int32_t, int32_t, int32_t) -> int32_t { return -1; };
            const QString path = rows.RowSubItem(e.row, 0);
            QByteArray single;
            // OutPutMode 0 yields a BMP, assembled here from the two headers and the pixel bytes;
            // the other modes compared here yield JPEG bytes.
            if (profile.OutPutMode == 0) {
                DevelopedBytes pixels =
                    DevelopToBitmap(path, profile, pictInfo, shotInfo, fileHeader, infoHeader, size, goOn);
                single = QByteArray(reinterpret_cast<const char *>(&fileHeader), 14) +
                         QByteArray(reinterpret_cast<const char *>(&infoHeader), 40) +
                         QByteArray(reinterpret_cast<const char *>(pixels.get()), qsizetype(size));
            } else {
                DevelopedBytes jpeg = DevelopToJpeg(path, profile, pictInfo, shotInfo, size, goOn);
                single = QByteArray(reinterpret_cast<const char *>(jpeg.get()), qsizetype(size));
            }
            QFile file(out.filePath(QLatin1String(e.name)));
            QVERIFY2(file.open(QIODevice::ReadOnly), e.name);
            // Byte equality shows that reading the next picture ahead during the batch changes no
            // written file.
            QVERIFY2(file.readAll() == single, e.name);
        }
    }

    void stopDuringDevelopmentWritesNothingMore()
    {
        // All four tabs write JPEG, so after the stop the only file left must be the first
        // picture's .jpg.
        ConvProfiles = {small(1), small(1), small(1), small(1)};
        SaveConvProfiles();
        QTemporaryDir out;
        SampleRows rows;
        // The only message expected is the stop question, answered yes.
        testsupport::MessageAnswers answers({mrYes});
        // Press "中止" once the second picture's development has reported progress.
        QTimer poll;
        poll.setInterval(0);
        // The zero-interval timer fires while the run processes events; it presses stop only once
        // a file is on disk and the gauge shows progress.
        connect(&poll, &QTimer::timeout, [&] {
            if (ExecDlg && ExecDlg->Running && ExecDlg->Gauge1->Progress() > 0 &&
                !QDir(out.path()).entryList(QDir::Files).isEmpty())
                ExecDlg->CancelBtn->click();
        });
        poll.start();
        RunBatchConversion(rows, [&] { return out.path(); });
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        // Listing hidden files too shows that the stop leaves neither a second picture nor any
        // hidden partial file.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("P002035.jpg")});
    }
};

QTEST_MAIN(SampleConversionTest)
#include "SampleConversionTest.moc"
