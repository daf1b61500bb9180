// The batch conversion run over synthetic pictures: names and formats per
// quality class, the per-file dialog, replace questions, the shooting-time
// stamp, stopping, and failures that must leave earlier files intact.
#include "conversion/BatchConversion.h"
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "platform/Errors.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace {

struct Row {
    QString caption;
    QString quality;
    bool selected = true;
    QString date = QStringLiteral("1998/03/05 09:07:03");
};

// The picture list: rows whose KDC paths are "/pictures/<caption>.kdc".
class FakeRows : public PictureRows {
public:
    std::vector<Row> rows;
    QStringList statusTexts;

    int RowCount() const override { return int(rows.size()); }
    bool RowSelected(int row) const override { return rows[size_t(row)].selected; }
    QString RowCaption(int row) const override { return rows[size_t(row)].caption; }
    QString RowSubItem(int row, int index) const override
    {
        const Row &r = rows[size_t(row)];
        switch (index) {
        case 0: return QStringLiteral("/pictures/") + r.caption + QStringLiteral(".kdc");
        case 1: return r.date;
        case 2: return r.quality;
        default: return {};
        }
    }
    QImage RowThumbnail(int) const override
    {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    void SetStatusText(const QString &text) override { statusTexts << text; }
    QWidget *Owner() const override { return nullptr; }
};

// Develops a picture of OutPutWidth / 80 pixels: tiny and quick, but with real
// headers and a real JPEG, the shooting time taken from the row, a progress
// report in the middle and the library's stop behaviour.
struct FakeDeveloper {
    struct Call {
        QString path;
        UDefSub profile;
        bool jpeg;
        bool dng = false;
    };
    std::vector<Call> calls;
    std::map<QString, DCPictInfo> shotTimes; // by path; 1998/03/05 09:07:03 otherwise
    std::function<void(int call)> whileDeveloping; // runs inside the progress report
    bool finishesDespiteStop = false;              // the stop came after the last report

    static DCPictInfo defaultTime()
    {
        DCPictInfo info{};
        info.ShotYear = 98;
        info.ShotMonth = 2;
        info.ShotDay = 5;
        info.ShotHour = 9;
        info.ShotMinute = 7;
        info.ShotSecond = 3;
        return info;
    }

    bool report(DCProgressProc progress)
    {
        const int call = int(calls.size()) - 1;
        if (whileDeveloping) QTimer::singleShot(0, [this, call] { whileDeveloping(call); });
        return progress(0, 50, 0, 0) != 0 || finishesDespiteStop;
    }

    void fillTime(const QString &path, DCPictInfo &info)
    {
        const auto found = shotTimes.find(path);
        info = found != shotTimes.end() ? found->second : defaultTime();
    }

    PictureDeveloper developer()
    {
        PictureDeveloper d;
        d.toBitmap = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &,
                            BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                            DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, false});
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            const int width = profile.OutPutWidth / 80, height = width * 3 / 4;
            size = uint32_t(width * height * 3);
            fileHeader = BitmapFileHeader{0x4d42, 54 + size, 0, 0, 54};
            infoHeader = BitmapInfoHeader{40, width, height, 1, 24, 0, size, 0, 0, 0, 0};
            auto pixels = std::make_unique<uint8_t[]>(size);
            std::memset(pixels.get(), 0x80, size);
            return pixels;
        };
        d.toJpeg = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &, uint32_t &size,
                          DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, true});
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            QImage image(profile.OutPutWidth / 80, profile.OutPutWidth / 80 * 3 / 4, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
            size = uint32_t(jpeg.size());
            auto bytes = std::make_unique<uint8_t[]>(size);
            std::memcpy(bytes.get(), jpeg.constData(), size);
            return bytes;
        };
        d.toDng = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &, uint32_t &size,
                         DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, false, true});
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            static const uint8_t kDng[] = {'I', 'I', 42, 0, 'd', 'n', 'g'};
            size = sizeof kDng;
            auto bytes = std::make_unique<uint8_t[]>(64); // a buffer larger than the file, like the library's
            std::memcpy(bytes.get(), kDng, size);
            return bytes;
        };
        return d;
    }
};

UDefSub defaultProfile(int qualityClass)
{
    const int widths[4] = {1280, 960, 640, 320};
    return UDefSub{widths[qualityClass], 0, 0, 1.0, 1.0, 1.0, 0, QStringLiteral("$p")};
}

const QString kBest = QStringLiteral("最高画質");
const QString kStandard = QStringLiteral("標準");
const QString kReplace = QStringLiteral("ファイルが既にあります。置き換えますか？");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class BatchConversionTest : public QObject {
    Q_OBJECT

    QTemporaryDir *out_ = nullptr;
    FakeRows rows_;
    FakeDeveloper developer_;

    QString out(const QString &name) const { return out_->filePath(name); }
    QStringList written() const
    {
        return QDir(out_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void run()
    {
        const QString folder = out_->path();
        RunBatchConversion(rows_, [folder] { return folder; }, developer_.developer());
    }
    void storeProfiles(const UDef &profiles)
    {
        ConvProfiles = profiles;
        SaveConvProfiles();
    }

private slots:
    void initTestCase() { SetCnvSDlg = new TSetCnvSDlg; }
    void cleanupTestCase()
    {
        delete SetCnvSDlg;
        SetCnvSDlg = nullptr;
    }
    void init()
    {
        out_ = new QTemporaryDir;
        rows_ = FakeRows{};
        developer_ = FakeDeveloper{};
        Options = UOption{};
        storeProfiles({defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)});
        TSetCnvSDlg::SetExecHook({});
    }
    void cleanup()
    {
        QCOMPARE(ExecDlg, nullptr); // released however the run ended
        QCOMPARE(rows_.statusTexts.value(rows_.statusTexts.size() - 1), QStringLiteral("Ready"));
        TSetCnvSDlg::SetExecHook({});
        QDir(out_->path()).setPath(out_->path());
        for (const QString &name : written()) QFile::setPermissions(out(name), QFile::WriteOwner | QFile::ReadOwner);
        delete out_;
    }

    void eachClassWithItsOwnProfile()
    {
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[2].OutPutMode = 2;
        storeProfiles(profiles);
        rows_.rows = {{"P0000001", kBest}, {"P0000002", kStandard}, {"P0000003", kBest}, {"P0000004", kBest, false}};
        run();
        QCOMPARE(written(), (QStringList{"P0000001.bmp", "P0000002.jpg", "P0000003.bmp"}));
        QCOMPARE(developer_.calls.size(), size_t(3));
        QCOMPARE(developer_.calls[1].profile.OutPutWidth, 640);
        QCOMPARE(developer_.calls[2].profile.OutPutWidth, 1280);
        // BMP: both headers, then the pixels, with no gap.
        const QByteArray bmp = contents(out("P0000001.bmp"));
        QCOMPARE(bmp.size(), 54 + 16 * 12 * 3);
        BitmapInfoHeader info;
        std::memcpy(&info, bmp.constData() + 14, sizeof info);
        const int32_t width = info.biWidth, height = info.biHeight; // packed fields: copied out
        QCOMPARE(width, 16);
        QCOMPARE(height, 12);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QImage jpeg;
        QVERIFY(jpeg.load(out("P0000002.jpg"), "JPEG"));
        QCOMPARE(jpeg.width(), 8);
        QCOMPARE(rows_.statusTexts, (QStringList{"ファイル変換中", "Ready"}));
    }

    void perFileOkChangesTheClassForTheRestOfTheRun()
    {
        Options.ConvSingle = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        std::vector<UDefSub> opened;
        QStringList captions;
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            dlg.show();
            opened.push_back(dlg.Profile);
            captions << dlg.Label0Name->text() + QLatin1Char('=') + dlg.Edit0Fname->text();
            if (opened.size() == 1) {
                dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0S3"))->click();
                dlg.Edit0Fname->setText(QStringLiteral("renamed"));
            }
            dlg.OKBtn->click();
            return dlg.result();
        });
        run();
        QCOMPARE(opened.size(), size_t(3));
        QCOMPARE(opened[1].OutPutWidth, 640); // another class opens with its own profile
        QCOMPARE(opened[2].OutPutWidth, 320); // the same class with the changed size
        QCOMPARE(captions, (QStringList{"P1=P1", "P2=P2", "P3=P3"}));
        QCOMPARE(written(), (QStringList{"P2.bmp", "P3.bmp", "renamed.bmp"}));
        QCOMPARE(developer_.calls[0].profile.OutPutWidth, 320);
        // Only the run's memory changed: the stored profiles are as they were.
        LoadConvProfiles();
        QCOMPARE(ConvProfiles[0].OutPutWidth, 1280);
    }

    void perFileAllAppliesToEveryLaterPicture()
    {
        Options.ConvSingle = 1;
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[2].Fname = QStringLiteral("std_$p");
        storeProfiles(profiles);
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        int shown = 0;
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            ++shown;
            dlg.show();
            dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0O1"))->click();
            dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0R2"))->click();
            dlg.ButtonAll->click();
            return dlg.result();
        });
        run();
        QCOMPARE(shown, 1);
        QCOMPARE(written(), (QStringList{"P1.jpg", "P3.jpg", "std_P2.jpg"}));
        for (const auto &call : developer_.calls) {
            QVERIFY(call.jpeg);
            QCOMPARE(call.profile.RotateAngle, 2);
            QCOMPARE(call.profile.OutPutWidth, 1280); // the first picture's settings, whatever the class
        }
    }

    void perFileStopEndsTheRun()
    {
        Options.ConvSingle = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        int shown = 0;
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            dlg.show();
            (++shown == 2 ? dlg.CancelBtn : dlg.OKBtn)->click();
            return dlg.result();
        });
        run();
        QCOMPARE(shown, 2);
        QCOMPARE(written(), QStringList{"P1.bmp"});
        QCOMPARE(developer_.calls.size(), size_t(1));
    }

    void existAsksBeforeEachReplacement()
    {
        Options.Exist = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}, {"P4", kBest}};
        for (const char *name : {"P1.bmp", "P2.bmp", "P3.bmp"}) writeText(out(name), "old");
        testsupport::MessageAnswers answers({mrNo, mrYes, mrNo});
        run();
        QCOMPARE(answers.texts(), (QStringList{kReplace, kReplace, kReplace}));
        QCOMPARE(answers.asked().at(0).caption, QStringLiteral("確認"));
        QCOMPARE(contents(out("P1.bmp")), QByteArray("old"));
        QVERIFY(contents(out("P2.bmp")).startsWith("BM"));
        QCOMPARE(contents(out("P3.bmp")), QByteArray("old"));
        QVERIFY(QFileInfo::exists(out("P4.bmp")));
        QCOMPARE(developer_.calls.size(), size_t(2)); // skipped pictures are not developed
    }

    void samePictureNameTwice_data()
    {
        QTest::addColumn<int>("exist");
        QTest::addColumn<int>("questions");
        QTest::newRow("Exist 1 asks at the second") << 1 << 1;
        QTest::newRow("Exist 0 replaces silently") << 0 << 0;
    }
    void samePictureNameTwice()
    {
        QFETCH(int, exist);
        QFETCH(int, questions);
        Options.Exist = exist;
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[2].Fname = QStringLiteral("P1");
        storeProfiles(profiles);
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}};
        testsupport::MessageAnswers answers({mrYes});
        run();
        QCOMPARE(int(answers.asked().size()), questions);
        QCOMPARE(written(), QStringList{"P1.bmp"});
        QCOMPARE(contents(out("P1.bmp")).size(), 54 + 8 * 6 * 3); // the second (640-wide class) won
    }

    // OutPutMode 4 writes the DNG the developer made, named ".dng", with the
    // replace question and the time stamp as for every format; values the
    // dialogs do not offer still write a JPEG.
    void dngAndUnknownOutputModes()
    {
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[0].OutPutMode = 4;
        profiles[2].OutPutMode = 7;
        storeProfiles(profiles);
        Options.Exist = 1;
        Options.ConvDate = 1;
        writeText(out("P1.dng"), "old");
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        testsupport::MessageAnswers answers({mrNo});
        run();
        QCOMPARE(answers.texts(), QStringList{kReplace});
        QCOMPARE(written(), (QStringList{"P1.dng", "P2.jpg", "P3.dng"}));
        QCOMPARE(contents(out("P1.dng")), QByteArray("old"));
        QCOMPARE(contents(out("P3.dng")), QByteArray("II*\0dng", 7));
        QCOMPARE(QFileInfo(out("P3.dng")).fileTime(QFileDevice::FileModificationTime),
                 QDateTime(QDate(1998, 3, 5), QTime(9, 7, 2)));
        QCOMPARE(developer_.calls.size(), size_t(2));
        QVERIFY(developer_.calls[0].jpeg && !developer_.calls[0].dng);
        QVERIFY(developer_.calls[1].dng);
    }

    void convDateStampsEvenSecond()
    {
        Options.ConvDate = 1;
        rows_.rows = {{"P1", kBest}};
        run();
        const QDateTime stamped = QFileInfo(out("P1.bmp")).fileTime(QFileDevice::FileModificationTime);
        QCOMPARE(stamped, QDateTime(QDate(1998, 3, 5), QTime(9, 7, 2)));
    }

    void invalidShootingDateEndsTheRunAfterWriting()
    {
        Options.ConvDate = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        developer_.shotTimes[QStringLiteral("/pictures/P2.kdc")] = DCPictInfo{};
        try {
            run();
            QFAIL("no error");
        } catch (const ConvertError &error) {
            QCOMPARE(error.message(), QStringLiteral("日付に変換できない値が渡されました"));
        }
        QCOMPARE(written(), (QStringList{"P1.bmp", "P2.bmp"}));
    }

    void stopDuringDevelopment_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("Yes stops the library") << int(mrYes) << false << QStringList{"P1.bmp"};
        QTest::newRow("Yes after the last report") << int(mrYes) << true << QStringList{"P1.bmp"};
        QTest::newRow("No goes on") << int(mrNo) << false << QStringList{"P1.bmp", "P2.bmp", "P3.bmp"};
    }
    void stopDuringDevelopment()
    {
        QFETCH(int, answer);
        QFETCH(bool, late);
        QFETCH(QStringList, files);
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        developer_.finishesDespiteStop = late;
        developer_.whileDeveloping = [](int call) {
            if (call == 1) ExecDlg->CancelBtn->click();
        };
        testsupport::MessageAnswers answers({answer});
        run();
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        QCOMPARE(written(), files);
    }

    void readOnlyDestinationKeepsTheOldFile()
    {
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        writeText(out("P2.bmp"), "precious");
        QFile::setPermissions(out("P2.bmp"), QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY_THROWS_EXCEPTION(InOutError, run());
        QCOMPARE(contents(out("P2.bmp")), QByteArray("precious"));
        QCOMPARE(written(), (QStringList{"P1.bmp", "P2.bmp"})); // no temporary left, P3 not reached
    }

    void missingSubfolderInNameIsReported()
    {
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[0].Fname = QStringLiteral("nosuch/$p");
        storeProfiles(profiles);
        rows_.rows = {{"P1", kBest}};
        QVERIFY_THROWS_EXCEPTION(InOutError, run());
        QVERIFY(written().isEmpty());
    }

    void noSelectedRowWritesNothing()
    {
        rows_.rows = {{"P1", kBest, false}};
        run();
        QVERIFY(written().isEmpty());
        QVERIFY(developer_.calls.empty());
    }
};

QTEST_MAIN(BatchConversionTest)
#include "BatchConversionTest.moc"
